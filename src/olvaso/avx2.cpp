// The AVX2 path: the masks of a slice from two loads of 32 bytes, and
// figures read four at a time.

#include <cstddef>
#include <cstdint>

#include "olvaso/olvaso.h"
#include "olvaso/skalar.h"
#include "olvaso/utvonalak.h"

#ifdef CEGLISTA_AVX2

#include <immintrin.h>

CEGLISTA_CEL_ELEJE("avx2,bmi,bmi2,popcnt")

#include "olvaso/mag.h"

namespace avx2 {

// The figures of the four words whose first eight bytes are the lanes of
// `w`, each in the low half of its lane, by the rule of `szam`, for words of
// up to seven digits, or six after a sign. A lane whose eight bytes are all
// digits, a sign taken as one, holds a longer run: it is set in the mask
// `*hosszu`, and its value is not kept.
CEGLISTA_MINDIG __m256i negy_szam(__m256i w, int* hosszu) {
  const __m256i bajt0 = _mm256_set1_epi64x(0xFF);
  const __m256i elso = _mm256_and_si256(w, bajt0);
  const __m256i negativ = _mm256_cmpeq_epi64(elso, _mm256_set1_epi64x('-'));
  const __m256i elojel = _mm256_or_si256(
      negativ, _mm256_cmpeq_epi64(elso, _mm256_set1_epi64x('+')));
  // Digits become 0 to 9, and a sign becomes 0, a leading zero.
  const __m256i d =
      _mm256_andnot_si256(_mm256_and_si256(elojel, bajt0),
                          _mm256_xor_si256(w, _mm256_set1_epi8(0x30)));
  // 0xFF at each digit in `jegy`; in `elotte`, at each byte before the
  // first non-digit: the run of 0xFF bytes that adding 1 carries through.
  const __m256i egyesek = _mm256_set1_epi8(-1);
  const __m256i jegy = _mm256_cmpeq_epi8(
      _mm256_max_epu8(d, _mm256_set1_epi8(9)), _mm256_set1_epi8(9));
  const __m256i elotte =
      _mm256_andnot_si256(_mm256_sub_epi64(jegy, egyesek), jegy);
  *hosszu = _mm256_movemask_pd(
      _mm256_castsi256_pd(_mm256_cmpeq_epi64(elotte, egyesek)));
  // The digits are moved to the top bytes, with leading zeros below them:
  // up by 8 bits for each byte from the first non-digit on. Then they are
  // combined in pairs, in fours and all eight.
  const __m256i jegyek = _mm256_sllv_epi64(
      _mm256_and_si256(d, elotte),
      _mm256_sad_epu8(_mm256_andnot_si256(elotte, _mm256_set1_epi8(8)),
                      _mm256_setzero_si256()));
  const __m256i parok =
      _mm256_maddubs_epi16(jegyek, _mm256_set1_epi16(10 + (1 << 8)));
  const __m256i negyesek =
      _mm256_madd_epi16(parok, _mm256_set1_epi32(100 + (1 << 16)));
  const __m256i ertek =
      _mm256_add_epi64(_mm256_mul_epu32(negyesek, _mm256_set1_epi64x(10000)),
                       _mm256_srli_epi64(negyesek, 32));
  return _mm256_sub_epi64(_mm256_xor_si256(ertek, negativ), negativ);
}

// The figures of the words that start where `kezdetek` has bits set in the
// window at `b`, as `megvalositas::szamai` promises: four at a time, none
// stored past the last. The word starts of both slices are gathered first,
// so that only the last group of four may be short. Each figure is read
// from its word's start alone, and a longer run of digits is read again by
// `szam`.
CEGLISTA_MINDIG std::int32_t* negyesevel(const char* b,
                                         const std::uint64_t* kezdetek,
                                         const char* e, std::int32_t* ki) {
  // The word starts as offsets from `b`, in order. They are taken from each
  // slice's mask four at a time; what that stores past a slice's last start
  // is overwritten by the next slice's, and past the last slice's by zeros,
  // which fill the last group with lanes whose values are not kept.
  int helyek[kAblakSzavai + 3];
  int db = 0;
  for (std::ptrdiff_t szelet = 0; szelet < kAblakSzeletei; ++szelet) {
    std::uint64_t k = kezdetek[szelet];
    const auto n = static_cast<int>(_mm_popcnt_u64(k));
    for (int j = db; j < db + n; j += 4) {
      for (int i = 0; i < 4; ++i, k = _blsr_u64(k)) {
        helyek[j + i] = static_cast<int>(kSzelet * szelet + _tzcnt_u64(k));
      }
    }
    db += n;
  }
  helyek[db] = helyek[db + 1] = helyek[db + 2] = 0;
  for (int j = 0; j < db; j += 4) {
    const __m256i w = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_insert_epi64(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + helyek[j])),
            static_cast<long long>(nyolc_bajt(b + helyek[j + 1])), 1)),
        _mm_insert_epi64(
            _mm_loadl_epi64(
                reinterpret_cast<const __m128i*>(b + helyek[j + 2])),
            static_cast<long long>(nyolc_bajt(b + helyek[j + 3])), 1),
        1);
    int hosszu = 0;
    const __m256i ertek = negy_szam(w, &hosszu);
    // The low halves of the four lanes, those up to the last figure and none
    // past it: a whole group by a plain store, since the sum of the figures
    // loads them at once, and a load takes its bytes from a plain store that
    // holds them, but waits for a masked one to be written out; a short last
    // group by a masked store.
    const __m128i negy = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(
        ertek, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
    if (db - j >= 4) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(ki + j), negy);
    } else {
      _mm_maskstore_epi32(
          ki + j,
          _mm_cmpgt_epi32(_mm_set1_epi32(db - j), _mm_setr_epi32(0, 1, 2, 3)),
          negy);
    }
    if (hosszu != 0) {
      for (int i = 0; i < 4 && j + i < db; ++i) {
        if ((hosszu >> i & 1) != 0) ki[j + i] = szam(b + helyek[j + i], e);
      }
    }
  }
  return ki + db;
}

