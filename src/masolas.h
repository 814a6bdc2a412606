// A copy of a name into a text without a call of the library: for the
// record, which the reader fills, and the element, which the enumerator
// forms.

#ifndef CEGLISTA_MASOLAS_H_
#define CEGLISTA_MASOLAS_H_

#include <algorithm>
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

// Copies the `n` bytes at `innen` to `p`, a text's storage that has room
// for `n`: up to `kHelyben` bytes as `kHelyben` + 1 at once, which every
// text's storage holds, so that the byte after them is overwritten, and a
// longer one by `masol`.
// REQUIRES: `kHelyben` + 1 bytes can be read from `innen` when
// n <= kHelyben.
__attribute__((always_inline)) inline void helyben_fer(char* p,
                                                       const char* innen,
                                                       std::size_t n) {
  if (n <= kHelyben) {
    std::memcpy(p, innen, kHelyben + 1);
  } else {
    masol(p, innen, n);
  }
}

// Copies the `n` bytes at `innen` to `p`, a text's storage that has room
// for `kRovidNev` bytes or for `n`, whichever is more: from 1 to
// `kRovidNev` bytes as `kRovidNev` bytes at once, with no branch on the
// length, a longer one by `masol`, and the empty name not at all.
// REQUIRES: `kRovidNev` bytes can be read from `innen` when
// 0 < n <= kRovidNev.
__attribute__((always_inline)) inline void uj_hosszal(char* p,
                                                      const char* innen,
                                                      std::size_t n) {
  if (n - 1 < kRovidNev) {
    std::memcpy(p, innen, kRovidNev);
  } else if (n != 0) {
    masol(p, innen, n);
  }
}

// Makes `ide` the `n` bytes at `innen` where its storage has room for them
// and returns true; otherwise returns false and leaves `ide` as it was. It
// then has no room: `n` is more than its capacity, or `n` is another
// length than its size and its capacity is less than `kRovidNev`. No call
// of the library, so a caller that calls nothing else keeps its values in
// the registers that a call may change.
//
// A name of the same length as the one before, as in most files, is copied
// in place: up to `kHelyben` bytes as `kHelyben` + 1 at once, which every
// text's storage holds, and the null after the name put back; a longer one
// by `masol`, whose loop then runs as it ran for the line before
// (docs/design.md measures the copy in place). One of another length has
// its size set in place, with no byte filled before it is overwritten, as
// the general resize would fill it, and is copied by `uj_hosszal`: a
// ledger's names change length from line to line, and a branch on the
// length would be mispredicted as often.
// Always inlined, and flattened, every call in it inlined: left to itself,
// GCC makes it a call, and clang made the library's resize in it a call
// where the kernels copy a name (docs/design.md, "A name of another length
// without a call").
// REQUIRES: `kHelyben` + 1 bytes can be read from `innen` when
// n == ide.size() and n <= kHelyben, and `kRovidNev` bytes when
// n != ide.size() and 0 < n <= kRovidNev.
__attribute__((always_inline, flatten)) inline bool helyben_masol(
    std::string& ide, const char* innen, std::size_t n) {
  if (n == ide.size()) {
    char* const ide_bajtjai = ide.data();
    helyben_fer(ide_bajtjai, innen, n);
    ide_bajtjai[n] = '\0';
    return true;
  }
  const std::size_t hely = ide.capacity();
  if (hely < kRovidNev || n > hely) return false;
  // The size that the operation is handed is not used: libstdc++ 12 hands
  // it the new capacity when it has to allocate, which it need not here.
  ide.resize_and_overwrite(n, [innen, n](char* p, std::size_t) {
    uj_hosszal(p, innen, n);
    return n;
  });
  return true;
}

// Makes `ide` the `n` bytes at `innen` where `helyben_masol` found no
// room: `ide` is given room for `kRovidNev` bytes, or for `n` where that is
// more, which costs one allocation, and keeps that room; the bytes past
// the name in it hold no meaning. Then the copy in place has room. A call
// of its own, so that its caller's common line keeps few values live.
// REQUIRES: as `helyben_masol`.
__attribute__((noinline)) inline void helyet_ad(std::string& ide,
                                                const char* innen,
                                                std::size_t n) {
  ide.reserve(std::max(n, kRovidNev));
  helyben_masol(ide, innen, n);
}

// Makes `ide` the `n` bytes at `innen`: in place, by `helyben_masol`, where
// it has room, and otherwise by `helyet_ad`.
// REQUIRES: as `helyben_masol`.
__attribute__((always_inline)) inline void nevet_masol(std::string& ide,
                                                       const char* innen,
                                                       std::size_t n) {
  if (!helyben_masol(ide, innen, n)) [[unlikely]] {
    helyet_ad(ide, innen, n);
  }
}

#endif  // CEGLISTA_MASOLAS_H_
