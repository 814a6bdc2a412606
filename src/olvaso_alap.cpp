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
  const bool negativ = *p == '-';
  p += negativ || *p == '+' ? 1 : 0;
  // A digit byte becomes its value, 0 to 9; any other byte becomes 10 or
  // more and gets its high bit set in `nem_jegy`. A carry out of a byte
  // above 0x89 only spoils the bytes after it, past the first non-digit.
  const std::uint64_t d = nyolc_bajt(p) ^ 0x3030303030303030;
  const std::uint64_t nem_jegy =
      ((d + 0x7676767676767676) | d) & 0x8080808080808080;
  std::uint64_t ertek = 0;
  if (nem_jegy == 0) {
    ertek =
        jegyek_hosszan(p, e,
                       negativ ? std::uint64_t{1} << 31
                               : static_cast<std::uint64_t>(
                                     std::numeric_limits<std::int32_t>::max()));
  } else {
    // The first non-digit's high bit is bit 8n + 7, after n digits. Those
    // are moved to the top bytes, where the bytes below them become leading
    // zeros: a shift by 64 - 8n, that is by 71 less the bit's number.
    const auto bit = static_cast<unsigned>(__builtin_ctzll(nem_jegy));
    ertek = bit == 7 ? 0 : nyolc_jegy(d << (71 - bit));
  }
  // The sign is applied by arithmetic: a branch on it would be mispredicted
  // as often as the signs of the figures change.
  const std::uint64_t minusz = 0 - static_cast<std::uint64_t>(negativ);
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
