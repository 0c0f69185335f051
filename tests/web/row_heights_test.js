// The row heights' index of the page's tables, without a browser: where
// each row stands and which row stands at a height, as rows are measured,
// guessed, added and taken away, and forgotten when the width changes.
import assert from 'node:assert/strict';
import { test } from 'node:test';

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
} from '../../web/row_heights.js';

// A record of `count` rows, with `measured` {index: height} measured.
function heightsof(count, measured = {}) {
  const heights = rowheights();
  resizeheights(heights, count);
  for (const [index, height] of Object.entries(measured)) measuredheight(heights, Number(index), height);
  return heights;
}

function tops(heights) {
  return Array.from({ length: heights.count + 1 }, (_, index) => rowtop(heights, index));
}

test('rows not measured stand at the guess apart', () => {
  const heights = heightsof(4);
  assert.deepEqual(tops(heights), [0, 28, 56, 84, 112]);
  assert.equal(shortestrow(heights), 28);
});

test('each row stands below the heights above it, measured or guessed', () => {
  const cases = [
    { count: 5, measured: { 0: 10, 1: 20, 2: 30 }, tops: [0, 10, 30, 60, 88, 116] },
    { count: 5, measured: { 4: 50 }, tops: [0, 28, 56, 84, 112, 162] },
    { count: 6, measured: { 1: 5, 3: 7 }, tops: [0, 28, 33, 61, 68, 96, 124] },
    { count: 1, measured: { 0: 40 }, tops: [0, 40] },
  ];
  for (const { count, measured, tops: expected } of cases) {
    assert.deepEqual(tops(heightsof(count, measured)), expected, JSON.stringify(measured));
  }
});

test('the row at a height is the one whose span holds it', () => {
  const heights = heightsof(5, { 0: 10, 1: 20, 2: 30 });
  // Rows span [0, 10), [10, 30), [30, 60), [60, 88), [88, 116).
  const cases = [
    [0, 0],
    [9.5, 0],
    [10, 1],
    [29.9, 1],
    [30, 2],
    [60, 3],
    [87, 3],
    [88, 4],
    [115, 4],
    // Past the end, the last row.
    [116, 4],
    [1e9, 4],
  ];
  for (const [y, row] of cases) assert.equal(rowat(heights, y), row, 'at ' + y);
  assert.equal(rowat(heightsof(0), 50), 0);
});

test('a new measure moves the rows below it, and says whether it was known', () => {
  const heights = heightsof(3, { 1: 20 });
  assert.equal(measuredheight(heights, 1, 20.4), true);
  assert.equal(measuredheight(heights, 1, 21), false);
  assert.deepEqual(tops(heights), [0, 28, 49, 77]);
  assert.equal(rowheight(heights, 1), 21);
  assert.equal(rowheight(heights, 2), 28);
  // A row first measured is not known, even at the guess's height.
  assert.equal(measuredheight(heights, 0, 40), false);
  assert.equal(measuredheight(heights, 2, 28.2), true);
  // The shortest ever measured at the width.
  assert.equal(shortestrow(heights), 20);
});

test('the guess is the mean of the rows measured', () => {
  const heights = heightsof(10, { 0: 10, 5: 30 });
  guessheights(heights);
  assert.equal(heights.guess, 20);
  assert.deepEqual(tops(heights).slice(4, 7), [70, 90, 120]);
  const none = heightsof(3);
  guessheights(none);
  assert.equal(none.guess, 28);
});

test('a table that grows or shrinks keeps the heights measured at their rows', () => {
  const heights = heightsof(3, { 0: 10, 2: 50 });
  resizeheights(heights, 2);
  assert.deepEqual(tops(heights), [0, 10, 38]);
  // Grown past its room, and back over the row measured before.
  resizeheights(heights, 7);
  assert.deepEqual(tops(heights), [0, 10, 38, 88, 116, 144, 172, 200]);
  measuredheight(heights, 6, 2);
  resizeheights(heights, 4);
  resizeheights(heights, 7);
  assert.deepEqual(tops(heights), [0, 10, 38, 88, 116, 144, 172, 174]);
  assert.equal(rowat(heights, 173), 6);
});

test('a width that changes forgets every height measured', () => {
  const heights = heightsof(3, { 0: 10, 1: 12 });
  forgetheights(heights);
  assert.deepEqual(tops(heights), [0, 28, 56, 84]);
  assert.equal(shortestrow(heights), 28);
  assert.equal(measuredheight(heights, 0, 10), false);
});
