// ---- The box: the tutoring session of its text, asked and drawn ----
// The engine's session decides what the student may see, is asked and is
// counted for. This holds it, asks it for each action of the student, and
// hands what it says to the parts that draw it, which page.js hands it
// (bindbox); it decides nothing itself.
import { announce, encoder, page } from './page_view.js';

// A position past any step: the furthest that the session lets it be.
const PAST_ANY = 2147483647;
const box = {
  held: null, // the engine's session of the box's text (PageBox)
  text: '', // the box's text as converted
  bytes: null, // and in UTF-8, as the engine counts it
  summary: null, // what may be known of it at once
  // What the next expression opens with.
  toggles: { tryFirst: true, practising: false, asked: 'kind', whole: false },
  player: 0, // the timer that plays the steps, or 0
  rate: 2, // steps a second
  later: 0, // the frame that draws the form's views, or 0
  resultShown: null, // whether the result line was last drawn shown
  formWhole: null, // whether the form's views last showed the whole form
  parts: {
    renewed: () => {}, // (held, summary, text, bytes): a new expression, before it is drawn
    steps: () => null, // (view, how): the step at hand, the table and the figure; gives its move
    result: () => {}, // (result, unclosed, summary, text, bytes): the result line
    practice: () => {}, // (practice, choices, view): Your turn
    form: () => {}, // (held, summary): the form's views, a frame later
    inview: () => {}, // (view): after a step taken, what it concerns is brought into view
    playing: () => {}, // (on): the steps play, or not
    counted: () => {}, // (counted): an answer counted for the standing
    changed: () => {}, // (): the session changed: its link and its record
  },
};

// Hands the box the parts that draw what it holds.
export function bindbox(parts) {
  Object.assign(box.parts, parts);
}

// What the box holds, for the parts that read it: the session, its text
// and that text's bytes.
export function boxtext() {
  return box.text;
}

export function toggles() {
  return { ...box.toggles };
}

export function position() {
  return box.held ? box.held.stepView().position : 0;
}

export function record() {
  return box.held ? box.held.record() : '';
}

// How Your turn went on the box's expression, `level` the exercises' level.
export function endsummary(level) {
  return box.held ? box.held.endSummary(level) : { shown: false };
}

export function copysteps() {
  return box.held ? box.held.copySteps() : '';
}

export function resultline(number, expression) {
  return box.held ? box.held.resultLine(number, expression) : '';
}

export function lastguess() {
  return box.held ? box.held.lastGuess() : '';
}

// The result as it may be copied: empty while it is hidden.
export function resulttext() {
  const result = box.held ? box.held.result() : null;
  return result && result.shown ? result.text : '';
}

// Draws what the session says: the steps at once, the result line where
// what it shows has changed, Your turn, and the form's views a frame later.
function draw(how) {
  const held = box.held;
  const view = held.stepView();
  view.row = (index) => held.row(index);
  const moving = box.parts.steps(view, how);
  // The result line and the rank walk's verdict change only with what the
  // session lets them show.
  const changed = view.resultShown !== box.resultShown || view.formWhole !== box.formWhole;
  if (how.renewed || changed) {
    box.parts.result(held.result(), held.unclosed(), box.summary, box.text, box.bytes);
  }
  box.parts.practice(held.practice(), held.choices(), view);
  // A new expression's form follows a frame later; a step's at once.
  if (how.renewed) drawlater();
  else if (changed || !view.formWhole) box.parts.form(box.held, box.summary);
  box.resultShown = view.resultShown;
  box.formWhole = view.formWhole;
  if (!view.canForward) stop();
  if (how.told) box.parts.inview(view);
  box.parts.changed();
  // What a step took moves once all stands where the step leaves it.
  if (moving) moving();
  return view;
}

// The form's views follow once the rest has been drawn, the last key's
// alone where keys come faster than frames; the page's root then says
// data-settled.
function drawlater() {
  document.documentElement.setAttribute('data-settled', 'false');
  cancelAnimationFrame(box.later);
  box.later = requestAnimationFrame(() => {
    box.later = requestAnimationFrame(() => {
      box.later = 0;
      box.parts.form(box.held, box.summary);
      document.documentElement.setAttribute('data-settled', 'true');
    });
  });
}

