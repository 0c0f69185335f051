// ---- A teacher's side: a set built, a class's results seen, a worksheet printed ----
// The set being built is a title and a list of items, each an expression
// or an exercise the engine makes from its level and seed; it is kept in
// localStorage and its link made as the page's link is. The class's
// results are read, totalled and written as CSV by the engine; the page
// draws them; what was pasted is kept in localStorage too. Nothing leaves
// the browser.
import { announce, byId, copy, page } from './page_view.js';
import { randomseed, setaddress } from './exercises.js';

const BUILDER_KEY = 'postfix-generator-builder';
const CLASS_KEY = 'postfix-generator-class';
const MOST_ADDED = 20;
const teacher = {
  items: [], // {expression}, and {level, seed} for an exercise
  handlers: null, // {text(), exercise(): {level, seed} or null}
};
const part = {
  title: byId('set-title'),
  items: byId('set-items'),
  empty: byId('set-empty'),
  link: byId('set-link'),
  count: byId('set-count'),
  level: byId('set-level'),
  note: byId('builder-note'),
  class: byId('class'),
  classHeading: byId('class-heading'),
  classInput: byId('class-input'),
  classTable: byId('class-table'),
  classEmpty: byId('class-empty'),
  classRules: byId('class-rules'),
  classUnread: byId('class-unread'),
  classNotes: byId('class-notes'),
  classCsv: byId('class-csv'),
  worksheet: byId('worksheet'),
};

function say(text) {
  part.note.textContent = text;
  announce(text);
}

function keep() {
  try {
    const items = teacher.items.map((item) =>
      item.level ? { level: item.level, seed: item.seed } : { expression: item.expression },
    );
    localStorage.setItem(BUILDER_KEY, JSON.stringify({ title: part.title.value, items }));
  } catch {
    // The browser keeps nothing: the set lasts while the page is open.
  }
}

// The set kept before, as far as it is one.
function load() {
  let kept = {};
  try {
    kept = JSON.parse(localStorage.getItem(BUILDER_KEY) || '{}') || {};
  } catch {
    return;
  }
  if (typeof kept.title === 'string') part.title.value = kept.title;
  if (!Array.isArray(kept.items)) return;
  for (const item of kept.items) {
    if (item && typeof item.expression === 'string') {
      teacher.items.push({ expression: item.expression });
    } else if (item && typeof item === 'object') {
      const exercise = page.engine.exerciseOf(String(item.level), String(item.seed));
      if (exercise.valid) teacher.items.push(exerciseitem(exercise.level, exercise.seed));
    }
  }
}

function exerciseitem(level, seed) {
  return { expression: page.engine.makeExercise(level, seed), level, seed };
}

function setlink() {
  return teacher.items.length === 0
    ? ''
    : location.href.split('#')[0] + setaddress(teacher.items, part.title.value.trim(), 1);
}

function button(text, label, action) {
  const made = document.createElement('button');
  made.type = 'button';
  made.textContent = text;
  made.setAttribute('aria-label', label);
  made.addEventListener('click', action);
  return made;
}

function move(from, to) {
  const [item] = teacher.items.splice(from, 1);
  teacher.items.splice(to, 0, item);
  draw();
  // The moved item's button keeps the focus where it can.
  const buttons = part.items.children[to].querySelectorAll('button');
  const again = Array.from(buttons).find((each) => !each.disabled);
  if (again) again.focus();
}

function draw() {
  const count = teacher.items.length;
  part.items.replaceChildren(
    ...teacher.items.map((item, at) => {
      const row = document.createElement('li');
      row.dataset.expression = item.expression;
      const text = document.createElement('code');
      text.textContent = item.expression;
      row.append(text);
      if (item.level) {
        row.dataset.level = String(item.level);
        row.dataset.seed = String(item.seed);
        const kind = document.createElement('span');
        kind.className = 'note';
        kind.textContent = ' an exercise of level ' + item.level;
        row.append(kind);
      }
      const number = at + 1;
      const up = button('Up', 'Move exercise ' + number + ' up', () => move(at, at - 1));
      up.disabled = at === 0;
      const down = button('Down', 'Move exercise ' + number + ' down', () => move(at, at + 1));
      down.disabled = at === count - 1;
      const remove = button('Remove', 'Remove exercise ' + number, () => {
        teacher.items.splice(at, 1);
        draw();
        say('Exercise ' + number + ' removed.');
        const next = part.items.children[Math.min(at, teacher.items.length - 1)];
        (next ? next.querySelector('button:last-of-type') : part.title).focus();
      });
      row.append(' ', up, ' ', down, ' ', remove);
      return row;
    }),
  );
  part.empty.hidden = count > 0;
  const link = setlink();
  part.link.textContent = link || 'none yet: add an exercise first';
  if (link) part.link.href = link;
  else part.link.removeAttribute('href');
  keep();
}

