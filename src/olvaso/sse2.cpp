// The SSE2 path: a load is 16 bytes, and four figures are read at once.
// Every x86-64 processor can run it, so it needs no target region.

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

#if CEGLISTA_VAN_sse2

#include <emmintrin.h>

namespace sse2 {

#include "olvaso/x86.h"

// The instruction of 128 bits that the shared steps take (x86.h).
struct vektor {
  using V = __m128i;
  CEGLISTA_MINDIG static V jegyei(V d) {
    return _mm_cmpeq_epi8(_mm_max_epu8(d, _mm_set1_epi8(9)), _mm_set1_epi8(9));
  }
};

// Divides exactly by 10^(8 - n), for n from 0 to 8, a multiple of it below
// 10^8: the product with entry n, shifted right by 31. Each entry is
// 2^31 / 10^(8 - n) rounded up, so the product is the quotient's 2^31
// times, plus less than the quotient times 10^(8 - n), below 10^8 < 2^31;
// and each fits the 32 bits that a multiplication takes, 2^31 for n = 8.
constexpr std::uint64_t osztas(int n) {
  std::uint64_t hatvany = 1;
  for (int i = n; i < 8; ++i) hatvany *= 10;
  return ((std::uint64_t{1} << 31) + hatvany - 1) / hatvany;
}
constexpr std::uint64_t kOsztas[9] = {osztas(0), osztas(1), osztas(2),
                                      osztas(3), osztas(4), osztas(5),
                                      osztas(6), osztas(7), osztas(8)};

// What `negy_szam` needs of the two words whose first eight bytes are the
// lanes of `w`, before their digits are combined.
struct ket_szo {
  __m128i jegyek;   // each lane's digits, 0 to 9, the first most
                    // significant; a sign and the bytes from the first
                    // non-digit on are 0
  __m128i negativ;  // all ones in the low half of a lane whose word starts
                    // with a minus, zero there otherwise
  __m128i elotte;   // 0xFF at each byte before the first non-digit
};

CEGLISTA_MINDIG ket_szo ket_szot_bont(__m128i w) {
  const __m128i minusz = _mm_cmpeq_epi8(w, _mm_set1_epi8('-'));
  const __m128i elojel =
      _mm_and_si128(_mm_or_si128(minusz, _mm_cmpeq_epi8(w, _mm_set1_epi8('+'))),
                    _mm_set1_epi64x(0xFF));
  // Digits become 0 to 9, and a sign becomes 0, a leading zero.
  const __m128i d =
      _mm_andnot_si128(elojel, _mm_xor_si128(w, _mm_set1_epi8(0x30)));
  const __m128i elotte = jegyek_elott<vektor>(d);
  // The first byte's minus, moved to the top of the low half and spread.
  return {_mm_and_si128(d, elotte),
          _mm_srai_epi32(_mm_slli_epi32(minusz, 24), 31), elotte};
}

// The number of digits of lane `lane`, 0 or 1, from the byte mask of its
// `ket_szo::elotte`: the bytes before the first non-digit.
CEGLISTA_MINDIG unsigned jegyek_szama(unsigned elotte_bitek, int lane) {
  return static_cast<unsigned>(
      __builtin_ctz(~elotte_bitek >> (8 * lane) | 0x100));
}

// The figures of the four words whose first eight bytes are the lanes of
// `w01` and `w23`, in the order of the lanes, by the rule of `szam`, as
// `csoport` promises: a lane whose eight bytes are all digits, a sign taken
// as one, is set in `*hosszu`, and holds the value of those eight.
//
// SSE2 cannot shift each lane by its own count, so the digits are not moved
// to the top: the eight bytes are read as an eight-digit number, with those
// from the first non-digit on as zeros, and divided by the power of ten
// that many zeros make.
CEGLISTA_MINDIG __m128i negy_szam(__m128i w01, __m128i w23, int* hosszu) {
  const ket_szo a = ket_szot_bont(w01);
  const ket_szo b = ket_szot_bont(w23);
  *hosszu = _mm_movemask_pd(_mm_castsi128_pd(a.elotte)) |
            _mm_movemask_pd(_mm_castsi128_pd(b.elotte)) << 2;
  const auto ea = static_cast<unsigned>(_mm_movemask_epi8(a.elotte));
  const auto eb = static_cast<unsigned>(_mm_movemask_epi8(b.elotte));
  // The eight digits, in pairs, in fours and all eight, in 16-bit lanes
  // while they fit: the four numbers in the four 32-bit lanes.
  const __m128i nulla = _mm_setzero_si128();
  const __m128i tizszer = _mm_set1_epi32(10 + (1 << 16));
  const __m128i szazszor = _mm_set1_epi32(100 + (1 << 16));
  const __m128i negyesek_a = _mm_madd_epi16(
      _mm_packs_epi32(
          _mm_madd_epi16(_mm_unpacklo_epi8(a.jegyek, nulla), tizszer),
          _mm_madd_epi16(_mm_unpackhi_epi8(a.jegyek, nulla), tizszer)),
      szazszor);
  const __m128i negyesek_b = _mm_madd_epi16(
      _mm_packs_epi32(
          _mm_madd_epi16(_mm_unpacklo_epi8(b.jegyek, nulla), tizszer),
          _mm_madd_epi16(_mm_unpackhi_epi8(b.jegyek, nulla), tizszer)),
      szazszor);
  const __m128i nyolcasok =
      _mm_madd_epi16(_mm_packs_epi32(negyesek_a, negyesek_b),
                     _mm_set1_epi32(10000 + (1 << 16)));
  // Each divided: the even 32-bit lanes, then the odd ones, taken at twice
  // their value (below 2^28, so the even lane's bits do not reach them), so
  // that their quotients come out in the high halves.
  const __m128i paros = _mm_mul_epu32(
      nyolcasok,
      _mm_set_epi64x(static_cast<long long>(kOsztas[jegyek_szama(eb, 0)]),
                     static_cast<long long>(kOsztas[jegyek_szama(ea, 0)])));
  const __m128i paratlan = _mm_mul_epu32(
      _mm_srli_epi64(nyolcasok, 31),
      _mm_set_epi64x(static_cast<long long>(kOsztas[jegyek_szama(eb, 1)]),
                     static_cast<long long>(kOsztas[jegyek_szama(ea, 1)])));
  const __m128i ertek = _mm_or_si128(
      _mm_srli_epi64(paros, 31),
      _mm_and_si128(paratlan, _mm_set1_epi64x(static_cast<long long>(
                                  0xFFFFFFFF00000000ULL))));
  const __m128i negativ = _mm_castps_si128(
      _mm_shuffle_ps(_mm_castsi128_ps(a.negativ), _mm_castsi128_ps(b.negativ),
                     _MM_SHUFFLE(2, 0, 2, 0)));
  return _mm_sub_epi32(_mm_xor_si128(ertek, negativ), negativ);
}

// The eight bytes at `p` in the low half of a vector.
CEGLISTA_MINDIG __m128i nyolc_bajt_sse2(const char* p) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

struct muveletek : negyes {
  static constexpr int kLepes = 16;
  static constexpr int kCsoport = 4;

