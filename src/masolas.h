// A copy of a name into a text without a call of the library: for the
// record, which the reader fills, and the element, which the enumerator
// forms.

#ifndef CEGLISTA_MASOLAS_H_
#define CEGLISTA_MASOLAS_H_

#include <cstddef>
#include <cstring>
#include <string>

// The longest name that a name of a new length is copied as, in one piece,
// and the room that a text keeps for it.
constexpr std::size_t kRovidNev = 32;

// The bytes that every text holds in place, without an allocation: 15 in
// libstdc++'s strings and in Microsoft's, 22 in libc++'s. So the storage of
// any text, in place or allocated for a longer one, holds at least
// `kHelyben` + 1 bytes.
constexpr std::size_t kHelyben = 15;

// Copies the `n` bytes at `innen` to `ide`, without a library call and
// without touching a byte past the `n`: sixteen bytes at a time, the last
// sixteen overlapping those before. For a name too long to be copied in one
// piece: a call costs more than the copy.
// REQUIRES: n >= 16.
inline void masol(char* ide, const char* innen, std::size_t n) {
  for (std::size_t i = 0; i + 16 < n; i += 16) {
    std::memcpy(ide + i, innen + i, 16);
  }
  std::memcpy(ide + n - 16, innen + n - 16, 16);
}

// Makes `ide` the `n` bytes at `innen`. A name of the same length as the
// one before, as in most files, is copied in place: up to `kHelyben` bytes
// as `kHelyben` + 1 at once, which every text's storage holds, and the null
// after the name put back; a longer one by `masol`, whose loop then runs
// as it ran for the line before (docs/design.md measures the copy in
// place).
//
// One of another length has its size set in place, with no call of the
// library while it fits the text's capacity and no byte filled before it
// is overwritten, as the general resize would fill it. From 1 to
// `kRovidNev` bytes it is copied as `kRovidNev` bytes at once, with no
// branch on the length: a ledger's names change length from line to line,
// and such a branch would be mispredicted as often. So `ide` keeps room for
// that many from its first such name on, which costs one allocation, and
// the bytes past the name in that room hold no meaning; a longer one is
// copied by `masol`, and the empty name needs no copy.
// Always inlined: left to itself, GCC makes it a call.
// REQUIRES: `kHelyben` + 1 bytes can be read from `innen` when
// n == ide.size() and n <= kHelyben, and `kRovidNev` bytes when
// n != ide.size() and 0 < n <= kRovidNev.
__attribute__((always_inline)) inline void nevet_masol(std::string& ide,
                                                       const char* innen,
                                                       std::size_t n) {
  if (n == ide.size()) {
    char* const ide_bajtjai = ide.data();
    if (n <= kHelyben) {
      std::memcpy(ide_bajtjai, innen, kHelyben + 1);
      ide_bajtjai[n] = '\0';
    } else {
      masol(ide_bajtjai, innen, n);
    }
    return;
  }
  if (ide.capacity() < kRovidNev) ide.reserve(kRovidNev);
  // The size that the operation is handed is not used: libstdc++ 12 hands
  // it the new capacity when it has to allocate.
  ide.resize_and_overwrite(n, [innen, n](char* p, std::size_t) {
    if (n - 1 < kRovidNev) {
      std::memcpy(p, innen, kRovidNev);
    } else if (n != 0) {
      masol(p, innen, n);
    }
    return n;
  });
}

#endif  // CEGLISTA_MASOLAS_H_