function addbox() {
  const text = teacher.handlers.text();
  if (text.trim() === '') {
    say('The box is empty: type an expression, or pick one, first.');
    return;
  }
  const exercise = teacher.handlers.exercise();
  teacher.items.push(exercise ? exerciseitem(exercise.level, exercise.seed) : { expression: text });
  draw();
  say('Added as exercise ' + teacher.items.length + '.');
}

function addexercises() {
  const count = Number(part.count.value);
  if (!Number.isInteger(count) || count < 1 || count > MOST_ADDED) {
    say('Give from 1 to ' + MOST_ADDED + ' exercises to add.');
    return;
  }
  const level = Number(part.level.value);
  // The seeds follow one another from a random one, so that at level 5
  // the kinds of fault take turns.
  let seed = randomseed();
  for (let added = 0; added < count; ++added) {
    teacher.items.push(exerciseitem(level, seed));
    seed = page.engine.nextSeed(seed);
  }
  draw();
  say('Added ' + count + (count === 1 ? ' exercise' : ' exercises') + ' of level ' + level + '.');
}

// ---- The worksheet: the expressions with room to write, and the key on a page of its own ----

function item(text, className) {
  const entry = document.createElement('li');
  const code = document.createElement('code');
  code.textContent = text;
  entry.append(code);
  if (className) {
    const room = document.createElement('p');
    room.className = className;
    room.textContent = 'Postfix form, or the fault:';
    entry.append(room);
  }
  return entry;
}

function printset() {
  if (teacher.items.length === 0) {
    say('The set has no exercise to print: add one first.');
    return;
  }
  byId('worksheet-title').textContent = part.title.value.trim() || 'Infix to postfix: a set of exercises';
  byId('worksheet-items').replaceChildren(...teacher.items.map((each) => item(each.expression, 'room')));
  byId('worksheet-key').replaceChildren(
    ...teacher.items.map((each) => {
      const entry = item(each.expression);
      entry.append(': ', page.engine.answerKey(each.expression));
      return entry;
    }),
  );
  part.worksheet.hidden = false;
  document.documentElement.dataset.print = 'worksheet';
  window.print();
}

function afterprint() {
  if (document.documentElement.dataset.print !== 'worksheet') return;
  delete document.documentElement.dataset.print;
  part.worksheet.hidden = true;
}

// ---- A class's results ----

function cell(tag, text, data) {
  const made = document.createElement(tag);
  made.textContent = text;
  for (const [key, value] of Object.entries(data || {})) made.dataset[key] = String(value);
  return made;
}

// An exercise's column as a phone shows it beside each value.
function columnname(exercise) {
  return exercise.number + '. ' + exercise.expression + (exercise.lowest ? ' (lowest)' : '');
}

