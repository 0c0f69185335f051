// ---- The table that draws only the rows in view ----
// Its rows stand between two spacers that stand for the rest. A row is as
// tall as its words make it: each row drawn is measured, and its height is
// kept until the window changes size; a row not measured yet is taken to be
// as tall as those measured are on the mean. Past TALLEST pixels the scroll
// is scaled: its place picks the first row, and the rows stand where it is.
import { settext } from './page_view.js';
import {
  forgetheights,
  guessheights,
  measuredheight,
  resizeheights,
  rowat,
  rowheight,
  rowheights,
  rowtop,
  shortestrow,
} from './row_heights.js';

const TALLEST = 4000000;
const ROWS_AROUND = 4;
// Each pass places the rows by the heights known and measures them; a pass
// that finds them as they were ends the layout.
const LAYOUT_PASSES = 3;

// A table in `region` whose row `index` shows `cells(index)`; `marked(index)`
// tells whether it is the current one. At a narrow width a row stands as a
// block, each cell labelled by its column's head (`data-label`).
export function virtualtable(region, cells, marked) {
  // What the table measures of its region is kept, so that drawing it
  // forces no more layout than the rows' own: its area is the region's
  // greatest height less its head, read again when the window changes
  // size; its scroll is kept as the region tells it.
  const state = { pending: false, guessing: false, area: 0, scrolled: 0, moved: false };
  const heights = rowheights();
  const table = region.querySelector('table');
  const body = table.tBodies[0];
  const labels = Array.from(table.tHead.rows[0].cells, (head) => head.textContent);
  const spacers = [document.createElement('tr'), document.createElement('tr')];
  for (const spacer of spacers) {
    spacer.className = 'spacer';
    spacer.setAttribute('aria-hidden', 'true');
    const cell = document.createElement('td');
    cell.colSpan = labels.length;
    spacer.append(cell);
  }
  const pool = [];
  let drawn = [];
  let first = 0;

  function area() {
    if (state.area === 0) {
      const tallest = parseFloat(getComputedStyle(region).maxHeight) || region.clientHeight;
      state.area = Math.max(shortestrow(heights), tallest - table.tHead.getBoundingClientRect().height);
    }
    return state.area;
  }

  // The most rows the view holds, none shorter than the shortest measured.
  function visiblerows() {
    return Math.ceil(area() / shortestrow(heights)) + 1;
  }

  // The height the rows stand in, and how far it scrolls.
  function extent() {
    const natural = rowtop(heights, heights.count);
    const height = Math.min(natural, TALLEST);
    return { scaled: natural > height, height, scrollable: Math.max(0, height - area()) };
  }

  // Scrolls as little as it takes for row `shown` to stand in view, its
  // top first where it is taller than the view.
  function reveal(shown) {
    const { scaled, scrollable } = extent();
    const was = state.scrolled;
    if (scaled) {
      const range = Math.max(1, heights.count - visiblerows());
      state.scrolled = (Math.min(shown, range) / range) * scrollable;
    } else {
      const top = rowtop(heights, shown);
      const bottom = top + rowheight(heights, shown);
      if (top < state.scrolled) state.scrolled = top;
      else if (bottom > state.scrolled + area()) state.scrolled = Math.min(top, bottom - area());
    }
    if (state.scrolled !== was) state.moved = true;
  }

  function place() {
    const { scaled, height, scrollable } = extent();
    const scroll = Math.max(0, Math.min(state.scrolled, scrollable));
    const view = area();
    let top;
    let last;
    if (scaled) {
      const visible = visiblerows();
      first = Math.round((scroll / Math.max(1, scrollable)) * Math.max(0, heights.count - visible));
      top = scroll;
      last = Math.min(heights.count, first + visible + ROWS_AROUND);
    } else {
      first = Math.max(0, rowat(heights, scroll) - ROWS_AROUND);
      top = rowtop(heights, first);
      last = Math.min(heights.count, rowat(heights, scroll + view) + 1 + ROWS_AROUND);
    }
    drawn = [];
    let tall = 0;
    for (let index = first; index < last; ++index) {
      let row = pool[index - first];
      if (!row) {
        row = document.createElement('tr');
        for (const label of labels) {
          const cell = document.createElement('td');
          cell.dataset.label = label;
          row.append(cell);
        }
        pool[index - first] = row;
      }
      row.dataset.index = String(index);
      const texts = cells(index);
      for (let cell = 0; cell < labels.length; ++cell) settext(row.cells[cell], texts[cell]);
      const isCurrent = marked(index);
      row.classList.toggle('current', isCurrent);
      if (isCurrent) row.setAttribute('aria-current', 'step');
      else row.removeAttribute('aria-current');
      drawn.push(row);
      tall += rowheight(heights, index);
    }
    spacers[0].cells[0].style.height = top + 'px';
    spacers[1].cells[0].style.height = Math.max(0, height - top - tall) + 'px';
    body.replaceChildren(spacers[0], ...drawn, spacers[1]);
    // The region's own scroll is left as the reader put it, unless a row
    // was to be shown: the heights kept may be a pixel off the real ones.
    if (state.moved) {
      state.moved = false;
      region.scrollTop = scroll;
    }
  }

  // Measures the rows drawn; tells whether all were as tall as kept.
  function measure() {
    let known = true;
    drawn.forEach((row, offset) => {
      known = measuredheight(heights, first + offset, row.getBoundingClientRect().height) && known;
    });
    return known;
  }

  // Lays the rows out, `shown` in view where given. Where `guessing`, the
  // guess is taken anew from the rows measured.
  function layout(shown, guessing) {
    for (let pass = 0; pass < LAYOUT_PASSES; ++pass) {
      if (shown !== undefined) reveal(shown);
      place();
      const guess = heights.guess;
      const known = measure();
      if (guessing) guessheights(heights);
      if (known && Math.abs(heights.guess - guess) < 0.5) break;
    }
  }

  function later() {
    if (state.pending) return;
    state.pending = true;
    requestAnimationFrame(() => {
      state.pending = false;
      layout(undefined, state.guessing);
      state.guessing = false;
    });
  }

  region.addEventListener('scroll', () => {
    state.scrolled = region.scrollTop;
    later();
  });
  window.addEventListener('resize', () => {
    state.area = 0;
    state.guessing = true;
    forgetheights(heights);
    later();
  });

  return {
    // Gives the table `count` rows and draws them; `shown`, where given,
    // is scrolled to, as little as it takes.
    set(count, shown) {
      resizeheights(heights, count);
      layout(shown, true);
    },
    // The row of `index`, where it is drawn.
    row(index) {
      return body.querySelector('tr[data-index="' + index + '"]');
    },
  };
}
