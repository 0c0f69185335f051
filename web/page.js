
'use strict';
// The page's script: it shows what the engine gives and computes nothing of
// its own. The engine's JavaScript (with its WebAssembly inside) stands in
// the page as text, for this window and for the worker that runs files.
(function () {
  const source = document.getElementById('engine-source').textContent;
  const createEngine = new Function(source + '\nreturn createEngine;')();
  const encoder = new TextEncoder();
  const utf8 = new TextDecoder('utf-8');
  const byId = (id) => document.getElementById(id);
  const view = {
    expression: byId('expression'), result: byId('result'), marked: byId('marked'),
    steps: byId('steps').tBodies[0], region: byId('steps-region'), position: byId('position'),
    stack: byId('stack-view'), rank: byId('rank-walk'), verdict: byId('verdict'),
    play: byId('play'), speed: byId('speed'), file: byId('file'), fileSteps: byId('file-steps'),
    drop: byId('drop'), progress: byId('progress'), exit: byId('exit'), errors: byId('errors'),
    report: byId('report'), reportNote: byId('report-note'), save: byId('save'),
  };
  let engine = null;
  let conversion = null;  // what the engine gave for the expression in the box
  let current = 0;        // the step shown
  let player = 0;         // the timer that plays the steps, or 0
  let reportBytes = null;
  const REPORT_SHOWN = 1 << 20;  // the report's bytes shown on the page, at most

  // The engine's conversion of `text`, as JSON made by the engine.
  function convert(text) {
    const bytes = encoder.encode(text);
    const at = engine._malloc(bytes.length + 1);
    if (!at) return null;
    engine.HEAPU8.set(bytes, at);
    const json = engine._pageconvert(at, bytes.length);
    engine._free(at);
    if (!json) return null;
    const parsed = JSON.parse(engine.UTF8ToString(json));
    engine._free(json);
    parsed.bytes = bytes;
    return parsed;
  }

  // The index in the text of the box of a place that the engine counts in
  // UTF-8 bytes.
  function textindex(bytes, position) {
    return utf8.decode(bytes.subarray(0, position)).length;
  }

  function showexpression() {
    const text = view.expression.value;
    conversion = convert(text);
    if (conversion === null) {
      view.result.textContent = engine.UTF8ToString(engine._pageoutofmemory());
      view.result.removeAttribute('data-position');
      return;
    }
    view.result.textContent = conversion.result;
    view.marked.replaceChildren();
    if (conversion.position >= 0) {
      view.result.setAttribute('data-position', String(conversion.position));
      const at = textindex(conversion.bytes, conversion.position);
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
    fill(view.steps, conversion.steps.length, () => {
      const row = document.createElement('tr');
      for (let cell = 0; cell < 4; ++cell) row.append(document.createElement('td'));
      return row;
    }, (row, index) => {
      const step = conversion.steps[index];
      settext(row.cells[0], step[0]);
      settext(row.cells[1], step[2]);
      settext(row.cells[2], step[3]);
      settext(row.cells[3], step[6]);
    });
    fill(view.rank, conversion.rank.length, () => document.createElement('li'), (item, index) => {
      const [character, rank] = conversion.rank[index];
      settext(item, character + ' ' + rank);
      item.className = rank <= 0 ? 'low' : '';
    });
    view.verdict.textContent = conversion.verdict;
    showstep(conversion.steps.length - 1);
  }

  // Gives `list` `count` children, made by `make` where they are missing
  // and each brought up to date by `update`: a key typed changes few of
  // them, so the rest are left as they are.
  function fill(list, count, make, update) {
    while (list.children.length > count) list.lastElementChild.remove();
    while (list.children.length < count) list.append(make());
    for (let index = 0; index < count; ++index) update(list.children[index], index);
  }

  function settext(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  function showstep(index) {
    const steps = conversion ? conversion.steps : [];
    if (steps.length === 0) return;
    current = Math.max(0, Math.min(index, steps.length - 1));
    for (const [rowIndex, row] of Array.from(view.steps.rows).entries()) {
      row.classList.toggle('current', rowIndex === current);
      if (rowIndex === current) row.setAttribute('aria-current', 'step'); else row.removeAttribute('aria-current');
    }
    const step = steps[current];
    view.stack.replaceChildren(...Array.from(step[2]).reverse().map((operator) => {
      const item = document.createElement('li');
      item.textContent = operator;
      return item;
    }));
    view.position.textContent = 'Step ' + (current + 1) + ' of ' + steps.length + ': ' + step[0] + ', ' + step[6];
    if (current === steps.length - 1) stop();
  }

  function stop() {
    if (player) clearInterval(player);
    player = 0;
    view.play.textContent = 'Play';
    view.play.setAttribute('aria-pressed', 'false');
  }

  function play() {
    if (player) { stop(); return; }
    if (conversion && current >= conversion.steps.length - 1) showstep(0);
    view.play.textContent = 'Pause';
    view.play.setAttribute('aria-pressed', 'true');
    player = setInterval(() => showstep(current + 1), 1000 / Number(view.speed.value));
  }

  // The program's run over a file's bytes, in a worker of its own, so that
  // the box keeps answering while it runs; the worker ends with the run.
  function runfile(name, bytes) {
    const code = source + '\n(' + workerscript.toString() + ')();';
    const worker = new Worker(URL.createObjectURL(new Blob([code], { type: 'text/javascript' })));
    view.exit.textContent = 'running';
    view.exit.removeAttribute('data-exit');
    view.errors.textContent = '';
    view.report.textContent = '';
    view.reportNote.textContent = '';
    view.save.disabled = true;
    view.progress.hidden = false;
    view.progress.value = 0;
    worker.onmessage = (event) => {
      const message = event.data;
      if ('progress' in message) {
        view.progress.value = message.progress;
        return;
      }
      worker.terminate();
      view.progress.hidden = true;
      reportBytes = message.output;
      // A report too long to read on a page is shown as far as a reader
      // goes; its bytes are saved whole.
      const shown = message.output.subarray(0, REPORT_SHOWN);
      view.report.textContent = utf8.decode(shown);
      view.report.setAttribute('data-bytes', String(message.output.length));
      view.reportNote.textContent = message.output.length > REPORT_SHOWN
        ? 'The report goes on: ' + message.output.length + ' bytes in all, shown here up to ' + REPORT_SHOWN +
          '; saving it keeps every byte.'
        : '';
      view.errors.textContent = utf8.decode(message.errors);
      view.exit.textContent = message.exitCode + ': ' + message.meaning;
      view.exit.setAttribute('data-exit', String(message.exitCode));
      view.save.disabled = false;
    };
    worker.postMessage({ name, bytes, steps: view.fileSteps.checked }, [bytes.buffer]);
  }

  // Runs inside the worker, after the engine's script.
  function workerscript() {
    self.onmessage = async (event) => {
      const { name, bytes, steps } = event.data;
      let told = -1;
      const engine = await createEngine({
        onProgress: (done, total) => {
          const part = total === 0 ? 1 : Math.floor((done / total) * 100) / 100;
          if (part !== told) { told = part; self.postMessage({ progress: part }); }
        },
      });
      const nameAt = engine._malloc(engine.lengthBytesUTF8(name) + 1);
      const bytesAt = engine._malloc(bytes.length + 1);
      const run = nameAt && bytesAt ? (engine.stringToUTF8(name, nameAt, engine.lengthBytesUTF8(name) + 1),
        engine.HEAPU8.set(bytes, bytesAt), engine._pagerun(nameAt, bytesAt, bytes.length, steps ? 1 : 0)) : 0;
      const copy = (at, size) => engine.HEAPU8.slice(at, at + size);
      let result;
      if (run) {
        const exitCode = engine._pagerunexit(run);
        result = { output: copy(engine._pagerunoutput(run), engine._pagerunoutputsize(run)),
          errors: copy(engine._pagerunerrors(run), engine._pagerunerrorssize(run)), exitCode };
        engine._pagerunfree(run);
      } else {
        const message = engine._pageoutofmemory();
        result = { output: new Uint8Array(0), errors: copy(message, engine.lengthBytesUTF8(engine.UTF8ToString(message))),
          exitCode: engine._pageoutofmemoryexit() };
      }
      result.meaning = engine.UTF8ToString(engine._pageexitmeaning(result.exitCode));
      self.postMessage(result, [result.output.buffer, result.errors.buffer]);
    };
  }

  function openfile(file) {
    if (!file) return;
    file.arrayBuffer().then((buffer) => runfile(file.name, new Uint8Array(buffer)));
  }

  view.expression.addEventListener('input', showexpression);
  byId('first').addEventListener('click', () => showstep(0));
  byId('previous').addEventListener('click', () => showstep(current - 1));
  byId('next').addEventListener('click', () => showstep(current + 1));
  byId('last').addEventListener('click', () => showstep(Infinity));
  view.play.addEventListener('click', play);
  view.speed.addEventListener('change', () => { if (player) { stop(); play(); } });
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
  view.save.addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([reportBytes], { type: 'application/octet-stream' }));
    link.download = 'report.txt';
    link.click();
    URL.revokeObjectURL(link.href);
  });

  createEngine().then((instance) => {
    engine = instance;
    showexpression();
    document.documentElement.setAttribute('data-ready', 'true');
    performance.mark('postfix-ready');
  });
})();
