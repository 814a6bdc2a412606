#include "felsorolo.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string_view>
#include <system_error>

// SSE2 is part of every x86-64 processor. CEGLISTA_PLAIN builds the
// portable path alone, as on every other processor.
#if defined(__SSE2__) && !defined(CEGLISTA_PLAIN)
#define CEGLISTA_SSE2 1
#include <emmintrin.h>
#endif
// On x86-64 the figures are read eight at a time with AVX-512 or four at a
// time with AVX2, where the processor has it, which is asked at run time.
// CEGLISTA_NO_AVX512 leaves the first path out, to build and test the AVX2
// path alone; CEGLISTA_NO_AVX2 leaves both out, for the one-at-a-time path.
#if defined(__x86_64__) && defined(CEGLISTA_SSE2) && !defined(CEGLISTA_NO_AVX2)
#define CEGLISTA_AVX2 1
#include <immintrin.h>
#if !defined(CEGLISTA_NO_AVX512)
#define CEGLISTA_AVX512 1
#endif
#endif

namespace {

// Wide enough for the exact total of any line. With 128 bits even 2^64
// figures of magnitude at most 2^31 fit. Where there is no 128-bit type
// (32-bit targets), 64 bits hold the sum of fewer than 2^32 figures, so of
// any line shorter than 8 GiB, and a 32-bit process cannot hold such a line.
#ifdef __SIZEOF_INT128__
__extension__ using osszeg = __int128;
#else
using osszeg = std::int64_t;
#endif

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// How many bytes of white space follow each line in memory. The reader
// loads 128 bytes from the start of any block of the line, and eight from
// any place up to its end; the padding keeps every such load inside the
// string that holds the line, without a test for the line's end. White
// space adds no word, so the padding changes nothing that is read.
constexpr std::size_t kToldalek = 128;

// The room asked for before a line is read, padding included: a line of up
// to this many bytes less the padding is read and padded in one allocation.
constexpr std::size_t kFoglalas = 512;

// The words of one line, read in place without copying the line.
// REQUIRES: `kToldalek` bytes of white space follow the line in memory.
struct szofolyam {
  const char* p;  // the next byte to look at
  const char* e;  // one past the line's last byte
};

// The eight bytes at `p` as one word, the first byte lowest, on any byte
// order: one load, and a byte swap where the processor stores the highest
// byte first.
std::uint64_t nyolc_bajt(const char* p) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  w = __builtin_bswap64(w);
#endif
  return w;
}

// The white space among the 16 bytes at `p`: bit i is set iff byte i is
// white space as the classic locale defines it: tab, line feed, vertical
// tab, form feed, carriage return and space.
std::uint32_t feher16(const char* p) {
#ifdef CEGLISTA_SSE2
  // One compare for all sixteen. A byte is 9 to 13 iff adding 0x77 takes it
  // to -128 to -124 as a signed byte.
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i feher =
      _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')),
                   _mm_cmplt_epi8(_mm_add_epi8(x, _mm_set1_epi8(0x77)),
                                  _mm_set1_epi8(-123)));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(feher));
#else
  // Eight bytes per step, each byte tested on its own: no carry crosses
  // from one byte into the next.
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  std::uint32_t maszk = 0;
  for (std::ptrdiff_t i = 0; i < 2; ++i) {
    const std::uint64_t x = nyolc_bajt(p + 8 * i);
    const std::uint64_t also = x & kLow7;
    const std::uint64_t szokoz_e = x ^ 0x2020202020202020;
    // High bit set iff the byte is a space, that is iff `szokoz_e` is zero.
    const std::uint64_t szokoz =
        ~(((szokoz_e & kLow7) + kLow7) | szokoz_e) & kHigh;
    // High bit set iff the byte is below 128 and from 9 to 13.
    const std::uint64_t tartomany =
        (also + 0x7777777777777777) & ~(also + 0x7272727272727272) & ~x & kHigh;
    // One bit per byte, gathered into the top byte by one multiplication.
    maszk |= static_cast<std::uint32_t>(
                 (((szokoz | tartomany) >> 7) * 0x0102040810204080) >> 56)
             << (8 * i);
  }
  return maszk;
