// ---- Where you stand: each kind of step answered, and the fault found, kept in this browser ----
// The engine reads what the browser kept for what it holds, tallies each
// answer counted and orders the kinds, the weakest first; this keeps its
// tallies in localStorage (nothing leaves the browser) and draws them.
// Where the browser keeps nothing, the page works on without it and says
// so once.
import { announce, byId, page, view } from './page_view.js';

const STANDING_KEY = 'postfix-generator-standing';
const standing = {
  tallies: {}, // {asked, right} by the name of each kind, as the engine reads them
  kinds: [], // the engine's kinds, each {name, title}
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

function load() {
  let kept = {};
  try {
    kept = JSON.parse(localStorage.getItem(STANDING_KEY) || '{}');
  } catch (error) {
    // Storage refused (SecurityError), or text that is no standing: the
    // page starts from nothing.
    if (!(error instanceof SyntaxError)) unkept();
  }
  standing.tallies = page.engine.readStanding(kept);
}

function save() {
  try {
    localStorage.setItem(STANDING_KEY, JSON.stringify(standing.tallies));
  } catch {
    unkept();
  }
}

function draw() {
  const titles = new Map(standing.kinds.map((kind) => [kind.name, kind.title]));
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

// Reads the standing kept, for the engine's kinds, shows it, and ties its
// button to forgetting it.
export function makestanding(kinds) {
  standing.kinds = kinds;
  load();
  draw();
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
}

// An answer counted by the session: {kind, right}.
export function tallystanding(counted) {
  standing.tallies = page.engine.tallied(standing.tallies, counted.kind, counted.right);
  save();
  draw();
}