// The white space among the 32 bytes of `x`, as `sse2::feher16` finds it.
CEGLISTA_MINDIG std::uint32_t feher32(__m256i x) {
  const __m256i feher = _mm256_or_si256(
      _mm256_cmpeq_epi8(x, _mm256_set1_epi8(' ')),
      _mm256_cmpgt_epi8(_mm256_set1_epi8(-123),
                        _mm256_add_epi8(x, _mm256_set1_epi8(0x77))));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(feher));
}

// The line feeds among the 32 bytes of `x`.
CEGLISTA_MINDIG std::uint32_t sorvegek32(__m256i x) {
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('\n'))));
}

struct muveletek {
  static constexpr int kLepes = 64;
  static constexpr bool kKorKulon = false;

  // The masks of the slice at `p`, from two loads of 32 bytes.
  CEGLISTA_MINDIG static szelet_maszkjai maszkok(const char* p) {
    const __m256i x0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i x1 =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    return {sorvegek32(x0) | std::uint64_t{sorvegek32(x1)} << 32,
            feher32(x0) | std::uint64_t{feher32(x1)} << 32};
  }
  CEGLISTA_MINDIG static std::int32_t* szamai(const char* b,
                                              const std::uint64_t* kezdetek,
                                              const char* e, std::int32_t* ki) {
    return negyesevel(b, kezdetek, e, ki);
  }
  CEGLISTA_MINDIG static int bitek(std::uint64_t x) {
    return static_cast<int>(_mm_popcnt_u64(x));
  }
  CEGLISTA_MINDIG static std::uint64_t nullak(std::uint64_t x) {
    return _tzcnt_u64(x);
  }
};

}  // namespace avx2

CEGLISTA_CEL_VEGE()

namespace {

// Runnable where the processor has AVX2, BMI1, BMI2 and POPCNT.
bool van_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}

}  // namespace

const megvalositas kAvx2 = utvonal<avx2::muveletek>("avx2", van_avx2);

#endif  // CEGLISTA_AVX2
