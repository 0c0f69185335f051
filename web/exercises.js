// ---- Exercises: those the engine makes, level by level, and a teacher's set ----
// A new exercise is made by the engine from a level and a seed, leaning on
// the kind of step where the student stands weakest; a teacher's set is a
// list of expressions from the link, taken one after the other. Each starts
// with Try it first on and its score at zero. Nothing leaves the browser.
import { bindguessed } from './box_guess.js';
import { bindanswered } from './box_practice.js';
import { settryfirst, showexpression } from './box_steps.js';
import { announce, byId, copy, page, view } from './page_view.js';
import { standingtallies } from './standing.js';

const exercise = {
  level: 0, // the exercise in the box, while the box holds its text: its level,
  seed: 0, // its seed,
  text: null, // and its text
  next: null, // the seed the next new exercise starts from, once one was made
  set: null, // the link's set: {expressions, at, results, fresh}
};

// A seed is any 32-bit number.
const SEEDS = 2 ** 32;

// The exercise of the texts `level` and `seed`, as numbers, where they are
// a level and a seed that the engine takes; else null.
export function exerciseof(level, seed) {
  const levelNumber = Number(level);
  const seedNumber = Number(seed);
  if (!/^\d+$/.test(level) || !/^\d+$/.test(seed)) return null;
  if (levelNumber < 1 || levelNumber > page.engine.EXERCISE_LEVELS || seedNumber >= SEEDS) return null;
  return { level: levelNumber, seed: seedNumber };
}

// The box as a text of its own, the form to be tried first; the practice
// starts anew with the expression.
function take(text) {
  view.expression.value = text;
  settryfirst(true);
  announce(showexpression());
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

// The link's part that names the exercise in the box, if the box holds one.
export function exercisepart() {
  if (exercise.text === null || exercise.text !== view.expression.value) return '';
  return '&level=' + exercise.level + '&seed=' + exercise.seed;
}

function newexercise() {
  const level = Number(view.level.value);
  const first = exercise.next ?? crypto.getRandomValues(new Uint32Array(1))[0];
  const seed = page.engine.leanedExercise(level, first, standingtallies());
  // The next starts past this one: at level 5, with the next kind of fault.
  exercise.next = (seed + 1) % SEEDS;
  take(noteexercise(level, seed));
}

// ---- The teacher's set ----

function setshown() {
  const set = exercise.set;
  return set !== null && view.expression.value === set.expressions[set.at];
}

// The link of the set, at the exercise in the box; null where the box holds
// none of it.
export function sethash() {
  if (!setshown()) return null;
  const set = exercise.set;
  return '#set=' + set.expressions.map(encodeURIComponent).join(',') + '&exercise=' + (set.at + 1);
}

// Takes exercise `at` of the set, counted from 0, as the one in the box,
// and gives its text.
function noteat(at) {
  const set = exercise.set;
  set.at = Math.max(0, Math.min(at, set.expressions.length - 1));
  set.fresh = true;
  view.setPosition.textContent = 'Exercise ' + (set.at + 1) + ' of ' + set.expressions.length;
  view.setPrevious.disabled = set.at === 0;
  view.setNext.disabled = set.at === set.expressions.length - 1;
  return set.expressions[set.at];
}

// Takes the set of `expressions` as the link's, at exercise `at`, counted
// from 0, and gives its text.
export function noteset(expressions, at) {
  exercise.set = {
    expressions,
    at: 0,
    results: expressions.map(() => ({ asked: 0, right: 0, written: null })),
    fresh: true,
  };
  view.set.hidden = false;
  return noteat(at);
}

// One line for each exercise of the set: the expression, the steps right
// at the first try of those answered, and whether the written form was.
function results() {
  const set = exercise.set;
  return set.expressions
    .map((expression, at) => {
      const { asked, right, written } = set.results[at];
      const form = written === null ? 'not written' : written ? 'right' : 'not right yet';
      return (
        at +
        1 +
        '. ' +
        expression +
        ': ' +
        right +
        ' of ' +
        asked +
        ' steps right at the first try; ' +
        'the written form ' +
        form
      );
    })
    .join('\n');
}

bindanswered((kind, right) => {
  if (!setshown()) return;
  const result = exercise.set.results[exercise.set.at];
  // A visit's answers replace an earlier visit's, whose steps it asks again.
  if (exercise.set.fresh) Object.assign(result, { asked: 0, right: 0 });
  exercise.set.fresh = false;
  result.asked += 1;
  if (right) result.right += 1;
});
bindguessed((correct) => {
  if (!setshown()) return;
  const result = exercise.set.results[exercise.set.at];
  result.written = result.written === true || correct;
});

view.newExercise.addEventListener('click', newexercise);
view.setPrevious.addEventListener('click', () => take(noteat(exercise.set.at - 1)));
view.setNext.addEventListener('click', () => take(noteat(exercise.set.at + 1)));
byId('copy-results').addEventListener('click', () => copy(results(), 'your results'));
