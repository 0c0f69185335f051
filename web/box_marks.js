// ---- The box's text with marks at the places that the engine names ----
// The engine counts places in bytes of the text's UTF-8 (`bytes`); the page
// marks them in the text's own characters. `end` is the byte index of the
// expression's end, which its trimmed blanks do not move.
import { utf8 } from './page_view.js';

// The characters shown on each side of the place that a window marks.
const WINDOW_SIDE = 40;
// The longest text that the marked line shows whole; a longer one shows a
// window around its place at fault.
const MARKED_WHOLE = 10000;
// The longest whole text whose characters are each an element of their own,
// to be pointed at: laying out more costs a paste of 10,000 characters
// 15 -> 115 ms. A longer one is drawn as text, its marks apart; a window's
// characters are each their own.
const POINTED_WHOLE = 1000;
const ELLIPSIS = '\u2026';

// The index in `text` (UTF-16 units) of the place at byte `position`: the
// text's length for the expression's end; at once where the text is ASCII,
// its bytes its characters.
function textplace(text, bytes, end, position) {
  if (position >= end) return text.length;
  if (bytes.length === text.length) return position;
  return utf8.decode(bytes.subarray(0, position)).length;
}

function splitspair(text, at) {
  return at > 0 && at < text.length && /[\udc00-\udfff]/.test(text[at]) && /[\ud800-\udbff]/.test(text[at - 1]);
}

function placesof(text, bytes, end, marks) {
  return marks.map((mark) => ({ ...mark, at: textplace(text, bytes, end, mark.position) }));
}

// The window of `text` around `at`, at most WINDOW_SIDE characters on each
// side: [from, to).
function windowof(text, at) {
  const width = at < text.length && text.codePointAt(at) > 0xffff ? 2 : 1;
  // Every character before a mark is one the engine read on, so none is
  // beyond the BMP: only the window's end can split a pair of surrogates.
  const from = Math.max(0, at - WINDOW_SIDE);
  let to = Math.min(text.length, at + width + WINDOW_SIDE);
  if (splitspair(text, to)) to += 1;
  return [from, to];
}

// Marks `marks` ({position, title}, a byte index each) in a window of
// `text` around the last of them, "…" where the text goes on: what it draws
// does not grow with the text. With no mark, the window is the text's start.
export function markwindow(element, text, bytes, end, marks) {
  const places = placesof(text, bytes, end, marks);
  const [from, to] = places.length > 0 ? windowof(text, places[places.length - 1].at) : [0, 2 * WINDOW_SIDE + 1];
  const children = [from > 0 ? ELLIPSIS : ''];
  let done = from;
  for (const { at, title } of places) {
    if (at < from || (at >= to && !(at === text.length && to >= text.length))) continue;
    const mark = document.createElement('mark');
    mark.textContent = at < text.length ? text.slice(at, at + (text.codePointAt(at) > 0xffff ? 2 : 1)) : '\u00a0';
    mark.title = at < text.length ? title : 'the end of the expression';
    children.push(text.slice(done, at), mark);
    done = Math.min(text.length, at + mark.textContent.length);
  }
  children.push(text.slice(done, Math.min(to, text.length)) + (to < text.length ? ELLIPSIS : ''));
  element.replaceChildren(...children);
}

// The marked line: each character of the text its own element, whose
// `data-at` is its place in characters (code points) from 0, where a
// student points at a fault (in a text of at most POINTED_WHOLE characters,
// and in a window); the end of the expression one more, after the text, at
// `endPlace`. Each of `marks` ({position, title, unclosed}) is a <mark>. A
// text longer than MARKED_WHOLE shows a window around its last mark.
export function markline(element, text, bytes, end, endPlace, marks) {
  const places = placesof(text, bytes, end, marks);
  const [from, to] =
    text.length <= MARKED_WHOLE
      ? [0, text.length]
      : places.length > 0
        ? windowof(text, places.at(-1).at)
        : [0, 2 * WINDOW_SIDE + 1];
  const marked = new Map(places.map((place) => [place.at, place]));
  // The characters before the window, counted as code points.
  let point = from === 0 ? 0 : Array.from(text.slice(0, from)).length;
  const children = from > 0 ? [ELLIPSIS] : [];
  const pointed = to - from <= POINTED_WHOLE;
  let plain = '';
  for (let at = from; at < to;) {
    const width = text.codePointAt(at) > 0xffff ? 2 : 1;
    const mark = marked.get(at);
    if (!mark && !pointed) {
      plain += text.slice(at, at + width);
    } else {
      if (plain) children.push(plain);
      plain = '';
      const character = document.createElement(mark ? 'mark' : 'span');
      character.textContent = text.slice(at, at + width);
      character.dataset.at = String(point);
      if (mark) {
        character.title = mark.title;
        if (mark.unclosed) character.dataset.unclosed = 'true';
      }
      children.push(character);
    }
    at += width;
    point += 1;
  }
  if (plain) children.push(plain);
  if (to < text.length) children.push(ELLIPSIS);
  // The end, where a form that runs short is at fault: a place of its own,
  // a blank where it is marked.
  const atEnd = marked.has(text.length);
  const endMark = document.createElement(atEnd ? 'mark' : 'span');
  endMark.className = 'end';
  endMark.dataset.at = String(endPlace);
  endMark.title = 'the end of the expression';
  if (atEnd) endMark.textContent = '\u00a0';
  children.push(endMark);
  element.replaceChildren(...children);
}
