// ---- The form's views: its rank walk, its tree and its value ----
// Drawn a frame after the rest, from what the session lets them show: the
// whole form, or the output so far.
import { fill, settext, valuetext, view } from './page_view.js';
import { virtualtable } from './virtual_table.js';

export const RANK_SHOWN = 200; // characters of the rank walk shown at first, and more on asking
const DEFAULT_VALUE = 1;
// A letter's value as typed: a decimal number, with an exponent or not,
// or Infinity, signed or not, blanks about it allowed.
const NUMBER_PATTERN = String.raw`\s*(\+|-)?(Infinity|(\d+\.?\d*|\.\d+)([eE](\+|-)?\d+)?)\s*`;
export const TREE_COLUMN = 28; // pixels between two nodes' columns
export const TREE_LEVEL = 44; // pixels between two levels
export const TREE_RADIUS = 11;
const SVG = 'http://www.w3.org/2000/svg';
const form = {
  held: null, // the session whose views these are
  letters: '', // its expression's letters
  evaluation: null, // the value shown, for the letters' values
  rankShown: RANK_SHOWN, // characters of the rank walk shown
  // The letters' values, kept while the expression changes; those of the
  // first example make it a number to read.
  letterValues: { a: 2, b: 3, c: 2, d: 3, e: 2 },
  changed: () => {}, // told when a letter's value is changed by hand
  table: null, // the evaluation's table
};

// The value of `letter`, as the form is evaluated with it.
export function lettervalue(letter) {
  return letter in form.letterValues ? form.letterValues[letter] : DEFAULT_VALUE;
}

// Sets the letters' values of `values`, {letter: value}; the others keep theirs.
export function setlettervalues(values) {
  Object.assign(form.letterValues, values);
}

// The evaluation's table and the rank walk's button; `changed` is told
// when a letter's value changes.
export function makeform(changed) {
  form.changed = changed;
  form.table = virtualtable(
    view.evaluationRegion,
    (index) => {
      const evaluation = form.evaluation;
      // A row laid out again (a scroll, a resize) between a new
      // expression and its form's drawing shows nothing of the old one.
      if (!evaluation) return ['', '', ''];
      if (index === evaluation.stepCount) {
        return [evaluation.stopCharacter, '', evaluation.error];
      }
      const step = form.held.valueStep(index);
      const stack = form.held.valueStack(index).map(String).join('  ');
      const done = step.operation
        ? step.left + ' ' + step.character + ' ' + step.right + ' = ' + step.value
        : step.character + ' is ' + step.value;
      return [step.character, stack, done];
    },
    () => false,
  );
  view.rankMore.addEventListener('click', () => {
    form.rankShown += RANK_SHOWN;
    showrank();
  });
}

// A new expression's session is open, and the last one is gone: until
// its form is drawn, the views hold nothing that reads the old one.
export function forgetform() {
  form.held = null;
  form.evaluation = null;
}

// Draws the views of `held` (the session), whose expression `summary` tells.
export function drawform(held, summary) {
  form.held = held;
  form.letters = summary.letters;
  form.rankShown = RANK_SHOWN;
  showrank();
  showletters();
  showvalue();
  showtree();
}

// The rank walk, as far as it is shown.
function showrank() {
  const held = form.held;
  const count = held ? held.rankCount() : 0;
  const shown = Math.min(count, form.rankShown);
  fill(
    view.rank,
    shown,
    () => document.createElement('li'),
    (item, index) => {
      const step = held.rankStep(index);
      settext(item, step.character + ' ' + step.rank);
      item.className = step.rank <= 0 ? 'low' : '';
    },
  );
  view.rankMore.hidden = shown >= count;
  view.rankMore.textContent = 'Show more of the walk (' + (count - shown) + ' characters left)';
}

