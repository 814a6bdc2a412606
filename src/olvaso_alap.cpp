#include "olvaso_alap.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>

namespace {

// The value of the digits at `p`, up to the first non-digit or `e`, by
// `from_chars`, saturated at `hatar`. This is the path for runs of eight or
// more digits, which the fast path leaves: `p` is just after the sign, if
// any, and the eight bytes from it are digits, so from_chars reads the
// whole run and fails only when its value passes 64 bits. Kept out of line,
// so that the fast path stays small where it is inlined.
__attribute__((noinline)) std::uint64_t jegyek_hosszan(const char* p,
                                                       const char* e,
                                                       std::uint64_t hatar) {
  std::uint64_t ertek = 0;
  const std::from_chars_result r = std::from_chars(p, e, ertek);
  if (r.ec == std::errc::result_out_of_range || ertek > hatar) ertek = hatar;
  return ertek;
}

// The value of eight decimal digits, each byte of `d` holding one of them
// (0 to 9), the first and most significant in the lowest byte. Pairs, then
// fours, then all eight are combined by three multiplications.
std::uint32_t nyolc_jegy(std::uint64_t d) {
  d = d * 10 + (d >> 8);
  d = (((d & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
       (((d >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
      32;
  return static_cast<std::uint32_t>(d);
}

// What a word's first byte tells of its sign, for each value of the byte:
// `atlep`, the bytes that the digits follow, is 1 for a sign and 0 for any
// other byte; `minusz` is all ones for a minus and 0 for any other byte.
// Looked up rather than compared: the loop of `egyenkent` is bound by the
// processor's integer operations, and two loads from the table take seven
// of them off each figure.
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

constexpr elojelek kElojelek = elojelek_tablaja();

// The figure of the word at `p`, as `szam` reads it: inlined into the loop of
// `egyenkent`, where a call for each figure costs about as much as reading
// it, and called through `szam` by the paths that read one again.
//
// Up to seven digits are read at once, without a loop over them or a branch
// on the sign: the eight bytes after the sign are loaded as one word (past
// the line's end the first is white space, so no digit counts there), the first
// non-digit is found by a mask, and the digits before it are converted
// together. Eight or more digits take the plain path.
__attribute__((always_inline)) inline std::int32_t szamot_olvas(const char* p,
                                                                const char* e) {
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
    // Saturated at the largest value, or for a minus at one more, 2^31.
    ertek = jegyek_hosszan(
        p, e,
        static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) +
            (minusz & 1));
  } else {
    // The first non-digit's high bit is bit 8n + 7, after n digits. Those
    // are moved to the top bytes, where the bytes below them become leading
    // zeros: a shift by 64 - 8n, that is by 71 less the bit's number.
    const auto bit = static_cast<unsigned>(__builtin_ctzll(nem_jegy));
    ertek = bit == 7 ? 0 : nyolc_jegy(d << (71 - bit));
  }
  // The sign is applied by arithmetic: a branch on it would be mispredicted
  // as often as the signs of the figures change.
  return static_cast<std::int32_t>((ertek ^ minusz) - minusz);
}

}  // namespace

std::int32_t szam(const char* p, const char* e) { return szamot_olvas(p, e); }

std::int32_t* egyenkent(const char* b, const std::uint64_t* kezdetek,
                        std::ptrdiff_t blokkok, const char* e,
                        std::int32_t* ki) {
  for (std::ptrdiff_t i = 0; i < blokkok; ++i) {
    for (std::uint64_t k = kezdetek[i]; k != 0; k &= k - 1) {
      *ki++ = szamot_olvas(b + 64 * i + __builtin_ctzll(k), e);
    }
  }
  return ki;
}
