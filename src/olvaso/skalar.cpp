#include "olvaso/skalar.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

std::int32_t szam(const char* p, const char* e) {
  bool hosszu = false;
  const std::int64_t ertek = nyolc_jegyig(p, hosszu);
  if (!hosszu) return static_cast<std::int32_t>(ertek);
  // Eight digits or more, read whole by `from_chars`, which fails only when
  // their value passes 64 bits; saturated at the largest value, or for a
  // minus at one more, 2^31.
  const auto elso = static_cast<unsigned char>(*p);
  const std::uint64_t minusz = kElojelek.minusz[elso];
  const std::uint64_t hatar =
      static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) +
      (minusz & 1);
  std::uint64_t hosszan = 0;
  const std::from_chars_result r =
      std::from_chars(p + kElojelek.atlep[elso], e, hosszan);
  if (r.ec == std::errc::result_out_of_range || hosszan > hatar) {
    hosszan = hatar;
  }
  return static_cast<std::int32_t>((hosszan ^ minusz) - minusz);
}
