// The AVX2 path: a load is 64 bytes, in two registers of 32, and four
// figures are read at once.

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

#if CEGLISTA_VAN_avx2

#include <immintrin.h>

namespace avx2 {

// Runnable where the processor has AVX2, BMI1, BMI2 and POPCNT.
bool futtathato() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}

}  // namespace avx2

CEGLISTA_CEL_ELEJE("avx2,bmi,bmi2,popcnt")

namespace avx2 {

#include "olvaso/x86.h"

// The instructions of 256 bits that the shared steps take (x86.h).
struct vektor {
  using V = __m256i;
  CEGLISTA_MINDIG static V jegyei(V d) {
    return _mm256_cmpeq_epi8(_mm256_max_epu8(d, _mm256_set1_epi8(9)),
                             _mm256_set1_epi8(9));
  }
  CEGLISTA_MINDIG static V parok(V j, V f) {
    return _mm256_maddubs_epi16(j, f);
  }
  CEGLISTA_MINDIG static V negyesek(V p, V f) {
    return _mm256_madd_epi16(p, f);
  }
  CEGLISTA_MINDIG static V szorzat(V a, V b) { return _mm256_mul_epu32(a, b); }
  CEGLISTA_MINDIG static V felso(V x) { return _mm256_srli_epi64(x, 32); }
};

// The figures of the four words whose first eight bytes are the lanes of
// `w`, each in the low half of its lane, by the rule of `szam`, as
// `csoport` promises: a lane whose eight bytes are all digits, a sign taken
// as one, is set in the mask `*hosszu`, and holds the value of those eight.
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
  const __m256i elotte = jegyek_elott<vektor>(d);
  // A lane's top byte is in the run iff all eight bytes are.
  *hosszu = _mm256_movemask_pd(_mm256_castsi256_pd(elotte));
  // The digits are moved to the top bytes, with leading zeros below them:
  // up by 8 bits for each byte from the first non-digit on.
  const __m256i ertek = nyolc_jegy_erteke<vektor>(_mm256_sllv_epi64(
      _mm256_and_si256(d, elotte),
      _mm256_sad_epu8(_mm256_andnot_si256(elotte, _mm256_set1_epi8(8)),
                      _mm256_setzero_si256())));
  return _mm256_sub_epi64(_mm256_xor_si256(ertek, negativ), negativ);
}

// The word starts of a window's two slices, `k0` and `k1`, taken in order,
// lowest first, each as its offset from the window's start: one chain over
// both, in which the second slice's starts take the place of the first's
// when those run out. So the loop over them (`mag::lancban`) runs as many
// times as there are groups, wherever they stand: taken in stretches, where
// the words stand sent the loop's branches either way from line to line of
// a ledger (docs/design.md, "AVX2's word starts in one chain"). Past the
// last start, an offset of 128.
class kezdetek_lanca {
 public:
  CEGLISTA_MINDIG kezdetek_lanca(std::uint64_t k0, std::uint64_t k1)
      : m_(k0 != 0 ? k0 : k1),
        tovabbi_(k0 != 0 ? k1 : 0),
        alap_(k0 != 0 ? 0U : 64U) {}

  // The next start's offset. The clear of the lowest bit sets the zero flag
  // when the slice's starts run out, and three conditional moves on it put
  // the second slice in its place. Written in assembly: GCC makes branches
  // of the same choice written in C++, and masks made of the flag took more
  // instructions and spilled registers (docs/design.md, "AVX2's word starts
  // in one chain").
  CEGLISTA_MINDIG unsigned kovetkezo() {
    const unsigned hely = alap_ + static_cast<unsigned>(_tzcnt_u64(m_));
    const std::uint64_t nulla = 0;
    const unsigned masodik = 64;
    asm("blsr %[m], %[m]\n\t"
        "cmovz %[t], %[m]\n\t"
        "cmovz %[n], %[t]\n\t"
        "cmovz %[s], %[a]"
        : [m] "+&r"(m_), [t] "+&r"(tovabbi_), [a] "+&r"(alap_)
        : [n] "r"(nulla), [s] "r"(masodik)
        : "cc");
    return hely;
  }

