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
  drawmarks(element, text, 0, text.length, placesof(text, bytes, end, marks, textplace));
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

function placesof(text, bytes, end, marks, place) {
  return marks.map((mark) => ({ ...mark, at: place(text, bytes, end, mark.position) }));
}

// Draws text[from, to) into `element`, "…" where the text goes on beyond
// it, with a mark at each of `places` inside: {at, title, unclosed}, at a
// character index, the text's length for its end.
function drawmarks(element, text, from, to, places) {
  const children = [from > 0 ? ELLIPSIS : ''];
  let done = from;
  for (const { at, title, unclosed } of places) {
    if (at < from || (at >= to && !(at === text.length && to === text.length))) continue;
    const mark = document.createElement('mark');
    mark.textContent = at < text.length ? text.slice(at, at + (text.codePointAt(at) > 0xffff ? 2 : 1)) : '\u00a0';
    mark.title = at < text.length ? title : 'the end of the expression';
    if (unclosed) mark.dataset.unclosed = 'true';
    children.push(text.slice(done, at), mark);
    done = Math.min(text.length, at + mark.textContent.length);
  }
  children.push(text.slice(done, to) + (to < text.length ? ELLIPSIS : ''));
  element.replaceChildren(...children);
}

// Marks `marks` (as marktext takes them) in a window of `text` around the
// last of them, at most WINDOW_SIDE characters on each side of it, "…"
// where the text goes on: what it draws does not grow with the text. With
// no mark, the window is the text's start.
export function markwindow(element, text, bytes, end, marks) {
  const places = placesof(text, bytes, end, marks, placeof);
  const at = places.length > 0 ? places[places.length - 1].at : 0;
  const width = at < text.length && text.codePointAt(at) > 0xffff ? 2 : 1;
  // Every character before a mark is one the engine read on, so none is
  // beyond the BMP: only the window's end can split a pair of surrogates.
  const from = Math.max(0, at - WINDOW_SIDE);
  let to = Math.min(text.length, places.length > 0 ? at + width + WINDOW_SIDE : 2 * WINDOW_SIDE + 1);
  if (splitspair(text, to)) to += 1;
  drawmarks(element, text, from, to, places);
}

// The longest text that the marked line shows whole; a longer one shows a
// window around its place at fault.
export const MARKED_WHOLE = 10000;

// The marked line: the text with its marks, whole, or a window of it where
// it is long.
export function markline(element, text, bytes, end, marks) {
  if (text.length <= MARKED_WHOLE) marktext(element, text, bytes, end, marks);
  else markwindow(element, text, bytes, end, marks);
}