#endif
}

// Moves `sz` to its first byte that is white space, if `feher`, or that is
// not, or else to the line's end. Sixteen bytes are tested at once; past
// the line's end they are its padding, which is white space, so nothing
// there is taken for a word.
void atlep(szofolyam& sz, bool feher) {
  const std::uint32_t keresett = feher ? 0 : 0xFFFF;
  for (; sz.p < sz.e; sz.p += 16) {
    const std::uint32_t talalat = feher16(sz.p) ^ keresett;
    if (talalat != 0) {
      sz.p += __builtin_ctz(talalat);
      return;
    }
  }
  sz.p = sz.e;
}

// Skips white space in `sz`; returns true iff a word follows.
bool szo_kovetkezik(szofolyam& sz) {
  atlep(sz, false);
  return sz.p != sz.e;
}

// Moves `sz` past the rest of the word it stands in.
void szo_vegere(szofolyam& sz) { atlep(sz, true); }

// Stores the next word of `sz` in `szo` and returns true. Returns false,
// leaving `szo` as it was, when only white space is left. This is what
// extracting a word from a standard stream does in the classic locale.
bool szot_olvas(szofolyam& sz, std::string_view& szo) {
  if (!szo_kovetkezik(sz)) return false;
  const char* const eleje = sz.p;
  szo_vegere(sz);
  szo = std::string_view(eleje, static_cast<std::size_t>(sz.p - eleje));
  return true;
}

// The value of the digits at `p`, up to the first non-digit or `e`, by
// `from_chars`, saturated at `hatar`. This is the path for runs of eight or
// more digits, which the fast path leaves.
std::uint64_t jegyek_hosszan(const char* p, const char* e,
                             std::uint64_t hatar) {
  // An unsigned target makes from_chars refuse a second sign, as atoi does;
  // it then leaves `ertek` at 0.
  std::uint64_t ertek = 0;
  const std::from_chars_result r = std::from_chars(p, e, ertek);
  if (r.ec == std::errc::result_out_of_range || ertek > hatar) ertek = hatar;
  return ertek;
}

