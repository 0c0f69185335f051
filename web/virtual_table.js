// ---- The table that draws only the rows in view ----
// Its rows stand between two spacers that stand for the rest. Past TALLEST
// pixels its scroll is scaled: the scroll's place picks the first row, and
// the rows stand where it is.
const TALLEST = 4000000;
const ROWS_AROUND = 4;

// A table in `region` whose row `index` shows `cells(index)`; `marked(index)`
// tells whether it is the current one.
function virtualtable(region, cells, marked) {
  // What the table measures of itself is kept, so that drawing it forces no
  // layout of the page: its area is its region's greatest height less its
  // head, read again when the window changes size; its scroll is kept as
  // the region tells it. The rows' height is the style's, read once, when
  // they first stand.
  const state = { count: 0, rowHeight: 28, rowMeasured: false, pending: false, area: 0, scrolled: 0 };
  const table = region.querySelector('table');
  const body = table.tBodies[0];
  const columns = table.tHead.rows[0].cells.length;
  const spacers = [document.createElement('tr'), document.createElement('tr')];
  for (const spacer of spacers) {
    spacer.className = 'spacer';
    spacer.setAttribute('aria-hidden', 'true');
    const cell = document.createElement('td');
    cell.colSpan = columns;
    spacer.append(cell);
  }
  const pool = [];
  window.addEventListener('resize', () => { state.area = 0; });

  function geometry() {
    if (state.area === 0) {
      const tallest = parseFloat(getComputedStyle(region).maxHeight) || region.clientHeight;
      state.area = Math.max(state.rowHeight, tallest - table.tHead.offsetHeight);
    }
    const area = state.area;
    const natural = state.count * state.rowHeight;
    const height = Math.min(natural, TALLEST);
    const visible = Math.ceil(area / state.rowHeight) + 1;
    return { area, natural, height, visible, scrollable: Math.max(1, height - area) };
  }

  function scrollto(top) {
    state.scrolled = Math.max(0, top);
    region.scrollTop = state.scrolled;
  }

  function layout() {
    const { area, natural, height, visible, scrollable } = geometry();
    const scroll = Math.max(0, Math.min(state.scrolled, height - area));
    let first;
    let top;
    if (natural === height) {
      first = Math.max(0, Math.floor(scroll / state.rowHeight) - ROWS_AROUND);
      top = first * state.rowHeight;
    } else {
      first = Math.round((scroll / scrollable) * Math.max(0, state.count - visible));
      top = scroll;
    }
    const last = Math.min(state.count, first + visible + 2 * ROWS_AROUND);
    const rows = [];
    for (let index = first; index < last; ++index) {
      let row = pool[index - first];
      if (!row) {
        row = document.createElement('tr');
        for (let cell = 0; cell < columns; ++cell) row.append(document.createElement('td'));
        pool[index - first] = row;
      }
      row.dataset.index = String(index);
      const texts = cells(index);
      for (let cell = 0; cell < columns; ++cell) settext(row.cells[cell], texts[cell]);
      const isCurrent = marked(index);
      row.classList.toggle('current', isCurrent);
      if (isCurrent) row.setAttribute('aria-current', 'step'); else row.removeAttribute('aria-current');
      rows.push(row);
    }
    spacers[0].cells[0].style.height = top + 'px';
    spacers[1].cells[0].style.height = Math.max(0, height - top - rows.length * state.rowHeight) + 'px';
    body.replaceChildren(spacers[0], ...rows, spacers[1]);
    if (!state.rowMeasured && rows.length > 0) {
      state.rowMeasured = true;
      if (Math.abs(rows[0].offsetHeight - state.rowHeight) > 0.5) {
        state.rowHeight = rows[0].offsetHeight;
        state.area = 0;
        layout();
      }
    }
  }

  region.addEventListener('scroll', () => {
    state.scrolled = region.scrollTop;
    if (state.pending) return;
    state.pending = true;
    requestAnimationFrame(() => {
      state.pending = false;
      layout();
    });
  });

  return {
    // Gives the table `count` rows and draws them; `shown`, where given,
    // is scrolled to, as little as it takes.
    set(count, shown) {
      state.count = count;
      // The table takes its whole height first, so that the scroll can
      // reach the row.
      spacers[0].cells[0].style.height = '0px';
      spacers[1].cells[0].style.height = geometry().height + 'px';
      if (body.firstElementChild !== spacers[0]) body.replaceChildren(spacers[0], spacers[1]);
      // Where the table is shorter than its scroll, the region has
      // clamped it.
      state.scrolled = Math.min(state.scrolled, Math.max(0, geometry().height - state.area));
      if (shown !== undefined) {
        const { area, natural, height, visible, scrollable } = geometry();
        if (natural === height) {
          const top = shown * state.rowHeight;
          if (top < state.scrolled) scrollto(top);
          else if (top + state.rowHeight > state.scrolled + area) scrollto(top + state.rowHeight - area);
        } else {
          const range = Math.max(1, state.count - visible);
          scrollto((Math.min(shown, range) / range) * scrollable);
        }
      }
      layout();
    },
    // The row of `index`, where it is drawn.
    row(index) {
      return body.querySelector('tr[data-index="' + index + '"]');
    },
  };
}
