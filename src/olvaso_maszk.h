// The white-space masks of the portable and the SSE2 paths: which of 16 or
// 64 bytes are white space as the classic locale defines it (tab, line
// feed, vertical tab, form feed, carriage return and space), one bit per
// byte, the first byte lowest.

#ifndef CEGLISTA_OLVASO_MASZK_H_
#define CEGLISTA_OLVASO_MASZK_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "olvaso_alap.h"

#ifdef CEGLISTA_SSE2
#include <emmintrin.h>
#endif

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t kHigh = 0x8080808080808080;

// The high bits of the bytes of `magas`, one bit per byte, the first byte
// lowest: gathered into the top byte by one multiplication.
inline std::uint32_t magas_bitek(std::uint64_t magas) {
  return static_cast<std::uint32_t>(((magas >> 7) * 0x0102040810204080) >> 56);
}

// The white space among the 16 bytes at `p`, in plain 64-bit arithmetic,
// eight bytes per step.
inline std::uint32_t feher16_hordozhato(const char* p) {
  std::uint32_t maszk = 0;
  for (std::ptrdiff_t i = 0; i < 2; ++i) {
    const std::uint64_t x = nyolc_bajt(p + 8 * i);
    // With its high bit cleared, no byte carries into the next one on the
    // additions below. From 9 to 13, adding 0x77 sets the high bit and
    // adding 0x72 does not; below 9 neither does, above 13 both do.
    const std::uint64_t also = x & kLow7;
    const std::uint64_t tartomany =
        (also + 0x7777777777777777) ^ (also + 0x7272727272727272);
    // A space becomes 0, and only 0 keeps the high bit clear on adding 0x7F.
    const std::uint64_t szokoz = ~((also ^ 0x2020202020202020) + kLow7);
    // A byte from 128 up is none of them.
    maszk |= magas_bitek((tartomany | szokoz) & ~x & kHigh) << (8 * i);
  }
  return maszk;
}

#ifdef CEGLISTA_SSE2
// The white space among the 16 bytes at `p`, in one compare. A byte is 9 to
// 13 iff adding 0x77 takes it to -128 to -124 as a signed byte.
inline std::uint32_t feher16_sse2(const char* p) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i feher =
      _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')),
                   _mm_cmplt_epi8(_mm_add_epi8(x, _mm_set1_epi8(0x77)),
                                  _mm_set1_epi8(-123)));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(feher));
}
#endif

// The white space among the 16 bytes at `p` by the narrowest mask that
// every processor of this build has: the one that finds a line's name.
inline std::uint32_t feher16(const char* p) {
#ifdef CEGLISTA_SSE2
  return feher16_sse2(p);
#else
  return feher16_hordozhato(p);
#endif
}

// Nonzero iff one of the eight bytes of `x` is 0: the lowest zero byte gets
// its high bit set, and bytes above it may as well, so only the lowest mark
// gives a place.
inline std::uint64_t van_nulla(std::uint64_t x) {
  return (x - 0x0101010101010101) & ~x & kHigh;
}

// The line feeds among the eight bytes at `p` as `van_nulla` marks them:
// nonzero iff there is one, and the lowest mark, which is exact, is the
// first.
inline std::uint64_t sorveg_jelek8(const char* p) {
  return van_nulla(nyolc_bajt(p) ^ 0x0A0A0A0A0A0A0A0A);
}

// Where the first line feed stands among the 16 bytes at `p`, in plain
// 64-bit arithmetic. The second eight bytes are taken by a mask rather than
// a branch, since which half holds the line feed varies from line to line.
// REQUIRES: a line feed is among them.
inline unsigned elso_sorveg16_hordozhato(const char* p) {
  const std::uint64_t elso = sorveg_jelek8(p);
  const std::uint64_t masodikban =
      std::uint64_t{0} - static_cast<std::uint64_t>(elso == 0);
  const std::uint64_t jelek = elso | (sorveg_jelek8(p + 8) & masodikban);
  return static_cast<unsigned>(__builtin_ctzll(jelek)) / 8 +
         static_cast<unsigned>(masodikban & 8);
}

// Whether a line feed is among the 16 bytes at `p`, in plain 64-bit
// arithmetic.
inline bool van_sorveg16_hordozhato(const char* p) {
  return (sorveg_jelek8(p) | sorveg_jelek8(p + 8)) != 0;
}

