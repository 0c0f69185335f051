// ---- Find the fault: the student points at where the expression goes wrong, and says how ----
// A character of the marked line is pointed at, or its place given, and
// the kind of fault chosen; the session judges both.
import { announce, view } from './page_view.js';

// The kinds of fault from the engine's table, {name, words} each, tied to
// `handlers`: {fault(at, kind) -> reply}.
export function makefault(kinds, handlers) {
  const none = document.createElement('option');
  none.value = '';
  none.textContent = 'Choose what is wrong';
  view.faultKind.replaceChildren(
    none,
    ...kinds.map((kind) => {
      const option = document.createElement('option');
      option.value = kind.name;
      option.textContent = kind.words;
      return option;
    }),
  );
  view.marked.addEventListener('click', (event) => {
    const character = event.target.closest('[data-at]');
    if (!character) return;
    view.faultPlace.value = String(Number(character.dataset.at) + 1);
    showchosen();
  });
  view.faultPlace.addEventListener('input', showchosen);
  view.faultCheck.addEventListener('click', () => {
    const place = Number(view.faultPlace.value);
    const kind = view.faultKind.value;
    if (!Number.isInteger(place) || place < 1 || !kind) {
      say(null, 'Point at a character of the expression, or give its place, and choose what is wrong, first.');
      return;
    }
    const reply = handlers.fault(place - 1, kind);
    say(reply.correct, reply.words);
  });
}

function say(correct, words) {
  view.faultVerdict.textContent = words;
  if (correct === null) view.faultVerdict.removeAttribute('data-correct');
  else view.faultVerdict.setAttribute('data-correct', String(correct));
  announce(words);
}

// Marks the character pointed at in the marked line, as it is drawn now.
export function showchosen() {
  const at = String(Number(view.faultPlace.value) - 1);
  for (const chosen of view.marked.querySelectorAll('[data-chosen]')) delete chosen.dataset.chosen;
  const character = view.marked.querySelector('[data-at="' + at + '"]');
  if (character) character.dataset.chosen = 'true';
}

// A new expression: nothing pointed at, nothing judged.
export function renewfault() {
  view.faultPlace.value = '';
  view.faultKind.value = '';
  view.faultVerdict.textContent = '';
  view.faultVerdict.removeAttribute('data-correct');
}
