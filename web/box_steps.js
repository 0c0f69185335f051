// ---- The box: its expression's result, the place at fault, and the step shown ----
// This part owns the step shown. The parts that follow it (the practice,
// the guess, the form's views, the link) call into it, and it tells them
// through the functions that they hand it (bindsteps), never by name.
// Whatever the size of the expression, the page asks the engine only for
// the steps in view.
import { beforemove, endmotion, move, showfigure } from './box_figure.js';
import { markline, markwindow } from './box_marks.js';
import { showrule } from './box_rules.js';
import { announce, byId, encoder, page, sentence, view } from './page_view.js';
import { virtualtable } from './virtual_table.js';

const box = {
  held: null, // the engine's conversion of the box's text
  summary: null, // and what it says of it
  result: null, // what the result shows: {text, error, label, note, position}
  tryFirst: true, // the form is hidden until the last step, and the form's views follow the steps
  hidden: null, // the result is hidden now
  wholeShown: true, // the form's views show the whole form, not the output so far
  text: '', // the box's text as converted
  bytes: null, // the box's text in UTF-8, as the engine counts it
  current: -1, // the step shown, -1 before the first, where nothing is done yet
  furthest: -1, // the furthest step shown, not asked about, of this expression
  whole: false, // the whole step table shown, not only the steps reached
  reachedEnd: false, // the last step has been shown: trying first, the count of steps is told from then on
  player: 0, // the timer that plays the steps, or 0
  later: 0, // the frame that shows the form's views, or 0
  bound: [], // what the parts that follow the step shown handed it
};

// Hands the box the functions by which it tells a part what happens, each
// optional:
//   renewed()              a new expression, before its first step shows
//   reach(index)           the furthest step that may be shown, from `index`
//   asks(index)            whether step `index` is asked about, not shown
//   stepped(index, asking) step `index` is shown, or asked about, its stack drawn
//   moved()                the step or the expression changed, told or new
//   drawform()             the form's views are to be drawn anew
export function bindsteps(handlers) {
  box.bound.push(handlers);
}

function tell(name, ...values) {
  for (const handlers of box.bound) if (handlers[name]) handlers[name](...values);
}

// What the box holds: the engine's conversion, its summary, and whether
// the form's views show the whole form.
export function conversion() {
  return box.held;
}

export function summary() {
  return box.summary;
}

export function wholeshown() {
  return box.wholeShown;
}

export function currentstep() {
  return box.current;
}

export function furthestshown() {
  return box.furthest;
}

export function tryfirst() {
  return box.tryFirst;
}

export function settryfirst(on) {
  box.tryFirst = on;
  view.tryFirst.setAttribute('aria-pressed', String(on));
}

export function stepcount() {
  return box.summary ? box.summary.stepCount : 0;
}

// The box's text into `element`, marked at `marks` (box_marks.js).
function markplaces(element, text, marks) {
  markline(element, text, box.bytes, box.summary ? box.summary.end : Infinity, marks);
}

const stepsTable = virtualtable(
  view.stepsRegion,
  (index) => {
    const step = box.held.step(index);
    return [step.symbol, step.stack, step.output, step.action, step.why];
  },
  (index) => index === box.current,
);

// The box holds one line, as a file's line does: a line break typed or
// pasted into it is left out, the caret kept where it was.
function oneline() {
  const field = view.expression;
  if (!/[\r\n]/.test(field.value)) return;
  const before = field.value.slice(0, field.selectionEnd).replace(/[\r\n]/g, '').length;
  field.value = field.value.replace(/[\r\n]/g, '');
  field.setSelectionRange(before, before);
}

// Converts the box's text and shows its result; returns what to announce.
export function showexpression() {
  stop();
  oneline();
  const text = view.expression.value;
  box.text = text;
  if (box.held) box.held.delete();
  box.held = null;
  box.summary = null;
  box.bytes = encoder.encode(text);
  try {
    box.held = page.engine.convert(box.bytes);
    box.summary = box.held.summary();
  } catch (error) {
    // Not even the engine's record of the conversion could be had.
    if (box.held) box.held.delete();
    box.held = null;
  }
  const summary = box.summary;
  const empty = summary !== null && summary.empty;
  const error = !summary || (summary.error && !empty);
  const result = summary ? summary.result : page.engine.outOfMemory();
  box.result = {
    text: empty ? '' : result,
    error,
    label: error ? 'Error:' : 'Postfix form:',
    note: empty
      ? 'Type an infix expression above, or pick an example.'
      : error
        ? 'The converter stops at the first error, marked below.'
        : summary.position >= 0
          ? 'The form converted, but it fails the rank test: the mark shows where the expression first goes wrong.'
          : '',
    position: summary && !empty ? summary.position : -1,
    unclosed: box.held && summary && summary.error ? box.held.unclosed() : [],
    hintKind: summary ? summary.hintKind : '',
    hint: summary ? summary.hint : '',
    apply: summary ? summary.apply : '',
  };
  box.hidden = null;
  box.wholeShown = true;
  box.reachedEnd = false;
  box.furthest = -1;
  tell('renewed');
  // A new expression opens before its first step.
  box.current = -1;
  showstep(-1, false, true);
  tell('moved');
  showlater();
  if (empty) return 'The box is empty.';
  if (box.hidden) {
    return 'Try it first: the form shows at the last step. ' + view.position.textContent;
  }
  // Where memory runs out before the words are had, the result alone.
  return (box.held && box.held.said()) || sentence((error ? 'Error: ' : 'Postfix form: ') + result);
}

