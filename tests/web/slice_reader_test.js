// The file read in slices, without a browser: each read takes what the
// slice in hand holds, a slice is read only when the last is used up and
// never past the file's end, and a slice that cannot be read throws.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { slicereader } from '../../web/slice_reader.js';

// A file of `size` bytes, byte i being i % 251, and the slices read of it,
// as [from, to] pairs.
function fileof(size) {
  const bytes = Uint8Array.from({ length: size }, (_, index) => index % 251);
  const sliced = [];
  const file = { size, slice: (from, to) => ({ from, to }) };
  const readslice = ({ from, to }) => {
    sliced.push([from, to]);
    return bytes.slice(from, to);
  };
  return { bytes, sliced, file, readslice };
}

// Reads the whole file, `asked` bytes a call: the counts given.
function readall(reader, asked) {
  const counts = [];
  const read = [];
  for (;;) {
    const into = new Uint8Array(asked);
    const count = reader.read(into);
    counts.push(count);
    if (count === 0) return { counts, read: Uint8Array.from(read) };
    read.push(...into.subarray(0, count));
  }
}

test('the file is read whole, a slice at a time, none past its end', () => {
  const cases = [
    {
      size: 10,
      slice: 4,
      asked: 3,
      counts: [3, 1, 3, 1, 2, 0],
      sliced: [
        [0, 4],
        [4, 8],
        [8, 10],
      ],
    },
    {
      size: 8,
      slice: 4,
      asked: 4,
      counts: [4, 4, 0],
      sliced: [
        [0, 4],
        [4, 8],
      ],
    },
    {
      size: 8,
      slice: 4,
      asked: 10,
      counts: [4, 4, 0],
      sliced: [
        [0, 4],
        [4, 8],
      ],
    },
    { size: 3, slice: 4, asked: 2, counts: [2, 1, 0], sliced: [[0, 3]] },
    { size: 0, slice: 4, asked: 2, counts: [0], sliced: [] },
  ];
  for (const { size, slice, asked, counts, sliced } of cases) {
    const made = fileof(size);
    const whole = readall(slicereader(made.file, made.readslice, slice), asked);
    assert.deepEqual(whole.counts, counts, JSON.stringify({ size, slice, asked }));
    assert.deepEqual(whole.read, made.bytes);
    assert.deepEqual(made.sliced, sliced);
  }
});

test('ahead reads the first slice before any byte is asked for, once', () => {
  const made = fileof(6);
  const reader = slicereader(made.file, made.readslice, 4);
  reader.ahead();
  reader.ahead();
  assert.deepEqual(made.sliced, [[0, 4]]);
  assert.deepEqual(readall(reader, 6).counts, [4, 2, 0]);
});

test('a slice that cannot be read throws, where it is read', () => {
  const file = { size: 5, slice: (from, to) => ({ from, to }) };
  const reader = slicereader(file, () => {
    throw new Error('NotReadableError');
  });
  assert.throws(() => reader.ahead(), /NotReadableError/);
  assert.throws(() => reader.read(new Uint8Array(1)), /NotReadableError/);
});
