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

// The characters shown on each side of the place that a window marks.
export const WINDOW_SIDE = 40;

const ELLIPSIS = '\u2026';

// textplace at once where the text is ASCII, its bytes its characters:
// any other character takes more bytes than its UTF-16 units.
function placeof(text, bytes, end, position) {
  if (position < end && bytes.length === text.length) return position;
  return textplace(text, bytes, end, position);
}

function splitspair(text, at) {
  return at > 0 && at < text.length && /[\udc00-\udfff]/.test(text[at]) && /[\ud800-\udbff]/.test(text[at - 1]);
}

// Marks the place at byte `position` in a window of `text` around it, at
// most WINDOW_SIDE characters on each side, "…" where the text goes on:
// what it draws does not grow with the text.
export function markwindow(element, text, bytes, end, position, title) {
  const at = placeof(text, bytes, end, position);
  const width = at < text.length && text.codePointAt(at) > 0xffff ? 2 : 1;
  let from = Math.max(0, at - WINDOW_SIDE);
  let to = Math.min(text.length, at + width + WINDOW_SIDE);
  if (splitspair(text, from)) from -= 1;
  if (splitspair(text, to)) to += 1;
  const mark = document.createElement('mark');
  mark.textContent = at < text.length ? text.slice(at, at + width) : '\u00a0';
  mark.title = at < text.length ? title : 'the end of the expression';
  element.replaceChildren(
    (from > 0 ? ELLIPSIS : '') + text.slice(from, at),
    mark,
    text.slice(Math.min(text.length, at + width), to) + (to < text.length ? ELLIPSIS : ''),
  );
}
