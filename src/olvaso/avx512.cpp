// The AVX-512 path: a load is a whole slice, each compare gives its mask
// at once, the word starts of a window are packed into one vector, and
// eight figures are read at once.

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

#if CEGLISTA_VAN_avx512

#if defined(CEGLISTA_AVX512_UTANZAT)
#include "olvaso/utanzat.h"
// Built for the baseline: the instructions are imitated.
#define CEGLISTA_AVX512_CEL "sse2"
#else
#include <immintrin.h>
#define CEGLISTA_AVX512_CEL \
  "avx512f,avx512bw,avx512cd,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt"
#endif

// GCC 12's AVX-512 intrinsics pass an undefined vector as the source of
// their unmasked lanes, which it then warns is, or may be, used
// uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace avx512 {

// Runnable where the processor has AVX-512 F, BW, CD, VL, VBMI and VBMI2,
// BMI1, BMI2 and POPCNT, and everywhere where they are imitated.
bool futtathato() {
#if defined(CEGLISTA_AVX512_UTANZAT)
  return true;
#else
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") &&
         __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512cd") &&
         __builtin_cpu_supports("avx512vl") &&
         __builtin_cpu_supports("avx512vbmi") &&
         __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
         __builtin_cpu_supports("popcnt");
#endif
}

}  // namespace avx512

CEGLISTA_CEL_ELEJE(CEGLISTA_AVX512_CEL)

