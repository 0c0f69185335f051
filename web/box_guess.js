// ---- Write it yourself: the student's postfix form, judged ----
// The student's form, judged by the engine, with a button that shows the
// step to look at, and the wrong rule whose form it is, if any; what the
// form holds at the place marked, once that step has been shown.
import { bindsteps, conversion, furthestshown, showstep } from './box_steps.js';
import { announce, byId, view, withcode } from './page_view.js';

const guess = {
  checked: [], // what was handed to be told of each guess checked (bindguessed)
};

// Hands the guess a function told whether each guess checked was right.
export function bindguessed(handler) {
  guess.checked.push(handler);
}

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
  const wrongRule = judged.misconception ? [...withcode(judged.misconceptionWords), ' '] : [];
  if (judged.misconception) view.guessVerdict.dataset.misconception = judged.misconception;
  else delete view.guessVerdict.dataset.misconception;
  // What the form holds there is told once its step has been shown.
  const holds = judged.holds && furthestshown() >= judged.step - 1 ? judged.holds + ' ' : '';
  view.guessVerdict.replaceChildren(
    judged.verdict + ' ' + holds,
    ...(judged.correct || judged.at < 0 ? [] : echo(judged.at)),
    ...wrongRule,
    show,
  );
  announce(
    judged.verdict +
      (holds ? ' ' + holds.trim() : '') +
      (judged.misconception ? ' ' + judged.misconceptionWords.replaceAll('`', '') : ''),
  );
  for (const handler of guess.checked) handler(judged.correct);
}

// The student's own form, its place `at` (in characters) marked: the
// character there, or where it stops short, the place after its end.
function echo(at) {
  const characters = Array.from(view.guess.value);
  const shown = document.createElement('code');
  shown.className = 'guess-echo';
  const mark = document.createElement('mark');
  mark.dataset.at = String(at);
  // Past the end, or on the blank after it, the mark stands on a gap.
  const marked = at < characters.length && characters[at].trim() !== '';
  mark.textContent = marked ? characters[at] : '\u2026';
  shown.append(characters.slice(0, at).join(''), mark, characters.slice(marked ? at + 1 : at).join(''));
  return ['Your form: ', shown, '. '];
}

function forgetguess() {
  view.guessVerdict.replaceChildren();
  view.guessVerdict.removeAttribute('data-correct');
  view.guessVerdict.removeAttribute('data-step');
  delete view.guessVerdict.dataset.misconception;
}

bindsteps({ renewed: forgetguess });

byId('check-guess').addEventListener('click', checkguess);
view.guess.addEventListener('keydown', (event) => {
  if (event.key === 'Enter') checkguess();
});
