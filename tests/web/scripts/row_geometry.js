// Every row of a table region (its id the first argument), scrolled through
// from the top, with each cell's text and how it stands: what its content
// would take beyond its box, and how far its value stands from the start of
// its content box, right and down. Gives the [index, cells] pairs in order,
// and every stretch of the region's view, at each place scrolled to, that
// neither a row nor the head covers: {rows, gaps}.
const done = arguments[arguments.length - 1];
const region = document.getElementById(arguments[0]);
const rows = new Map();
const gaps = [];
// What of the view from `top` to `bottom` the rows and the head leave bare.
function bare(top, bottom) {
  const covers = Array.from(region.querySelectorAll('thead, tbody tr[data-index]'), (element) => element.getBoundingClientRect())
    .filter((box) => box.height > 1 && box.bottom > top && box.top < bottom).sort((a, b) => a.top - b.top);
  let reached = top;
  for (const box of covers) {
    if (reached >= bottom) break;
    if (box.top > reached + 1.5) gaps.push([region.scrollTop, reached - top, box.top - top]);
    reached = Math.max(reached, box.bottom);
  }
  if (bottom > reached + 1.5) gaps.push([region.scrollTop, reached - top, bottom - top]);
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
  region.scrollTop = 0;
  await frame();
  for (;;) {
    const view = region.getBoundingClientRect();
    bare(view.top + region.clientTop, view.top + region.clientTop + region.clientHeight);
    for (const row of region.querySelectorAll('tbody tr[data-index]')) {
      if (!rows.has(Number(row.dataset.index))) rows.set(Number(row.dataset.index), Array.from(row.cells, cellof));
    }
    if (region.scrollTop + region.clientHeight >= region.scrollHeight - 1) break;
    region.scrollTop += region.clientHeight / 2;
    await frame();
  }
  done({ rows: Array.from(rows.keys()).sort((a, b) => a - b).map((key) => [key, rows.get(key)]), gaps });
})();