// The value of eight decimal digits, each byte of `d` holding one of them
// (0 to 9), the first and most significant in the lowest byte. Pairs, then
// fours, then all eight are combined by three multiplications.
std::uint32_t nyolc_jegy(std::uint64_t d) {
  d = d * 10 + (d >> 8);
  d = (((d & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
       (((d >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
      32;
  return static_cast<std::uint32_t>(d);
}

// The figure of the word that starts at `p`, in the line that ends at `e`:
// an optional sign, then decimal digits up to the first non-digit; a word
// without a digit after its sign gives 0, and a value outside the 32-bit
// range saturates. What follows the digits does not matter.
//
// Up to seven digits are read at once, without a loop over them or a branch
// on the sign: the eight bytes after the sign are loaded as one word (past
// the line's end they are its padding, which holds no digit), the first
// non-digit is found by a mask, and the digits before it are converted
// together. Eight or more digits take the plain path.
// REQUIRES: p < e, in a line that `szofolyam` can read.
std::int32_t szam(const char* p, const char* e) {
  const bool negativ = *p == '-';
  p += negativ || *p == '+' ? 1 : 0;
  // A digit byte becomes its value, 0 to 9; any other byte becomes 10 or
  // more and gets its high bit set in `nem_jegy`. A carry out of a byte
  // above 0x89 only spoils the bytes after it, past the first non-digit.
  const std::uint64_t d = nyolc_bajt(p) ^ 0x3030303030303030;
  const std::uint64_t nem_jegy =
      ((d + 0x7676767676767676) | d) & 0x8080808080808080;
  std::uint64_t ertek = 0;
  if (nem_jegy == 0) {
    ertek = jegyek_hosszan(
        p, e,
        negativ ? std::uint64_t{1} << 31 : static_cast<std::uint64_t>(kMax));
  } else {
    // The first non-digit's high bit is bit 8n + 7, after n digits. Those
    // are moved to the top bytes, where the bytes below them become leading
    // zeros: a shift by 64 - 8n, that is by 71 less the bit's number.
    const auto bit = static_cast<unsigned>(__builtin_ctzll(nem_jegy));
    ertek = bit == 7 ? 0 : nyolc_jegy(d << (71 - bit));
  }
  // The sign is applied by arithmetic: a branch on it would be mispredicted
  // as often as the signs of the figures change.
  const std::uint64_t minusz = 0 - static_cast<std::uint64_t>(negativ);
  return static_cast<std::int32_t>((ertek ^ minusz) - minusz);
}

// The white space among the 64 bytes from `b`, as `feher16` gives it.
std::uint64_t feher_maszk(const char* b) {
  std::uint64_t maszk = 0;
  for (std::ptrdiff_t i = 0; i < 4; ++i) {
    maszk |= std::uint64_t{feher16(b + 16 * i)} << (16 * i);
  }
  return maszk;
}

// The word starts among 64 bytes whose white space is `feher`: bit i is set
// iff byte i is not white space and the byte before it is. `*elotte_feher`
// tells whether the byte before the 64 is white space, and is set to
// whether the last of them is, for the next 64.
std::uint64_t szokezdetek(std::uint64_t feher, std::uint64_t* elotte_feher) {
  const std::uint64_t kezdetek = ~feher & (feher << 1 | *elotte_feher);
  *elotte_feher = feher >> 63;
  return kezdetek;
}

// The most blocks of 64 bytes whose figures are read in one go.
constexpr std::ptrdiff_t kBlokkok = 2;

// Stores at `ki`, in order, the figures of the words that start in the
// `blokkok` blocks of 64 bytes from `b`, in the line that ends at `e`: in
// block i, where `kezdetek[i]` has a bit set. Returns one past the last one
// stored. Each figure is read by `szam`.
// REQUIRES: as `szam`, for every word start.
std::int32_t* egyenkent(const char* b, const std::uint64_t* kezdetek,
                        std::ptrdiff_t blokkok, const char* e,
                        std::int32_t* ki) {
  for (std::ptrdiff_t i = 0; i < blokkok; ++i) {
    for (std::uint64_t k = kezdetek[i]; k != 0; k &= k - 1) {
      *ki++ = szam(b + 64 * i + __builtin_ctzll(k), e);
    }
  }
  return ki;
}

#ifdef CEGLISTA_AVX2
#define CEGLISTA_AVX2_CEL __attribute__((target("avx2,bmi,bmi2,popcnt")))

// The figures of the four words whose first eight bytes are the lanes of
// `w`, each in the low half of its lane, by the rule of `szam`, for words of
// up to seven digits, or six after a sign. A lane whose eight bytes are all
// digits, a sign taken as one, holds a longer run: it is set in the mask
// `*hosszu`, and its value is not kept.
CEGLISTA_AVX2_CEL __m256i negy_szam(__m256i w, int* hosszu) {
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
  // combined in pairs, in fours and all eight, as `nyolc_jegy` does.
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

// As `egyenkent`, four figures at a time, with AVX2; but it may store up to
// three values more after the last figure. The word starts of all the
// blocks are gathered first, so that only the last group of four may be
// short. Each figure is read from its word's start alone, as there, and a
// longer run of digits is read again by `szam`.
// REQUIRES: the processor has AVX2, BMI1, BMI2 and POPCNT; `ki` has room for
// three values more than there are word starts; as `szam`, for every word
// start.
CEGLISTA_AVX2_CEL std::int32_t* negyesevel(const char* b,
                                           const std::uint64_t* kezdetek,
                                           std::ptrdiff_t blokkok,
                                           const char* e, std::int32_t* ki) {
  // The word starts as offsets from `b`, in order. They are taken from each
  // block's mask four at a time; what that stores past a block's last start
  // is overwritten by the next block's, and past the last block's by zeros,
  // which fill the last group with lanes whose values are not kept.
  int o[32 * kBlokkok + 3];
  int db = 0;
  for (std::ptrdiff_t blokk = 0; blokk < blokkok; ++blokk) {
    std::uint64_t k = kezdetek[blokk];
    const auto n = static_cast<int>(_mm_popcnt_u64(k));
    for (int j = db; j < db + n; j += 4) {
      for (int i = 0; i < 4; ++i, k = _blsr_u64(k)) {
        o[j + i] = static_cast<int>(64 * blokk + _tzcnt_u64(k));
      }
    }
    db += n;
  }
  o[db] = o[db + 1] = o[db + 2] = 0;
  for (int j = 0; j < db; j += 4) {
    const __m256i w = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_insert_epi64(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + o[j])),
            static_cast<long long>(nyolc_bajt(b + o[j + 1])), 1)),
        _mm_insert_epi64(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + o[j + 2])),
            static_cast<long long>(nyolc_bajt(b + o[j + 3])), 1),
        1);
    int hosszu = 0;
    const __m256i ertek = negy_szam(w, &hosszu);
    // The low halves of the four lanes, stored together.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ki + j),
                     _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(
                         ertek, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6))));
    if (hosszu != 0) {
      for (int i = 0; i < 4 && j + i < db; ++i) {
        if ((hosszu >> i & 1) != 0) ki[j + i] = szam(b + o[j + i], e);
      }
    }
  }
  return ki + db;
}

