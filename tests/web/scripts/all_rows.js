// Every row of the step table, by scrolling it from the top: the table draws
// only the rows in view. Gives [index, cells] pairs in order.
const done = arguments[arguments.length - 1];
const region = document.getElementById('steps-region');
const rows = new Map();
const frame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
(async () => {
  region.scrollTop = 0;
  await frame();
  for (;;) {
    for (const row of region.querySelectorAll('tbody tr[data-index]')) {
      rows.set(Number(row.dataset.index), Array.from(row.cells, (cell) => cell.textContent));
    }
    if (region.scrollTop + region.clientHeight >= region.scrollHeight - 1) break;
    region.scrollTop += region.clientHeight / 2;
    await frame();
  }
  done(Array.from(rows.keys()).sort((a, b) => a - b).map((key) => [key, rows.get(key)]));
})();