namespace avx512 {

#include "olvaso/x86.h"

// The instructions of 512 bits that the shared steps take (x86.h).
struct vektor {
  using V = __m512i;
  CEGLISTA_MINDIG static V jegyei(V d) {
    return _mm512_movm_epi8(_mm512_cmple_epu8_mask(d, _mm512_set1_epi8(9)));
  }
  CEGLISTA_MINDIG static V parok(V j, V f) {
    return _mm512_maddubs_epi16(j, f);
  }
  CEGLISTA_MINDIG static V negyesek(V p, V f) {
    return _mm512_madd_epi16(p, f);
  }
  CEGLISTA_MINDIG static V szorzat(V a, V b) { return _mm512_mul_epu32(a, b); }
  CEGLISTA_MINDIG static V felso(V x) { return _mm512_srli_epi64(x, 32); }
};

// The figures of the eight words whose first eight bytes are the lanes of
// `w`, by the rule of `szam`, from those eight bytes alone, as the AVX2
// path reads four. A lane whose eight bytes are all digits, a sign taken as
// one, is set in `*hosszu`, and holds the value of those eight. Each value
// fills its 64-bit lane.
CEGLISTA_MINDIG __m512i nyolc_szam(__m512i w, std::uint8_t* hosszu) {
  const __m512i bajt0 = _mm512_set1_epi64(0xFF);
  const __m512i elso = _mm512_and_si512(w, bajt0);
  const std::uint8_t negativ =
      _mm512_cmpeq_epi64_mask(elso, _mm512_set1_epi64('-'));
  const std::uint8_t elojel =
      negativ | _mm512_cmpeq_epi64_mask(elso, _mm512_set1_epi64('+'));
  // Digits become 0 to 9, and a sign becomes 0, a leading zero.
  const __m512i x = _mm512_xor_si512(w, _mm512_set1_epi8(0x30));
  const __m512i d = _mm512_mask_andnot_epi64(x, elojel, bajt0, x);
  const __m512i elotte = jegyek_elott<vektor>(d);
  *hosszu = _mm512_cmpeq_epi64_mask(elotte, _mm512_set1_epi8(-1));
  // The digits are moved to the top bytes, with leading zeros below them,
  // by the leading zeros of `elotte`, 8 for each byte from the first
  // non-digit on.
  const __m512i ertek = nyolc_jegy_erteke<vektor>(_mm512_sllv_epi64(
      _mm512_and_si512(d, elotte), _mm512_lzcnt_epi64(elotte)));
  return _mm512_mask_sub_epi64(ertek, negativ, _mm512_setzero_si512(), ertek);
}

// The figures of the words that start where `kezdetek` has bits set in the
// window at `b`, whose white space is `feher`, as `mag::csoportokban`
// promises: eight at a time, none stored past the last, their sum added to
// `osszeg`, and `*hosszu` set iff a word whose eight bytes were all digits
// may go on past them.
//
// The offsets of the word starts of both slices are packed, in order, into
// the bytes of one vector. Each group of eight is spread into eight lanes,
// each the offsets of its word's first eight bytes, and those are picked
// from the 128 bytes in one permutation. A word that starts in the last
// seven of them, whose lane the permutation cannot fill, is read again by
// `szam`.
CEGLISTA_MINDIG std::int32_t* nyolcasaval(const char* b,
                                          const std::uint64_t* kezdetek,
                                          const std::uint64_t* feher,
                                          const char* e, std::int32_t* ki,
                                          bool* hosszu, std::int64_t& osszeg) {
  // Byte 8l + j is l in `sav`, j in `lepes`, and 8l + j in `sorszam`.
  const __m512i sav = _mm512_set_epi64(0x0707070707070707, 0x0606060606060606,
                                       0x0505050505050505, 0x0404040404040404,
                                       0x0303030303030303, 0x0202020202020202,
                                       0x0101010101010101, 0);
  const __m512i lepes = _mm512_set1_epi64(0x0706050403020100);
  const __m512i sorszam = _mm512_add_epi8(_mm512_slli_epi64(sav, 3), lepes);
  const __m512i eleje = _mm512_loadu_si512(b);
  const __m512i vege = _mm512_loadu_si512(b + 64);
  // The offsets of the word starts: those of the first slice, then those of
  // the second, then zeros. A window holds at most 64 word starts, so all
  // fit in one vector.
  const auto db0 = static_cast<unsigned>(_mm_popcnt_u64(kezdetek[0]));
  const int db = static_cast<int>(db0 + _mm_popcnt_u64(kezdetek[1]));
  const __m512i szohelyek = _mm512_permutex2var_epi8(
      _mm512_maskz_compress_epi8(kezdetek[0], sorszam),
      _mm512_mask_add_epi8(sorszam, ~std::uint64_t{0} << db0, sorszam,
                           _mm512_set1_epi8(static_cast<char>(64 - db0))),
      _mm512_maskz_compress_epi8(
          kezdetek[1], _mm512_add_epi8(sorszam, _mm512_set1_epi8(64))));
  // The figures to read again, those whose eight bytes would reach past
  // the 128 bytes: read after the loop, so that the loop calls nothing and
  // its constants stay in registers. The bytes past the last figure's are
  // 0, so none of them is.
  std::uint64_t ujra =
      _mm512_cmpgt_epu8_mask(szohelyek, _mm512_set1_epi8(kAblak - 8));
  std::uint64_t hosszuak = 0;
  __m512i osszes = _mm512_setzero_si512();
  for (int g = 0; g < db; g += 8) {
    const __m512i helyek = _mm512_add_epi8(
        _mm512_permutexvar_epi8(
            _mm512_add_epi8(sav, _mm512_set1_epi8(static_cast<char>(g))),
            szohelyek),
        lepes);
    std::uint8_t csoportban = 0;
    const __m512i ertek =
        nyolc_szam(_mm512_permutex2var_epi8(eleje, helyek, vege), &csoportban);
    // The lanes of figures: past the last, they are read from offset 0.
    const auto szamok = static_cast<std::uint8_t>(
        _bzhi_u32(0xFF, static_cast<unsigned>(db - g)));
    // Stored by one masked store of 256 bits, which stores nothing past the
    // last figure, with no branch on the count left (docs/design.md, "The
    // AVX-512 path's own gathering"). No load waits for it, since the sum
    // is taken from the registers.
    _mm256_mask_storeu_epi32(ki + g, szamok, _mm512_cvtepi64_epi32(ertek));
    osszes = _mm512_mask_add_epi64(osszes, szamok, osszes, ertek);
    hosszuak |= std::uint64_t{csoportban} << g;
  }
  // A word whose first eight bytes are all digits goes on iff the byte
  // after them is not white space: that byte's white space for every word
  // start, then for every figure, in order, and the word marked only where
  // it goes on. A word whose ninth byte lies past the 128 bytes is taken to
  // go on. A ledger's signed figures of seven digits fill their eight
  // bytes, and a branch on a mark of each would go either way from line to
  // line (docs/design.md, "Long words marked exactly on the AVX-512 path
  // alone").
  const std::uint64_t feher0 = jobbra(feher[0], feher[1], 8);
  const std::uint64_t feher1 = feher[1] >> 8;
  const std::uint64_t utana_feher =
      _pext_u64(feher0, kezdetek[0]) | _pext_u64(feher1, kezdetek[1]) << db0;
  *hosszu = (hosszuak & ~utana_feher) != 0;
  std::int64_t tobb = _mm512_reduce_add_epi64(osszes);
  if (ujra != 0) {
    std::uint8_t helyek_b[64];
    _mm512_storeu_si512(helyek_b, szohelyek);
    for (; ujra != 0; ujra &= ujra - 1) {
      const int i = static_cast<int>(_tzcnt_u64(ujra));
      const std::int32_t uj = szam(b + helyek_b[i], e);
      tobb += std::int64_t{uj} - ki[i];
      ki[i] = uj;
    }
  }
  osszeg += tobb;
  return ki + db;
}

struct muveletek {
  static constexpr int kLepes = 64;
  static constexpr int kCsoport = 8;