// Whether the processor can run `negyesevel`. Until `kAvx2` is set, at
// start-up, lines are read one figure at a time, with the same result.
bool van_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}

const bool kAvx2 = van_avx2();
#endif

#ifdef CEGLISTA_AVX512
#define CEGLISTA_AVX512_CEL \
  __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt")))
// GCC 12's AVX-512 intrinsics pass an undefined vector as the source of
// their unmasked lanes, which it then warns may be used uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// The figures of the eight words whose first eight bytes are the lanes of
// `w`, by the rule of `szam`, for words of up to seven digits, or six after
// a sign, as `negy_szam` reads four. A lane whose eight bytes are all
// digits, a sign taken as one, holds a longer run: it is set in `*hosszu`,
// and its value is not kept.
CEGLISTA_AVX512_CEL __m256i nyolc_szam(__m512i w, __mmask8* hosszu) {
  const __m512i bajt0 = _mm512_set1_epi64(0xFF);
  const __m512i elso = _mm512_and_si512(w, bajt0);
  const __mmask8 negativ =
      _mm512_cmpeq_epi64_mask(elso, _mm512_set1_epi64('-'));
  const __mmask8 elojel =
      negativ | _mm512_cmpeq_epi64_mask(elso, _mm512_set1_epi64('+'));
  // Digits become 0 to 9, and a sign becomes 0, a leading zero.
  const __m512i x = _mm512_xor_si512(w, _mm512_set1_epi8(0x30));
  const __m512i d = _mm512_mask_andnot_epi64(x, elojel, bajt0, x);
  // 0xFF at each digit in `jegy`; in `elotte`, at each byte before the
  // first non-digit: the run of 0xFF bytes that adding 1 carries through.
  const __m512i jegy =
      _mm512_movm_epi8(_mm512_cmple_epu8_mask(d, _mm512_set1_epi8(9)));
  const __m512i elotte =
      _mm512_andnot_si512(_mm512_add_epi64(jegy, _mm512_set1_epi64(1)), jegy);
  *hosszu = _mm512_cmpeq_epi64_mask(elotte, _mm512_set1_epi8(-1));
  // As in `negy_szam`: the digits are moved to the top bytes, then combined
  // in pairs, in fours and all eight.
  const __m512i jegyek = _mm512_sllv_epi64(
      _mm512_and_si512(d, elotte),
      _mm512_sad_epu8(_mm512_andnot_si512(elotte, _mm512_set1_epi8(8)),
                      _mm512_setzero_si512()));
  const __m512i parok =
      _mm512_maddubs_epi16(jegyek, _mm512_set1_epi16(10 + (1 << 8)));
  const __m512i negyesek =
      _mm512_madd_epi16(parok, _mm512_set1_epi32(100 + (1 << 16)));
  const __m512i ertek =
      _mm512_add_epi64(_mm512_mul_epu32(negyesek, _mm512_set1_epi64(10000)),
                       _mm512_srli_epi64(negyesek, 32));
  return _mm512_cvtepi64_epi32(
      _mm512_mask_sub_epi64(ertek, negativ, _mm512_setzero_si512(), ertek));
}

