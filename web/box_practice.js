// ---- Your turn: the student says what happens at each step first ----
// The session asks each step before it shows, judges each choice and each
// set of marks, and says what the feedback is: right, a pointer after a
// wrong first try, the answer after a wrong second. This draws it, and
// hands the student's choices and marks to the handlers that page.js gives.
import { page, view, withcode } from './page_view.js';

const practice = {
  marking: false, // the stack's items are buttons to mark
};

// The choices, one for each rule that a step follows, from the engine's
// table, tied to `handlers`: {choose(name), leave(places), asked(name)}.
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
    if (choice && !choice.disabled) handlers.choose(choice.dataset.action);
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
  });
  view.practiceLevel.addEventListener('change', () => handlers.asked(view.practiceLevel.value));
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
// open} for each rule), over the stack figure drawn for `shown`.
export function drawpractice(shown, choices, steps) {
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
  const startsMarking = shown.marking && !practice.marking;
  practice.marking = shown.marking;
  if (shown.marking) markable(shown.depth);
  view.feedback.replaceChildren(
    shown.words,
    ...(shown.misconception ? [' ', ...withcode(shown.misconceptionWords)] : []),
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
  // Asked what leaves the stack, the student's place is its first item.
  if (startsMarking) (view.stack.querySelector('button') || view.popsDone).focus();
}
