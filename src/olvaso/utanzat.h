// The AVX-512 instructions that the AVX-512 path uses, imitated in plain
// code by SIMDe under their own names, so that the path's own code is built
// and tested on any x86-64 processor (CEGLISTA_AVX512_IMITATED). Slow, and
// for the tests alone: the program built with it is no AVX-512 program.
//
// Added here, what SIMDe 0.7.4 lacks or names otherwise: the byte compress
// of VBMI2, the sum of a vector's 64-bit lanes, the bit counts of POPCNT and
// BMI1, the bit extract and the clear of high bits of BMI2, the leading
// zeros of CD's 64-bit lanes, VL's masked store of 32-bit lanes, and the two
// operands of `_mm512_madd_epi16`, which its alias gives four.

#ifndef CEGLISTA_OLVASO_UTANZAT_H_
#define CEGLISTA_OLVASO_UTANZAT_H_

#include <cstdint>
#include <cstring>

#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/avx512.h>

#undef _mm512_madd_epi16
#define _mm512_madd_epi16(a, b) simde_mm512_madd_epi16(a, b)

#define _mm_popcnt_u64(x) __builtin_popcountll(x)
#define _tzcnt_u64(x) ((x) == 0 ? 64 : __builtin_ctzll(x))

// The bytes of `a` where `k` has bits set, in order, then zeros.
inline simde__m512i _mm512_maskz_compress_epi8(std::uint64_t k,
                                               simde__m512i a) {
  unsigned char be[64];
  unsigned char ki[64] = {};
  std::memcpy(be, &a, sizeof be);
  int n = 0;
  for (int i = 0; i < 64; ++i) {
    if ((k >> i & 1) != 0) ki[n++] = be[i];
  }
  std::memcpy(&a, ki, sizeof ki);
  return a;
}

// The bits of `x` where `m` has bits set, in order, from the lowest.
inline std::uint64_t _pext_u64(std::uint64_t x, std::uint64_t m) {
  std::uint64_t ki = 0;
  int n = 0;
  for (; m != 0; m &= m - 1, ++n) {
    if ((x & m & (~m + 1)) != 0) ki |= std::uint64_t{1} << n;
  }
  return ki;
}

// `x` with its bits from the `n & 255`th on cleared.
inline unsigned _bzhi_u32(unsigned x, unsigned n) {
  n &= 255;
  return n >= 32 ? x : x & ((1U << n) - 1);
}

// The leading zeros of each 64-bit lane of `a`, 64 for 0.
inline simde__m512i _mm512_lzcnt_epi64(simde__m512i a) {
  std::uint64_t lanes[8];
  std::memcpy(lanes, &a, sizeof lanes);
  for (std::uint64_t& x : lanes) {
    x = x == 0 ? 64 : static_cast<std::uint64_t>(__builtin_clzll(x));
  }
  std::memcpy(&a, lanes, sizeof lanes);
  return a;
}

// The 32-bit lanes of `a` where `k` has bits set, stored at `p`, and
// nothing else.
inline void _mm256_mask_storeu_epi32(void* p, std::uint8_t k, simde__m256i a) {
  std::uint32_t lanes[8];
  std::memcpy(lanes, &a, sizeof lanes);
  for (int i = 0; i < 8; ++i) {
    if ((k >> i & 1) != 0) {
      std::memcpy(static_cast<char*>(p) + 4 * i, &lanes[i], 4);
    }
  }
}

// The sum of the eight 64-bit lanes of `a`, wrapping.
inline std::int64_t _mm512_reduce_add_epi64(simde__m512i a) {
  std::uint64_t lanes[8];
  std::memcpy(lanes, &a, sizeof lanes);
  std::uint64_t s = 0;
  for (const std::uint64_t x : lanes) s += x;
  return static_cast<std::int64_t>(s);
}

#endif  // CEGLISTA_OLVASO_UTANZAT_H_