// The result and the place at fault, or, while the form is to be tried
// first, nothing until the last step but a word of how to see it.
function showresult() {
  const shown = box.result;
  const hidden = box.hidden;
  view.result.textContent = hidden ? '' : shown.text;
  view.result.setAttribute('data-hidden', String(hidden));
  view.result.setAttribute('data-error', String(shown.error && !hidden));
  view.resultLabel.textContent = hidden ? 'Postfix form:' : shown.label;
  view.resultNote.textContent = hidden
    ? 'Try it first: step to the end to see the form, or release Try it first.'
    : shown.note;
  // What is hidden is not to be copied either.
  view.copyPostfix.disabled = hidden;
  view.hint.hidden = hidden || shown.hint === '';
  view.hintText.textContent = shown.hint;
  view.hintApply.hidden = shown.apply === '';
  if (shown.hintKind) view.hint.dataset.kind = shown.hintKind;
  else delete view.hint.dataset.kind;
  const text = box.text;
  if (shown.position >= 0 && !hidden) {
    view.result.setAttribute('data-position', String(shown.position));
    markplaces(view.marked, text, [
      ...shown.unclosed.map((position) => ({ position, title: 'a ( never closed', unclosed: true })),
      { position: shown.position, title: 'the place at fault' },
    ]);
  } else {
    view.result.removeAttribute('data-position');
    markplaces(view.marked, text, []);
  }
}

// What the page shows below the steps, the rank walk, the tree and the
// value, follows once the result and the table have been drawn, the last
// key's alone where keys come faster than frames; the page's root then
// says data-settled.
function showlater() {
  document.documentElement.setAttribute('data-settled', 'false');
  cancelAnimationFrame(box.later);
  box.later = requestAnimationFrame(() => {
    box.later = requestAnimationFrame(() => {
      box.later = 0;
      tell('drawform');
      document.documentElement.setAttribute('data-settled', 'true');
    });
  });
}

// The furthest step that the parts let be shown, from `index`.
function reach(index) {
  return box.bound.reduce((furthest, handlers) => (handlers.reach ? handlers.reach(furthest) : furthest), index);
}

function asks(index) {
  return box.bound.some((handlers) => handlers.asks && handlers.asks(index));
}

