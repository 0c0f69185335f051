// ---- The messages between the page and the worker that runs a file ----
// One table, read by both sides: each message is an object whose `kind` is
// one of these.
export const MESSAGE = Object.freeze({
  ENGINE: 'engine', // page to worker: {binary}, the engine's WebAssembly, first
  RUN: 'run', // page to worker: run {file, name, steps}, the name as UTF-8
  HOLD: 'hold', // page to worker: {held}; while held, a run waits before it reads its file
  PROGRESS: 'progress', // worker to page: {done}, the run's fraction done
  PART: 'part', // worker to page: {part, index, lines, bytes}, the next bytes of the report
  READ: 'read', // worker to page: the worker cannot read the file itself, the page is to
  BYTES: 'bytes', // page to worker: {bytes} the file's bytes, or {error} why they could not be read
  FAILURE: 'failure', // worker to page: {text}, why the run could not be made
  END: 'end', // worker to page: {exitCode, errors, meaning, said, stages}, the run's end, what its code says (and as a sentence), and its times
});
