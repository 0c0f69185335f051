// ---- The worker: the program's run over one file, in a thread of its own ----
// It runs after the engine's script, whose engine starts once the page has
// handed it its WebAssembly, and runs each file that it is given. Its end of the pipe to the engine (pipein,
// pipeout, pipeprogress) reads the file in slices and hands the report to
// the page in parts of PART bytes, each with the report's index as the
// engine counts it.
/* global createEngine */
import { MESSAGE } from './messages.js';
import { slicereader } from './slice_reader.js';

const PART = 4 << 20;
const worker = {
  pipe: null, // the pipe of the run under way
  held: false, // the page holds the runs
  release: null, // lets a run that waits go on
  read: null, // takes the file's bytes that the page reads
  engine: null, // takes the engine's WebAssembly that the page hands on
};

const WARM_LINES = 20000; // the made-up file's expressions
// Expressions of each kind that a file holds, for the made-up file.
const WARM_SHAPES = ['a+b*c-d/e', '(a+b)*(c-d)^e^f', 'x^y^z+(p-q)*r', 'a+b)', '(a*b', 'a b', 'a%b', 'a+*b'];

const started = new Promise((ready) => {
  worker.engine = ready;
})
  .then((binary) =>
    createEngine({
      wasmBinary: binary,
      pipein: (into) => worker.pipe.pipein(into),
      pipeout: (block, starts, lines, bytes) => worker.pipe.pipeout(block, starts, lines, bytes),
      pipeprogress: (done, total) => worker.pipe.pipeprogress(done, total),
    }),
  )
  .then(warm);

// Runs the engine once over a made-up file, its report let go, before any
// file is chosen: a browser compiles a function's faster code once the
// function has run a while, and the program's loop runs once for a file,
// so that the first file's run would run all along in the slower code.
function warm(engine) {
  const lines = [String(WARM_LINES)];
  for (let line = 0; line < WARM_LINES; ++line) lines.push(WARM_SHAPES[line % WARM_SHAPES.length]);
  const reader = bytesreader(new TextEncoder().encode(lines.join('\n') + '\n'));
  worker.pipe = { pipein: (into) => reader.read(into), pipeout: () => 1, pipeprogress: () => {} };
  try {
    engine.runInWorker('infix.txt', false);
  } catch (error) {
    // A run that cannot be made up is no loss: the file's run says its own.
  }
  worker.pipe = null;
  return engine;
}

// A reader of bytes held in memory, in slices as a file's.
function bytesreader(bytes) {
  return slicereader({ size: bytes.length, slice: (start, end) => bytes.subarray(start, end) }, (slice) => slice);
}

function readslice(blob) {
  return new Uint8Array(new FileReaderSync().readAsArrayBuffer(blob));
}

// The worker's end of the pipe for a run over the file that `reader` reads.
function pipeof(reader) {
  // The time spent reading the file and handing the report on, for the
  // run's stages (milliseconds).
  const state = { part: null, partBytes: 0, index: [], lines: 1, bytes: 0, told: -1, reading: 0, handing: 0 };
  const post = () => {
    const done = state.part.subarray(0, state.partBytes);
    self.postMessage({ kind: MESSAGE.PART, part: done, index: state.index, lines: state.lines, bytes: state.bytes }, [
      done.buffer,
    ]);
    state.part = null;
    state.partBytes = 0;
    state.index = [];
  };
  return {
    pipein(into) {
      const start = performance.now();
      try {
        return reader.read(into);
      } catch (error) {
        return -1;
      } finally {
        state.reading += performance.now() - start;
      }
    },
    pipeout(block, starts, lines, bytes) {
      const start = performance.now();
      try {
        for (const start of starts) state.index.push(start);
        state.lines = lines;
        state.bytes = bytes;
        for (let at = 0; at < block.length;) {
          if (state.part === null) state.part = new Uint8Array(Math.max(PART, block.length));
          const taken = Math.min(block.length - at, state.part.length - state.partBytes);
          state.part.set(block.subarray(at, at + taken), state.partBytes);
          state.partBytes += taken;
          at += taken;
          if (state.partBytes === state.part.length) post();
        }
        return 1;
      } catch (error) {
        return 0;
      } finally {
        state.handing += performance.now() - start;
      }
    },
    pipeprogress(done, total) {
      const fraction = total === 0 ? 1 : Math.floor((done / total) * 100) / 100;
      if (fraction !== state.told) {
        state.told = fraction;
        self.postMessage({ kind: MESSAGE.PROGRESS, done: fraction });
      }
    },
    // Hands on what the report holds beyond the last part.
    flush() {
      const start = performance.now();
      if (state.partBytes > 0) post();
      state.handing += performance.now() - start;
    },
    stages: () => ({ reading: state.reading, handing: state.handing }),
  };
}

// The file's bytes as the page reads them: {bytes} or {error}.
function readinpage() {
  return new Promise((resolve) => {
    worker.read = resolve;
    self.postMessage({ kind: MESSAGE.READ });
  });
}

async function runfile({ file, name, steps }) {
  const asked = performance.now();
  let engine;
  try {
    engine = await started;
  } catch (error) {
    self.postMessage({ kind: MESSAGE.FAILURE, text: 'The engine could not start for the run: ' + error });
    return;
  }
  if (worker.held)
    await new Promise((resolve) => {
      worker.release = resolve;
    });
  // The first slice is read before the run: a file that cannot be read at
  // all is said as such, and nothing is run.
  const reading = performance.now();
  let reader = slicereader(file, readslice);
  try {
    reader.ahead();
  } catch (error) {
    // WebKit lets a worker started from a blob: address on a file:// page
    // read no file; the page can, and hands over the bytes.
    const read = await readinpage();
    if (read.error !== undefined) {
      self.postMessage({ kind: MESSAGE.FAILURE, text: 'The file ' + file.name + ' could not be read: ' + read.error });
      return;
    }
    reader = bytesreader(read.bytes);
  }
  worker.pipe = pipeof(reader);
  const running = performance.now();
  let result;
  try {
    result = engine.runInWorker(name, steps);
  } catch (error) {
    self.postMessage({ kind: MESSAGE.FAILURE, text: 'The run stopped: ' + error });
    return;
  }
  worker.pipe.flush();
  // Where the run's time went: waiting for the engine and the release,
  // reading the file, the engine's own work, and handing the report on.
  const { reading: read, handing } = worker.pipe.stages();
  const stages = {
    start: reading - asked,
    read: running - reading + read,
    engine: performance.now() - running - read - handing,
    handed: handing,
  };
  self.postMessage({
    kind: MESSAGE.END,
    exitCode: result.exitCode,
    errors: result.errors,
    meaning: result.meaning,
    said: result.said,
    stages,
  });
}

self.onmessage = (event) => {
  const message = event.data;
  if (message.kind === MESSAGE.ENGINE) {
    worker.engine(message.binary);
  } else if (message.kind === MESSAGE.HOLD) {
    worker.held = message.held;
    if (!worker.held && worker.release) {
      worker.release();
      worker.release = null;
    }
  } else if (message.kind === MESSAGE.BYTES && worker.read) {
    worker.read(message);
    worker.read = null;
  } else if (message.kind === MESSAGE.RUN) {
    runfile(message);
  }
};
