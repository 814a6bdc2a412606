// What the x86 paths do alike, written once. Each x86 path's file includes
// this inside its own namespace and target region, after the intrinsics,
// so that every path compiles its own copy, for its own instructions and
// under its own name.
//
// A step that paths of several widths take is written over `W`, the
// path's few instructions of its width, as static members: `V`, the
// vector (__m128i, __m256i or __m512i), whose lanes GCC's and clang's
// vector operators take as 64-bit; `jegyei(d)`, 0xFF at each byte of `d`
// from 0 to 9, unsigned, and 0 elsewhere; and, for the conversion,
// `parok(j, f)` (each two bytes' products, unsigned by signed, summed into
// 16 bits), `negyesek(p, f)` (each two 16-bit products summed into 32
// bits), `szorzat(a, b)` (the products of the low halves of the 64-bit
// lanes) and `felso(x)` (each 64-bit lane's high half).

#ifndef CEGLISTA_OLVASO_X86_H_
#define CEGLISTA_OLVASO_X86_H_

// The vector `V` whose every 64-bit lane is `c`.
template <class V>
CEGLISTA_MINDIG V mindenhol(std::uint64_t c) {
  return V{} + static_cast<long long>(c);
}

// 0xFF at each byte of the 64-bit lanes of `d` before the lane's first
// byte that is not a digit's value, 0 to 9: the run of 0xFF bytes from the
// lowest that adding 1 to the digits' marks carries through.
template <class W>
CEGLISTA_MINDIG typename W::V jegyek_elott(typename W::V d) {
  const typename W::V jegy = W::jegyei(d);
  return jegy & ~(jegy + 1);
}

// The value of the eight digits of each 64-bit lane of `jegyek`, one a
// byte from 0 to 9, the first the most significant, with the lowest byte
// first in memory: combined in pairs, in fours and all eight.
template <class W>
CEGLISTA_MINDIG typename W::V nyolc_jegy_erteke(typename W::V jegyek) {
  using V = typename W::V;
  const V parok = W::parok(jegyek, mindenhol<V>(0x010A010A010A010A));
  const V negyesek = W::negyesek(parok, mindenhol<V>(0x0001006400010064));
  return W::szorzat(negyesek, mindenhol<V>(10000)) + W::felso(negyesek);
}

// Four figures, in the 32-bit lanes of a 128-bit vector, as the kernels
// store and sum them (mag.h), for the paths that convert four at a time,
// and a bit for each lane that may go on.
struct negyes {
  using ertekek = __m128i;
  using hosszu_jelek = unsigned;

  CEGLISTA_MINDIG static bool van_hosszu(hosszu_jelek h) { return h != 0; }
  CEGLISTA_MINDIG static void tarol(std::int32_t* ki, ertekek v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ki), v);
  }
  CEGLISTA_MINDIG static ertekek osszead(ertekek a, ertekek b) {
    return _mm_add_epi32(a, b);
  }
  // All ones in the first `db` lanes.
  CEGLISTA_MINDIG static __m128i elsok_jele(int db) {
    return _mm_cmpgt_epi32(_mm_set1_epi32(db), _mm_setr_epi32(0, 1, 2, 3));
  }
  CEGLISTA_MINDIG static ertekek elsok(ertekek v, int db) {
    return _mm_and_si128(v, elsok_jele(db));
  }
  CEGLISTA_MINDIG static std::int32_t osszesen(ertekek v) {
    const __m128i ket = _mm_add_epi32(v, _mm_unpackhi_epi64(v, v));
    return _mm_cvtsi128_si32(
        _mm_add_epi32(ket, _mm_shuffle_epi32(ket, _MM_SHUFFLE(1, 1, 1, 1))));
  }
};

#endif  // CEGLISTA_OLVASO_X86_H_
