#include "olvaso/skalar.h"

#include <charconv>
#include <cstdint>
#include <system_error>

// By `from_chars`, which reads the whole run and fails only when its value
// passes 64 bits.
CEGLISTA_SOHA std::uint64_t jegyek_hosszan(const char* p, const char* e,
                                           std::uint64_t hatar) {
  std::uint64_t ertek = 0;
  const std::from_chars_result r = std::from_chars(p, e, ertek);
  if (r.ec == std::errc::result_out_of_range || ertek > hatar) ertek = hatar;
  return ertek;
}

std::int32_t szam(const char* p, const char* e) { return szamot_olvas(p, e); }
