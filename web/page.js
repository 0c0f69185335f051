'use strict';
// The page's script: it shows what the engine gives and computes nothing of
// its own. The engine's JavaScript (with its WebAssembly inside) stands in
// the page as text, for this window and for the worker that runs files.
// Whatever the size of the expression or the report, the page draws only
// what is in view, and asks the engine only for that.
(function () {
  const byId = (id) => document.getElementById(id);
  const view = {
    status: byId('status'), announce: byId('announce'), expression: byId('expression'), examples: byId('examples'),
    result: byId('result'), resultLabel: byId('result-label'), resultNote: byId('result-note'), marked: byId('marked'),
    copyStatus: byId('copy-status'), atHand: byId('at-hand'), position: byId('position'), whole: byId('whole'),
    stepsRegion: byId('steps-region'), stack: byId('stack-view'), output: byId('output-view'), rank: byId('rank-walk'),
    rankMore: byId('rank-more'), verdict: byId('verdict'), tree: byId('tree'), treeCaption: byId('tree-caption'),
    values: byId('values'), value: byId('value'), evaluationRegion: byId('evaluation-region'), play: byId('play'),
    speed: byId('speed'), speedValue: byId('speed-value'), file: byId('file'), fileSteps: byId('file-steps'),
    drop: byId('drop'), progress: byId('progress'), progressText: byId('progress-text'), exit: byId('exit'),
    errors: byId('errors'), report: byId('report'), reportLines: byId('report-lines'), reportLine: byId('report-line'),
    save: byId('save'),
  };
  const encoder = new TextEncoder();
  const utf8 = new TextDecoder('utf-8');
  let source = '';
  let engine = null;
  let held = null;      // the engine's conversion of the box's text
  let summary = null;   // and what it says of it
  let evaluation = null;  // the value of its form, for the letters' values
  let boxBytes = null;  // the box's text in UTF-8, as the engine counts it
  let current = 0;      // the step shown
  let whole = false;    // the whole step table shown, not only the steps reached
  let player = 0;       // the timer that plays the steps, or 0
  // The letters' values, kept while the expression changes; those of the
  // first example make it a number to read.
  const letterValues = { a: 2, b: 3, c: 2, d: 3, e: 2 };
  const DEFAULT_VALUE = 1;

  // Says on the page what failed.
  function failure(text) {
    view.status.textContent = text;
    view.status.hidden = false;
  }

  // The one announcement of a user's action, for screen readers.
  function announce(text) {
    view.announce.textContent = text;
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

  // The text of the box with the character at byte `position` marked (the
  // end of the text, where it stands there), into `element`.
  function markplace(element, text, position, title) {
    const at = textindex(position);
    const mark = document.createElement('mark');
    mark.textContent = at < text.length ? text.slice(at, at + (text.codePointAt(at) > 0xFFFF ? 2 : 1)) : '\u00a0';
    mark.title = at < text.length ? title : 'the end of the expression';
    element.replaceChildren(text.slice(0, at), mark, text.slice(at + mark.textContent.length));
    return at;
  }

  // A table that draws only the rows in view, between two spacers that
  // stand for the rest. Past TALLEST pixels its scroll is scaled: the
  // scroll's place picks the first row, and the rows stand where it is.
  // `cells(index)` gives a row's texts; `marked(index)` whether it is the
  // current one.
  const TALLEST = 4000000;
  const ROWS_AROUND = 4;
  function virtualtable(region, cells, marked) {
    const table = region.querySelector('table');
    const body = table.tBodies[0];
    const columns = table.tHead.rows[0].cells.length;
    const spacers = [document.createElement('tr'), document.createElement('tr')];
    for (const spacer of spacers) {
      spacer.className = 'spacer';
      spacer.setAttribute('aria-hidden', 'true');
      const cell = document.createElement('td');
      cell.colSpan = columns;
      spacer.append(cell);
    }
    const pool = [];
    const shape = { count: 0, rowHeight: 28, rowMeasured: false };
    let pending = false;
    // What the table measures of itself is kept, so that drawing it forces
    // no layout of the page: its area is its region's greatest height less
    // its head, read again when the window changes size; its scroll is kept
    // as the region tells it.
    let area = 0;
    let scrolled = 0;
    window.addEventListener('resize', () => { area = 0; });

    function geometry() {
      if (area === 0) {
        const tallest = parseFloat(getComputedStyle(region).maxHeight) || region.clientHeight;
        area = Math.max(shape.rowHeight, tallest - table.tHead.offsetHeight);
      }
      const natural = shape.count * shape.rowHeight;
      const height = Math.min(natural, TALLEST);
      const visible = Math.ceil(area / shape.rowHeight) + 1;
      return { area, natural, height, visible, scrollable: Math.max(1, height - area) };
    }

    function scrollto(top) {
      scrolled = Math.max(0, top);
      region.scrollTop = scrolled;
    }

    function layout() {
      const { natural, height, visible, scrollable } = geometry();
      const scroll = Math.max(0, Math.min(scrolled, height - area));
      let first;
      let top;
      if (natural === height) {
        first = Math.max(0, Math.floor(scroll / shape.rowHeight) - ROWS_AROUND);
        top = first * shape.rowHeight;
      } else {
        first = Math.round((scroll / scrollable) * Math.max(0, shape.count - visible));
        top = scroll;
      }
      const last = Math.min(shape.count, first + visible + 2 * ROWS_AROUND);
      const rows = [];
      for (let index = first; index < last; ++index) {
        let row = pool[index - first];
        if (!row) {
          row = document.createElement('tr');
          for (let cell = 0; cell < columns; ++cell) row.append(document.createElement('td'));
          pool[index - first] = row;
        }
        row.dataset.index = String(index);
        const texts = cells(index);
        for (let cell = 0; cell < columns; ++cell) settext(row.cells[cell], texts[cell]);
        const isCurrent = marked(index);
        row.classList.toggle('current', isCurrent);
        if (isCurrent) row.setAttribute('aria-current', 'step'); else row.removeAttribute('aria-current');
        rows.push(row);
      }
      spacers[0].cells[0].style.height = top + 'px';
      spacers[1].cells[0].style.height = Math.max(0, height - top - rows.length * shape.rowHeight) + 'px';
      body.replaceChildren(spacers[0], ...rows, spacers[1]);
      // The rows' height is the style's; it is read once, when they first
      // stand.
      if (!shape.rowMeasured && rows.length > 0) {
        shape.rowMeasured = true;
        if (Math.abs(rows[0].offsetHeight - shape.rowHeight) > 0.5) {
          shape.rowHeight = rows[0].offsetHeight;
          area = 0;
          layout();
        }
      }
    }

    region.addEventListener('scroll', () => {
      scrolled = region.scrollTop;
      if (pending) return;
      pending = true;
      requestAnimationFrame(() => {
        pending = false;
        layout();
      });
    });

    return {
      // Gives the table `count` rows and draws them; `shown`, where given,
      // is scrolled to, as little as it takes.
      set(count, shown) {
        shape.count = count;
        // The table takes its whole height first, so that the scroll can
        // reach the row.
        spacers[0].cells[0].style.height = '0px';
        spacers[1].cells[0].style.height = geometry().height + 'px';
        if (body.firstElementChild !== spacers[0]) body.replaceChildren(spacers[0], spacers[1]);
        // Where the table is shorter than its scroll, the region has
        // clamped it.
        scrolled = Math.min(scrolled, Math.max(0, geometry().height - area));
        if (shown !== undefined) {
          const { natural, height, visible, scrollable } = geometry();
          if (natural === height) {
            const top = shown * shape.rowHeight;
            if (top < scrolled) scrollto(top);
            else if (top + shape.rowHeight > scrolled + area) scrollto(top + shape.rowHeight - area);
          } else {
            const range = Math.max(1, shape.count - visible);
            scrollto((Math.min(shown, range) / range) * scrollable);
          }
        }
        layout();
      },
      // The row of `index`, where it is drawn.
      row(index) {
        return body.querySelector('tr[data-index="' + index + '"]');
      },
    };
  }

  const stepsTable = virtualtable(view.stepsRegion, (index) => {
    const step = held.step(index);
    return [step.symbol, step.stack, step.output, step.action, step.why];
  }, (index) => index === current);

  function showexpression() {
    stop();
    const text = view.expression.value;
    if (held) held.delete();
    held = null;
    summary = null;
    evaluation = null;
    boxBytes = encoder.encode(text);
    try {
      held = engine.convert(boxBytes);
      summary = held.summary();
    } catch (error) {
      // Not even the engine's record of the conversion could be had.
      if (held) held.delete();
      held = null;
    }
    const empty = text.trim() === '';
    const error = !summary || (summary.error && !empty);
    const result = summary ? summary.result : engine.outOfMemory();
    view.result.textContent = empty ? '' : result;
    view.result.setAttribute('data-error', String(error));
    view.resultLabel.textContent = error ? 'Error:' : 'Postfix form:';
    view.resultNote.textContent = empty ? 'Type an infix expression above, or pick an example.'
      : error ? 'The converter stops at the first error, marked below.'
        : summary.position >= 0 ? 'The form converted, but it fails the rank test: the mark shows where the expression first goes wrong.' : '';
    let told = empty ? 'The box is empty.' : (error ? 'Error: ' : 'Postfix form: ') + result;
    if (summary && summary.position >= 0 && !empty) {
      view.result.setAttribute('data-position', String(summary.position));
      const at = markplace(view.marked, text, summary.position, 'the place at fault');
      told += at < text.length ? ', at character ' + (at + 1) : ', at the end of the expression';
    } else {
      view.result.removeAttribute('data-position');
      view.marked.textContent = text;
    }
    current = 0;
    showstep(0, false);
    updatelink();
    showlater();
    return told;
  }

  // What the page shows below the steps, the rank walk, the tree and the
  // value, follows once the result and the table have been drawn, the last
  // key's alone where keys come faster than frames; the page's root then
  // says data-settled.
  let later = 0;
  function showlater() {
    document.documentElement.setAttribute('data-settled', 'false');
    cancelAnimationFrame(later);
    later = requestAnimationFrame(() => {
      later = requestAnimationFrame(() => {
        later = 0;
        rankShown = RANK_SHOWN;
        showrank();
        view.verdict.textContent = summary ? summary.verdict : '';
        showletters();
        showvalue();
        showtree();
        document.documentElement.setAttribute('data-settled', 'true');
      });
    });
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

  // Shows step `index` and the steps before it, or the whole table; tells
  // it where `told` is set.
  function showstep(index, told) {
    const count = stepcount();
    if (count === 0) {
      stepsTable.set(0);
      view.stack.replaceChildren();
      view.position.textContent = '';
      view.atHand.textContent = '';
      view.output.textContent = '';
      return '';
    }
    current = Math.max(0, Math.min(index, count - 1));
    stepsTable.set(whole || current === count - 1 ? count : current + 1, current);
    const step = held.step(current);
    view.stack.replaceChildren(...Array.from(step.stack).reverse().map((operator) => {
      const item = document.createElement('li');
      item.textContent = operator;
      return item;
    }));
    view.output.textContent = step.output;
    const at = markplace(view.atHand, view.expression.value, step.position, 'the symbol at hand');
    const place = at < view.expression.value.length ? 'character ' + (at + 1) : 'the end';
    const words = 'Step ' + (current + 1) + ' of ' + count + ', ' + step.symbol + ' at ' + place + ': ' + step.action +
      '. Why: ' + step.why + '.';
    view.position.textContent = words;
    if (current === count - 1) stop();
    if (told) {
      // At a narrow width the current row is kept in view.
      const row = stepsTable.row(current);
      if (row) row.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      announce(words);
    }
    return words;
  }

  function stop() {
    if (player) clearInterval(player);
    player = 0;
    view.play.textContent = 'Play';
    view.play.setAttribute('aria-pressed', 'false');
  }

  function play() {
    if (player) { stop(); return; }
    if (current >= stepcount() - 1) showstep(0, true);
    view.play.textContent = 'Pause';
    view.play.setAttribute('aria-pressed', 'true');
    player = setInterval(() => showstep(current + 1, true), 1000 / Number(view.speed.value));
  }

  // An input for each letter of the form, with its value.
  function showletters() {
    const letters = summary ? Array.from(summary.letters) : [];
    fill(view.values, letters.length, () => {
      const label = document.createElement('label');
      const input = document.createElement('input');
      input.type = 'number';
      input.step = 'any';
      input.addEventListener('input', () => {
        letterValues[input.dataset.letter] = input.value === '' ? DEFAULT_VALUE : Number(input.value);
        showvalue();
        updatelink();
      });
      label.append(document.createElement('span'), input);
      return label;
    }, (label, index) => {
      const letter = letters[index];
      const input = label.lastElementChild;
      settext(label.firstElementChild, letter + ' = ');
      input.dataset.letter = letter;
      if (!(letter in letterValues)) letterValues[letter] = DEFAULT_VALUE;
      if (document.activeElement !== input) input.value = String(letterValues[letter]);
    });
  }

  const evaluationTable = virtualtable(view.evaluationRegion, (index) => {
    if (index === evaluation.stepCount) {
      return [evaluation.stopCharacter, '', evaluation.error];
    }
    const step = held.valueStep(index);
    const stack = held.valueStack(index).map(String).join('  ');
    const done = step.operation ? step.left + ' ' + step.character + ' ' + step.right + ' = ' + step.value
      : step.character + ' is ' + step.value;
    return [step.character, stack, done];
  }, () => false);

  function showvalue() {
    if (!held) {
      evaluation = null;
      view.value.textContent = '';
      view.value.removeAttribute('data-value');
      view.value.removeAttribute('data-error');
      evaluationTable.set(0);
      return;
    }
    const values = new Float64Array(256);
    for (const [letter, value] of Object.entries(letterValues)) values[letter.charCodeAt(0)] = value;
    evaluation = held.evaluate(values);
    if (evaluation.error) {
      view.value.textContent = evaluation.error;
      view.value.removeAttribute('data-value');
      view.value.setAttribute('data-error', evaluation.error);
    } else {
      view.value.textContent = String(evaluation.value);
      view.value.setAttribute('data-value', String(evaluation.value));
      view.value.removeAttribute('data-error');
    }
    evaluationTable.set(evaluation.stepCount + (evaluation.stopCharacter ? 1 : 0));
  }

  // The form's trees, drawn from the engine's nodes: each node one element
  // with its symbol, in the order of the form, over the lines to its
  // operands.
  const SVG = 'http://www.w3.org/2000/svg';
  const COLUMN = 28;
  const LEVEL = 44;
  function showtree() {
    const tree = held ? held.tree() : { roots: 0, drawn: true, nodes: [] };
    view.tree.setAttribute('data-roots', String(tree.roots));
    const nodes = tree.nodes;
    const edges = document.createElementNS(SVG, 'g');
    const marks = [];
    let width = 0;
    let height = 0;
    const x = (node) => COLUMN / 2 + node.column * COLUMN;
    const y = (node) => LEVEL / 2 + node.depth * LEVEL;
    for (const node of nodes) {
      width = Math.max(width, x(node) + COLUMN / 2);
      height = Math.max(height, y(node) + LEVEL / 2);
      for (const child of [node.left, node.right]) {
        if (child < 0) continue;
        const line = document.createElementNS(SVG, 'line');
        line.setAttribute('x1', x(node));
        line.setAttribute('y1', y(node));
        line.setAttribute('x2', x(nodes[child]));
        line.setAttribute('y2', y(nodes[child]));
        edges.append(line);
      }
      const mark = document.createElementNS(SVG, 'g');
      mark.setAttribute('data-symbol', node.symbol);
      mark.setAttribute('class', node.left < 0 ? 'operand' : 'operator');
      const circle = document.createElementNS(SVG, 'circle');
      circle.setAttribute('cx', x(node));
      circle.setAttribute('cy', y(node));
      circle.setAttribute('r', 11);
      const label = document.createElementNS(SVG, 'text');
      label.setAttribute('x', x(node));
      label.setAttribute('y', y(node));
      label.textContent = node.symbol;
      mark.append(circle, label);
      marks.push(mark);
    }
    view.tree.setAttribute('width', String(width));
    view.tree.setAttribute('height', String(height));
    view.tree.setAttribute('viewBox', '0 0 ' + width + ' ' + height);
    view.tree.replaceChildren(edges, ...marks);
    const roots = tree.roots;
    view.treeCaption.textContent = !summary || summary.error ? 'There is no form, so there is no tree.'
      : !tree.complete ? 'The trees stop at the operator that finds fewer than two trees before it: the rank falls to 0 or below there.'
        : !tree.drawn ? 'The tree is drawn for forms of up to 400 characters; this form leaves ' + roots + ' tree' + (roots === 1 ? '' : 's') + '.'
          : roots === 1 ? 'One tree: the form is well formed, its rank ends at 1.'
            : roots === 0 ? 'The form is empty: no tree, rank 0.'
              : roots + ' trees are left: the rank ends at ' + roots + ', the count of trees, where a well-formed form leaves one.';
  }

  // The page's address holds the expression and the letters' values. It
  // is brought up to date once the typing pauses, as a browser takes only
  // so many changes of the address a second.
  const LINK_PAUSE = 250;  // milliseconds
  let linkTimer = 0;
  function linkhash() {
    // A lone surrogate has no UTF-8 form, so the address holds the text as
    // the engine reads it, where it stands for U+FFFD.
    let hash = '#e=' + encodeURIComponent(utf8.decode(encoder.encode(view.expression.value)));
    for (const letter of summary ? Array.from(summary.letters) : []) {
      hash += '&' + letter + '=' + encodeURIComponent(String(letterValues[letter]));
    }
    return hash;
  }

  function updatelink() {
    const hash = linkhash();
    clearTimeout(linkTimer);
    linkTimer = setTimeout(() => {
      if (location.hash !== hash) history.replaceState(null, '', hash);
    }, LINK_PAUSE);
  }

  // What an address that the page made holds: the expression and the
  // letters' values; false where it holds none.
  function readlink() {
    if (!location.hash.startsWith('#e=')) return false;
    for (const part of location.hash.slice(1).split('&')) {
      const equals = part.indexOf('=');
      const name = part.slice(0, equals);
      let value;
      try {
        value = decodeURIComponent(part.slice(equals + 1));
      } catch (error) {
        continue;
      }
      if (name === 'e') view.expression.value = value;
      else if (/^[A-Za-z]$/.test(name) && value !== '' && !Number.isNaN(Number(value))) letterValues[name] = Number(value);
    }
    return true;
  }

  function copy(text, what) {
    const said = (words) => { view.copyStatus.textContent = words; };
    if (!navigator.clipboard) {
      said('This browser gives the page no clipboard: copy ' + what + ' by hand.');
      return;
    }
    navigator.clipboard.writeText(text).then(() => said(what[0].toUpperCase() + what.slice(1) + ' copied.'),
      (error) => said('Could not copy ' + what + ': ' + error.message));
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
        result = engine.runInWorker(name, steps);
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

  view.expression.addEventListener('input', () => announce(showexpression()));
  view.examples.addEventListener('change', () => {
    if (!view.examples.value) return;
    view.expression.value = view.examples.value;
    announce(showexpression());
  });
  byId('copy-link').addEventListener('click', () => copy(location.href.split('#')[0] + linkhash(), 'the link'));
  byId('copy-postfix').addEventListener('click', () => copy(view.result.textContent, 'the postfix form'));
  byId('first').addEventListener('click', () => showstep(0, true));
  byId('previous').addEventListener('click', () => showstep(current - 1, true));
  byId('next').addEventListener('click', () => showstep(current + 1, true));
  byId('last').addEventListener('click', () => showstep(Infinity, true));
  view.whole.addEventListener('click', () => {
    whole = !whole;
    view.whole.setAttribute('aria-pressed', String(whole));
    showstep(current, true);
  });
  view.play.addEventListener('click', play);
  view.speedValue.textContent = view.speed.value;
  view.speed.addEventListener('input', () => {
    view.speedValue.textContent = view.speed.value;
    if (player) { stop(); play(); }
  });
  view.rankMore.addEventListener('click', () => { rankShown += RANK_SHOWN; showrank(); });
  view.stepsRegion.addEventListener('keydown', (event) => {
    const moves = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 };
    if (event.key in moves) showstep(current + moves[event.key], true);
    else if (event.key === 'Home') showstep(0, true);
    else if (event.key === 'End') showstep(Infinity, true);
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
      readlink();
      showexpression();
      spare = startworker();
      document.documentElement.setAttribute('data-ready', 'true');
      performance.mark('postfix-ready');
    }, (error) => failure('The engine could not start: ' + error));
  } catch (error) {
    failure('The engine could not start: ' + error);
  }
})();
