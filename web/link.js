// ---- The link: the page's address holds the box's state ----
// #e=EXPRESSION&values=a:2,b:3&step=N&try=1&practice=0: the box's text
// exactly, the letters' values in one key that no letter can take, the step
// shown (0 the start, before the first), and the toggles; for an exercise
// the page made, &level=L&seed=S after the text, which the exercise is
// made from; for a teacher's set, #set=E1,E2,E3&exercise=K in place of the
// text, each expression written as e is. An address of the older layout,
// each letter a key of its own beside e, still opens. The address is
// brought up to date once the steps pause, as a browser takes only so many
// changes of the address a second.
import { encoder, utf8, valuetext } from './page_view.js';

const LINK_PAUSE = 250; // milliseconds
const link = {
  timer: 0, // the pause's timer
  handlers: null, // what the link reads and opens, from page.js
};

// Ties the link to `handlers`: {text(), letters(), lettervalue(letter),
// setlettervalues(values), position(), toggles(), exercisepart(), sethash(),
// exerciseof(level, seed), noteexercise(level, seed), openset(expressions,
// at), open(text, options), answerbefore(position), moveto(position), which gives the
// step view it reaches}.
export function makelink(handlers) {
  link.handlers = handlers;
}

// The address of the box as it stands.
export function linkhash() {
  const handlers = link.handlers;
  // A lone surrogate has no UTF-8 form, so the address holds the text as
  // the engine reads it, where it stands for U+FFFD.
  let hash =
    handlers.sethash() ??
    '#e=' + encodeURIComponent(utf8.decode(encoder.encode(handlers.text()))) + handlers.exercisepart();
  const letters = Array.from(handlers.letters());
  if (letters.length > 0) {
    hash += '&values=' + letters.map((letter) => letter + ':' + valuetext(handlers.lettervalue(letter))).join(',');
  }
  const toggles = handlers.toggles();
  return (
    hash +
    '&step=' +
    handlers.position() +
    '&try=' +
    (toggles.tryFirst ? 1 : 0) +
    '&practice=' +
    (toggles.practising ? 1 : 0)
  );
}

// The address is written once the steps pause, as it stands then: its
// making takes time in proportion to the text.
export function updatelink() {
  clearTimeout(link.timer);
  link.timer = setTimeout(() => {
    const hash = linkhash();
    if (location.hash === hash) return;
    try {
      history.replaceState(null, '', hash);
    } catch {
      // An address longer than the browser keeps (Firefox: 1 MB) is
      // refused; the address then holds no box rather than an old one.
      history.replaceState(null, '', location.pathname + location.search);
    }
  }, LINK_PAUSE);
}

// A letter's value from the address, written as JavaScript writes a
// number (valuetext), or NaN.
function linkvalue(text) {
  const value = Number(text);
  return valuetext(value) === text ? value : NaN;
}

// What is wrong with the text of `name` in the address, `written`, which
// does not decode: a % with fewer than two digits after it cuts it short;
// else its bytes are no character.
function cutshort(name, written) {
  const what = { e: "The link's expression is", set: "The link's set is", values: "The link's values are" }[name];
  const said = what ?? 'The link is';
  return /%(?![0-9A-Fa-f]{2})/.test(written)
    ? said + ' cut short'
    : said + ' not text: it holds a byte that is no character';
}

// What an address that the page made holds: {expression, values, step},
// null where it holds none, or {error} where it cannot be read.
function readlink() {
  if (!location.hash.startsWith('#e=') && !location.hash.startsWith('#set=')) return null;
  const toggles = link.handlers.toggles();
  const read = { expression: '', values: {}, step: 0, tryFirst: toggles.tryFirst, practice: toggles.practising };
  for (const part of location.hash.slice(1).split('&')) {
    const equals = part.indexOf('=');
    const name = equals < 0 ? part : part.slice(0, equals);
    let value;
    try {
      // A set's expressions are each written as e is, between commas.
      const written = part.slice(equals + 1);
      value = name === 'set' ? written.split(',').map(decodeURIComponent) : decodeURIComponent(written);
    } catch {
      return { error: cutshort(name, part.slice(equals + 1)) };
    }
    if (name === 'e') {
      read.expression = value;
    } else if (name === 'set') {
      read.set = value;
    } else if (name === 'exercise') {
      read.at = Number(value);
      if (!Number.isInteger(read.at) || read.at < 1)
        return { error: 'The link names exercise ' + value + ', but the exercises are counted 1, 2, 3 and on' };
    } else if (name === 'level' || name === 'seed') {
      read[name] = value;
    } else if (name === 'values') {
      for (const pair of value.split(',')) {
        const [letter, number, ...rest] = pair.split(':');
        if (!/^[A-Za-z]$/.test(letter) || Number.isNaN(linkvalue(number)) || rest.length > 0) {
          return { error: "The link's value " + pair + ' is not a letter and a number, as in a:2' };
        }
        read.values[letter] = linkvalue(number);
      }
    } else if (name === 'step') {
      read.step = Number(value);
      // Step 0 is the start, before the first step.
      if (!Number.isInteger(read.step) || read.step < 0 || value === '')
        return { error: 'The link names step ' + value + ', but the steps are counted 0 (the start), 1, 2 and on' };
    } else if (name === 'try' || name === 'practice') {
      if (value !== '0' && value !== '1')
        return { error: 'The link sets ' + name + ' to ' + value + ', where only 0 (off) or 1 (on) can stand' };
      read[name === 'try' ? 'tryFirst' : 'practice'] = value === '1';
    } else if (/^[A-Za-z]$/.test(name) && !Number.isNaN(linkvalue(value))) {
      read.values[name] = linkvalue(value); // the older layout
    }
  }
  if (read.level !== undefined || read.seed !== undefined) {
    read.exercise = link.handlers.exerciseof(String(read.level ?? ''), String(read.seed ?? ''));
    if (!read.exercise.valid) {
      return {
        error:
          read.level === undefined
            ? 'The link gives a seed but no level, and an exercise needs both'
            : 'The link names level ' + read.level + ' and seed ' + read.seed + ', which make no exercise',
      };
    }
  }
  return read;
}

// Opens the box as the address holds it; where the address cannot be read,
// the box stays empty and the page says why. Gives what was opened, or the
// words of why not.
export function openlink() {
  const handlers = link.handlers;
  const read = readlink();
  if (read === null) return { text: null };
  if (read.error) {
    return { text: '', error: read.error + '. Type an expression above.' };
  }
  handlers.setlettervalues(read.values);
  const options = { tryFirst: read.tryFirst, practising: read.practice };
  if (read.set) {
    // A set's exercise opens as it was left, where it was taken before.
    if (handlers.openset(read.set, (read.at || 1) - 1, options)) return { text: handlers.text() };
  } else {
    const text = read.exercise ? handlers.noteexercise(read.exercise.level, read.exercise.seed) : read.expression;
    handlers.open(text, options);
  }
  // Practising, the steps before the one shown are answered.
  handlers.answerbefore(read.step);
  const reached = handlers.moveto(read.step);
  updatelink();
  if (reached.position < read.step && !reached.canForward) {
    return { text: handlers.text(), note: 'The link names a step past the end, so the last step is shown.' };
  }
  return { text: handlers.text() };
}
