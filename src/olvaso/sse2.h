// The SSE2 path's masks of 16 bytes, one bit for each byte, the first byte
// lowest: its own operations, and the mask with which the reader finds a
// line's name wherever the build has SSE2.

#ifndef CEGLISTA_OLVASO_SSE2_H_
#define CEGLISTA_OLVASO_SSE2_H_

#include "olvaso/olvaso.h"

#ifdef CEGLISTA_SSE2

#include <emmintrin.h>

#include <cstdint>

#include "olvaso/skalar.h"

namespace sse2 {

// The white space among the 16 bytes at `p`, in one compare. A byte is 9 to
// 13 iff adding 0x77 takes it to -128 to -124 as a signed byte.
CEGLISTA_MINDIG std::uint32_t feher16(const char* p) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i feher =
      _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')),
                   _mm_cmplt_epi8(_mm_add_epi8(x, _mm_set1_epi8(0x77)),
                                  _mm_set1_epi8(-123)));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(feher));
}

// The line feeds among the 16 bytes at `p`, in one compare.
CEGLISTA_MINDIG std::uint32_t sorvegek16(const char* p) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<std::uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))));
}

}  // namespace sse2

#endif  // CEGLISTA_SSE2

#endif  // CEGLISTA_OLVASO_SSE2_H_
