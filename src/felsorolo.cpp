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
// On x86-64 the figures are read four at a time with AVX2 where the
// processor has it, which is asked at run time. CEGLISTA_NO_AVX2 leaves that
// path out, to build and test the one-at-a-time path alone.
#if defined(__x86_64__) && defined(CEGLISTA_SSE2) && !defined(CEGLISTA_NO_AVX2)
#define CEGLISTA_AVX2 1
#include <immintrin.h>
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

// The words of one line, read in place without copying the line.
struct szofolyam {
  const char* eleje;  // the line's first byte
  const char* p;      // the next byte to look at
  const char* e;      // one past the line's last byte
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

// White space as the classic locale defines it: tab, line feed, vertical
// tab, form feed, carriage return and space.
bool feher_e(char c) {
  return c == ' ' || static_cast<unsigned char>(c - '\t') < 5;
}

// The white space among the 16 bytes at `p`: bit i is set iff byte i is
// white space.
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
// not, or else to the line's end. Sixteen bytes are tested at once while
// sixteen are left.
void atlep(szofolyam& sz, bool feher) {
  const std::uint32_t keresett = feher ? 0 : 0xFFFF;
  for (; sz.e - sz.p >= 16; sz.p += 16) {
    const std::uint32_t talalat = feher16(sz.p) ^ keresett;
    if (talalat != 0) {
      sz.p += __builtin_ctz(talalat);
      return;
    }
  }
  while (sz.p != sz.e && feher_e(*sz.p) != feher) ++sz.p;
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

// The eight bytes at b + o, as `nyolc_bajt` gives them, where the line `sz`
// has eight bytes from there; otherwise the bytes of the line that are left
// from there, if any, followed by zero bytes. These are loaded with the
// bytes before them, the last eight of the line, and shifted down, so that
// no byte outside the line is read; b + o may lie past the line's end.
// REQUIRES: sz.e - sz.eleje >= 8, sz.eleje <= b <= sz.e and o >= 0.
std::uint64_t nyolc_bajt_sorban(const char* b, std::ptrdiff_t o,
                                const szofolyam& sz) {
  // Loaded at the last eight bytes of the line at the latest.
  const std::ptrdiff_t q = std::min(o, (sz.e - b) - 8);
  // Shifted down by 8 bits for each byte that the load lies before b + o,
  // 64 at most, in two halves: a shift by a word's width is not defined.
  const auto tol = static_cast<unsigned>(std::min<std::ptrdiff_t>(o - q, 8));
  return (nyolc_bajt(b + q) >> (4 * tol)) >> (4 * tol);
}

// The figure of the word that starts at `p` in the line `sz`: an optional
// sign, then decimal digits up to the first non-digit; a word without a
// digit after its sign gives 0, and a value outside the 32-bit range
// saturates. What follows the digits does not matter.
//
// Up to seven digits are read at once, without a loop over them or a branch
// on the sign: the eight bytes after the sign are loaded as one word (near
// the end of the line, the bytes that are left, followed by zero bytes,
// which are not digits), the first non-digit is found by a mask, and the
// digits before it are converted together. No byte outside the line is
// ever read. Eight or more digits take the plain path.
// REQUIRES: sz.e - sz.eleje >= 8 and sz.eleje <= p < sz.e.
std::int32_t szam(const char* p, const szofolyam& sz) {
  const bool negativ = *p == '-';
  p += negativ || *p == '+' ? 1 : 0;
  const std::uint64_t w =
      sz.e - p >= 8 ? nyolc_bajt(p) : nyolc_bajt_sorban(p, 0, sz);
  // A digit byte becomes its value, 0 to 9; any other byte becomes 10 or
  // more and gets its high bit set in `nem_jegy`. A carry out of a byte
  // above 0x89 only spoils the bytes after it, past the first non-digit.
  const std::uint64_t d = w ^ 0x3030303030303030;
  const std::uint64_t nem_jegy =
      ((d + 0x7676767676767676) | d) & 0x8080808080808080;
  std::uint64_t ertek = 0;
  if (nem_jegy == 0) {
    ertek = jegyek_hosszan(
        p, sz.e,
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

// The white space among the 64 bytes of the line `sz` from `b`, as
// `feher16` gives it, with the bits for bytes past the line's end set.
// Where fewer than sixteen bytes are left, the sixteen that end the line are
// tested and the mask shifted down, so that no byte outside the line is
// ever read.
// REQUIRES: sz.e - sz.eleje >= 16 and b < sz.e.
std::uint64_t feher_maszk(const char* b, const szofolyam& sz) {
  std::uint64_t maszk = 0;
  if (sz.e - b >= 64) {
    for (std::ptrdiff_t i = 0; i < 4; ++i) {
      maszk |= std::uint64_t{feher16(b + 16 * i)} << (16 * i);
    }
    return maszk;
  }
  for (std::ptrdiff_t i = 0; i < 4; ++i) {
    const std::ptrdiff_t maradt = (sz.e - b) - 16 * i;
    std::uint32_t resz = 0xFFFF;
    if (maradt >= 16) {
      resz = feher16(b + 16 * i);
    } else if (maradt > 0) {
      const auto n = static_cast<unsigned>(maradt);
      resz = feher16(sz.e - 16) >> (16 - n) | (0xFFFFu << n & 0xFFFF);
    }
    maszk |= std::uint64_t{resz} << (16 * i);
  }
  return maszk;
}

// The most blocks of 64 bytes whose figures are read in one go.
constexpr std::ptrdiff_t kBlokkok = 4;

// Stores at `ki`, in order, the figures of the words that start in the
// `blokkok` blocks of 64 bytes of the line `sz` from `b`: in block i, where
// `kezdetek[i]` has a bit set. Returns one past the last one stored. Each
// figure is read by `szam`.
// REQUIRES: as `szam`, for every word start.
std::int32_t* egyenkent(const char* b, const std::uint64_t* kezdetek,
                        std::ptrdiff_t blokkok, const szofolyam& sz,
                        std::int32_t* ki) {
  for (std::ptrdiff_t i = 0; i < blokkok; ++i) {
    for (std::uint64_t k = kezdetek[i]; k != 0; k &= k - 1) {
      *ki++ = szam(b + 64 * i + __builtin_ctzll(k), sz);
    }
  }
  return ki;
}

#ifdef CEGLISTA_AVX2
#define CEGLISTA_AVX2_CEL __attribute__((target("avx2,bmi,bmi2,popcnt")))

// The figures of the four words whose first eight bytes (as
// `nyolc_bajt_sorban` gives them) are the lanes of `w`, each in the low half of
// its lane, by the rule of `szam`, for words of up to seven digits, or six
// after a sign. A lane whose eight bytes are all digits, a sign taken as one,
// holds a longer run: it is set in the mask `*hosszu`, and its value is not
// kept.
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
  const __m256i elotte = _mm256_and_si256(
      jegy, _mm256_xor_si256(jegy, _mm256_sub_epi64(jegy, egyesek)));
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
// three values more after the last figure. Each figure is read from its
// word's start alone, as there, and a longer run of digits is read again by
// `szam`.
// REQUIRES: the processor has AVX2, BMI1, BMI2 and POPCNT; `ki` has room for
// three values more than there are word starts; sz.e - sz.eleje >= 8.
CEGLISTA_AVX2_CEL std::int32_t* negyesevel(const char* b,
                                           const std::uint64_t* kezdetek,
                                           std::ptrdiff_t blokkok,
                                           const szofolyam& sz,
                                           std::int32_t* ki) {
  for (std::ptrdiff_t blokk = 0; blokk < blokkok; ++blokk) {
    const char* const bb = b + 64 * blokk;
    std::uint64_t k = kezdetek[blokk];
    const auto db = static_cast<int>(_mm_popcnt_u64(k));
    for (int j = 0; j < db; j += 4) {
      // The next four word starts, as offsets from `bb`, in increasing
      // order. A lane past the last word gets 64, beyond them all; its
      // value is not kept.
      std::ptrdiff_t o[4];
      for (int i = 0; i < 4; ++i, k = _blsr_u64(k)) {
        o[i] = static_cast<std::ptrdiff_t>(_tzcnt_u64(k));
      }
      __m256i w;
      if ((sz.e - bb) - o[3] >= 8) {
        w = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_insert_epi64(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bb + o[0])),
                static_cast<long long>(nyolc_bajt(bb + o[1])), 1)),
            _mm_insert_epi64(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bb + o[2])),
                static_cast<long long>(nyolc_bajt(bb + o[3])), 1),
            1);
      } else {
        w = _mm256_setr_epi64x(
            static_cast<long long>(nyolc_bajt_sorban(bb, o[0], sz)),
            static_cast<long long>(nyolc_bajt_sorban(bb, o[1], sz)),
            static_cast<long long>(nyolc_bajt_sorban(bb, o[2], sz)),
            static_cast<long long>(nyolc_bajt_sorban(bb, o[3], sz)));
      }
      int hosszu = 0;
      const __m256i ertek = negy_szam(w, &hosszu);
      // The low halves of the four lanes, stored together.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(ki + j),
                       _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(
                           ertek, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6))));
      if (hosszu != 0) {
        for (int i = 0; i < 4 && j + i < db; ++i) {
          if ((hosszu >> i & 1) != 0) ki[j + i] = szam(bb + o[i], sz);
        }
      }
    }
    ki += db;
  }
  return ki;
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

