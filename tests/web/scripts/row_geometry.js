// Every row of a table region (its id the first argument), scrolled through
// from the top, or those drawn where it stands if the second argument is
// "here", with each cell's text and how it stands: what its content
// would take beyond its box, and how far its value stands from the start of
// its content box, right and down. Gives the [index, cells] pairs in order,
// and every stretch of the region's view, at each place scrolled to, that
// neither a row nor the head covers: {rows, gaps}.
const done = arguments[arguments.length - 1];
const region = document.getElementById(arguments[0]);
const here = arguments[1] === 'here';
const rows = new Map();
const gaps = [];
// What of the region's view the rows and the head leave bare, down its
// middle, as the reader sees it: every stretch over two pixels tall (a
// border's sliver is not one) where no row of data and no head shows.
function bare() {
  const view = region.getBoundingClientRect();
  const x = view.left + region.clientLeft + region.clientWidth / 2;
  const top = view.top + region.clientTop;
  let from = -1;
  for (let y = 0; y < region.clientHeight; ++y) {
    const shown = document.elementFromPoint(x, top + y + 0.5);
    const covered = shown !== null && region.contains(shown) && shown.closest('th, tr[data-index]') !== null;
    if (!covered && from < 0) from = y;
    if (covered && from >= 0) {
      if (y - from > 2) gaps.push([region.scrollTop, from, y]);
      from = -1;
    }
  }
  if (from >= 0 && region.clientHeight - from > 2) gaps.push([region.scrollTop, from, region.clientHeight]);
}
const frame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
const pixels = (style, side) => parseFloat(style['padding' + side]) + parseFloat(style['border' + side + 'Width']);
function cellof(cell) {
  const box = cell.getBoundingClientRect();
  const style = getComputedStyle(cell);
  const range = document.createRange();
  range.selectNodeContents(cell);
  const first = range.getClientRects()[0];
  return {
    text: cell.textContent,
    wider: cell.scrollWidth - cell.clientWidth,
    taller: cell.scrollHeight - cell.clientHeight,
    right: first ? first.left - (box.left + pixels(style, 'Left')) : 0,
    down: first ? first.top - (box.top + pixels(style, 'Top')) : 0,
    top: box.top,
    bottom: box.bottom,
  };
}
(async () => {
  // What is looked at stands in the window.
  region.scrollIntoView({ block: 'nearest' });
  if (!here) region.scrollTop = 0;
  await frame();
  for (;;) {
    bare();
    for (const row of region.querySelectorAll('tbody tr[data-index]')) {
      if (!rows.has(Number(row.dataset.index))) rows.set(Number(row.dataset.index), Array.from(row.cells, cellof));
    }
    if (here || region.scrollTop + region.clientHeight >= region.scrollHeight - 1) break;
    region.scrollTop += region.clientHeight / 2;
    await frame();
  }
  done({
    rows: Array.from(rows.keys())
      .sort((a, b) => a - b)
      .map((key) => [key, rows.get(key)]),
    gaps,
  });
})();
