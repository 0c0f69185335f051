'use strict';
// The page's script: it shows what the engine gives and computes nothing of
// its own. The engine's JavaScript (with its WebAssembly inside) stands in
// the page as text, for this window and for the worker that runs files.
// Whatever the size of the expression or the report, the page draws only
// what is in view, and asks the engine only for that.
(function () {
  const byId = (id) => document.getElementById(id);
  const view = {
    status: byId('status'), expression: byId('expression'), result: byId('result'), marked: byId('marked'),
    table: byId('steps'), steps: byId('steps').tBodies[0], region: byId('steps-region'), position: byId('position'),
    stack: byId('stack-view'), rank: byId('rank-walk'), rankMore: byId('rank-more'), verdict: byId('verdict'),
    play: byId('play'), speed: byId('speed'), speedValue: byId('speed-value'), file: byId('file'),
    fileSteps: byId('file-steps'), drop: byId('drop'), progress: byId('progress'), progressText: byId('progress-text'),
    exit: byId('exit'), errors: byId('errors'), report: byId('report'), reportLines: byId('report-lines'),
    reportLine: byId('report-line'), save: byId('save'),
  };
  const encoder = new TextEncoder();
  const utf8 = new TextDecoder('utf-8');
  let source = '';
  let engine = null;
  let held = null;      // the engine's conversion of the box's text
  let summary = null;   // and what it says of it
  let boxBytes = null;  // the box's text in UTF-8, as the engine counts it
  let current = 0;      // the step shown
  let player = 0;       // the timer that plays the steps, or 0

  // Says on the page what failed.
  function failure(text) {
    view.status.textContent = text;
    view.status.hidden = false;
  }

  function settext(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  // Gives `list` `count` children, made by `make` where they are missing
  // and each brought up to date by `update`.
  function fill(list, count, make, update) {
    while (list.children.length > count) list.lastElementChild.remove();
    while (list.children.length < count) list.append(make());
    for (let index = 0; index < count; ++index) update(list.children[index], index);
  }

  // The index in the box's text of a place that the engine counts in UTF-8
  // bytes.
  function textindex(position) {
    return utf8.decode(boxBytes.subarray(0, position)).length;
  }

  function showexpression() {
    stop();
    const text = view.expression.value;
    if (held) held.delete();
    held = null;
    summary = null;
    boxBytes = encoder.encode(text);
    try {
      held = engine.convert(boxBytes);
      summary = held.summary();
    } catch (error) {
      // Not even the engine's record of the conversion could be had.
      if (held) held.delete();
      held = null;
    }
    const result = summary ? summary.result : engine.outOfMemory();
    view.result.textContent = result;
    view.result.setAttribute('data-error', String(!summary || summary.error));
    view.marked.replaceChildren();
    if (summary && summary.position >= 0) {
      view.result.setAttribute('data-position', String(summary.position));
      const at = textindex(summary.position);
      const fault = document.createElement('mark');
      // The end of the expression, where an operand or ")" was due, is a
      // place too.
      fault.textContent = at < text.length ? text.slice(at, at + (text.codePointAt(at) > 0xFFFF ? 2 : 1)) : '\u00a0';
      fault.title = at < text.length ? 'the place at fault' : 'the end of the expression';
      view.marked.append(text.slice(0, at), fault, text.slice(at + fault.textContent.length));
    } else {
      view.result.removeAttribute('data-position');
      view.marked.textContent = text;
    }
    rankShown = RANK_SHOWN;
    showrank();
    view.verdict.textContent = summary ? summary.verdict : '';
    showstep(stepcount() - 1);
  }

  function stepcount() {
    return summary ? summary.stepCount : 0;
  }

  // The rank walk, as far as it is shown: RANK_SHOWN characters at first,
  // more on asking.
  const RANK_SHOWN = 200;
  let rankShown = RANK_SHOWN;
  function showrank() {
    const count = summary ? summary.rankCount : 0;
    const shown = Math.min(count, rankShown);
    fill(view.rank, shown, () => document.createElement('li'), (item, index) => {
      const step = held.rankStep(index);
      settext(item, step.character + ' ' + step.rank);
      item.className = step.rank <= 0 ? 'low' : '';
    });
    view.rankMore.hidden = shown >= count;
    view.rankMore.textContent = 'Show more of the walk (' + (count - shown) + ' characters left)';
  }

  // The step table draws the rows in view alone, between two spacers that
  // stand for the rest. Past TALLEST pixels its scroll is scaled: the
  // scroll's place picks the first row, and the rows stand where it is.
  const TALLEST = 4000000;
  const ROWS_AROUND = 4;
  let rowHeight = 28;
  const spacers = [document.createElement('tr'), document.createElement('tr')];
  for (const spacer of spacers) {
    spacer.className = 'spacer';
    spacer.setAttribute('aria-hidden', 'true');
    const cell = document.createElement('td');
    cell.colSpan = 4;
    spacer.append(cell);
  }
  const rowPool = [];

  function tablegeometry() {
    const count = stepcount();
    const area = Math.max(rowHeight, view.region.clientHeight - view.table.tHead.offsetHeight);
    const natural = count * rowHeight;
    const height = Math.min(natural, TALLEST);
    const visible = Math.ceil(area / rowHeight) + 1;
    return { count, area, natural, height, visible, scrollable: Math.max(1, height - area) };
  }

  function layouttable() {
    const shape = tablegeometry();
    const { count, natural, height, visible } = shape;
    const scroll = Math.max(0, Math.min(view.region.scrollTop, height - shape.area));
    let first;
    let top;
    if (natural === height) {
      first = Math.max(0, Math.floor(scroll / rowHeight) - ROWS_AROUND);
      top = first * rowHeight;
    } else {
      first = Math.round((scroll / shape.scrollable) * Math.max(0, count - visible));
      top = scroll;
    }
    const last = Math.min(count, first + visible + 2 * ROWS_AROUND);
    const rows = [];
    for (let index = first; index < last; ++index) {
      const row = rowPool[index - first] || makerow();
      rowPool[index - first] = row;
      const step = held.step(index);
      row.dataset.index = String(index);
      settext(row.cells[0], step.symbol);
      settext(row.cells[1], step.stack);
      settext(row.cells[2], step.output);
      settext(row.cells[3], step.action);
      row.classList.toggle('current', index === current);
      if (index === current) row.setAttribute('aria-current', 'step'); else row.removeAttribute('aria-current');
      rows.push(row);
    }
    spacers[0].cells[0].style.height = top + 'px';
    spacers[1].cells[0].style.height = Math.max(0, height - top - rows.length * rowHeight) + 'px';
    view.steps.replaceChildren(spacers[0], ...rows, spacers[1]);
    // The rows' height is the style's; it is read once they stand.
    if (rows.length > 0 && Math.abs(rows[0].offsetHeight - rowHeight) > 0.5) {
      rowHeight = rows[0].offsetHeight;
      layouttable();
    }
  }

  function makerow() {
    const row = document.createElement('tr');
    for (let cell = 0; cell < 4; ++cell) row.append(document.createElement('td'));
    return row;
  }

  // Scrolls the table as little as it takes to show step `index`.
  function scrollto(index) {
    const shape = tablegeometry();
    if (shape.natural === shape.height) {
      const top = index * rowHeight;
      if (top < view.region.scrollTop) view.region.scrollTop = top;
      else if (top + rowHeight > view.region.scrollTop + shape.area) view.region.scrollTop = top + rowHeight - shape.area;
    } else {
      const range = Math.max(1, shape.count - shape.visible);
      view.region.scrollTop = (Math.min(index, range) / range) * shape.scrollable;
    }
  }

  let layoutPending = false;
  view.region.addEventListener('scroll', () => {
    if (layoutPending) return;
    layoutPending = true;
    requestAnimationFrame(() => {
      layoutPending = false;
      layouttable();
    });
  });

  function showstep(index) {
    const count = stepcount();
    if (count === 0) {
      view.steps.replaceChildren();
      view.stack.replaceChildren();
      view.position.textContent = '';
      return;
    }
    current = Math.max(0, Math.min(index, count - 1));
    // The table takes its whole height first, so that the scroll can reach
    // the step.
    spacers[0].cells[0].style.height = '0px';
    spacers[1].cells[0].style.height = tablegeometry().height + 'px';
    if (view.steps.firstElementChild !== spacers[0]) view.steps.replaceChildren(spacers[0], spacers[1]);
    scrollto(current);
    layouttable();
    const step = held.step(current);
    view.stack.replaceChildren(...Array.from(step.stack).reverse().map((operator) => {
      const item = document.createElement('li');
      item.textContent = operator;
      return item;
    }));
    view.position.textContent = 'Step ' + (current + 1) + ' of ' + count + ': ' + step.symbol + ', ' + step.action;
    if (current === count - 1) stop();
  }

  function stop() {
    if (player) clearInterval(player);
    player = 0;
    view.play.textContent = 'Play';
    view.play.setAttribute('aria-pressed', 'false');
  }

  function play() {
    if (player) { stop(); return; }
    if (current >= stepcount() - 1) showstep(0);
    view.play.textContent = 'Pause';
    view.play.setAttribute('aria-pressed', 'true');
    player = setInterval(() => showstep(current + 1), 1000 / Number(view.speed.value));
  }

  // The program's run over a file, in a worker of its own, so that the box
  // keeps answering while it runs. The worker reads the file, and hands the
  // report on in parts, which the page keeps as parts of a Blob, with the
  // place of every engine.LINE_STRIDE-th line, as the engine finds them. A
  // worker is started ahead, its engine ready for the next file; a run
  // started ends the one before it.
  const REPORT_LINES = 30;
  let spare = null;   // the worker ready for the next run: it and its address
  let run = null;     // the run under way: its worker and the worker's address
  let report = null;  // the last run's report: its Blob, line places, lines and bytes
  let reportFirst = 0;
  let reportTicket = 0;

  function startworker() {
    const url = URL.createObjectURL(new Blob([source + '\n(' + workerscript.toString() + ')();'],
      { type: 'text/javascript' }));
    return { worker: new Worker(url), url };
  }

  function endworker(ended) {
    ended.worker.terminate();
    URL.revokeObjectURL(ended.url);
  }

  function endrun() {
    if (run) endworker(run);
    run = null;
  }

  function runfile(file) {
    endrun();
    const thisRun = spare || startworker();
    spare = null;
    run = thisRun;
    if (report && report.url) URL.revokeObjectURL(report.url);
    report = null;
    const parts = [];
    const index = [0];
    let lines = 1;
    let bytes = 0;
    view.exit.textContent = 'running';
    view.exit.removeAttribute('data-exit');
    view.errors.textContent = '';
    view.report.textContent = '';
    view.report.removeAttribute('data-bytes');
    view.reportLines.textContent = '';
    view.save.disabled = true;
    view.progress.hidden = false;
    view.progress.value = 0;
    view.progressText.textContent = '0%';
    const ended = (text) => {
      endrun();
      view.progress.hidden = true;
      if (text) {
        view.exit.textContent = 'not run';
        failure(text);
      }
      spare = spare || startworker();
    };
    thisRun.worker.onmessage = (event) => {
      if (run !== thisRun) return;
      const message = event.data;
      if (message.kind === 'progress') {
        view.progress.value = message.done;
        view.progressText.textContent = Math.round(message.done * 100) + '%';
      } else if (message.kind === 'part') {
        parts.push(new Blob([message.part]));
        for (const place of message.index) index.push(place);
        lines = message.lines;
        bytes = message.bytes;
      } else if (message.kind === 'failure') {
        ended(message.text);
      } else {
        ended('');
        report = { blob: new Blob(parts, { type: 'application/octet-stream' }), index, lines, bytes, url: '' };
        view.report.setAttribute('data-bytes', String(bytes));
        view.report.setAttribute('data-lines', String(lines));
        view.errors.textContent = message.errors;
        view.exit.textContent = message.exitCode + ': ' + message.meaning;
        view.exit.setAttribute('data-exit', String(message.exitCode));
        view.save.disabled = false;
        showreport(0);
      }
    };
    thisRun.worker.onerror = (event) => {
      if (run !== thisRun) return;
      event.preventDefault();
      ended('The run of ' + file.name + ' failed: ' + (event.message || 'the worker stopped'));
    };
    thisRun.worker.postMessage({ file, name: encoder.encode(file.name), steps: view.fileSteps.checked });
  }

  // Runs inside the worker, after the engine's script: its engine starts at
  // once, and runs the one file that it is given.
  function workerscript() {
    const PART = 4 << 20;  // bytes of the report handed on together
    let hooks = null;      // the run's ends, once it has a file
    const started = createEngine({
      readInput: (into) => hooks.readInput(into),
      writeOutput: (block, starts, lines) => hooks.writeOutput(block, starts, lines),
      onProgress: (done, total) => hooks.onProgress(done, total),
    });
    self.onmessage = async (event) => {
      const { file, name, steps } = event.data;
      let engine;
      try {
        engine = await started;
      } catch (error) {
        self.postMessage({ kind: 'failure', text: 'The engine could not start for the run: ' + error });
        return;
      }
      let input;
      try {
        input = new Uint8Array(await file.arrayBuffer());
      } catch (error) {
        self.postMessage({ kind: 'failure', text: 'The file ' + file.name + ' could not be read: ' + error });
        return;
      }
      let read = 0;
      let part = null;
      let partBytes = 0;
      let index = [];
      let lines = 1;
      let bytes = 0;
      let told = -1;
      const post = () => {
        const done = part.subarray(0, partBytes);
        self.postMessage({ kind: 'part', part: done, index, lines, bytes }, [done.buffer]);
        part = null;
        partBytes = 0;
        index = [];
      };
      hooks = {
        readInput(into) {
          const taken = Math.min(into.length, input.length - read);
          into.set(input.subarray(read, read + taken));
          read += taken;
          return taken;
        },
        writeOutput(block, starts, linesSoFar) {
          try {
            for (const start of starts) index.push(start);
            lines = linesSoFar;
            bytes += block.length;
            for (let at = 0; at < block.length;) {
              if (part === null) part = new Uint8Array(Math.max(PART, block.length));
              const taken = Math.min(block.length - at, part.length - partBytes);
              part.set(block.subarray(at, at + taken), partBytes);
              partBytes += taken;
              at += taken;
              if (partBytes === part.length) post();
            }
            return 1;
          } catch (error) {
            return 0;
          }
        },
        onProgress(done, total) {
          const fraction = total === 0 ? 1 : Math.floor((done / total) * 100) / 100;
          if (fraction !== told) {
            told = fraction;
            self.postMessage({ kind: 'progress', done: fraction });
          }
        },
      };
      let result;
      try {
        result = engine.runFile(name, steps);
      } catch (error) {
        self.postMessage({ kind: 'failure', text: 'The run stopped: ' + error });
        return;
      }
      if (partBytes > 0) post();
      self.postMessage({ kind: 'end', exitCode: result.exitCode, errors: result.errors,
        meaning: engine.exitMeaning(result.exitCode) });
    };
  }

  // Shows REPORT_LINES lines of the report from line `first` (counted from
  // 0), read from the parts that hold them.
  async function showreport(first) {
    if (!report) return;
    const start = Math.max(0, Math.min(first, report.lines - REPORT_LINES));
    const end = Math.min(report.lines, start + REPORT_LINES);
    const stride = engine.LINE_STRIDE;
    const entry = Math.floor(start / stride);
    const endEntry = Math.ceil(end / stride);
    const from = report.index[entry];
    const to = endEntry < report.index.length ? report.index[endEntry] : report.bytes;
    const ticket = ++reportTicket;
    const shown = report;
    let text;
    try {
      text = utf8.decode(await shown.blob.slice(from, to).arrayBuffer());
    } catch (error) {
      failure('The report could not be read back: ' + error);
      return;
    }
    if (ticket !== reportTicket || shown !== report) return;
    const skip = start - entry * stride;
    reportFirst = start;
    view.report.textContent = text.split('\n').slice(skip, skip + (end - start)).join('\n');
    // The line box is left to the reader while it is in use.
    if (document.activeElement !== view.reportLine) view.reportLine.value = String(start + 1);
    view.reportLines.textContent = 'lines ' + (start + 1) + ' to ' + end + ' of ' + report.lines;
  }

  function openfile(file) {
    if (file) runfile(file);
    // The same file chosen again is a change, and runs again.
    view.file.value = '';
  }

  view.expression.addEventListener('input', showexpression);
  byId('first').addEventListener('click', () => showstep(0));
  byId('previous').addEventListener('click', () => showstep(current - 1));
  byId('next').addEventListener('click', () => showstep(current + 1));
  byId('last').addEventListener('click', () => showstep(Infinity));
  view.play.addEventListener('click', play);
  view.speedValue.textContent = view.speed.value;
  view.speed.addEventListener('input', () => {
    view.speedValue.textContent = view.speed.value;
    if (player) { stop(); play(); }
  });
  view.rankMore.addEventListener('click', () => { rankShown += RANK_SHOWN; showrank(); });
  view.region.addEventListener('keydown', (event) => {
    const moves = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 };
    if (event.key in moves) showstep(current + moves[event.key]);
    else if (event.key === 'Home') showstep(0);
    else if (event.key === 'End') showstep(Infinity);
    else if (event.key === ' ') play();
    else return;
    event.preventDefault();
  });
  view.file.addEventListener('change', () => openfile(view.file.files[0]));
  view.drop.addEventListener('dragover', (event) => { event.preventDefault(); view.drop.classList.add('over'); });
  view.drop.addEventListener('dragleave', () => view.drop.classList.remove('over'));
  view.drop.addEventListener('drop', (event) => {
    event.preventDefault();
    view.drop.classList.remove('over');
    openfile(event.dataTransfer.files[0]);
  });
  byId('report-start').addEventListener('click', () => showreport(0));
  byId('report-earlier').addEventListener('click', () => showreport(reportFirst - REPORT_LINES));
  byId('report-later').addEventListener('click', () => showreport(reportFirst + REPORT_LINES));
  byId('report-end').addEventListener('click', () => showreport(Infinity));
  view.reportLine.addEventListener('change', () => showreport(Number(view.reportLine.value) - 1 || 0));
  view.report.addEventListener('keydown', (event) => {
    const moves = { ArrowUp: -1, ArrowDown: 1, PageUp: -REPORT_LINES, PageDown: REPORT_LINES };
    if (event.key in moves) showreport(reportFirst + moves[event.key]);
    else if (event.key === 'Home') showreport(0);
    else if (event.key === 'End') showreport(Infinity);
    else return;
    event.preventDefault();
  });
  view.report.addEventListener('wheel', (event) => {
    if (!report || report.lines <= REPORT_LINES) return;
    event.preventDefault();
    showreport(reportFirst + Math.sign(event.deltaY) * 3);
  }, { passive: false });
  view.save.addEventListener('click', () => {
    if (!report) return;
    if (report.url) URL.revokeObjectURL(report.url);
    report.url = URL.createObjectURL(report.blob);
    const link = document.createElement('a');
    link.href = report.url;
    link.download = 'report.txt';
    link.click();
  });

  try {
    source = byId('engine-source').textContent;
    const createEngine = new Function(source + '\nreturn createEngine;')();
    createEngine().then((instance) => {
      engine = instance;
      showexpression();
      spare = startworker();
      document.documentElement.setAttribute('data-ready', 'true');
      performance.mark('postfix-ready');
    }, (error) => failure('The engine could not start: ' + error));
  } catch (error) {
    failure('The engine could not start: ' + error);
  }
})();
