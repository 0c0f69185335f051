// ---- The worker: the program's run over one file, in a thread of its own ----
// It runs after the engine's script, whose engine starts at once, and runs
// each file that it is given. The report goes to the page in parts of
// PART bytes, each with the places of the lines that begin in it.
const PART = 4 << 20;
const worker = {
  hooks: null,    // the engine's ends of the run under way
  held: false,    // the page holds the runs
  release: null,  // lets a run that waits go on
};

const started = createEngine({
  readInput: (into) => worker.hooks.readInput(into),
  writeOutput: (block, starts, lines) => worker.hooks.writeOutput(block, starts, lines),
  onProgress: (done, total) => worker.hooks.onProgress(done, total),
});

// The engine's ends of a run over `input`, which hand the report on in parts.
function runhooks(input) {
  const state = { read: 0, part: null, partBytes: 0, index: [], lines: 1, bytes: 0, told: -1 };
  const post = () => {
    const done = state.part.subarray(0, state.partBytes);
    self.postMessage({ kind: MESSAGE.PART, part: done, index: state.index, lines: state.lines, bytes: state.bytes },
      [done.buffer]);
    state.part = null;
    state.partBytes = 0;
    state.index = [];
  };
  return {
    readInput(into) {
      const taken = Math.min(into.length, input.length - state.read);
      into.set(input.subarray(state.read, state.read + taken));
      state.read += taken;
      return taken;
    },
    writeOutput(block, starts, linesSoFar) {
      try {
        for (const start of starts) state.index.push(start);
        state.lines = linesSoFar;
        state.bytes += block.length;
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
      }
    },
    onProgress(done, total) {
      const fraction = total === 0 ? 1 : Math.floor((done / total) * 100) / 100;
      if (fraction !== state.told) {
        state.told = fraction;
        self.postMessage({ kind: MESSAGE.PROGRESS, done: fraction });
      }
    },
    // Hands on what the report holds beyond the last part.
    flush() {
      if (state.partBytes > 0) post();
    },
  };
}

async function runfile({ file, name, steps }) {
  let engine;
  try {
    engine = await started;
  } catch (error) {
    self.postMessage({ kind: MESSAGE.FAILURE, text: 'The engine could not start for the run: ' + error });
    return;
  }
  if (worker.held) await new Promise((resolve) => { worker.release = resolve; });
  let input;
  try {
    input = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    self.postMessage({ kind: MESSAGE.FAILURE, text: 'The file ' + file.name + ' could not be read: ' + error });
    return;
  }
  worker.hooks = runhooks(input);
  let result;
  try {
    result = engine.runInWorker(name, steps);
  } catch (error) {
    self.postMessage({ kind: MESSAGE.FAILURE, text: 'The run stopped: ' + error });
    return;
  }
  worker.hooks.flush();
  self.postMessage({ kind: MESSAGE.END, exitCode: result.exitCode, errors: result.errors,
    meaning: engine.exitMeaning(result.exitCode) });
}

self.onmessage = (event) => {
  const message = event.data;
  if (message.kind === MESSAGE.HOLD) {
    worker.held = message.held;
    if (!worker.held && worker.release) {
      worker.release();
      worker.release = null;
    }
  } else if (message.kind === MESSAGE.RUN) {
    runfile(message);
  }
};
