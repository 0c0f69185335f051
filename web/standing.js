// ---- Where you stand: each kind of step answered, kept in this browser ----
// For each kind of step, the steps answered in Your turn and those right at
// the first try, over every expression and exercise, kept in localStorage
// (nothing leaves the browser), the weakest kind first as the engine
// orders them. Where the browser keeps nothing, the page works on without
// it and says so once.
import { bindanswered } from './box_practice.js';
import { announce, byId, page, view } from './page_view.js';

const STANDING_KEY = 'postfix-generator-standing';
const standing = {
  tallies: {}, // {asked, right} by the name of each kind of step
  rules: [], // the engine's rules, for their names and titles
  said: false, // that the browser keeps nothing has been said
};

// What the page keeps of the student's standing, as the engine reads it.
export function standingtallies() {
  return standing.tallies;
}

function unkept() {
  if (standing.said) return;
  standing.said = true;
  view.standingNote.textContent =
    'This browser keeps nothing for the page here, so where you stand lasts only while the page is open.';
}

// A tally as it was kept, or none where it cannot be one.
function tallyof(kept) {
  if (!kept || !Number.isSafeInteger(kept.asked) || !Number.isSafeInteger(kept.right)) return null;
  if (kept.right < 0 || kept.right > kept.asked) return null;
  return { asked: kept.asked, right: kept.right };
}

function load() {
  let kept = {};
  try {
    kept = JSON.parse(localStorage.getItem(STANDING_KEY) || '{}') || {};
  } catch (error) {
    // Storage refused (SecurityError), or text that is no standing: the
    // page starts from nothing.
    if (!(error instanceof SyntaxError)) unkept();
  }
  standing.tallies = {};
  for (const rule of standing.rules) {
    const tally = tallyof(kept[rule.name]);
    if (tally) standing.tallies[rule.name] = tally;
  }
}

function save() {
  try {
    localStorage.setItem(STANDING_KEY, JSON.stringify(standing.tallies));
  } catch {
    unkept();
  }
}

function draw() {
  const titles = new Map(standing.rules.map((rule) => [rule.name, rule.title]));
  const rows = page.engine.weakestFirst(standing.tallies).map((name) => {
    const tally = standing.tallies[name] || { asked: 0, right: 0 };
    const row = document.createElement('tr');
    row.dataset.kind = name;
    row.dataset.asked = String(tally.asked);
    row.dataset.right = String(tally.right);
    for (const text of [titles.get(name), String(tally.asked), String(tally.right)]) {
      const cell = document.createElement('td');
      cell.textContent = text;
      row.append(cell);
    }
    return row;
  });
  view.standing.tBodies[0].replaceChildren(...rows);
}

// Reads the standing kept, for the kinds of `rules` (the engine's table),
// and shows it.
export function makestanding(rules) {
  standing.rules = rules;
  load();
  draw();
}

bindanswered((kind, right) => {
  const tally = standing.tallies[kind] || { asked: 0, right: 0 };
  tally.asked += 1;
  if (right) tally.right += 1;
  standing.tallies[kind] = tally;
  save();
  draw();
});

byId('standing-clear').addEventListener('click', () => {
  standing.tallies = {};
  try {
    localStorage.removeItem(STANDING_KEY);
  } catch {
    unkept();
  }
  draw();
  announce('Where you stand is forgotten.');
});