#ifdef CEGLISTA_SSE2
// The line feeds among the 16 bytes at `p`, in one compare.
inline std::uint32_t sorvegek16_sse2(const char* p) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<std::uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))));
}

// Whether a line feed is among the 16 bytes at `p`.
inline bool van_sorveg16_sse2(const char* p) { return sorvegek16_sse2(p) != 0; }

// Where the first line feed stands among the 16 bytes at `p`.
// REQUIRES: a line feed is among them.
inline unsigned elso_sorveg16_sse2(const char* p) {
  return static_cast<unsigned>(__builtin_ctz(sorvegek16_sse2(p)));
}
#endif

// Whether a line feed is among the 16 bytes at `p`, by the narrowest test
// that every processor of this build has: the one that finds a line's end
// in the stream.
inline bool van_sorveg16(const char* p) {
#ifdef CEGLISTA_SSE2
  return van_sorveg16_sse2(p);
#else
  return van_sorveg16_hordozhato(p);
#endif
}

// Where the first line feed stands among the 16 bytes at `p`, by the same
// processor's code as `van_sorveg16`.
// REQUIRES: a line feed is among them.
inline unsigned elso_sorveg16(const char* p) {
#ifdef CEGLISTA_SSE2
  return elso_sorveg16_sse2(p);
#else
  return elso_sorveg16_hordozhato(p);
#endif
}

// The word starts of the `blokkok` blocks of 64 bytes from `b`, in the line
// that ends at `e`, into `kezdetek`, by the 16-byte mask `feher16_fv`, as
// `szokezdetek` finds them; `elotte_feher` is carried through as there.
inline void kezdetek_16_bajtonkent(std::uint32_t (*feher16_fv)(const char*),
                                   const char* b, std::ptrdiff_t blokkok,
                                   const char* e, std::uint64_t* elotte_feher,
                                   std::uint64_t* kezdetek) {
  for (std::ptrdiff_t i = 0; i < blokkok; ++i) {
    std::uint64_t feher = 0;
    for (std::ptrdiff_t j = 0; j < 4; ++j) {
      feher |= std::uint64_t{feher16_fv(b + 64 * i + 16 * j)} << (16 * j);
    }
    kezdetek[i] = szokezdetek(feher, e - b - 64 * i, elotte_feher);
  }
}

// The number of bits set in `x`, in plain arithmetic: where the processor
// has no instruction for it, the compiler's own count is a call to its
// library.
inline int bitek_hordozhato(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555;
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<int>((x * 0x0101010101010101) >> 56);
}

// The one-pass reader over the 16-byte masks of a path, which it computes
// from the same loads: `feher16_fv` gives the white space, `van_sorveg16_fv`
// whether a line feed is among the 16 bytes, and `elso_sorveg16_fv`, asked
// once, where the first one stands. The window is read 16 bytes at a time, up
// to the 16 that hold the line feed; the white space past them is left out of
// the masks, which `ablak_szokezdetei` makes white past the line's end. Then
// the rest as `ablakbol` does it, with `jegyek`. Always inlined, as `korokben`
// is.
__attribute__((always_inline)) inline std::size_t egy_menetben_16(
    bool (*van_sorveg16_fv)(const char*),
    unsigned (*elso_sorveg16_fv)(const char*),
    std::uint32_t (*feher16_fv)(const char*), jegyek_fv jegyek, const char* p,
    std::string& ceg, std::vector<std::int32_t>& hbev) {
  std::uint64_t feher[kBlokkok] = {0, 0};
  // Unrolled, so that each step's place in the masks is a constant.
#pragma GCC unroll 8
  for (std::ptrdiff_t i = 0; i < kAblak; i += 16) {
    feher[i / 64] |= std::uint64_t{feher16_fv(p + i)} << (i % 64);
    if (van_sorveg16_fv(p + i)) {
      return ablakbol(jegyek, bitek_hordozhato, p, i + elso_sorveg16_fv(p + i),
                      feher, ceg, hbev);
    }
  }
  return 0;
}

// The portable path: word starts from the portable mask, then one figure
// at a time. Every processor can run it.
extern const megvalositas kHordozhato;

#ifdef CEGLISTA_SSE2
// The SSE2 path: word starts from the SSE2 mask, then one figure at a time.
extern const megvalositas kSse2;
#endif

#endif  // CEGLISTA_OLVASO_MASZK_H_
