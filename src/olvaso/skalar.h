// The reader's plain building blocks, the same on every path and built for
// any processor: a word of eight bytes, the count of a mask's bits, the word
// starts of a mask of white space and the figure of one word.
//
// Every path's file includes this before its target region (cel.h), so that
// these functions are compiled alike in every file, and inlined from there
// into the kernels.

#ifndef CEGLISTA_OLVASO_SKALAR_H_
#define CEGLISTA_OLVASO_SKALAR_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "olvaso/cel.h"
#include "olvaso/olvaso.h"

// The eight bytes at `p` as one word, the first byte lowest, on any byte
// order: one load, and a byte swap where the processor stores the highest
// byte first.
CEGLISTA_MINDIG std::uint64_t nyolc_bajt(const char* p) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  w = __builtin_bswap64(w);
#endif
  return w;
}

// The number of bits set in `x`, in plain arithmetic: where the processor
// has no instruction for it, the compiler's own count is a call to its
// library.
CEGLISTA_MINDIG int bitek_hordozhato(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555;
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<int>((x * 0x0101010101010101) >> 56);
}

// The 64 bits from bit `k` on of the 128 whose low half is `x` and whose
// high half is `y`.
// REQUIRES: 0 < k < 64.
CEGLISTA_MINDIG std::uint64_t jobbra(std::uint64_t x, std::uint64_t y,
                                     unsigned k) {
  return x >> k | y << (64 - k);
}

// The word starts of a slice whose white space is `feher`, of which the
// first `hossz` bytes belong to the line: bit i is set iff i < hossz, byte i
// is not white space and the byte before it is. `*elotte_feher` tells
// whether the byte before the slice is white space, and is set to whether
// its last byte is, for the next slice.
CEGLISTA_MINDIG std::uint64_t szokezdetek(std::uint64_t feher,
                                          std::ptrdiff_t hossz,
                                          std::uint64_t* elotte_feher) {
  // The bytes past the line's end count as white space. Without a branch:
  // where the line ends in the slice varies from line to line, and a branch
  // on it would be mispredicted as often.
  const auto h =
      static_cast<unsigned>(std::clamp<std::ptrdiff_t>(hossz, 0, kSzelet));
  feher |= (~std::uint64_t{0} << (h & 63)) &
           (std::uint64_t{0} - static_cast<std::uint64_t>(h < kSzelet));
  const std::uint64_t kezdetek = ~feher & (feher << 1 | *elotte_feher);
  *elotte_feher = feher >> 63;
  return kezdetek;
}

// The word starts of a window whose slices' white space is `feher`, in a
// line of `hossz` bytes, into `kezdetek`, as `szokezdetek` finds them in the
// slices in turn: the byte before the window counts as white space, and so
// does every byte from the line's end on. Made for the window, without the
// general case's clamps: the bytes past the end are all of the second slice,
// or from `hossz` on in the slice that `hossz` falls in, from one shift and
// one mask.
// REQUIRES: 0 <= hossz < kAblak.
CEGLISTA_MINDIG void ablak_szokezdetei(const std::uint64_t* feher,
                                       std::ptrdiff_t hossz,
                                       std::uint64_t* kezdetek) {
  static_assert(kAblakSzeletei == 2, "a window of two slices");
  const auto h = static_cast<unsigned>(hossz);
  const std::uint64_t utana = ~std::uint64_t{0} << (h & 63);
  const std::uint64_t elso_szeletben =
      std::uint64_t{0} - static_cast<std::uint64_t>(h < kSzelet);
  const std::uint64_t f0 = feher[0] | (utana & elso_szeletben);
  const std::uint64_t f1 = feher[1] | utana | elso_szeletben;
  kezdetek[0] = ~f0 & (f0 << 1 | 1);
  kezdetek[1] = ~f1 & (f1 << 1 | f0 >> 63);
}

