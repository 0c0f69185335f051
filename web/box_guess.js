// ---- Write it yourself: the student's postfix form, judged ----
// The session judges the form and says as much as it may: where it first
// goes wrong, the step to look at, what the form holds there once that
// step has been shown, and the wrong rule whose form it is, if any.
import { announce, byId, view, withcode } from './page_view.js';

// Ties the Check button and Enter to `handlers`: {guess(written) -> reply,
// show(position)}, which shows the step that the reply names.
export function makeguess(handlers) {
  const check = () => drawguess(handlers.guess(view.guess.value), view.guess.value, handlers.show);
  byId('check-guess').addEventListener('click', check);
  view.guess.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') check();
  });
}

function drawguess(judged, written, show) {
  view.guessVerdict.setAttribute('data-correct', String(judged.correct));
  if (judged.step > 0) view.guessVerdict.setAttribute('data-step', String(judged.step));
  else view.guessVerdict.removeAttribute('data-step');
  const button = [];
  if (judged.step > 0) {
    const shown = document.createElement('button');
    shown.type = 'button';
    shown.id = 'guess-step';
    shown.textContent = 'Show step ' + judged.step;
    shown.addEventListener('click', () => show(judged.step));
    button.push(shown);
  }
  if (judged.misconception) view.guessVerdict.dataset.misconception = judged.misconception;
  else delete view.guessVerdict.dataset.misconception;
  const parts = [judged.verdict];
  if (judged.at >= 0) parts.push(' ', ...echo(written, judged.at));
  if (judged.misconception) parts.push(' ', ...withcode(judged.misconceptionWords));
  if (button.length > 0) parts.push(' ', ...button);
  view.guessVerdict.replaceChildren(...parts);
  announce(judged.verdict + (judged.misconception ? ' ' + judged.misconceptionWords.replaceAll('`', '') : ''));
}

// The student's own form, its place `at` (in characters) marked: the
// character there, or where it stops short, the place after its end.
function echo(written, at) {
  const characters = Array.from(written);
  const shown = document.createElement('code');
  shown.className = 'guess-echo';
  const mark = document.createElement('mark');
  mark.dataset.at = String(at);
  // Past the end, or on the blank after it, the mark stands on a gap.
  const marked = at < characters.length && characters[at].trim() !== '';
  mark.textContent = marked ? characters[at] : '\u2026';
  shown.append(characters.slice(0, at).join(''), mark, characters.slice(marked ? at + 1 : at).join(''));
  return ['Your form: ', shown, '.'];
}

// A new expression: its box holds what was last written in its session.
export function renewguess(written) {
  view.guess.value = written;
  view.guessVerdict.replaceChildren();
  view.guessVerdict.removeAttribute('data-correct');
  view.guessVerdict.removeAttribute('data-step');
  delete view.guessVerdict.dataset.misconception;
}
