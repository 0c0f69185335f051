// ---- A file read in slices, as the engine asks for its bytes ----
// The file is never held whole: one slice of SLICE bytes at a time, read by
// `readslice(blob)`, which gives a slice's bytes at once (in a worker,
// FileReaderSync) and throws where it cannot.
// A file's slice costs a round trip to the browser, so slices are large: a
// million expressions (41 MB) in 1.56 s with 1 MiB slices, 1.41 s with 8 and
// 1.17 s with 16, against 1.42 s read whole (means of 6 to 9 runs, one
// browser, side by side).
const SLICE = 16 << 20;

// A reader of `file`, in slices of `slice` bytes: read(into) fills `into`
// with the file's next bytes and gives their count, 0 at its end; ahead()
// reads the next slice where the last is used up. Both throw where a slice
// cannot be read.
export function slicereader(file, readslice, slice = SLICE) {
  const reader = { at: 0, slice: new Uint8Array(0), used: 0 };
  const ahead = () => {
    if (reader.used === reader.slice.length && reader.at < file.size) {
      const end = Math.min(file.size, reader.at + slice);
      reader.slice = readslice(file.slice(reader.at, end));
      reader.at = end;
      reader.used = 0;
    }
  };
  return {
    ahead,
    read(into) {
      ahead();
      const taken = Math.min(into.length, reader.slice.length - reader.used);
      into.set(reader.slice.subarray(reader.used, reader.used + taken));
      reader.used += taken;
      return taken;
    },
  };
}