 private:
  std::uint64_t m_;        // the starts not yet taken of the slice read
  std::uint64_t tovabbi_;  // the second slice's, until it is read
  unsigned alap_;          // the offset of the slice read
};

struct muveletek : negyes {
  static constexpr int kLepes = 64;
  static constexpr int kCsoport = 4;

  struct bajtok {
    __m256i x[2];
  };
  // 0xFF at each marked byte, 0 elsewhere.
  struct jelek {
    __m256i x[2];
  };

  CEGLISTA_MINDIG static bajtok betolt(const char* p) {
    return {{_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32))}};
  }
  CEGLISTA_MINDIG static jelek egyenlok(const bajtok& b, char c) {
    const __m256i cc = _mm256_set1_epi8(c);
    return {{_mm256_cmpeq_epi8(b.x[0], cc), _mm256_cmpeq_epi8(b.x[1], cc)}};
  }
  CEGLISTA_MINDIG static jelek vagy(const jelek& a, const jelek& b) {
    return {{_mm256_or_si256(a.x[0], b.x[0]), _mm256_or_si256(a.x[1], b.x[1])}};
  }
  CEGLISTA_MINDIG static std::uint64_t bitjei(const jelek& j) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(j.x[0])) |
           std::uint64_t{
               static_cast<std::uint32_t>(_mm256_movemask_epi8(j.x[1]))}
               << 32;
  }

  // The white space of the bytes `x`: each byte's low four bits look up
  // the one white-space byte that has them, or 0 for none, which no byte it
  // could be equals, and a byte from 128 up looks up 0. Two instructions
  // where the compares take four.
  CEGLISTA_MINDIG static jelek feher_jelei(const bajtok& x) {
    const __m256i tabla = _mm256_setr_epi8(
        ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f', '\r', 0, 0, ' ', 0,
        0, 0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f', '\r', 0, 0);
    return {{_mm256_cmpeq_epi8(_mm256_shuffle_epi8(tabla, x.x[0]), x.x[0]),
             _mm256_cmpeq_epi8(_mm256_shuffle_epi8(tabla, x.x[1]), x.x[1])}};
  }

  // The word starts of a window, taken in one chain over both slices.
  using lanc = kezdetek_lanca;

  // Four loads of eight bytes, put together in one register.
  CEGLISTA_MINDIG static ertekek csoport(const char* b, const int* helyek,
                                         hosszu_jelek& hosszu) {
    const __m256i w = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_insert_epi64(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + helyek[0])),
            static_cast<long long>(nyolc_bajt(b + helyek[1])), 1)),
        _mm_insert_epi64(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + helyek[2])),
            static_cast<long long>(nyolc_bajt(b + helyek[3])), 1),
        1);
    int h = 0;
    const __m256i ertek = negy_szam(w, &h);
    hosszu |= static_cast<unsigned>(h);
    // The low halves of the four lanes.
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(
        ertek, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
  }
  // By a masked store, which stores nothing past the last figure.
  CEGLISTA_MINDIG static void tarol_reszt(std::int32_t* ki, int db, ertekek v) {
    _mm_maskstore_epi32(ki, elsok_jele(db), v);
  }

  CEGLISTA_MINDIG static int bitek(std::uint64_t x) {
    return static_cast<int>(_mm_popcnt_u64(x));
  }
  CEGLISTA_MINDIG static unsigned nullak(std::uint64_t x) {
    return static_cast<unsigned>(_tzcnt_u64(x));
  }
  CEGLISTA_MINDIG static std::uint64_t bejaras(std::uint64_t x) { return x; }
  CEGLISTA_MINDIG static unsigned kovetkezo(std::uint64_t r) {
    return nullak(r);
  }
  CEGLISTA_MINDIG static std::uint64_t tovabb(std::uint64_t r, unsigned) {
    return r & (r - 1);
  }
};

#include "olvaso/mag.h"
#include "olvaso/proba_tabla.h"

}  // namespace avx2

CEGLISTA_CEL_VEGE()

CEGLISTA_UTVONAL_TABLAI(avx2)

#endif  // CEGLISTA_VAN_avx2
