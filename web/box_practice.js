// ---- Your turn: the student says what happens at each step first ----
// The step asked about is shown only once the student has chosen; the
// choice is judged against the engine's kind of the step.
import { bindsteps, conversion, currentstep, showstep } from './box_steps.js';
import { announce, view } from './page_view.js';

const practice = {
  on: false,
  revealed: -1, // the last step revealed
  tried: new Set(), // the steps answered
  right: 0, // the steps answered right at the first try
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

// The choices, one for each rule that a step follows, from the engine's
// table.
export function makechoices(rules) {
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
  for (const choice of view.choices.querySelectorAll('button')) choice.disabled = !asking;
  if (asking) view.choices.dataset.step = String(index + 1);
  else delete view.choices.dataset.step;
}

// The practice starts again at the first step.
function forgetpractice() {
  practice.revealed = -1;
  practice.tried = new Set();
  practice.right = 0;
  view.feedback.textContent = '';
  view.feedback.removeAttribute('data-correct');
  view.score.textContent = '';
}

// The student's choice for the step asked about: judged by the engine
// against the step's rule, which it then reveals.
function choose(action) {
  const index = currentstep();
  const judged = conversion().judgeChoice(index, action);
  // A step is asked once: once chosen, it is revealed and asked no more.
  practice.tried.add(index);
  if (judged.correct) practice.right += 1;
  view.feedback.textContent = judged.words;
  view.feedback.setAttribute('data-correct', String(judged.correct));
  view.score.textContent = practice.right + ' of ' + practice.tried.size + ' right';
  practice.revealed = Math.max(practice.revealed, index);
  showstep(index, false);
  announce(view.feedback.textContent + ' ' + view.score.textContent + '.');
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
view.choices.addEventListener('click', (event) => {
  const choice = event.target.closest('button[data-action]');
  if (choice && !choice.disabled) choose(choice.dataset.action);
});
