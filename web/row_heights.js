// ---- The rows' heights of a table that draws only the rows in view ----
// No DOM: the heights measured, the guess for the others, and where each
// row stands, found in log time however many rows there are.
// The rows' heights: those measured (`measured[i]` set) are `height[i]`
// tall, the others `guess`, the mean of those measured. `sums` and
// `counts` are Fenwick trees over the heights and the marks, so that a
// row's top and the row at a height are found in log time however many
// rows there are. `least` is the shortest height measured.
export function rowheights() {
  return {
    count: 0,
    guess: 28,
    least: Infinity,
    height: new Float64Array(0),
    measured: new Uint8Array(0),
    sums: new Float64Array(1),
    counts: new Float64Array(1),
  };
}

// Gives the record `count` rows. A row keeps the height last measured at
// its place, whatever the table held then, until it is drawn again. The
// trees' nodes up to `count` hold only rows up to it, so a shorter table
// keeps them as they are, and a longer one adds its nodes: a step through
// a long table costs the rows it adds, not the table.
export function resizeheights(heights, count) {
  if (count > heights.height.length) {
    const capacity = Math.max(count, 2 * heights.height.length);
    const height = new Float64Array(capacity);
    const measured = new Uint8Array(capacity);
    height.set(heights.height);
    measured.set(heights.measured);
    Object.assign(heights, {
      height,
      measured,
      sums: new Float64Array(capacity + 1),
      counts: new Float64Array(capacity + 1),
    });
    heights.count = 0;
  }
  for (let node = heights.count + 1; node <= count; ++node) {
    // A node holds its own row and the nodes below it in its span.
    let sum = heights.height[node - 1];
    let marks = heights.measured[node - 1];
    for (let child = node - 1; child > node - (node & -node); child -= child & -child) {
      sum += heights.sums[child];
      marks += heights.counts[child];
    }
    heights.sums[node] = sum;
    heights.counts[node] = marks;
  }
  heights.count = count;
}

// Forgets every height measured, as when the rows' width changes.
export function forgetheights(heights) {
  for (const array of [heights.height, heights.measured, heights.sums, heights.counts]) array.fill(0);
  heights.least = Infinity;
}

// The shortest row measured, or the guess before any is.
export function shortestrow(heights) {
  return Math.min(heights.least, heights.guess);
}

// Takes the mean height of the rows measured as the guess for the others.
// The guess moves the rows not measured, so it is taken when the table or
// its width changes, not as it scrolls.
export function guessheights(heights) {
  let sum = 0;
  let count = 0;
  for (let node = heights.count; node > 0; node -= node & -node) {
    sum += heights.sums[node];
    count += heights.counts[node];
  }
  if (count > 0) heights.guess = sum / count;
}

// How far down the top of row `index` stands.
export function rowtop(heights, index) {
  let top = index * heights.guess;
  for (let node = index; node > 0; node -= node & -node) {
    top += heights.sums[node] - heights.counts[node] * heights.guess;
  }
  return top;
}

export function rowheight(heights, index) {
  return heights.measured[index] ? heights.height[index] : heights.guess;
}

// The row that stands at height `y`, the last one below the end.
export function rowat(heights, y) {
  let index = 0;
  let top = 0;
  let span = 1;
  while (span * 2 <= heights.count) span *= 2;
  for (; span > 0; span >>= 1) {
    const node = index + span;
    if (node > heights.count) continue;
    const tall = heights.sums[node] + (span - heights.counts[node]) * heights.guess;
    if (top + tall <= y) {
      index = node;
      top += tall;
    }
  }
  return Math.min(index, Math.max(0, heights.count - 1));
}

// Keeps the height measured of row `index`; tells whether it was known to
// the half pixel.
export function measuredheight(heights, index, height) {
  heights.least = Math.min(heights.least, height);
  const was = rowheight(heights, index);
  const change = height - (heights.measured[index] ? was : 0);
  const newly = heights.measured[index] ? 0 : 1;
  heights.height[index] = height;
  heights.measured[index] = 1;
  for (let node = index + 1; node <= heights.count; node += node & -node) {
    heights.sums[node] += change;
    heights.counts[node] += newly;
  }
  return Math.abs(height - was) < 0.5;
}