  using bajtok = __m128i;
  using jelek = __m128i;  // 0xFF at each marked byte, 0 elsewhere

  CEGLISTA_MINDIG static bajtok betolt(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  CEGLISTA_MINDIG static jelek egyenlok(bajtok x, char c) {
    return _mm_cmpeq_epi8(x, _mm_set1_epi8(c));
  }
  // SSE2 compares bytes as signed only: moved by 128 - `lo`, the bytes from
  // `lo` to `hi` are the lowest, from -128 on.
  CEGLISTA_MINDIG static jelek kozott(bajtok x, char lo, char hi) {
    return _mm_cmplt_epi8(
        _mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(0x80 - lo))),
        _mm_set1_epi8(static_cast<char>(hi - lo + 1 - 0x80)));
  }
  CEGLISTA_MINDIG static jelek vagy(jelek a, jelek b) {
    return _mm_or_si128(a, b);
  }
  CEGLISTA_MINDIG static std::uint64_t bitjei(jelek j) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(j));
  }
  CEGLISTA_MINDIG static bool van(jelek j) { return _mm_movemask_epi8(j) != 0; }
  CEGLISTA_MINDIG static unsigned elso(jelek j) {
    return static_cast<unsigned>(
        __builtin_ctz(static_cast<unsigned>(_mm_movemask_epi8(j))));
  }

  CEGLISTA_MINDIG static ertekek csoport(const char* b, const int* helyek,
                                         hosszu_jelek& hosszu) {
    int h = 0;
    const __m128i ertek =
        negy_szam(_mm_unpacklo_epi64(nyolc_bajt_sse2(b + helyek[0]),
                                     nyolc_bajt_sse2(b + helyek[1])),
                  _mm_unpacklo_epi64(nyolc_bajt_sse2(b + helyek[2]),
                                     nyolc_bajt_sse2(b + helyek[3])),
                  &h);
    hosszu |= static_cast<unsigned>(h);
    return ertek;
  }
  CEGLISTA_MINDIG static void tarol_reszt(std::int32_t* ki, int db, ertekek v) {
    if (db >= 2) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(ki), v);
      v = _mm_srli_si128(v, 8);
      ki += 2;
    }
    if ((db & 1) != 0) *ki = _mm_cvtsi128_si32(v);
  }

  // SSE2 has no instruction for it.
  CEGLISTA_MINDIG static int bitek(std::uint64_t x) {
    return bitek_hordozhato(x);
  }
  CEGLISTA_MINDIG static unsigned nullak(std::uint64_t x) {
    return static_cast<unsigned>(__builtin_ctzll(x));
  }
  CEGLISTA_MINDIG static std::uint64_t bejaras(std::uint64_t x) { return x; }
  CEGLISTA_MINDIG static unsigned kovetkezo(std::uint64_t r) {
    return r == 0 ? 64U : nullak(r);
  }
  CEGLISTA_MINDIG static std::uint64_t tovabb(std::uint64_t r, unsigned) {
    return r & (r - 1);
  }
};

bool futtathato() { return true; }

#include "olvaso/mag.h"
#include "olvaso/proba_tabla.h"

}  // namespace sse2

CEGLISTA_UTVONAL_TABLAI(sse2)

#endif  // CEGLISTA_VAN_sse2
