// ---- The file run: the program's run over a file, in a worker of its own ----
// The box keeps answering while a file runs. The worker reads the file (or,
// where the browser lets it read none, the page reads it whole for it) and
// hands the report on in parts, which the page keeps as parts of a Blob,
// with the place of every engine.LINE_STRIDE-th line, as the engine counts
// them. A worker is started ahead, its engine ready for the next file; a
// run started ends the one before it.
import { MESSAGE } from './messages.js';
import { announce, byId, encoder, failure, page, utf8, view } from './page_view.js';

export const REPORT_LINES = 30; // the lines of the report shown at once
const run = {
  spare: null, // the worker ready for the next run: it and its address
  current: null, // the run under way: its worker and the worker's address
  report: null, // the last run's report: its Blob, line places, lines, bytes and address
  reportFirst: 0, // the first line shown
  reportTicket: 0, // the last reading of the report asked for
  held: false, // runs wait until released (holdruns)
  stages: null, // where the last run's time went, in milliseconds (runstages)
};

// Where the time of the last run that ended went, in milliseconds: the
// worker's wait for its engine, the file's reading, the engine's own run,
// the report's parts handed to the page, the report's assembly, the exit
// and the report's first lines shown, and the whole from the file chosen;
// null before a run has ended. For the page's figures.
export function runstages() {
  return run.stages;
}

function startworker() {
  const url = URL.createObjectURL(new Blob([page.source, '\n', page.workerSource], { type: 'text/javascript' }));
  const started = { worker: new Worker(url), url };
  started.worker.postMessage({ kind: MESSAGE.ENGINE, binary: page.binary });
  if (run.held) started.worker.postMessage({ kind: MESSAGE.HOLD, held: true });
  return started;
}

function endworker(ended) {
  ended.worker.terminate();
  URL.revokeObjectURL(ended.url);
}

function endrun() {
  if (run.current) endworker(run.current);
  run.current = null;
}

// Starts the worker ahead that takes the next file.
export function startspare() {
  run.spare = run.spare || startworker();
}

// Holds every run, the one under way and those to come, before it reads its
// file, or lets them go on: for tests, which must see a run under way.
export function holdruns(held) {
  run.held = held;
  for (const started of [run.spare, run.current]) {
    if (started) started.worker.postMessage({ kind: MESSAGE.HOLD, held });
  }
}

function startrun(file) {
  const began = performance.now();
  run.stages = null;
  endrun();
  const thisRun = run.spare || startworker();
  run.spare = null;
  run.current = thisRun;
  if (run.report && run.report.url) URL.revokeObjectURL(run.report.url);
  run.report = null;
  const parts = [];
  const index = [];
  let lines = 1;
  let bytes = 0;
  view.exit.textContent = 'running';
  view.exit.removeAttribute('data-exit');
  view.errors.textContent = '';
  view.report.textContent = '';
  view.report.removeAttribute('data-bytes');
  view.reportLines.textContent = '';
  view.save.disabled = true;
  showmoves(true, true);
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
    startspare();
  };
  thisRun.worker.onmessage = (event) => {
    if (run.current !== thisRun) return;
    const message = event.data;
    if (message.kind === MESSAGE.PROGRESS) {
      view.progress.value = message.done;
      view.progressText.textContent = Math.round(message.done * 100) + '%';
    } else if (message.kind === MESSAGE.PART) {
      parts.push(new Blob([message.part]));
      for (const place of message.index) index.push(place);
      lines = message.lines;
      bytes = message.bytes;
    } else if (message.kind === MESSAGE.READ) {
      file.arrayBuffer().then(
        (buffer) => thisRun.worker.postMessage({ kind: MESSAGE.BYTES, bytes: new Uint8Array(buffer) }, [buffer]),
        (error) => thisRun.worker.postMessage({ kind: MESSAGE.BYTES, error: String(error) }),
      );
    } else if (message.kind === MESSAGE.FAILURE) {
      ended(message.text);
    } else if (message.kind === MESSAGE.END) {
      const received = performance.now();
      ended('');
      run.report = { blob: new Blob(parts, { type: 'application/octet-stream' }), index, lines, bytes, url: '' };
      const assembled = performance.now();
      view.report.setAttribute('data-bytes', String(bytes));
      view.report.setAttribute('data-lines', String(lines));
      view.errors.textContent = message.errors;
      view.exit.textContent = message.exitCode + ': ' + message.meaning;
      view.exit.setAttribute('data-exit', String(message.exitCode));
      view.save.disabled = false;
      announce('The report on ' + file.name + ' is ready: ' + message.said);
      const report = run.report;
      showreport(0).then(() => {
        if (run.report !== report) return;
        const shown = performance.now();
        run.stages = {
          ...message.stages,
          assembly: assembled - received,
          shown: shown - assembled,
          whole: shown - began,
        };
      });
    }
  };
  thisRun.worker.onerror = (event) => {
    if (run.current !== thisRun) return;
    event.preventDefault();
    ended('The run of ' + file.name + ' failed: ' + (event.message || 'the worker stopped'));
  };
  thisRun.worker.postMessage({
    kind: MESSAGE.RUN,
    file,
    name: encoder.encode(file.name),
    steps: view.fileSteps.checked,
  });
}

