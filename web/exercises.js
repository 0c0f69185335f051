// ---- Exercises: those the engine makes, level by level, and a teacher's set ----
// A new exercise is made by the engine from a level and a seed, leaning on
// the kind of step where the student stands weakest. A teacher's set is a
// list of items from the link, each an expression or an exercise, taken
// one after the other; what was done in each is its session's record, kept
// in localStorage by the set's items, so that a reload, Previous and Next
// bring each back as it was left. The student's name, given for the
// results, is kept there too. Nothing leaves the browser.
import { announce, copy, page, view } from './page_view.js';

const SET_KEY = 'postfix-generator-set:';
const NAME_KEY = 'postfix-generator-name';
// A seed is any 32-bit number.
const SEEDS = 2 ** 32;
const exercise = {
  level: 0, // the exercise in the box, while the box holds its text: its level,
  seed: 0, // its seed,
  text: null, // and its text
  next: null, // the seed the next new exercise starts from, once one was made
  set: null, // the link's set: {items, expressions, title, at, records, key}
  handlers: null, // {open(text, options), text(), record(), resultline(number, expression), tallies()}
};

// Ties the exercises' controls to `handlers`.
export function makeexercises(handlers) {
  exercise.handlers = handlers;
  view.newExercise.addEventListener('click', newexercise);
  view.setPrevious.addEventListener('click', () => takeset(exercise.set.at - 1));
  view.setNext.addEventListener('click', () => takeset(exercise.set.at + 1));
  view.copyResults.addEventListener('click', () => copy(results(), 'your results'));
  try {
    view.studentName.value = localStorage.getItem(NAME_KEY) ?? '';
  } catch {
    // The browser keeps nothing: the name is asked again each time.
  }
  view.studentName.addEventListener('input', () => {
    try {
      localStorage.setItem(NAME_KEY, view.studentName.value);
    } catch {
      // As above.
    }
  });
}

// A seed drawn at random, for the first of new exercises.
export function randomseed() {
  return crypto.getRandomValues(new Uint32Array(1))[0] % SEEDS;
}

// Takes the exercise of `level` and `seed` as the one in the box, and
// gives its text.
export function noteexercise(level, seed) {
  exercise.level = level;
  exercise.seed = seed;
  exercise.text = page.engine.makeExercise(level, seed);
  view.level.value = String(level);
  return exercise.text;
}

// The exercise in the box, {level, seed}, or null where it holds none.
export function boxexercise() {
  if (exercise.text === null || exercise.text !== exercise.handlers.text()) return null;
  return { level: exercise.level, seed: exercise.seed };
}

// The link's part that names the exercise in the box, if the box holds one.
export function exercisepart() {
  const held = boxexercise();
  return held === null ? '' : '&level=' + held.level + '&seed=' + held.seed;
}

function newexercise() {
  trynext(Number(view.level.value), exercise.handlers.tallies());
}

// Opens a new exercise at `level`, leaning on the weakest kind of step that
// `standing` has asked.
export function trynext(level, standing) {
  const left = leaveset();
  const first = exercise.next ?? randomseed();
  const seed = page.engine.newExercise(level, first, standing);
  exercise.next = page.engine.nextSeed(seed);
  announce(left + exercise.handlers.open(noteexercise(level, seed), { tryFirst: true }));
}

// ---- The teacher's set ----

function setshown() {
  const set = exercise.set;
  return set !== null && exercise.handlers.text() === set.expressions[set.at];
}

// The set's part of the address, its items as readitem (link.js) reads
// them: an exercise as L:S, an expression written as e is.
export function setpart(items) {
  return (
    '#set=' +
    items.map((item) => (item.level ? item.level + ':' + item.seed : encodeURIComponent(item.expression))).join(',')
  );
}

// The set's address with its title, at exercise `at` counted from 1.
export function setaddress(items, title, at) {
  return setpart(items) + (title ? '&title=' + encodeURIComponent(title) : '') + '&exercise=' + at;
}

// The link of the set, at the exercise in the box; null where the box holds
// none of it.
export function sethash() {
  if (!setshown()) return null;
  return setaddress(exercise.set.items, exercise.set.title, exercise.set.at + 1);
}

function loadrecords(key) {
  try {
    const kept = JSON.parse(localStorage.getItem(key) || '{}');
    const records = kept && typeof kept.records === 'object' && kept.records ? kept.records : {};
    return Object.fromEntries(Object.entries(records).filter(([, record]) => typeof record === 'string'));
  } catch {
    // Storage refused, or text that is no record: the set starts afresh.
    return {};
  }
}

// Keeps what was done in the set's exercise in the box, as its session's
// record, under the set's link.
export function keepset() {
  if (!setshown()) return;
  const set = exercise.set;
  set.records[set.at] = exercise.handlers.record();
  try {
    localStorage.setItem(set.key, JSON.stringify({ records: set.records }));
  } catch {
    // The browser keeps nothing: the set lasts while the page is open.
  }
}

function showset() {
  const set = exercise.set;
  view.set.hidden = false;
  view.setTitleShown.textContent = set.title;
  view.setTitleShown.hidden = set.title === '';
  view.setPosition.textContent = 'Exercise ' + (set.at + 1) + ' of ' + set.expressions.length;
  view.setPrevious.disabled = set.at === 0;
  view.setNext.disabled = set.at === set.expressions.length - 1;
  view.setNote.textContent = '';
}

// Takes exercise `at` of the set, counted from 0, as the one in the box,
// as it was left, or afresh with `options` (as openexpression takes them);
// gives whether it was left before.
function takeset(at, options = { tryFirst: true }) {
  keepset();
  const set = exercise.set;
  set.at = Math.max(0, Math.min(at, set.expressions.length - 1));
  showset();
  const record = set.records[set.at] || '';
  announce(exercise.handlers.open(set.expressions[set.at], record ? { record } : options));
  return record !== '';
}

// Takes the set of `items` from the link ({expression}, with {level, seed}
// for an exercise), titled `title`, at exercise `at`, counted from 0, with
// what was done in it before, else with `options`; gives whether it was
// taken before.
export function openset(items, title, at, options) {
  const key = SET_KEY + setpart(items);
  const expressions = items.map((item) => item.expression);
  exercise.set = { items, expressions, title, at, records: loadrecords(key), key };
  return takeset(at, options);
}

// The box leaves the set, where it held one of its exercises: the bar goes
// and says so; the set's link brings it all back. Gives the words said,
// with a blank after them, for the announcement that follows.
export function leaveset() {
  if (exercise.set === null) return '';
  keepset();
  exercise.set = null;
  view.set.hidden = true;
  view.setTitleShown.hidden = true;
  view.setNote.textContent = "You have left the teacher's set. Its link brings it back as you left it.";
  return view.setNote.textContent + ' ';
}

// Whether the box's text is still the set's, once it has changed by hand;
// gives the words said where it has left it.
export function checkset() {
  return exercise.set !== null && !setshown() ? leaveset() : '';
}

// The set's title and the student's name, then one line for each
// exercise of the set, as the engine says what was done.
function results() {
  const set = exercise.set;
  const lines = set.expressions.map((expression, at) =>
    at === set.at && setshown()
      ? exercise.handlers.resultline(at + 1, expression)
      : page.engine.keptResultLine(at + 1, expression, set.records[at] || ''),
  );
  return page.engine.resultsHeading(set.title, view.studentName.value.trim()) + lines.join('\n');
}