// The white space among the 64 bytes of `x`, as `feher16` gives it: a byte
// is 9 to 13 iff taking 9 from it leaves less than 5, unsigned.
CEGLISTA_AVX512_CEL std::uint64_t feher64(__m512i x) {
  return _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(' ')) |
         _mm512_cmplt_epu8_mask(_mm512_sub_epi8(x, _mm512_set1_epi8('\t')),
                                _mm512_set1_epi8(5));
}

// Stores at `ki`, in order, the figures of the words that start in the 128
// bytes from `b`, in the line that ends at `e`, eight at a time, with
// AVX-512; but it may store up to seven values more after the last figure.
// `*elotte_feher` tells whether the byte before `b` is white space, and is
// set to whether the last of the 128 is. Returns one past the last figure
// stored.
//
// Each block of 64 bytes is tested for white space in one compare, and the
// offsets of the word starts of both blocks are packed, in order, into the
// bytes of one vector. Each group of eight is spread into eight lanes, each
// the offsets of its word's first eight bytes, and those are picked from the
// 128 bytes in one permutation. A word that starts in the last seven of
// them, and a longer run of digits, are read again by `szam`.
// REQUIRES: the processor has AVX-512 F, BW, VBMI and VBMI2, and POPCNT;
// `ki` has room for 71 values; 128 bytes can be read from `b`.
CEGLISTA_AVX512_CEL std::int32_t* nyolcasaval(const char* b, const char* e,
                                              std::uint64_t* elotte_feher,
                                              std::int32_t* ki) {
  // Byte 8l + j is l in `sav`, j in `lepes`, and 8l + j in `sorszam`.
  const __m512i sav = _mm512_set_epi64(0x0707070707070707, 0x0606060606060606,
                                       0x0505050505050505, 0x0404040404040404,
                                       0x0303030303030303, 0x0202020202020202,
                                       0x0101010101010101, 0);
  const __m512i lepes = _mm512_set1_epi64(0x0706050403020100);
  const __m512i sorszam = _mm512_add_epi8(_mm512_slli_epi64(sav, 3), lepes);
  const __m512i eleje = _mm512_loadu_si512(b);
  const __m512i vege = _mm512_loadu_si512(b + 64);
  const std::uint64_t kezdet0 = szokezdetek(feher64(eleje), elotte_feher);
  const std::uint64_t kezdet1 = szokezdetek(feher64(vege), elotte_feher);
  // The offsets of the word starts: those of the first block, then those of
  // the second, then zeros. A block holds at most 32 word starts, so all
  // fit in one vector.
  const auto db0 = static_cast<unsigned>(_mm_popcnt_u64(kezdet0));
  const int db = static_cast<int>(db0 + _mm_popcnt_u64(kezdet1));
  const __m512i o = _mm512_permutex2var_epi8(
      _mm512_maskz_compress_epi8(kezdet0, sorszam),
      _mm512_mask_add_epi8(sorszam, ~std::uint64_t{0} << db0, sorszam,
                           _mm512_set1_epi8(static_cast<char>(64 - db0))),
      _mm512_maskz_compress_epi8(
          kezdet1, _mm512_add_epi8(sorszam, _mm512_set1_epi8(64))));
  for (int g = 0; g < db; g += 8) {
    const __m512i helyek = _mm512_add_epi8(
        _mm512_permutexvar_epi8(
            _mm512_add_epi8(sav, _mm512_set1_epi8(static_cast<char>(g))), o),
        lepes);
    __mmask8 ujra = 0;
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(ki + g),
        nyolc_szam(_mm512_permutex2var_epi8(eleje, helyek, vege), &ujra));
    // A lane whose last byte would lie past the 128 bytes.
    ujra |= _mm512_test_epi64_mask(
        helyek, _mm512_set1_epi64(static_cast<long long>(0x80ULL << 56)));
    if (ujra != 0) {
      alignas(64) std::uint8_t kezdetek[64];
      _mm512_store_si512(kezdetek, o);
      for (int l = 0; l < 8 && g + l < db; ++l) {
        if ((ujra >> l & 1) != 0) ki[g + l] = szam(b + kezdetek[g + l], e);
      }
    }
  }
  return ki + db;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Whether the processor can run `nyolcasaval`.
