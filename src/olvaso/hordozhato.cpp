// The portable path, in plain 64-bit arithmetic: every processor can run
// it. A load is 16 bytes in two words of eight, a compare marks the high
// bit of each byte that matches, and the figures are read one at a time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "masolas.h"
#include "olvaso/cel.h"
#include "olvaso/olvaso.h"
#include "olvaso/proba.h"
#include "olvaso/skalar.h"
#include "olvaso/utvonalak.h"

namespace hordozhato {

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t kHigh = 0x8080808080808080;
constexpr std::uint64_t kEgyesek = 0x0101010101010101;

// The high bits of the bytes of `magas`, one bit per byte, the first byte
// lowest: gathered into the top byte by one multiplication.
CEGLISTA_MINDIG std::uint64_t magas_bitek(std::uint64_t magas) {
  return ((magas >> 7) * 0x0102040810204080) >> 56;
}

struct muveletek {
  static constexpr int kLepes = 16;
  static constexpr int kCsoport = 1;

  struct bajtok {
    std::uint64_t w[2];
  };
  // The high bit of each byte that is marked, and no other bit.
  struct jelek {
    std::uint64_t w[2];
  };

  CEGLISTA_MINDIG static bajtok betolt(const char* p) {
    return {{nyolc_bajt(p), nyolc_bajt(p + 8)}};
  }

  // With its high bit cleared, no byte carries into the next one on the
  // additions below: a byte equal to `c` becomes 0, and only 0 keeps the
  // high bit clear on adding 0x7F. A byte from 128 up is none of them.
  CEGLISTA_MINDIG static jelek egyenlok(const bajtok& x, char c) {
    jelek j{};
    for (int i = 0; i < 2; ++i) {
      const std::uint64_t also = x.w[i] & kLow7;
      const std::uint64_t cc = kEgyesek * static_cast<unsigned char>(c);
      j.w[i] = ~((also ^ cc) + kLow7) & ~x.w[i] & kHigh;
    }
    return j;
  }

  // From `lo` to `hi`, adding 128 - `lo` sets the high bit and adding 127 -
  // `hi` does not; below `lo` neither does, above `hi` both do.
  CEGLISTA_MINDIG static jelek kozott(const bajtok& x, char lo, char hi) {
    jelek j{};
    for (int i = 0; i < 2; ++i) {
      const std::uint64_t also = x.w[i] & kLow7;
      j.w[i] = ((also + kEgyesek * (0x80 - static_cast<unsigned char>(lo))) ^
                (also + kEgyesek * (0x7F - static_cast<unsigned char>(hi)))) &
               ~x.w[i] & kHigh;
    }
    return j;
  }

  CEGLISTA_MINDIG static jelek vagy(const jelek& a, const jelek& b) {
    return {{a.w[0] | b.w[0], a.w[1] | b.w[1]}};
  }

  CEGLISTA_MINDIG static std::uint64_t bitjei(const jelek& j) {
    return magas_bitek(j.w[0]) | magas_bitek(j.w[1]) << 8;
  }

  CEGLISTA_MINDIG static bool van(const jelek& j) {
    return (j.w[0] | j.w[1]) != 0;
  }

  // The second eight bytes are taken by a mask rather than a branch, since
  // which half holds the mark varies from line to line.
  CEGLISTA_MINDIG static unsigned elso(const jelek& j) {
    const std::uint64_t masodikban =
        std::uint64_t{0} - static_cast<std::uint64_t>(j.w[0] == 0);
    const std::uint64_t jel = j.w[0] | (j.w[1] & masodikban);
    return static_cast<unsigned>(__builtin_ctzll(jel)) / 8 +
           static_cast<unsigned>(masodikban & 8);
  }

  // Where the processor has no instruction for it, the compiler's own count
  // is a call to its library.
  CEGLISTA_MINDIG static int bitek(std::uint64_t x) {
    return bitek_hordozhato(x);
  }
  CEGLISTA_MINDIG static unsigned nullak(std::uint64_t x) {
    return static_cast<unsigned>(__builtin_ctzll(x));
  }
};

bool futtathato() { return true; }

#include "olvaso/mag.h"
#include "olvaso/proba_tabla.h"

}  // namespace hordozhato

CEGLISTA_UTVONAL_TABLAI(hordozhato)