// An input for each letter of the form, with its value.
function showletters() {
  const letters = Array.from(form.letters);
  fill(
    view.values,
    letters.length,
    () => {
      const label = document.createElement('label');
      const input = document.createElement('input');
      // A text field, as a number field holds no Infinity: what it takes
      // is a number as JavaScript reads one, an empty field the default.
      input.type = 'text';
      input.inputMode = 'decimal';
      input.pattern = NUMBER_PATTERN;
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.addEventListener('input', () => {
        const text = input.value.trim();
        // A text that is no number leaves the value as it was.
        const valid = input.checkValidity();
        input.setAttribute('aria-invalid', String(!valid));
        if (!valid) return;
        form.letterValues[input.dataset.letter] = text === '' ? DEFAULT_VALUE : Number(text);
        showvalue();
        form.changed();
      });
      label.append(document.createElement('span'), input);
      return label;
    },
    (label, index) => {
      const letter = letters[index];
      const input = label.lastElementChild;
      settext(label.firstElementChild, letter + ' = ');
      // A box being typed in keeps its text, unless it is now another letter's.
      const kept = document.activeElement === input && input.dataset.letter === letter;
      input.dataset.letter = letter;
      if (!(letter in form.letterValues)) form.letterValues[letter] = DEFAULT_VALUE;
      // -0 as itself: the value computed with.
      const value = form.letterValues[letter];
      if (!kept) {
        input.value = valuetext(value);
        input.setAttribute('aria-invalid', 'false');
      }
    },
  );
}

function showvalue() {
  const held = form.held;
  if (!held) {
    form.evaluation = null;
    view.value.textContent = '';
    view.value.removeAttribute('data-value');
    view.value.removeAttribute('data-error');
    view.value.removeAttribute('data-pending');
    form.table.set(0);
    return;
  }
  // Every letter is worth the default until it is given a value.
  const values = new Float64Array(256);
  for (const letter of form.letters) values[letter.charCodeAt(0)] = lettervalue(letter);
  const evaluation = (form.evaluation = held.evaluate(values));
  // No value yet is said plainly: the output so far is short of the end,
  // which is no error.
  view.value.removeAttribute(evaluation.pending ? 'data-error' : 'data-pending');
  if (evaluation.error) {
    view.value.textContent = evaluation.error;
    view.value.removeAttribute('data-value');
    view.value.setAttribute(evaluation.pending ? 'data-pending' : 'data-error', evaluation.error);
  } else {
    view.value.textContent = String(evaluation.value);
    view.value.setAttribute('data-value', String(evaluation.value));
    view.value.removeAttribute('data-error');
    view.value.removeAttribute('data-pending');
  }
  form.table.set(evaluation.stepCount + (evaluation.stopCharacter ? 1 : 0));
}

// The form's trees, drawn from the engine's nodes: each node one element
// with its symbol, in the order of the form, over the lines to its
// operands.
function showtree() {
  const tree = form.held.tree();
  view.tree.setAttribute('data-roots', String(tree.roots));
  const nodes = tree.nodes;
  const edges = document.createElementNS(SVG, 'g');
  const marks = [];
  let width = 0;
  let height = 0;
  const x = (node) => TREE_COLUMN / 2 + node.column * TREE_COLUMN;
  const y = (node) => TREE_LEVEL / 2 + node.depth * TREE_LEVEL;
  for (const node of nodes) {
    width = Math.max(width, x(node) + TREE_COLUMN / 2);
    height = Math.max(height, y(node) + TREE_LEVEL / 2);
    for (const child of [node.left, node.right]) {
      if (child < 0) continue;
      const line = document.createElementNS(SVG, 'line');
      line.setAttribute('x1', x(node));
      line.setAttribute('y1', y(node));
      line.setAttribute('x2', x(nodes[child]));
      line.setAttribute('y2', y(nodes[child]));
      edges.append(line);
    }
    const mark = document.createElementNS(SVG, 'g');
    mark.setAttribute('data-symbol', node.symbol);
    mark.setAttribute('class', node.left < 0 ? 'operand' : 'operator');
    const circle = document.createElementNS(SVG, 'circle');
    circle.setAttribute('cx', x(node));
    circle.setAttribute('cy', y(node));
    circle.setAttribute('r', TREE_RADIUS);
    const label = document.createElementNS(SVG, 'text');
    label.setAttribute('x', x(node));
    label.setAttribute('y', y(node));
    label.textContent = node.symbol;
    mark.append(circle, label);
    marks.push(mark);
  }
  view.tree.setAttribute('width', String(width));
  view.tree.setAttribute('height', String(height));
  view.tree.setAttribute('viewBox', '0 0 ' + width + ' ' + height);
  view.tree.replaceChildren(edges, ...marks);
  view.treeCaption.textContent = tree.caption;
}