bool van_avx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") &&
         __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vbmi") &&
         __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("popcnt");
}

const bool kAvx512 = van_avx512();
#endif

// Stores at `ki`, in order, the figures of the words that start in the
// `blokkok` blocks of 64 bytes from `b`, in the line that ends at `e`, and
// returns one past the last; it may store up to seven values more after it.
// `*elotte_feher` tells whether the byte before `b` is white space, and is
// set to whether the last block's last byte is. The widest reader the
// processor can run is taken; all give the same figures.
// REQUIRES: 1 <= blokkok <= kBlokkok; `ki` has room for 32 * kBlokkok + 7
// values; 128 bytes can be read from `b`, and every word start is as `szam`
// requires.
std::int32_t* kort_olvas(const char* b, std::ptrdiff_t blokkok, const char* e,
                         std::uint64_t* elotte_feher, std::int32_t* ki) {
#ifdef CEGLISTA_AVX512
  if (kAvx512) return nyolcasaval(b, e, elotte_feher, ki);
#endif
  std::uint64_t kezdetek[kBlokkok];
  for (std::ptrdiff_t i = 0; i < blokkok; ++i) {
    kezdetek[i] = szokezdetek(feher_maszk(b + 64 * i), elotte_feher);
  }
#ifdef CEGLISTA_AVX2
  if (kAvx2) return negyesevel(b, kezdetek, blokkok, e, ki);
#endif
  return egyenkent(b, kezdetek, blokkok, e, ki);
}

// Appends the figure of every word of `sz` to `hbev`, in order, and moves
// `sz` to the line's end.
//
// The line is taken 64 bytes at a time: a mask of its white space gives the
// start of every word at once (a byte that is not white space, after one
// that is), and each figure is read from its start alone, so finding a word
// never waits for the word before it. The figures of up to two blocks are
// read in one go, several at a time where the processor can. The last
// block reaches into the line's padding, which is white space and so starts
// no word.
// REQUIRES: `sz` stands at the line's end or at white space.
void szamokat_olvas(szofolyam& sz, std::vector<std::int32_t>& hbev) {
  // Whether the byte before the block is white space: `sz` starts at some.
  std::uint64_t elotte_feher = 1;
  for (const char* b = sz.p; b != sz.e;) {
    const std::ptrdiff_t maradt = sz.e - b;
    const std::ptrdiff_t blokkok = std::min((maradt + 63) / 64, kBlokkok);
    // The figures are gathered first and appended together, so that
    // storing one does not wait on the vector's bookkeeping for the one
    // before. A block holds at most 32 words; seven more values make room
    // for what several at a time may store past the last.
    std::int32_t szamok[32 * kBlokkok + 7];
    std::int32_t* const ki =
        kort_olvas(b, blokkok, sz.e, &elotte_feher, szamok);
    hbev.insert(hbev.end(), szamok, ki);
    b += std::min(maradt, 64 * kBlokkok);
  }
  sz.p = sz.e;
}

