// ---- The box itself: the expression typed, pasted or picked ----
import { view } from './page_view.js';

// The box holds one line, as a file's line does: a line break typed or
// pasted into it is left out, the caret kept where it was.
function oneline() {
  const field = view.expression;
  if (!/[\r\n]/.test(field.value)) return;
  const before = field.value.slice(0, field.selectionEnd).replace(/[\r\n]/g, '').length;
  field.value = field.value.replace(/[\r\n]/g, '');
  field.setSelectionRange(before, before);
}

// Ties the box and the examples to `typed(text)`, told of each text that
// the student puts in the box.
export function makeentry(typed) {
  view.expression.addEventListener('input', () => {
    oneline();
    typed(view.expression.value);
  });
  view.examples.addEventListener('change', () => {
    if (!view.examples.value) return;
    view.expression.value = view.examples.value;
    typed(view.expression.value);
  });
}

// The box shows `text`, which the page opened.
export function showentry(text) {
  if (view.expression.value !== text) view.expression.value = text;
}