// Appends the figure of every word of `sz` to `hbev`, in order, and moves
// `sz` to the line's end.
//
// The line is taken 64 bytes at a time: a mask of its white space gives the
// start of every word at once (a byte that is not white space, after one
// that is), and each figure is read from its start alone, so finding a word
// never waits for the word before it. The word starts of up to four blocks
// are found first, then their figures are read, four at a time where the
// processor has AVX2.
// REQUIRES: sz.e - sz.eleje >= 16, and `sz` stands at the line's end or at
// white space.
void blokkonkent_olvas(szofolyam& sz, std::vector<std::int32_t>& hbev) {
  // Whether the byte before the block is white space: `sz` starts at some.
  std::uint64_t elotte_feher = 1;
  for (const char* b = sz.p; b != sz.e;) {
    const std::ptrdiff_t maradt = sz.e - b;
    std::uint64_t kezdetek[kBlokkok];
    std::ptrdiff_t blokkok = 0;
    for (; blokkok < kBlokkok && 64 * blokkok < maradt; ++blokkok) {
      const std::uint64_t feher = feher_maszk(b + 64 * blokkok, sz);
      kezdetek[blokkok] = ~feher & (feher << 1 | elotte_feher);
      elotte_feher = feher >> 63;
    }
    // The figures are gathered first and appended together, so that
    // storing one does not wait on the vector's bookkeeping for the one
    // before. A block holds at most 32 words; three more values make room
    // for what four at a time may store past the last.
    std::int32_t szamok[32 * kBlokkok + 3];
#ifdef CEGLISTA_AVX2
    std::int32_t* const ki = kAvx2
                                 ? negyesevel(b, kezdetek, blokkok, sz, szamok)
                                 : egyenkent(b, kezdetek, blokkok, sz, szamok);
#else
    std::int32_t* const ki = egyenkent(b, kezdetek, blokkok, sz, szamok);
#endif
    hbev.insert(hbev.end(), szamok, ki);
    b += std::min(maradt, 64 * kBlokkok);
  }
  sz.p = sz.e;
}

// Appends the figure of every word of `sz` to `hbev`, in order, and moves
// `sz` to the line's end. A line shorter than sixteen bytes is read from a
// copy of its rest padded with spaces: white space adds no word.
// REQUIRES: `sz` stands at the line's end or at white space.
void szamokat_olvas(szofolyam& sz, std::vector<std::int32_t>& hbev) {
  if (sz.e - sz.eleje >= 16) {
    blokkonkent_olvas(sz, hbev);
    return;
  }
  char rovid[16];
  std::memset(rovid, ' ', sizeof rovid);
  std::memcpy(rovid, sz.p, static_cast<std::size_t>(sz.e - sz.p));
  szofolyam masolat{rovid, rovid, rovid + sizeof rovid};
  blokkonkent_olvas(masolat, hbev);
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
  std::getline(f, sor);
  // A failed read that is not the end of the file is an I/O error (or a
  // line too long to hold). The stream would never reach its end, so the
  // run ends here, and the partial line is not used.
  if (f.eof() ? !valodi_vege(f) : f.fail()) {
    std::cerr << "olvasasi hiba\n";
    std::exit(vegallapot(1));
  }
  szofolyam sz{sor.data(), sor.data(), sor.data() + sor.size()};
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