function drawclass() {
  const read = page.engine.readClass(part.classInput.value);
  if (read.failed) {
    part.classNotes.replaceChildren(cell('li', 'There was not memory enough to read these results.'));
    return;
  }
  const head = document.createElement('tr');
  head.append(cell('th', 'Student'));
  for (const exercise of read.exercises) {
    const header = cell('th', exercise.number + '. ' + exercise.expression, { exercise: exercise.number });
    header.scope = 'col';
    if (exercise.lowest) {
      header.dataset.lowest = 'true';
      header.append(cell('span', ' (lowest)', {}));
    }
    head.append(header);
  }
  head.append(cell('th', 'Total'));
  for (const header of head.children) header.scope = 'col';
  part.classTable.tHead.replaceChildren(head);
  part.classTable.tBodies[0].replaceChildren(
    ...read.students.map((student) => {
      const row = document.createElement('tr');
      row.dataset.student = student.name;
      const name = cell('th', student.name);
      name.scope = 'row';
      row.append(name);
      student.cells.forEach((sent, column) => {
        const exercise = read.exercises[column];
        const data = { exercise: exercise.number };
        if (sent.sent) Object.assign(data, { right: sent.right, asked: sent.asked });
        if (exercise.lowest) data.lowest = 'true';
        data.label = columnname(exercise);
        const shown = cell('td', sent.sent ? sent.share : 'not sent', data);
        if (sent.sent) {
          shown.append(cell('span', sent.details, {}));
          if (sent.rules.length > 0) shown.append(cell('span', 'wrong rules: ' + sent.rules.join(', '), {}));
        }
        row.append(shown);
      });
      row.append(
        cell('td', student.share, { total: 'true', right: student.right, asked: student.asked, label: 'Total' }),
      );
      return row;
    }),
  );
  const foot = document.createElement('tr');
  const all = cell('th', 'All students');
  all.scope = 'row';
  foot.append(all);
  for (const exercise of read.exercises) {
    const data = { exercise: exercise.number, right: exercise.right, asked: exercise.asked };
    if (exercise.lowest) data.lowest = 'true';
    data.label = columnname(exercise);
    foot.append(cell('td', exercise.share, data));
  }
  foot.append(cell('td', read.share, { total: 'true', right: read.right, asked: read.asked, label: 'Total' }));
  part.classTable.tFoot.replaceChildren(...(read.students.length > 0 ? [foot] : []));
  part.classEmpty.hidden = read.students.length > 0;
  part.classRules.replaceChildren(
    ...read.rules.map((rule) =>
      cell('li', rule.title + ': ' + rule.students + (rule.students === 1 ? ' student' : ' students'), {
        misconception: rule.name,
        students: rule.students,
      }),
    ),
  );
  if (read.rules.length === 0) part.classRules.append(cell('li', 'None.'));
  part.classUnread.replaceChildren(
    ...read.unreadable.map((line) => cell('li', 'Line ' + line.line + ': ' + line.text, { line: line.line })),
  );
  if (read.unreadable.length === 0) part.classUnread.append(cell('li', 'None.'));
  part.classNotes.replaceChildren(...read.notes.map((note) => cell('li', note)));
  // A mark first, so that a spreadsheet reads the file as UTF-8.
  part.classCsv.href = 'data:text/csv;charset=utf-8,' + encodeURIComponent('\uFEFF' + read.csv);
}

// Shows the view of a class's results, and takes the focus to it.
export function showclass() {
  part.class.hidden = false;
  drawclass();
  part.classHeading.focus();
  part.class.scrollIntoView({ block: 'start' });
}

// Ties the builder and the class's view to `handlers`: {text(), exercise()}.
export function maketeacher(handlers) {
  teacher.handlers = handlers;
  part.level.append(...Array.from(byId('level').options, (option) => option.cloneNode(true)));
  load();
  draw();
  part.title.addEventListener('input', draw);
  byId('set-add').addEventListener('click', addbox);
  byId('set-add-exercises').addEventListener('click', addexercises);
  byId('set-copy-link').addEventListener('click', () => {
    const link = setlink();
    if (link) copy(link, "the set's link", part.note);
    else say('The set has no exercise yet: add one first.');
  });
  byId('set-print').addEventListener('click', printset);
  window.addEventListener('afterprint', afterprint);
  byId('class-open').addEventListener('click', showclass);
  byId('class-close').addEventListener('click', () => {
    part.class.hidden = true;
    byId('class-open').focus();
  });
  // What was pasted stays over a reload, in this browser alone.
  try {
    part.classInput.value = localStorage.getItem(CLASS_KEY) ?? '';
  } catch {
    // The browser keeps nothing: the results last while the page is open.
  }
  part.classInput.addEventListener('input', () => {
    drawclass();
    try {
      localStorage.setItem(CLASS_KEY, part.classInput.value);
    } catch {
      // As above.
    }
  });
}
