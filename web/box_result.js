// ---- The box's result: the form or the error, its note, the hint, and the marked line ----
// Drawn from the session's view of the result, which holds nothing while
// the form is hidden: no text, no place, no hint.
import { markline } from './box_marks.js';
import { view } from './page_view.js';

// Ties the hint's button to `apply`, given the text that it puts in the box.
export function makeresult(apply) {
  view.hintApply.addEventListener('click', () => apply(view.hintApply.dataset.apply));
}

// Draws `result` (the session's), the "(" never closed at `unclosed` (byte
// indexes) and the place at fault marked in the box's `text`.
export function drawresult(result, unclosed, summary, text, bytes) {
  view.result.textContent = result.text;
  view.result.setAttribute('data-hidden', String(!result.shown));
  view.result.setAttribute('data-error', String(result.error));
  view.resultLabel.textContent = result.label;
  view.resultNote.textContent = result.note;
  // What is hidden is not to be copied either.
  view.copyPostfix.disabled = !result.shown;
  view.hint.hidden = result.hint === '';
  view.hintText.textContent = result.hint;
  view.hintApply.hidden = result.apply === '';
  view.hintApply.dataset.apply = result.apply;
  if (result.hintKind) view.hint.dataset.kind = result.hintKind;
  else delete view.hint.dataset.kind;
  const marks = [];
  if (result.place >= 0) {
    view.result.setAttribute('data-position', String(result.place));
    for (const position of unclosed) marks.push({ position, title: 'a ( never closed', unclosed: true });
    marks.push({ position: result.place, title: 'the place at fault' });
  } else {
    view.result.removeAttribute('data-position');
  }
  markline(view.marked, text, bytes, summary.empty ? text.length : summary.end, summary.endPlace, marks);
  view.verdict.textContent = result.verdict;
}