  using bajtok = __m512i;
  using jelek = std::uint64_t;
  using hosszu_jelek = bool;  // whether a word may go on

  CEGLISTA_MINDIG static bajtok betolt(const char* p) {
    return _mm512_loadu_si512(p);
  }
  CEGLISTA_MINDIG static jelek egyenlok(bajtok x, char c) {
    return _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(c));
  }
  // The white space of the bytes `x`, by a lookup of each byte's low four
  // bits, as the AVX2 path finds it.
  CEGLISTA_MINDIG static jelek feher_jelei(bajtok x) {
    const __m512i tabla = _mm512_broadcast_i32x4(_mm_setr_epi8(
        ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f', '\r', 0, 0));
    return _mm512_cmpeq_epi8_mask(_mm512_shuffle_epi8(tabla, x), x);
  }
  CEGLISTA_MINDIG static jelek vagy(jelek a, jelek b) { return a | b; }
  CEGLISTA_MINDIG static std::uint64_t bitjei(jelek j) { return j; }

  // Its own gathering: the word starts never leave its registers
  // (`nyolcasaval`; docs/design.md, "The AVX-512 path's own gathering").
  CEGLISTA_MINDIG static std::int32_t* csoportokban(
      const char* b, const std::uint64_t* kezdetek, const std::uint64_t* feher,
      const char* e, std::int32_t* ki, hosszu_jelek& hosszu,
      std::int64_t& osszeg) {
    return nyolcasaval(b, kezdetek, feher, e, ki, &hosszu, osszeg);
  }
  CEGLISTA_MINDIG static bool van_hosszu(hosszu_jelek h) { return h; }
  CEGLISTA_MINDIG static int bitek(std::uint64_t x) {
    return static_cast<int>(_mm_popcnt_u64(x));
  }
  CEGLISTA_MINDIG static unsigned nullak(std::uint64_t x) {
    return static_cast<unsigned>(_tzcnt_u64(x));
  }
};

#include "olvaso/mag.h"
#include "olvaso/proba_tabla.h"

}  // namespace avx512

CEGLISTA_CEL_VEGE()

CEGLISTA_UTVONAL_TABLAI(avx512)

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif  // CEGLISTA_VAN_avx512
