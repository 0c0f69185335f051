// ---- Write it yourself: the student's postfix form, judged ----
// The student's form, judged by the engine, with a button that shows the
// step to look at.
import { bindsteps, conversion, showstep } from './box_steps.js';
import { announce, byId, view } from './page_view.js';

function checkguess() {
  const held = conversion();
  if (!held) return;
  const judged = held.checkGuess(view.guess.value);
  view.guessVerdict.setAttribute('data-correct', String(judged.correct));
  view.guessVerdict.setAttribute('data-step', String(judged.step));
  const show = document.createElement('button');
  show.type = 'button';
  show.id = 'guess-step';
  show.textContent = 'Show step ' + judged.step;
  show.addEventListener('click', () => showstep(judged.step - 1, true));
  view.guessVerdict.replaceChildren(judged.verdict + ' ', show);
  announce(judged.verdict);
}

function forgetguess() {
  view.guessVerdict.replaceChildren();
  view.guessVerdict.removeAttribute('data-correct');
  view.guessVerdict.removeAttribute('data-step');
}

bindsteps({ renewed: forgetguess });

byId('check-guess').addEventListener('click', checkguess);
view.guess.addEventListener('keydown', (event) => {
  if (event.key === 'Enter') checkguess();
});
