// ---- The box's text with marks at the places that the engine names ----
// The engine counts places in bytes of the text's UTF-8 (`bytes`); the page
// marks them in the text's own characters. `end` is the byte index of the
// expression's end, which its trimmed blanks do not move.
import { utf8 } from './page_view.js';

// The index in `text` of the place at byte `position`: the text's length
// for the expression's end.
export function textplace(text, bytes, end, position) {
  return position >= end ? text.length : utf8.decode(bytes.subarray(0, position)).length;
}

// The text into `element` with a mark at each of `marks`, from the left:
// {position, title, unclosed}, a byte index, the end marked after the text.
export function marktext(element, text, bytes, end, marks) {
  const children = [];
  let from = 0;
  for (const { position, title, unclosed } of marks) {
    const at = textplace(text, bytes, end, position);
    const mark = document.createElement('mark');
    mark.textContent = at < text.length ? text.slice(at, at + (text.codePointAt(at) > 0xffff ? 2 : 1)) : '\u00a0';
    mark.title = at < text.length ? title : 'the end of the expression';
    if (unclosed) mark.dataset.unclosed = 'true';
    children.push(text.slice(from, at), mark);
    from = Math.min(text.length, at + mark.textContent.length);
  }
  children.push(text.slice(from));
  element.replaceChildren(...children);
}