// Opens `text` in a session of its own, as `record` (a session's record)
// left it where one is given, else with the toggles; `tryFirst` and
// `practising` override theirs. Gives what a reader hears of it.
export function openexpression(text, { record = '', tryFirst, practising } = {}) {
  stop();
  if (tryFirst !== undefined) box.toggles.tryFirst = tryFirst;
  if (practising !== undefined) box.toggles.practising = practising;
  if (box.held) box.held.delete();
  box.text = text;
  box.bytes = encoder.encode(text);
  const toggled = box.toggles;
  // The engine takes the text as the bytes it counts places in.
  box.held = record
    ? page.engine.restoreBox(box.bytes, record)
    : page.engine.openBox(box.bytes, toggled.tryFirst, toggled.practising, toggled.asked, toggled.whole);
  box.summary = box.held.summary();
  // A session read back keeps its own toggles, which the next opens with.
  const opened = box.held.stepView();
  Object.assign(box.toggles, {
    tryFirst: opened.tryFirst,
    practising: opened.practising,
    asked: opened.asked,
    whole: opened.whole,
  });
  box.parts.renewed(box.held, box.summary, box.text, box.bytes);
  draw({ renewed: true });
  return box.held.result().said;
}

// Moves to `target` (0 the start, k the k-th step), as far as the session
// lets it; `told` by a student's action, which is announced and moves into
// place where it is one step forward.
export function moveto(target, told = true) {
  const from = position();
  const reached = box.held.moveTo(Math.max(Math.min(target, PAST_ANY), 0));
  const view = draw({ told, forward: told && reached === from + 1, rate: box.player ? box.rate : 0 });
  if (told) announce(view.sentence);
  return view;
}

export function next() {
  return moveto(position() + 1);
}

export function previous() {
  return moveto(position() - 1);
}

export function first() {
  return moveto(0);
}

export function last() {
  return moveto(PAST_ANY);
}

export function stop() {
  if (box.player) clearInterval(box.player);
  box.player = 0;
  box.parts.playing(false);
}

// Play is a toggle; from the last step it plays from the start.
export function play() {
  if (box.player) {
    stop();
    return;
  }
  if (!box.held.stepView().canForward) moveto(0);
  box.parts.playing(true);
  box.player = setInterval(() => next(), 1000 / box.rate);
}

export function setrate(rate) {
  box.rate = rate;
  if (box.player) {
    stop();
    play();
  }
}

// What an answer says: the feedback, then the score.
function sayanswer() {
  const practice = box.held.practice();
  const wrong = practice.misconception ? ' ' + practice.misconceptionWords.replaceAll('`', '') : '';
  const again = practice.tier === 'hint' ? ' Choose again.' : '';
  announce(practice.words + wrong + again + (practice.score ? ' ' + practice.score + '.' : ''));
}

function answered(counted) {
  if (counted.counted) box.parts.counted(counted);
  draw({});
  sayanswer();
}

export function choose(rule) {
  answered(box.held.choose(rule));
}

// `places`, on the stack from its bottom, marked as what leaves it.
export function leave(places) {
  answered(box.held.markLeaving(places));
}

// The student's own form, judged: the reply for the part that shows it.
export function guess(written) {
  const reply = box.held.guess(written);
  box.parts.changed();
  return reply;
}

// The student's answer that the expression has a fault of `kind` at
// character `at`: the reply, counted once.
export function fault(at, kind) {
  const reply = box.held.nameFault(at, kind);
  if (reply.counted.counted) box.parts.counted(reply.counted);
  box.parts.changed();
  return reply;
}

export function settryfirst(on) {
  box.toggles.tryFirst = on;
  if (!box.held) return;
  box.held.setTryFirst(on);
  announce(draw({ told: true }).sentence);
}

export function setpractising(on) {
  box.toggles.practising = on;
  if (!box.held) return;
  box.held.setPractising(on);
  announce(draw({ told: true }).sentence);
}

export function setasked(asked) {
  box.toggles.asked = asked;
  if (!box.held) return;
  box.held.setAsked(asked);
  draw({});
}

export function setwhole(on) {
  box.toggles.whole = on;
  if (!box.held) return;
  box.held.setWhole(on);
  draw({ told: true });
}

// With Your turn, the steps before `target` taken as answered, as a link
// that opens there does.
export function answerbefore(target) {
  box.held.answerBefore(target);
}