// The value of eight decimal digits, each byte of `d` holding one of them
// (0 to 9), the first and most significant in the lowest byte. Pairs, then
// fours, then all eight are combined by three multiplications.
CEGLISTA_MINDIG std::uint32_t nyolc_jegy(std::uint64_t d) {
  d = d * 10 + (d >> 8);
  d = (((d & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
       (((d >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
      32;
  return static_cast<std::uint32_t>(d);
}

// What a word's first byte tells of its sign, for each value of the byte:
// `atlep`, the bytes that the digits follow, is 1 for a sign and 0 for any
// other byte; `minusz` is all ones for a minus and 0 for any other byte.
// Looked up rather than compared: the portable path's loop over the figures
// is bound by the processor's integer operations, and two loads from the table
// take seven of them off each figure.
struct elojelek {
  std::uint8_t atlep[256];
  std::uint64_t minusz[256];
};

constexpr elojelek elojelek_tablaja() {
  elojelek t{};
  t.atlep[static_cast<unsigned char>('+')] = 1;
  t.atlep[static_cast<unsigned char>('-')] = 1;
  t.minusz[static_cast<unsigned char>('-')] = ~std::uint64_t{0};
  return t;
}

inline constexpr elojelek kElojelek = elojelek_tablaja();

// The figure of the word that starts at `p`, by the rule of `szam` below,
// from the eight bytes after its sign alone, in 64 bits. When those
// eight are all digits, so that the word may go on, it is their value, and
// `hosszu` is set: the rest is left to the caller, so that a loop over the
// figures holds no call, around which it would keep its values in the
// registers that a call saves, and the portable path on ARM made its
// constants again for each figure.
//
// Up to eight digits are read at once, without a loop over them or a branch
// on the sign: the eight bytes after the sign are loaded as one word (past
// the line's end the first is white space, so no digit counts there), the
// first non-digit is found by a mask, and the digits before it are converted
// together.
// REQUIRES: `p` is in a line followed as `kToldalek` says.
CEGLISTA_MINDIG std::int64_t nyolc_jegyig(const char* p, bool& hosszu) {
  const auto elso = static_cast<unsigned char>(*p);
  const std::uint64_t minusz = kElojelek.minusz[elso];
  p += kElojelek.atlep[elso];
  // A digit byte becomes its value, 0 to 9; any other byte becomes 10 or
  // more and gets its high bit set in `nem_jegy`. A carry out of a byte
  // above 0x89 only spoils the bytes after it, past the first non-digit.
  const std::uint64_t d = nyolc_bajt(p) ^ 0x3030303030303030;
  const std::uint64_t nem_jegy =
      ((d + 0x7676767676767676) | d) & 0x8080808080808080;
  std::uint64_t ertek = 0;
  if (nem_jegy == 0) {
    ertek = nyolc_jegy(d);
    hosszu = true;
  } else {
    // The first non-digit's high bit is bit 8n + 7, after n digits. Those
    // are moved to the top bytes, where the bytes below them become leading
    // zeros: a shift by 64 - 8n, that is by 71 less the bit's number, made
    // in two, so that with no digit (bit 7) all 64 bits go out, where one
    // shift by 64 would be undefined. With no branch for that case, GCC and
    // clang keep the multiplications' constants in registers
    // (docs/design.md, "The portable path's figures").
    const auto bit = static_cast<unsigned>(__builtin_ctzll(nem_jegy));
    ertek = nyolc_jegy(d << (70 - bit) << 1);
  }
  // The sign is applied by arithmetic: a branch on it would be mispredicted
  // as often as the signs of the figures change.
  return static_cast<std::int64_t>((ertek ^ minusz) - minusz);
}

// The figure of the word that starts at `p`, in the line that ends at `e`:
// an optional sign, then decimal digits up to the first non-digit; a word
// without a digit after its sign gives 0, and a value outside the 32-bit
// range saturates. What follows the digits does not matter. A call, for
// the paths that read a figure again: a word that starts near the window's
// end, or a long run of digits.
// REQUIRES: p < e, in a line followed as `kToldalek` says.
std::int32_t szam(const char* p, const char* e);

#endif  // CEGLISTA_OLVASO_SKALAR_H_
