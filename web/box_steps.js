// ---- The steps: the step at hand, the step table, the stack figure and the rule in force ----
// Drawn from the session's view of the step at hand; whatever the size of
// the expression, only the rows in view are asked of it. The buttons and
// keys call the handlers that page.js hands it.
import { beforemove, move, showcomparison, showfigure } from './box_figure.js';
import { markwindow } from './box_marks.js';
import { showrule } from './box_rules.js';
import { byId, view } from './page_view.js';
import { virtualtable } from './virtual_table.js';

const steps = {
  table: null, // the step table, drawing the rows in view
  row: () => null, // the session's row of an index
  current: -1, // the row of the step shown, or -1
  text: '', // the box's text, its bytes and its end, for the line at hand
  bytes: null,
  end: 0,
};

// The table, and the controls tied to `handlers`: {first, previous, next,
// last, play, tryfirst, whole, practise, rate}; each toggle's handler is
// given the state pressed.
export function makesteps(handlers) {
  steps.table = virtualtable(
    view.stepsRegion,
    (index) => {
      const step = steps.row(index);
      return [step.symbol, step.stack, step.output, step.action, step.why];
    },
    (index) => index === steps.current,
  );
  for (const name of ['first', 'previous', 'next', 'last', 'play']) {
    const button = byId(name);
    button.addEventListener('click', () => {
      handlers[name]();
      keepplace(button);
    });
  }
  const toggle = (button, handler) =>
    button.addEventListener('click', () => handler(button.getAttribute('aria-pressed') !== 'true'));
  toggle(view.tryFirst, handlers.tryfirst);
  toggle(view.whole, handlers.whole);
  toggle(view.practice, handlers.practise);
  view.speedValue.textContent = view.speed.value;
  view.speed.addEventListener('input', () => {
    view.speedValue.textContent = view.speed.value;
    handlers.rate(Number(view.speed.value));
  });
  // The arrow keys step wherever the focus is in the steps' section, but
  // in a control that takes them itself; space plays from the table.
  view.stepsSection.addEventListener('keydown', (event) => {
    if (event.target.closest('input, select, textarea') || event.altKey || event.ctrlKey || event.metaKey) return;
    const moves = { ArrowLeft: 'previous', ArrowUp: 'previous', ArrowRight: 'next', ArrowDown: 'next' };
    const name = moves[event.key] || { Home: 'first', End: 'last' }[event.key];
    if (name) handlers[name]();
    else if (event.key === ' ' && event.target === view.stepsRegion && !view.play.disabled) handlers.play();
    else return;
    event.preventDefault();
  });
  return Number(view.speed.value);
}

// A step button that the step it took has disabled hands the keyboard on:
// to the question where the step is asked, else to a step button still
// open, else to the table.
function keepplace(button) {
  if (!button.disabled) return;
  const asked = view.choices.dataset.step ? view.choices.querySelector('button:not(:disabled)') : null;
  const open = ['next', 'previous', 'last', 'first'].map(byId).find((other) => !other.disabled);
  // The buttons stand together: the page need not scroll to the one taken.
  (asked || open || view.stepsRegion).focus({ preventScroll: true });
}

// After a step taken (`shown`, the session's view once all is drawn), what
// it concerns stands in view, clear of a step bar over the view's edge: the
// current row, which the line at hand and the figure stand above; with no
// row, the figure, and a step asked, its choices below it too. At the
// start, the table shows from its top.
export function keepinview(shown) {
  const row = shown.current >= 0 && steps.table.row(shown.current);
  if (row) {
    row.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    return;
  }
  if (shown.position === 0) view.stepsRegion.scrollTop = 0;
  if (shown.asking) view.choices.scrollIntoView({ block: 'nearest' });
  view.stack.scrollIntoView({ block: 'nearest' });
}

// A new expression: its text for the line at hand.
export function renewsteps(summary, text, bytes) {
  steps.text = text;
  steps.bytes = bytes;
  steps.end = summary.empty ? text.length : summary.end;
}

export function showplaying(on) {
  view.play.setAttribute('aria-pressed', String(on));
}

// Draws the session's view of the step at hand (`shown`); `how.told` where
// a student's action brought it, which keeps its row in view, and
// `how.forward` where it is one step forward, which moves into place:
// gives the move, to be started once the rest of the page is drawn.
export function drawsteps(shown, how) {
  steps.row = shown.row;
  steps.current = shown.current;
  view.tryFirst.setAttribute('aria-pressed', String(shown.tryFirst));
  view.practice.setAttribute('aria-pressed', String(shown.practising));
  view.whole.setAttribute('aria-pressed', String(shown.whole));
  for (const id of ['first', 'previous']) byId(id).disabled = !shown.canBack;
  for (const id of ['next', 'last']) byId(id).disabled = !shown.canForward;
  view.play.disabled = !shown.canPlay;
  view.whole.disabled = !shown.canWhole;
  const moving = how.forward && shown.shown ? beforemove() : null;
  steps.table.set(shown.rows, shown.current >= 0 ? shown.current : undefined);
  showfigure(shown.stack, shown.output, shown.shown ? shown.step.written : 0);
  showrule(shown.rule);
  markwindow(view.atHand, steps.text, steps.bytes, steps.end, [
    { position: shown.atHand, title: 'the symbol at hand' },
  ]);
  showcomparison(shown.compared, shown.comparison);
  view.position.textContent = shown.sentence;
  // Once the page has scrolled to the step, what it took moves into place.
  return moving ? () => move(moving, shown.step, how.rate || 0) : null;
}
