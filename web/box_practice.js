// ---- Your turn: the student says what happens at each step first ----
// The step asked about is shown only once the student has chosen; the
// choice is judged against the engine's kind of the step. At "the whole
// step", a right kind for a step that pops is followed by the operators
// that leave the stack, marked on the stack figure, judged by the engine
// against those the step popped.
import { bindsteps, conversion, currentstep, showstep } from './box_steps.js';
import { announce, view, withcode } from './page_view.js';

// The mark where the stack figure's bottom is cut.
const CUT_MARK = '\u2026';

const practice = {
  on: false,
  revealed: -1, // the last step revealed
  tried: new Set(), // the steps answered
  right: 0, // the steps answered right at the first try
  whole: false, // the whole step is asked, not only its kind
  marking: -1, // the step whose popped operators are being marked, or -1
  rules: new Map(), // the engine's rules by name
  answered: [], // what was handed to be told of each step answered (bindanswered)
};

export function practising() {
  return practice.on;
}

// Turns the practice on or off, from its start.
export function setpractising(on) {
  practice.on = on;
  view.practice.setAttribute('aria-pressed', String(on));
  forgetpractice();
}

// Takes the steps before step `index` (counted from 0) as answered.
export function answeredbefore(index) {
  if (practice.on) practice.revealed = index - 1;
}

// Hands the practice a function told of each step answered, with the
// step's kind and whether it was right at the first try.
export function bindanswered(handler) {
  practice.answered.push(handler);
}

// The choices, one for each rule that a step follows, from the engine's
// table.
export function makechoices(rules) {
  practice.rules = new Map(rules.map((rule) => [rule.name, rule]));
  view.choices.replaceChildren(
    ...rules.map((rule) => {
      const choice = document.createElement('button');
      choice.type = 'button';
      choice.dataset.action = rule.name;
      choice.textContent = rule.choice;
      return choice;
    }),
  );
}

function showchoices(index, asking) {
  view.practicePanel.hidden = !practice.on;
  const marking = asking && practice.marking === index;
  for (const choice of view.choices.querySelectorAll('button')) choice.disabled = !asking || marking;
  if (asking) view.choices.dataset.step = String(index + 1);
  else delete view.choices.dataset.step;
  view.popsLabel.hidden = !marking;
  view.popsDone.hidden = !marking;
  if (marking) markable(index);
}

// The stack figure's items as buttons that the student presses, each with
// its place from the bottom of the stack before step `index`.
function markable(index) {
  const depth = conversion().depthBefore(index);
  const items = Array.from(view.stack.children).filter((item) => item.textContent !== CUT_MARK);
  items.forEach((item, at) => {
    const mark = document.createElement('button');
    mark.type = 'button';
    mark.dataset.index = String(depth - items.length + at);
    mark.setAttribute('aria-pressed', 'false');
    mark.textContent = item.textContent;
    item.replaceChildren(mark);
  });
}

// The practice starts again at the first step.
function forgetpractice() {
  practice.revealed = -1;
  practice.tried = new Set();
  practice.right = 0;
  practice.marking = -1;
  showfeedback('', null);
  view.score.textContent = '';
}

// The feedback's words, right or wrong (`correct`, null for none), with a
// wrong rule's words where one would have made the same choice.
function showfeedback(words, correct, misconception = '', misconceptionWords = '') {
  view.feedback.replaceChildren(words, ...(misconception ? [' ', ...withcode(misconceptionWords)] : []));
  if (correct === null) view.feedback.removeAttribute('data-correct');
  else view.feedback.setAttribute('data-correct', String(correct));
  if (misconception) view.feedback.dataset.misconception = misconception;
  else delete view.feedback.dataset.misconception;
}

// Step `index` answered, right at the first try or not: it is revealed and
// asked no more.
function answer(index, correct) {
  practice.tried.add(index);
  if (correct) practice.right += 1;
  view.score.textContent = practice.right + ' of ' + practice.tried.size + ' right';
  practice.revealed = Math.max(practice.revealed, index);
  const kind = conversion().step(index).kind;
  for (const handler of practice.answered) handler(kind, correct);
  showstep(index, false);
  announce(view.feedback.textContent + ' ' + view.score.textContent + '.');
}

// The student's choice for the step asked about, judged by the engine
// against the step's rule.
function choose(action) {
  const index = currentstep();
  const judged = conversion().judgeChoice(index, action);
  if (judged.correct && practice.whole && practice.rules.get(action).pops) {
    // The kind is right; what leaves the stack is asked before the step
    // shows, as its reason would tell it.
    practice.marking = index;
    showfeedback('Right: ' + practice.rules.get(action).title + '. Which operators leave the stack?', true);
    showstep(index, false);
    announce(view.feedback.textContent + ' ' + view.popsLabel.textContent);
    const first = view.stack.querySelector('button');
    (first || view.popsDone).focus();
    return;
  }
  showfeedback(judged.words, judged.correct, judged.misconception, judged.misconceptionWords);
  answer(index, judged.correct);
}

// The operators marked, judged against those the step popped.
function popsdone() {
  const index = practice.marking;
  if (index < 0) return;
  const marked = Array.from(view.stack.querySelectorAll('button[aria-pressed="true"]'), (mark) =>
    Number(mark.dataset.index),
  );
  const judged = conversion().judgePops(index, marked);
  practice.marking = -1;
  showfeedback(judged.words, judged.correct);
  answer(index, judged.correct);
}

bindsteps({
  renewed: forgetpractice,
  reach: (index) => (practice.on ? Math.min(index, practice.revealed + 1) : index),
  asks: (index) => practice.on && index > practice.revealed,
  stepped: showchoices,
});

view.practice.addEventListener('click', () => {
  setpractising(!practice.on);
  showstep(0, true);
});
// A browser may keep the level chosen across a reload.
practice.whole = view.practiceLevel.value === 'whole';
view.practiceLevel.addEventListener('change', () => {
  practice.whole = view.practiceLevel.value === 'whole';
  practice.marking = -1;
  showstep(currentstep(), false);
});
view.choices.addEventListener('click', (event) => {
  const choice = event.target.closest('button[data-action]');
  if (choice && !choice.disabled) choose(choice.dataset.action);
});
view.stack.addEventListener('click', (event) => {
  const mark = event.target.closest('button[data-index]');
  if (mark) mark.setAttribute('aria-pressed', String(mark.getAttribute('aria-pressed') !== 'true'));
});
view.popsDone.addEventListener('click', popsdone);
