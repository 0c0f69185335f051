// ---- The page's entry: the engine, then every part wired to the box ----
// Each part exports what it draws and what it binds; nothing binds itself
// when it is loaded. Here each is handed the handlers that tie it to the
// box (box.js), which asks the engine's session and hands what it says to
// the parts that draw it: every tie shows here.
import * as box from './box.js';
import { makeentry, showentry } from './box_entry.js';
import { renewfault, makefault, showchosen } from './box_fault.js';
import { makemotion } from './box_figure.js';
import {
  RANK_SHOWN,
  TREE_COLUMN,
  TREE_LEVEL,
  TREE_RADIUS,
  drawform,
  forgetform,
  lettervalue,
  makeform,
  setlettervalues,
} from './box_form.js';
import { makeguess, renewguess } from './box_guess.js';
import { drawpractice, makepractice } from './box_practice.js';
import { drawresult, makeresult } from './box_result.js';
import { makerules } from './box_rules.js';
import { drawsteps, keepinview, makesteps, renewsteps, showplaying } from './box_steps.js';
import { makecopies } from './copies.js';
import {
  boxexercise,
  checkset,
  exercisepart,
  keepset,
  leaveset,
  makeexercises,
  noteexercise,
  openset,
  sethash,
  trynext,
} from './exercises.js';
import { REPORT_LINES, holdruns, makefilerun, runstages, startspare } from './file_run.js';
import { linkhash, makelink, openlink, updatelink } from './link.js';
import { announce, byId, failure, page, view } from './page_view.js';
import { makestanding, standingtallies, tallystanding } from './standing.js';
import { maketeacher, showclass } from './teacher.js';

// The box's text opened, and shown in the box.
function open(text, options) {
  showentry(text);
  return box.openexpression(text, options);
}

function wire() {
  const engine = page.engine;
  const rules = engine.stepRules();
  makerules(rules);
  makemotion();
  const summary = { letters: '' };
  box.bindbox({
    renewed: (held, opened, text, bytes) => {
      Object.assign(summary, opened);
      renewsteps(opened, text, bytes);
      forgetform();
      renewguess(box.lastguess());
      renewfault();
    },
    steps: drawsteps,
    result: (...drawn) => {
      drawresult(...drawn);
      showchosen();
    },
    practice: (...drawn) => drawpractice(...drawn, box.endsummary(Number(view.level.value))),
    form: drawform,
    inview: keepinview,
    playing: showplaying,
    counted: tallystanding,
    changed: () => {
      updatelink();
      keepset();
    },
  });
  box.setrate(
    makesteps({
      first: box.first,
      previous: box.previous,
      next: box.next,
      last: box.last,
      play: box.play,
      tryfirst: box.settryfirst,
      whole: box.setwhole,
      practise: box.setpractising,
      rate: box.setrate,
    }),
  );
  const asked = makepractice(rules, {
    choose: box.choose,
    leave: box.leave,
    asked: box.setasked,
    trynext: (summary) => trynext(summary.level, summary.standing),
  });
  makeresult((text) => {
    const left = leaveset();
    announce(left + open(text));
  });
  makeguess({ guess: box.guess, show: box.moveto });
  makefault(engine.faultKinds(), { fault: box.fault });
  makeform(updatelink);
  makestanding(engine.standingKinds());
  makeexercises({
    open,
    text: box.boxtext,
    record: box.record,
    resultline: box.resultline,
    tallies: standingtallies,
  });
  makelink({
    text: box.boxtext,
    letters: () => summary.letters,
    lettervalue,
    setlettervalues,
    position: box.position,
    toggles: box.toggles,
    exercisepart,
    sethash,
    exerciseof: engine.exerciseOf,
    makeexercise: engine.makeExercise,
    noteexercise,
    openset,
    open,
    answerbefore: box.answerbefore,
    moveto: (position) => box.moveto(position, false),
  });
  makecopies({ link: () => location.href.split('#')[0] + linkhash(), form: box.resulttext, steps: box.copysteps });
  makeentry((text) => {
    const said = box.openexpression(text);
    announce(checkset() + said);
  });
  makefilerun();
  box.setasked(asked);
  // The box as the address holds it, or as the page holds it at first.
  maketeacher({ text: box.boxtext, exercise: boxexercise });
  const opened = openlink();
  if (opened.text === null) box.openexpression(view.expression.value);
  else if (opened.error) {
    open('');
    view.resultNote.textContent = opened.error;
  }
  if (opened.note) view.resultNote.textContent = opened.note;
  if (location.hash === '#class') showclass();
}

// The engine's WebAssembly from the page's text: base64 of its gzip.
async function enginebinary(text) {
  const packed = Uint8Array.from(atob(text.trim()), (character) => character.charCodeAt(0));
  const inflated = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(inflated).arrayBuffer());
}

try {
  page.source = byId('engine-source').textContent;
  page.workerSource = byId('worker-source').textContent;
  const createEngine = new Function(page.source + '\nreturn createEngine;')();
  enginebinary(byId('engine-wasm').textContent)
    .then((binary) => {
      page.binary = binary;
      return createEngine({ wasmBinary: binary });
    })
    .then(
      (instance) => {
        page.engine = instance;
        wire();
        startspare();
        // What the page's tests read of it rather than restate, and the hold
        // that shows them a run under way.
        window.postfixPage = Object.freeze({
          constants: Object.freeze({
            SHOWN_CELL: page.engine.SHOWN_CELL,
            DRAWN_NODES: page.engine.DRAWN_NODES,
            RANK_SHOWN,
            REPORT_LINES,
            TREE_COLUMN,
            TREE_LEVEL,
            TREE_RADIUS,
          }),
          holdruns,
          runstages,
          engineBinary: () => page.binary,
        });
        document.documentElement.setAttribute('data-ready', 'true');
        performance.mark('postfix-ready');
      },
      (error) => failure('The engine could not start: ' + error),
    );
} catch (error) {
  failure('The engine could not start: ' + error);
}
