// ---- The link: the page's address holds the box's state ----
// #e=EXPRESSION&values=a:2,b:3&step=N&try=1&practice=0: the box's text
// exactly, the letters' values in one key that no letter can take, the step
// shown (0 the start, before the first), and the toggles; for an exercise
// the page made, &level=L&seed=S after the text, which the exercise is
// made from; for a teacher's set, #set=E1,E2,E3&exercise=K in place of the
// text, each expression written as e is. An address of the older layout,
// each letter a key of its own beside e, still opens. The address is brought up to date once the typing pauses,
// as a browser takes only so many changes of the address a second.
import { bindvalues, lettervalue, setlettervalues } from './box_form.js';
import { exerciseof, exercisepart, noteexercise, noteset, sethash } from './exercises.js';
import { answeredbefore, practising, setpractising } from './box_practice.js';
import {
  bindsteps,
  conversion,
  currentstep,
  settryfirst,
  showexpression,
  showstep,
  summary,
  tryfirst,
} from './box_steps.js';
import { byId, copy, encoder, utf8, view } from './page_view.js';

const LINK_PAUSE = 250; // milliseconds
const link = {
  timer: 0, // the pause's timer
};

// A value as JavaScript writes a number, -0 as itself.
function valuetext(value) {
  return Object.is(value, -0) ? '-0' : String(value);
}

function linkhash() {
  // A lone surrogate has no UTF-8 form, so the address holds the text as
  // the engine reads it, where it stands for U+FFFD.
  let hash =
    sethash() ?? '#e=' + encodeURIComponent(utf8.decode(encoder.encode(view.expression.value))) + exercisepart();
  const letters = summary() ? Array.from(summary().letters) : [];
  if (letters.length > 0) {
    hash += '&values=' + letters.map((letter) => letter + ':' + valuetext(lettervalue(letter))).join(',');
  }
  return hash + '&step=' + (currentstep() + 1) + '&try=' + (tryfirst() ? 1 : 0) + '&practice=' + (practising() ? 1 : 0);
}

// The address is written once the steps pause, as it stands then: its
// making takes time in proportion to the text.
function updatelink() {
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

// What an address that the page made holds: {expression, values, step},
// null where it holds none, or {error} where it cannot be read.
function readlink() {
  if (!location.hash.startsWith('#e=') && !location.hash.startsWith('#set=')) return null;
  const read = { expression: '', values: {}, step: 0, tryFirst: tryfirst(), practice: practising() };
  for (const part of location.hash.slice(1).split('&')) {
    const equals = part.indexOf('=');
    const name = equals < 0 ? part : part.slice(0, equals);
    let value;
    try {
      // A set's expressions are each written as e is, between commas.
      const written = part.slice(equals + 1);
      value = name === 'set' ? written.split(',').map(decodeURIComponent) : decodeURIComponent(written);
    } catch (error) {
      return { error: 'its ' + name + ' is not written as an address writes text' };
    }
    if (name === 'e') {
      read.expression = value;
    } else if (name === 'set') {
      read.set = value;
    } else if (name === 'exercise') {
      read.at = Number(value);
      if (!Number.isInteger(read.at) || read.at < 1) return { error: 'its exercise is ' + value };
    } else if (name === 'level' || name === 'seed') {
      read[name] = value;
    } else if (name === 'values') {
      for (const pair of value.split(',')) {
        const [letter, number, ...rest] = pair.split(':');
        if (!/^[A-Za-z]$/.test(letter) || Number.isNaN(linkvalue(number)) || rest.length > 0) {
          return { error: 'its values hold ' + pair + ', which is no letter and number' };
        }
        read.values[letter] = linkvalue(number);
      }
    } else if (name === 'step') {
      read.step = Number(value);
      // Step 0 is the start, before the first step.
      if (!Number.isInteger(read.step) || read.step < 0 || value === '') return { error: 'its step is ' + value };
    } else if (name === 'try' || name === 'practice') {
      if (value !== '0' && value !== '1') return { error: 'its ' + name + ' is ' + value + ', not 0 or 1' };
      read[name === 'try' ? 'tryFirst' : 'practice'] = value === '1';
    } else if (/^[A-Za-z]$/.test(name) && !Number.isNaN(linkvalue(value))) {
      read.values[name] = linkvalue(value); // the older layout
    }
  }
  if (read.level !== undefined || read.seed !== undefined) {
    read.exercise = exerciseof(read.level, read.seed);
    if (!read.exercise) return { error: 'its level ' + read.level + ' and seed ' + read.seed + ' are no exercise' };
  }
  return read;
}

// Opens the box as the address holds it; where the address cannot be read,
// the box stays empty and the page says why.
export function openlink() {
  const read = readlink();
  if (read === null) {
    showexpression();
    return;
  }
  if (read.error) {
    view.expression.value = '';
    showexpression();
    view.resultNote.textContent = "This page's address cannot be read: " + read.error + '. Type an expression above.';
    return;
  }
  view.expression.value = read.set
    ? noteset(read.set, (read.at || 1) - 1)
    : read.exercise
      ? noteexercise(read.exercise.level, read.exercise.seed)
      : read.expression;
  setlettervalues(read.values);
  settryfirst(read.tryFirst);
  setpractising(read.practice);
  showexpression();
  // Practising, the steps before the one shown are answered.
  answeredbefore(Math.max(read.step - 1, 0));
  showstep(read.step - 1, false);
  updatelink();
}

byId('copy-link').addEventListener('click', () => copy(location.href.split('#')[0] + linkhash(), 'the link'));
byId('copy-postfix').addEventListener('click', () => copy(view.result.textContent, 'the postfix form'));
byId('copy-steps').addEventListener('click', () => copy(conversion() ? conversion().stepTable() : '', 'the steps'));

bindsteps({ moved: updatelink });
bindvalues(updatelink);
