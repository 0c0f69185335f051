// ---- Your turn: the student says what happens at each step first ----
// The step asked about is shown only once the student has chosen right;
// the choice is judged against the engine's kind of the step, and after a
// wrong one the student chooses again, the score counting the first try.
// At "the whole step", a right kind for a step that pops is followed by
// the operators that leave the stack, marked on the stack figure, judged
// by the engine against those the step popped. Each step keeps its own
// choices and feedback, shown again with it.
import { bindsteps, conversion, currentstep, showstep, summary } from './box_steps.js';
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
  records: new Map(), // by step: the choices made ({action: 'right' or 'wrong'}) and the feedback shown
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

// What was chosen at step `index`, and what was said of it.
function recordof(index) {
  if (!practice.records.has(index)) practice.records.set(index, { chosen: {}, feedback: null });
  return practice.records.get(index);
}

// The choices for step `index`, each marked as it was chosen, right or
// wrong; a wrong one is not chosen again. The feedback is the step's own.
function showchoices(index, asking) {
  view.practicePanel.hidden = !practice.on;
  const marking = asking && practice.marking === index;
  const record = practice.records.get(index);
  const chosen = record ? record.chosen : {};
  for (const choice of view.choices.querySelectorAll('button')) {
    const mark = chosen[choice.dataset.action];
    if (mark) choice.dataset.chosen = mark;
    else delete choice.dataset.chosen;
    choice.disabled = !asking || marking || mark === 'wrong';
  }
  if (asking) view.choices.dataset.step = String(index + 1);
  else delete view.choices.dataset.step;
  view.popsLabel.hidden = !marking;
  view.popsDone.hidden = !marking;
  if (marking) markable(index);
  const feedback = practice.on && record ? record.feedback : null;
  if (feedback) showfeedback(feedback.words, feedback.correct, feedback.misconception, feedback.misconceptionWords);
  else showfeedback('', null);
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
  practice.records = new Map();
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

// Keeps `feedback` ({words, correct, misconception, misconceptionWords}) as
// step `index`'s own, which the step shows when it is drawn next.
function say(index, feedback) {
  recordof(index).feedback = feedback;
}

// Step `index` answered at its first try, right or not: counted once, in
// the score and in what the parts are told.
function count(index, correct) {
  if (practice.tried.has(index)) return;
  practice.tried.add(index);
  if (correct) practice.right += 1;
  view.score.textContent = practice.right + ' of ' + practice.tried.size + ' right';
  const kind = conversion().step(index).kind;
  for (const handler of practice.answered) handler(kind, correct);
}

// Step `index` is revealed and asked no more.
function reveal(index) {
  practice.revealed = Math.max(practice.revealed, index);
  showstep(index, false);
  announce(view.feedback.textContent + ' ' + view.score.textContent + '.');
}

// The student's choice for the step asked about, judged by the engine
// against the step's rule. A wrong choice counts at the first try, and the
// student chooses again; a right one shows the step, or at the whole step
// asks which operators leave the stack.
function choose(action) {
  const index = currentstep();
  const judged = conversion().judgeChoice(index, action);
  recordof(index).chosen[action] = judged.correct ? 'right' : 'wrong';
  if (!judged.correct) {
    say(index, judged);
    count(index, false);
    showstep(index, false);
    announce(view.feedback.textContent + ' Choose again. ' + view.score.textContent + '.');
    return;
  }
  if (practice.whole && practice.rules.get(action).pops) {
    // The kind is right; what leaves the stack is asked before the step
    // shows, as its reason would tell it.
    practice.marking = index;
    say(index, {
      words: 'Right: ' + practice.rules.get(action).title + '. Which operators leave the stack?',
      correct: true,
    });
    showstep(index, false);
    announce(view.feedback.textContent + ' ' + view.popsLabel.textContent);
    const mark = view.stack.querySelector('button');
    (mark || view.popsDone).focus();
    return;
  }
  // Right now; after a wrong first try the step is counted already.
  say(index, judged);
  count(index, true);
  reveal(index);
}

// The operators marked, judged against those the step popped: the step
// counts as right when its kind was right at the first try and these are.
function popsdone() {
  const index = practice.marking;
  if (index < 0) return;
  const marked = Array.from(view.stack.querySelectorAll('button[aria-pressed="true"]'), (mark) =>
    Number(mark.dataset.index),
  );
  const judged = conversion().judgePops(index, marked);
  practice.marking = -1;
  say(index, judged);
  count(index, judged.correct);
  reveal(index);
}

bindsteps({
  renewed: forgetpractice,
  reach: (index) => (practice.on ? Math.min(index, practice.revealed + 1) : index),
  // An empty box has nothing to ask about.
  asks: (index) => practice.on && index > practice.revealed && !(summary() && summary().empty),
  stepped: showchoices,
});

view.practice.addEventListener('click', () => {
  setpractising(!practice.on);
  showstep(-1, true);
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