// Whether the end of the file that `f` has just reported is its real end.
// libc++'s file buffer reports a failed read as the end of the file, so the
// end is checked against the file's size: a read that stopped short of it
// failed. A file that has no size to seek to (a pipe) is taken at its word.
// Leaves `f` with its end-of-file indicator set.
bool valodi_vege(std::ifstream& f) {
  f.clear();
  const std::streamoff hol = f.tellg();
  f.seekg(0, std::ios::end);
  const std::streamoff vege = f.tellg();
  f.clear(std::ios::eofbit);
  return hol < 0 || vege < 0 || hol >= vege;
}

}  // namespace

void felsorolo::Read(Statusz& sf, adatsor& df, std::ifstream& f) {
  df.hbev.clear();
  if (f.eof()) {
    sf = abnorm;
    return;
  }
  sf = norm;
  std::string sor;
  sor.reserve(kFoglalas);
  std::getline(f, sor);
  // A failed read that is not the end of the file is an I/O error (or a
  // line too long to hold). The stream would never reach its end, so the
  // run ends here, and the partial line is not used.
  if (f.eof() ? !valodi_vege(f) : f.fail()) {
    std::cerr << "olvasasi hiba\n";
    std::exit(vegallapot(1));
  }
  const std::size_t hossz = sor.size();
  sor.append(kToldalek, ' ');
  szofolyam sz{sor.data(), sor.data() + hossz};
  std::string_view szo;
  if (!szot_olvas(sz, szo)) return;
  // Sized, then copied: the same as assign, but without the general path
  // that assign takes for a source inside the string itself, which here
  // costs more than the copy.
  df.ceg.resize(szo.size());
  std::memcpy(df.ceg.data(), szo.data(), szo.size());
  szamokat_olvas(sz, df.hbev);
}

// The name is taken by value, as the interface promises callers; a copy of
// a file name costs nothing next to opening the file.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void felsorolo::Nyit(std::string fname) {
  // A name holding a NUL byte names no file: the system would see only the
  // part before the NUL, which is another file.
  if (fname.find('\0') == std::string::npos) x.open(fname);
  // A directory opens as a stream that fails every read; it is refused here
  // by its type, so that nothing is read ahead of the enumeration.
  std::error_code hiba;
  if (!x.is_open() || std::filesystem::is_directory(fname, hiba)) {
    std::cout << "hibas fajl\n";
    std::exit(vegallapot(1));
  }
}

void felsorolo::Zar() { x.close(); }

void felsorolo::First() {
  Read(sx, dx, x);
  // Summed in 64 bits, 2^31 figures at a time (a sum below 2^62), and
  // those sums in `osszeg`: the wide additions stay out of the inner loop.
  constexpr std::size_t kDarab = std::size_t{1} << 31;
  osszeg s = 0;
  for (std::size_t i = 0; i < dx.hbev.size(); i += kDarab) {
    const std::size_t vege = std::min(dx.hbev.size() - i, kDarab) + i;
    std::int64_t resz = 0;
    for (std::size_t j = i; j < vege; ++j) resz += dx.hbev[j];
    s += resz;
  }
  adat.ceg = dx.ceg;
  adat.egyl = static_cast<std::int32_t>(std::clamp<osszeg>(s, kMin, kMax));
}

void felsorolo::Next() { First(); }

bool felsorolo::End() const { return sx == abnorm; }

elem felsorolo::Current() const { return adat; }

int vegallapot(int statusz) {
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "irasi hiba\n";
    return 1;
  }
  return statusz;
}
