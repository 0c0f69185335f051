// ---- The link: the page's address holds the box's state ----
// #e=EXPRESSION&values=a:2,b:3&step=N&try=1&practice=0: the box's text
// exactly, the letters' values in one key that no letter can take, the step
// shown (0 the start, before the first), and the toggles; for an exercise
// the page made, &level=L&seed=S after the text, which the exercise is
// made from; for a teacher's set, #set=ITEM,ITEM&title=TITLE&exercise=K in
// place of the text, each item an expression written as e is, or an
// exercise as its level and seed, L:S (a written expression has its : as
// %3A). An address of the older layout, each letter a key of its own beside
// e, still opens. #class opens the view of a class's results. The address
// is brought up to date once the steps pause, as a browser takes only so
// many changes of the address a second.
import { encoder, utf8, valuetext } from './page_view.js';

const LINK_PAUSE = 250; // milliseconds
const link = {
  timer: 0, // the pause's timer
  handlers: null, // what the link reads and opens, from page.js
};

// Ties the link to `handlers`: {text(), letters(), lettervalue(letter),
// setlettervalues(values), position(), toggles(), exercisepart(), sethash(),
// exerciseof(level, seed), makeexercise(level, seed), noteexercise(level,
// seed), openset(items, title, at, options), open(text, options),
// answerbefore(position), moveto(position), which gives the step view it
// reaches}.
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

// The keys of an address that the page reads; a single letter is a value
// of the older layout.
const KEYS = new Set(['e', 'set', 'title', 'exercise', 'level', 'seed', 'values', 'step', 'try', 'practice']);

// An item of a set as the address writes it: an exercise as L:S, its
// level and seed; else an expression written as e is.
function readitem(written) {
  const named = /^([0-9]+):([0-9]+)$/.exec(written);
  if (named === null) return { expression: decodeURIComponent(written) };
  const exercise = link.handlers.exerciseof(named[1], named[2]);
  if (!exercise.valid) return { error: named[1], seed: named[2] };
  return {
    expression: link.handlers.makeexercise(exercise.level, exercise.seed),
    level: exercise.level,
    seed: exercise.seed,
  };
}

// The keys named in words: "garbage", "x and y", "x, y and z".
function keywords(keys) {
  const quoted = keys.map((key) => '"' + key + '"');
  return quoted.length === 1 ? quoted[0] : quoted.slice(0, -1).join(', ') + ' and ' + quoted.at(-1);
}

// What an address holds: {expression, values, step, notes}, null where it
// holds nothing, or {error} where it cannot be read.
function readlink() {
  if (location.hash.length <= 1 || location.hash === '#class') return null;
  const toggles = link.handlers.toggles();
  const read = { values: {}, step: 0, tryFirst: toggles.tryFirst, practice: toggles.practising, notes: [] };
  const unknown = [];
  for (const part of location.hash.slice(1).split('&')) {
    const equals = part.indexOf('=');
    const name = equals < 0 ? part : part.slice(0, equals);
    const written = equals < 0 ? '' : part.slice(equals + 1);
    if (!KEYS.has(name) && !/^[A-Za-z]$/.test(name)) {
      if (name !== '' && !unknown.includes(name)) unknown.push(name);
      continue;
    }
    let value;
    try {
      // A set's items are each written on their own, between commas.
      value = name === 'set' ? written.split(',').map(readitem) : decodeURIComponent(written);
    } catch {
      return { error: cutshort(name, written) };
    }
    if (name === 'e') {
      read.expression = value;
    } else if (name === 'set') {
      const wrong = value.find((item) => item.error !== undefined);
      if (wrong)
        return {
          error: "The link's set names level " + wrong.error + ' and seed ' + wrong.seed + ', which make no exercise',
        };
      read.set = value;
    } else if (name === 'title') {
      read.title = value;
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
    } else if (!Number.isNaN(linkvalue(value))) {
      read.values[name] = linkvalue(value); // the older layout
    } else if (!unknown.includes(name)) {
      unknown.push(name);
    }
  }
  if (unknown.length > 0) {
    read.notes.push(
      'The link holds ' +
        (unknown.length === 1 ? 'the key ' : 'the keys ') +
        keywords(unknown) +
        ', which this page does not know, so ' +
        (unknown.length === 1 ? 'it was' : 'they were') +
        ' left aside.',
    );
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
    if (
      read.expression !== undefined &&
      read.expression !== link.handlers.makeexercise(read.exercise.level, read.exercise.seed)
    ) {
      read.notes.push(
        "The link's expression is not the exercise of level " +
          read.exercise.level +
          ' and seed ' +
          read.exercise.seed +
          ' that it names, so the expression is opened as the link writes it.',
      );
      read.exercise = null;
    }
  }
  if (read.expression === undefined && !read.exercise && !read.set) {
    if (read.notes.length === 0) return null;
    read.expression = null; // nothing to open: the page opens as it starts
  }
  return read;
}

// Opens the box as the address holds it; where the address cannot be read,
// the box stays empty and the page says why. Gives what was opened, or the
// words of why not: {text, error, note}, text null where the box opens as
// the page starts.
export function openlink() {
  const handlers = link.handlers;
  const read = readlink();
  if (read === null) return { text: null };
  if (read.error) {
    return { text: '', error: read.error + '. Type an expression above.' };
  }
  const notes = read.notes;
  const said = () => (notes.length > 0 ? { note: notes.join(' ') } : {});
  if (read.expression === null) return { text: null, ...said() };
  handlers.setlettervalues(read.values);
  const options = { tryFirst: read.tryFirst, practising: read.practice };
  if (read.set) {
    // A set's exercise opens as it was left, where it was taken before.
    if (handlers.openset(read.set, read.title ?? '', (read.at || 1) - 1, options))
      return { text: handlers.text(), ...said() };
  } else {
    const text = read.exercise ? handlers.noteexercise(read.exercise.level, read.exercise.seed) : read.expression;
    handlers.open(text, options);
  }
  // Practising, the steps before the one shown are answered.
  handlers.answerbefore(read.step);
  const reached = handlers.moveto(read.step);
  updatelink();
  if (reached.position < read.step && !reached.canForward) {
    notes.push('The link names a step past the end, so the last step is shown.');
  }
  return { text: handlers.text(), ...said() };
}
