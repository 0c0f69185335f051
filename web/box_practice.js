// ---- Your turn: the student says what happens at each step first ----
// The step asked about is shown only once the student has chosen; the
// choice is judged against the engine's kind of the step.
const practice = {
  on: false,
  revealed: -1,      // the last step revealed
  tried: new Set(),  // the steps answered
  right: 0,          // the steps answered right at the first try
};

// Asks what happens at the symbol of the current step: the table, the stack
// and the output stand as the step before left them. Returns its words.
function askstep(told) {
  const count = stepcount();
  const step = box.held.step(box.current);
  const before = box.current > 0 ? box.held.step(box.current - 1) : { stack: '', output: '' };
  stepsTable.set(box.current, box.current > 0 ? box.current - 1 : undefined);
  showstack(before.stack);
  view.output.textContent = before.output;
  showrule('');
  const at = markplace(view.atHand, view.expression.value, step.position, 'the symbol at hand');
  const place = at < view.expression.value.length ? 'character ' + (at + 1) : 'the end';
  const words = 'Step ' + (box.current + 1) + ' of ' + count + ', ' + step.symbol + ' at ' + place +
    ': your turn. What happens?';
  view.position.textContent = words;
  view.choices.dataset.step = String(box.current + 1);
  stop();
  if (told) announce(words);
  return words;
}

function showchoices(asking) {
  view.practicePanel.hidden = !practice.on;
  for (const choice of view.choices.querySelectorAll('button')) choice.disabled = !asking;
  if (!asking) delete view.choices.dataset.step;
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

// The student's choice for the step asked about: judged against the
// engine's kind of the step, which it then reveals.
function choose(action) {
  const index = box.current;
  const step = box.held.step(index);
  const correct = action === step.kind;
  if (!practice.tried.has(index)) {
    practice.tried.add(index);
    if (correct) practice.right += 1;
  }
  const because = sentence(step.why);
  view.feedback.textContent = correct ? 'Right: ' + because : 'Not quite: it is ' + step.kind + ', because ' + because;
  view.feedback.setAttribute('data-correct', String(correct));
  view.score.textContent = practice.right + ' of ' + practice.tried.size + ' right';
  practice.revealed = Math.max(practice.revealed, index);
  showstep(index, false);
  announce(view.feedback.textContent + ' ' + view.score.textContent + '.');
}

view.practice.addEventListener('click', () => {
  practice.on = !practice.on;
  view.practice.setAttribute('aria-pressed', String(practice.on));
  forgetpractice();
  showstep(0, true);
});
view.choices.addEventListener('click', (event) => {
  const choice = event.target.closest('button[data-action]');
  if (choice && !choice.disabled) choose(choice.dataset.action);
});