// Shows step `index` and the steps before it, or the whole table, and, while
// the form is to be tried first, the result and the form's views as far as
// the step; tells it where `told` is set, and leaves the form's views to
// showlater where `later` is. A step asked about shows the state before it;
// step -1 is the start, before the first step, unless the first is asked
// about, which shows the same. Returns its words.
export function showstep(index, told, later) {
  endmotion();
  const count = stepcount();
  const from = box.current;
  const start = count > 0 && asks(0) ? 0 : -1;
  box.current = Math.max(start, Math.min(reach(index), count - 1));
  const starting = box.current < 0;
  const asking = !starting && asks(box.current);
  if (count > 0 && box.current === count - 1 && !asking) box.reachedEnd = true;
  // Trying first, the steps ahead are not told, not even their count, until
  // the end has been reached: an error's step is the last of fewer.
  const counted = !box.tryFirst || box.reachedEnd;
  // While a step is asked about, there is no going past it, by a step, by
  // playing or by the whole table.
  showends(count === 0 || box.current === start, count === 0 || box.current === count - 1 || asking);
  view.play.disabled = count === 0 || asking;
  view.whole.disabled = count === 0 || asking || !counted;
  const hidden = box.tryFirst && count > 0 && (box.current < count - 1 || asking) && box.result.text !== '';
  if (hidden !== box.hidden) {
    box.hidden = hidden;
    showresult();
  }
  // While the form is hidden, and while a step is asked about, the form's
  // views follow the output so far, so as not to give the answer away.
  if (box.held && (box.tryFirst || asking || !box.wholeShown)) {
    box.wholeShown = !hidden && !asking;
    // The output so far: of the steps before the one asked about.
    box.held.focus(box.wholeShown ? -1 : box.current + (asking ? 0 : 1));
    if (!later) tell('drawform');
  }
  if (count === 0) {
    showrule('');
    stepsTable.set(0);
    showfigure('', '', 0);
    view.position.textContent = '';
    view.atHand.textContent = '';
    return '';
  }
  const whole = box.whole && counted;
  if (starting) {
    stepsTable.set(whole ? count : 0);
  } else if (asking) {
    stepsTable.set(box.current, box.current > 0 ? box.current - 1 : undefined);
  } else {
    stepsTable.set(whole || box.current === count - 1 ? count : box.current + 1, box.current);
  }
  // At the start and at a step asked about, the symbol at hand is yet to
  // be taken: the stack and the output are as the step before left them.
  const step = box.held.step(Math.max(box.current, 0));
  const shown = !starting && !asking;
  if (shown) box.furthest = Math.max(box.furthest, box.current);
  const before = shown ? step : box.current > 0 ? box.held.step(box.current - 1) : { stack: '', output: '' };
  // A step taken forward, by Next or by playing, moves into place.
  const moving = told && shown && box.current === from + 1 ? beforemove() : null;
  showfigure(before.stack, before.output, moving ? step.written : 0);
  showrule(shown ? step.kind : '');
  markwindow(view.atHand, box.text, box.bytes, box.summary ? box.summary.end : Infinity, [
    { position: step.position, title: 'the symbol at hand' },
  ]);
  const words = starting ? box.held.startSentence() : box.held.sentence(box.current, asking, counted);
  view.position.textContent = words;
  // The step's views are drawn, the stack's among them, before the parts
  // hear of it.
  tell('stepped', box.current, asking);
  if (told) tell('moved');
  if (asking || box.current === count - 1) stop();
  if (told) {
    // At a narrow width the current row is kept in view.
    const row = shown && stepsTable.row(box.current);
    if (row) row.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    // At the start, the whole table shows from its top.
    else if (starting) view.stepsRegion.scrollTop = 0;
    announce(words);
  }
  // Once the page has scrolled to the step, what it took moves into place.
  if (moving) move(moving, step, box.player ? Number(view.speed.value) : 0);
  return words;
}

// First and Previous are of no use at the start, Next and Last at the last
// step.
function showends(first, last) {
  for (const id of ['first', 'previous']) byId(id).disabled = first;
  for (const id of ['next', 'last']) byId(id).disabled = last;
}

// Play is a toggle: pressed while the steps play, its name the same.
function stop() {
  if (box.player) clearInterval(box.player);
  box.player = 0;
  view.play.setAttribute('aria-pressed', 'false');
}

function play() {
  if (box.player) {
    stop();
    return;
  }
  if (box.current >= stepcount() - 1) showstep(-1, true);
  view.play.setAttribute('aria-pressed', 'true');
  box.player = setInterval(() => showstep(box.current + 1, true), 1000 / Number(view.speed.value));
}

view.expression.addEventListener('input', () => announce(showexpression()));
view.examples.addEventListener('change', () => {
  if (!view.examples.value) return;
  view.expression.value = view.examples.value;
  announce(showexpression());
});
byId('first').addEventListener('click', () => showstep(-1, true));
byId('previous').addEventListener('click', () => showstep(box.current - 1, true));
byId('next').addEventListener('click', () => showstep(box.current + 1, true));
byId('last').addEventListener('click', () => showstep(Infinity, true));
view.hintApply.addEventListener('click', () => {
  view.expression.value = box.result.apply;
  announce(showexpression());
});
view.tryFirst.addEventListener('click', () => {
  settryfirst(!box.tryFirst);
  showstep(box.current, true);
});
view.whole.addEventListener('click', () => {
  box.whole = !box.whole;
  view.whole.setAttribute('aria-pressed', String(box.whole));
  showstep(box.current, true);
});
view.play.addEventListener('click', play);
view.speedValue.textContent = view.speed.value;
view.speed.addEventListener('input', () => {
  view.speedValue.textContent = view.speed.value;
  if (box.player) {
    stop();
    play();
  }
});
view.stepsRegion.addEventListener('keydown', (event) => {
  const moves = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 };
  if (event.key in moves) showstep(box.current + moves[event.key], true);
  else if (event.key === 'Home') showstep(-1, true);
  else if (event.key === 'End') showstep(Infinity, true);
  else if (event.key === ' ' && !view.play.disabled) play();
  else return;
  event.preventDefault();
});
