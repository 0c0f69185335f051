// ---- Your turn: the student says what happens at each step first ----
// The session asks each step before it shows, judges each choice and each
// set of marks, and says what the feedback is: right, a pointer after a
// wrong first try, the answer after a wrong second. This draws it, and
// hands the student's choices and marks to the handlers that page.js gives.
import { page, view, withcode } from './page_view.js';

const practice = {
  marking: false, // the stack's items are buttons to mark
  summary: null, // how Your turn went, once its last step is answered
};

// The choices, one for each rule that a step follows, from the engine's
// table, tied to `handlers`: {choose(name), leave(places), asked(name),
// trynext(summary)}.
export function makepractice(rules, handlers) {
  view.choices.replaceChildren(
    ...rules.map((rule) => {
      const choice = document.createElement('button');
      choice.type = 'button';
      choice.dataset.action = rule.name;
      choice.textContent = rule.choice;
      return choice;
    }),
  );
  view.choices.addEventListener('click', (event) => {
    const choice = event.target.closest('button[data-action]');
    if (!choice || choice.disabled) return;
    handlers.choose(choice.dataset.action);
    placefocus();
  });
  view.stack.addEventListener('click', (event) => {
    const mark = event.target.closest('button[data-index]');
    if (mark) mark.setAttribute('aria-pressed', String(mark.getAttribute('aria-pressed') !== 'true'));
  });
  view.popsDone.addEventListener('click', () => {
    const marked = Array.from(view.stack.querySelectorAll('button[aria-pressed="true"]'), (mark) =>
      Number(mark.dataset.index),
    );
    handlers.leave(marked);
    placefocus();
  });
  view.practiceLevel.addEventListener('change', () => handlers.asked(view.practiceLevel.value));
  view.summaryNext.addEventListener('click', () => {
    handlers.trynext(practice.summary);
    placefocus();
  });
  // A browser may keep the level chosen across a reload.
  return view.practiceLevel.value;
}

// The stack figure's items as buttons that the student presses, each with
// its place from the bottom of the stack, `depth` items high.
function markable(depth) {
  const items = Array.from(view.stack.children).filter((item) => item.textContent !== page.engine.CUT_MARK);
  items.forEach((item, at) => {
    const mark = document.createElement('button');
    mark.type = 'button';
    mark.dataset.index = String(depth - items.length + at);
    mark.setAttribute('aria-pressed', 'false');
    mark.textContent = item.textContent;
    item.replaceChildren(mark);
  });
}

// Draws the session's `practice` at the step at hand, its `choices` ({chosen,
// open} for each rule), over the stack figure drawn for `shown`, and how it
// went, `summary`, once its last step is answered.
export function drawpractice(shown, choices, steps, summary) {
  view.practicePanel.hidden = !shown.on;
  view.practiceLevel.value = steps.asked;
  const buttons = view.choices.querySelectorAll('button');
  buttons.forEach((button, rule) => {
    const { chosen, open } = choices[rule] || { chosen: '', open: false };
    if (chosen) button.dataset.chosen = chosen;
    else delete button.dataset.chosen;
    button.disabled = !open;
  });
  if (shown.step > 0) view.choices.dataset.step = String(shown.step);
  else delete view.choices.dataset.step;
  view.popsLabel.hidden = !shown.marking;
  view.popsDone.hidden = !shown.marking;
  practice.marking = shown.marking;
  if (shown.marking) markable(shown.depth);
  view.feedback.replaceChildren(
    shown.words,
    ...(shown.misconception ? [' ', ...withcode(shown.misconceptionWords)] : []),
    ...(shown.guide ? [' ', shown.guide] : []),
  );
  if (shown.tier) {
    view.feedback.dataset.tier = shown.tier;
    view.feedback.setAttribute('data-correct', String(shown.tier === 'right'));
  } else {
    delete view.feedback.dataset.tier;
    view.feedback.removeAttribute('data-correct');
  }
  if (shown.misconception) view.feedback.dataset.misconception = shown.misconception;
  else delete view.feedback.dataset.misconception;
  view.score.textContent = shown.score;
  drawsummary(summary);
}

// After a choice or the marks, the keyboard's place: in the question while
// it is still asked (the first item to mark, or the first choice still
// open), on Next once it is answered, and on the summary's exercise after
// the last step.
function placefocus() {
  let place = null;
  if (view.choices.dataset.step) {
    place = practice.marking
      ? view.stack.querySelector('button') || view.popsDone
      : view.choices.querySelector('button:not(:disabled)');
  } else if (!view.next.disabled) place = view.next;
  else if (!view.summary.hidden) place = view.summaryNext;
  // The question and the step buttons stand by the feedback: the page
  // scrolls only to the summary below.
  (place || view.feedback).focus({ preventScroll: place !== view.summaryNext });
}

function drawsummary(summary) {
  practice.summary = summary;
  view.summary.hidden = !summary.shown;
  if (!summary.shown) return;
  view.summaryRight.textContent = summary.right;
  view.summaryKinds.textContent = summary.kinds;
  view.summaryRules.textContent = summary.rules;
  view.summaryTry.textContent = summary.next;
  view.summaryNext.textContent = 'New exercise at level ' + summary.level;
}