// Shows REPORT_LINES lines of the report from line `first` (counted from
// 0), read from the parts that hold them.
async function showreport(first) {
  const report = run.report;
  if (!report) return;
  const start = Math.max(0, Math.min(first, report.lines - REPORT_LINES));
  const end = Math.min(report.lines, start + REPORT_LINES);
  const stride = page.engine.LINE_STRIDE;
  const entry = Math.floor(start / stride);
  const endEntry = Math.ceil(end / stride);
  const from = report.index[entry];
  const to = endEntry < report.index.length ? report.index[endEntry] : report.bytes;
  const ticket = ++run.reportTicket;
  let text;
  try {
    text = utf8.decode(await report.blob.slice(from, to).arrayBuffer());
  } catch (error) {
    failure('The report could not be read back: ' + error);
    return;
  }
  if (ticket !== run.reportTicket || report !== run.report) return;
  const skip = start - entry * stride;
  run.reportFirst = start;
  view.report.textContent = text
    .split('\n')
    .slice(skip, skip + (end - start))
    .join('\n');
  // The line box is left to the reader while it is in use.
  if (document.activeElement !== view.reportLine) view.reportLine.value = String(start + 1);
  view.reportLines.textContent = 'lines ' + (start + 1) + ' to ' + end + ' of ' + report.lines;
  showmoves(start === 0, end === report.lines);
}

// The report's moves back are of no use at its start, those on at its
// end, and none before there is a report.
function showmoves(atStart, atEnd) {
  for (const id of ['report-start', 'report-earlier']) byId(id).disabled = atStart;
  for (const id of ['report-later', 'report-end']) byId(id).disabled = atEnd;
}

function openfile(file) {
  if (file) startrun(file);
  // The same file chosen again is a change, and runs again.
  view.file.value = '';
}

// Ties the file's controls and the report's to the run.
export function makefilerun() {
  view.file.addEventListener('change', () => openfile(view.file.files[0]));
  view.drop.addEventListener('dragover', (event) => {
    event.preventDefault();
    view.drop.classList.add('over');
  });
  view.drop.addEventListener('dragleave', () => view.drop.classList.remove('over'));
  view.drop.addEventListener('drop', (event) => {
    event.preventDefault();
    view.drop.classList.remove('over');
    openfile(event.dataTransfer.files[0]);
  });
  byId('report-start').addEventListener('click', () => showreport(0));
  byId('report-earlier').addEventListener('click', () => showreport(run.reportFirst - REPORT_LINES));
  byId('report-later').addEventListener('click', () => showreport(run.reportFirst + REPORT_LINES));
  byId('report-end').addEventListener('click', () => showreport(Infinity));
  view.reportLine.addEventListener('change', () => showreport(Number(view.reportLine.value) - 1 || 0));
  view.report.addEventListener('keydown', (event) => {
    const moves = { ArrowUp: -1, ArrowDown: 1, PageUp: -REPORT_LINES, PageDown: REPORT_LINES };
    if (event.key in moves) showreport(run.reportFirst + moves[event.key]);
    else if (event.key === 'Home') showreport(0);
    else if (event.key === 'End') showreport(Infinity);
    else return;
    event.preventDefault();
  });
  view.report.addEventListener(
    'wheel',
    (event) => {
      if (!run.report || run.report.lines <= REPORT_LINES) return;
      event.preventDefault();
      showreport(run.reportFirst + Math.sign(event.deltaY) * 3);
    },
    { passive: false },
  );
  view.save.addEventListener('click', () => {
    const report = run.report;
    if (!report) return;
    if (report.url) URL.revokeObjectURL(report.url);
    report.url = URL.createObjectURL(report.blob);
    const anchor = document.createElement('a');
    anchor.href = report.url;
    anchor.download = 'report.txt';
    anchor.click();
  });
}
