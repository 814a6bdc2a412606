// The portable path's operations, in plain 64-bit arithmetic on any
// processor: which of 16 bytes are white space as the classic locale
// defines it (tab, line feed, vertical tab, form feed, carriage return and
// space), and where a line feed stands among them.

#ifndef CEGLISTA_OLVASO_HORDOZHATO_H_
#define CEGLISTA_OLVASO_HORDOZHATO_H_

#include <cstddef>
#include <cstdint>

#include "olvaso/skalar.h"

namespace hordozhato {

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t kHigh = 0x8080808080808080;

// The high bits of the bytes of `magas`, one bit per byte, the first byte
// lowest: gathered into the top byte by one multiplication.
CEGLISTA_MINDIG std::uint32_t magas_bitek(std::uint64_t magas) {
  return static_cast<std::uint32_t>(((magas >> 7) * 0x0102040810204080) >> 56);
}

// Nonzero iff one of the eight bytes of `x` is 0: the lowest zero byte gets
// its high bit set, and bytes above it may as well, so only the lowest mark
// gives a place.
CEGLISTA_MINDIG std::uint64_t van_nulla(std::uint64_t x) {
  return (x - 0x0101010101010101) & ~x & kHigh;
}

// The line feeds among the eight bytes at `p` as `van_nulla` marks them:
// nonzero iff there is one, and the lowest mark, which is exact, is the
// first.
CEGLISTA_MINDIG std::uint64_t sorveg_jelek8(const char* p) {
  return van_nulla(nyolc_bajt(p) ^ 0x0A0A0A0A0A0A0A0A);
}

struct muveletek {
  static constexpr int kLepes = 16;
  static constexpr bool kKorKulon = false;

  // The white space among the 16 bytes at `p`, eight bytes per step.
  CEGLISTA_MINDIG static std::uint32_t feher16(const char* p) {
    std::uint32_t maszk = 0;
    for (std::ptrdiff_t i = 0; i < 2; ++i) {
      const std::uint64_t x = nyolc_bajt(p + 8 * i);
      // With its high bit cleared, no byte carries into the next one on the
      // additions below. From 9 to 13, adding 0x77 sets the high bit and
      // adding 0x72 does not; below 9 neither does, above 13 both do.
      const std::uint64_t also = x & kLow7;
      const std::uint64_t tartomany =
          (also + 0x7777777777777777) ^ (also + 0x7272727272727272);
      // A space becomes 0, and only 0 keeps the high bit clear on adding
      // 0x7F.
      const std::uint64_t szokoz = ~((also ^ 0x2020202020202020) + kLow7);
      // A byte from 128 up is none of them.
      maszk |= magas_bitek((tartomany | szokoz) & ~x & kHigh) << (8 * i);
    }
    return maszk;
  }

  // Whether a line feed is among the 16 bytes at `p`.
  CEGLISTA_MINDIG static bool van_sorveg16(const char* p) {
    return (sorveg_jelek8(p) | sorveg_jelek8(p + 8)) != 0;
  }

  // Where the first line feed stands among the 16 bytes at `p`. The second
  // eight bytes are taken by a mask rather than a branch, since which half
  // holds the line feed varies from line to line.
  // REQUIRES: a line feed is among them.
  CEGLISTA_MINDIG static unsigned elso_sorveg16(const char* p) {
    const std::uint64_t elso = sorveg_jelek8(p);
    const std::uint64_t masodikban =
        std::uint64_t{0} - static_cast<std::uint64_t>(elso == 0);
    const std::uint64_t jelek = elso | (sorveg_jelek8(p + 8) & masodikban);
    return static_cast<unsigned>(__builtin_ctzll(jelek)) / 8 +
           static_cast<unsigned>(masodikban & 8);
  }

  // One figure at a time.
  CEGLISTA_MINDIG static std::int32_t* szamai(const char* b,
                                              const std::uint64_t* kezdetek,
                                              const char* e, std::int32_t* ki) {
    return egyenkent(b, kezdetek, e, ki);
  }

  CEGLISTA_MINDIG static int bitek(std::uint64_t x) {
    return bitek_hordozhato(x);
  }
};

}  // namespace hordozhato

#endif  // CEGLISTA_OLVASO_HORDOZHATO_H_
