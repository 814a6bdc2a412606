// Each path's primitives as its kernels use them, as calls, for the tests
// that check them against plain references. Made by the same templates as
// the path itself (mag.h), beside it in its file; the program never reads
// them.

#ifndef CEGLISTA_OLVASO_PROBA_H_
#define CEGLISTA_OLVASO_PROBA_H_

#include <cstddef>
#include <cstdint>
#include <vector>

struct muveletei {
  const char* nev;       // the path's name
  bool (*futtathato)();  // true iff this processor can run it
  // The white space among the 64 bytes at `p`, one bit for each byte.
  std::uint64_t (*feher)(const char* p);
  // Where the first line feed stands among the `kAblak` bytes at `p`, or
  // `kAblak`: the one-pass reader's test of a line's end.
  std::ptrdiff_t (*sorvege)(const char* p);
  // The figures of the words that start where `kezdetek` has bits set in
  // the window at `b`, in a line that ends at `e`, stored at `ki` in order,
  // and nothing past the last, which it returns one past, and their sum
  // into `*osszeg`. The white space that tells the words' lengths is taken
  // from the bytes.
  // REQUIRES: the window is followed as `sort_bont` says, and by a slice
  // that can be read.
  std::int32_t* (*szamai)(const char* b, const std::uint64_t* kezdetek,
                          const char* e, std::int32_t* ki,
                          std::int64_t* osszeg);
};

// The primitives of every path compiled in, in the order of `utvonalak()`.
const std::vector<muveletei>& minden_muveletei();

#endif  // CEGLISTA_OLVASO_PROBA_H_
