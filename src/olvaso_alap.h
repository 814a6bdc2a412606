// What every path of the line reader shares: the room after a line, the
// word-start rule, the figure of one word, the round of figures that each
// path does its own way and the loop over a line's rounds, and what a path
// is.

#ifndef CEGLISTA_OLVASO_ALAP_H_
#define CEGLISTA_OLVASO_ALAP_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Which paths are compiled in. SSE2 is part of every x86-64 processor;
// CEGLISTA_PLAIN builds the portable path alone, as on every other
// processor. CEGLISTA_NO_AVX512 leaves the AVX-512 path out, and
// CEGLISTA_NO_AVX2 both wider paths, to build as for an older x86-64.
#if defined(__SSE2__) && !defined(CEGLISTA_PLAIN)
#define CEGLISTA_SSE2 1
#endif
#if defined(__x86_64__) && defined(CEGLISTA_SSE2) && !defined(CEGLISTA_NO_AVX2)
#define CEGLISTA_AVX2 1
#if !defined(CEGLISTA_NO_AVX512)
#define CEGLISTA_AVX512 1
#endif
#endif

// How many bytes after a line can be read. A round loads 128 bytes from the
// start of any block of the line, and eight from any place up to its end;
// the room after the line keeps every such load inside the memory that
// holds it, without a test for the line's end. The byte just after the
// line is white space, so no word runs past the line's end; the words that
// start after it are left out by their masks (`szokezdetek`).
constexpr std::size_t kToldalek = 128;

// The most blocks of 64 bytes whose figures one round reads.
constexpr std::ptrdiff_t kBlokkok = 2;

// Appends the figure of every word that starts in the line from `p` to `e`
// to `hbev`, in order.
// The byte before `p` counts as white space, so a word that starts at `p`
// counts whole.
// REQUIRES: `p` <= `e`, and the byte at `p` is white space or `p` is `e`:
// the reader calls this from the first white space after the line's name.
// The line is followed as `kToldalek` says.
using szamok_fv = void (*)(const char* p, const char* e,
                           std::vector<std::int32_t>& hbev);

// The window of the one-pass readers: a line whose line feed lies among the
// first `kAblak` bytes from its start is read from one set of loads of
// them.
constexpr std::ptrdiff_t kAblak = 128;
static_assert(kAblak <= static_cast<std::ptrdiff_t>(kToldalek),
              "the padding after the bytes held covers the window");

// Reads the line that starts at `p` in one pass, if its line feed lies in
// the window: stores its first word in `ceg`, left as it was when the line
// holds no word, makes `hbev` exactly the figures of its further words, and
// returns the line's length with its line feed. Returns 0, and changes
// nothing, when there is no line feed in the window.
// REQUIRES: `kAblak` bytes can be read from `p`, and a line feed among them
// ends a line that is held whole: the bytes held are followed by padding
// without a line feed, at least `kToldalek` bytes of it.
using egy_menet_fv = std::size_t (*)(const char* p, std::string& ceg,
                                     std::vector<std::int32_t>& hbev);

// One way of reading a line: every one gives the same name and figures.
struct megvalositas {
  const char* nev;       // its name: "hordozhato", "sse2", "avx2", "avx512"
  bool (*futtathato)();  // true iff this processor can run it
  szamok_fv szamok;      // its reader of figures, for any line
  egy_menet_fv egy_menetben;  // its one-pass reader of a short line
};

#ifdef CEGLISTA_AVX2
// The number of bits set in `x`, by POPCNT: for the paths built for it,
// into which it is inlined.
__attribute__((target("popcnt"))) inline int bitek_popcnt(std::uint64_t x) {
  return __builtin_popcountll(x);
}
#endif

// The eight bytes at `p` as one word, the first byte lowest, on any byte
// order: one load, and a byte swap where the processor stores the highest
// byte first.
inline std::uint64_t nyolc_bajt(const char* p) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  w = __builtin_bswap64(w);
#endif
  return w;
}

// The word starts among 64 bytes whose white space is `feher`, of which the
// first `hossz` belong to the line: bit i is set iff i < hossz, byte i is
// not white space and the byte before it is. `*elotte_feher` tells whether
// the byte before the 64 is white space, and is set to whether the last of
// them is, for the next 64.
inline std::uint64_t szokezdetek(std::uint64_t feher, std::ptrdiff_t hossz,
                                 std::uint64_t* elotte_feher) {
  // The bytes past the line's end count as white space. Without a branch:
  // where the line ends in the 64 bytes varies from line to line, and a
  // branch on it would be mispredicted as often.
  const auto h =
      static_cast<unsigned>(std::clamp<std::ptrdiff_t>(hossz, 0, 64));
  feher |= (~std::uint64_t{0} << (h & 63)) &
           (std::uint64_t{0} - static_cast<std::uint64_t>(h < 64));
  const std::uint64_t kezdetek = ~feher & (feher << 1 | *elotte_feher);
  *elotte_feher = feher >> 63;
  return kezdetek;
}

// The word starts of a window's two blocks of 64 bytes, whose white space
// is `feher`, in a line of `hossz` bytes, into `kezdetek`, as
// `szokezdetek` finds them in the two blocks in turn: the byte before the
// window counts as white space, and so does every byte from the line's end
// on. Made for the window, without the general case's clamps: the bytes
// past the end are all of the second block, or from `hossz` on in the
// block that `hossz` falls in, from one shift and one mask.
// REQUIRES: 0 <= hossz < 128.
inline void ablak_szokezdetei(const std::uint64_t* feher, std::ptrdiff_t hossz,
                              std::uint64_t* kezdetek) {
  const auto h = static_cast<unsigned>(hossz);
  const std::uint64_t utana = ~std::uint64_t{0} << (h & 63);
  const std::uint64_t elso_blokkban =
      std::uint64_t{0} - static_cast<std::uint64_t>(h < 64);
  const std::uint64_t f0 = feher[0] | (utana & elso_blokkban);
  const std::uint64_t f1 = feher[1] | utana | elso_blokkban;
  kezdetek[0] = ~f0 & (f0 << 1 | 1);
  kezdetek[1] = ~f1 & (f1 << 1 | f0 >> 63);
}

// One round: stores at `ki`, in order, the figures of the words that start
// in the `blokkok` blocks of 64 bytes from `b`, in the line that ends at
// `e`, and returns one past the last; it may store up to seven values more
// after it. `*elotte_feher` tells whether the byte before `b` is white
// space, and is set to whether the last block's last byte is.
// REQUIRES: 1 <= blokkok <= kBlokkok; `ki` has room for 32 * kBlokkok + 7
// values; 128 bytes can be read from `b`; the line is followed as
// `kToldalek` says.
using kor_fv = std::int32_t* (*)(const char* b, std::ptrdiff_t blokkok,
                                 const char* e, std::uint64_t* elotte_feher,
                                 std::int32_t* ki);

// Reads the figures of the line from `p` to `e` into `hbev` as `szamok_fv`
// promises, round by round with `kor`. Each path's reader is this loop
// over its own round: always inlined, so that the round is a direct call
// that the compiler can inline in turn.
//
// A round takes up to two blocks of 64 bytes: a mask of their white space
// gives the start of every word at once (a byte that is not white space,
// after one that is), and each figure is read from its start alone, so
// finding a word never waits for the word before it. The last block
// reaches past the line's end, where its mask starts no word.
__attribute__((always_inline)) inline void korokben(
    kor_fv kor, const char* p, const char* e, std::vector<std::int32_t>& hbev) {
  // Whether the byte before the block is white space.
  std::uint64_t elotte_feher = 1;
  for (const char* b = p; b != e;) {
    const std::ptrdiff_t maradt = e - b;
    const std::ptrdiff_t blokkok = std::min((maradt + 63) / 64, kBlokkok);
    // The figures are gathered first and appended together, so that
    // storing one does not wait on the vector's bookkeeping for the one
    // before. A block holds at most 32 words; seven more values make room
    // for what several at a time may store past the last.
    std::int32_t szamok[32 * kBlokkok + 7];
    std::int32_t* const ki = kor(b, blokkok, e, &elotte_feher, szamok);
    hbev.insert(hbev.end(), szamok, ki);
    b += std::min(maradt, 64 * kBlokkok);
  }
}

// Reads the figures of the words that start where `kezdetek` has bits set,
// in the two blocks of 64 bytes from `b`, in the line that ends at `e`, into
// `ki`, in order, and returns one past the last; it stores nothing past it.
// REQUIRES: `ki` has room for the figures; 128 bytes can be read from `b`;
// the line is followed as `kToldalek` says.
using jegyek_fv = std::int32_t* (*)(const char* b,
                                    const std::uint64_t* kezdetek,
                                    const char* e, std::int32_t* ki);

// Copies the `n` bytes at `innen` to `ide`, without a library call and
// without touching a byte past the `n`: sixteen bytes at a time, the last
// sixteen overlapping those before, and a shorter copy in two pieces of
// eight, four or two bytes that overlap in the same way. For the record's
// few bytes: a call costs more than the copy.
inline void masol(char* ide, const char* innen, std::size_t n) {
  if (n >= 16) {
    for (std::size_t i = 0; i + 16 < n; i += 16) {
      std::memcpy(ide + i, innen + i, 16);
    }
    std::memcpy(ide + n - 16, innen + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(ide, innen, 8);
    std::memcpy(ide + n - 8, innen + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(ide, innen, 4);
    std::memcpy(ide + n - 4, innen + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(ide, innen, 2);
    std::memcpy(ide + n - 2, innen + n - 2, 2);
  } else if (n == 1) {
    *ide = *innen;
  }
}

// Makes `ide` the `n` bytes at `innen`: resized only when its length
// changes, and the bytes copied by `masol`, so that a name of the same
// length as the one before costs no call of the library.
inline void nevet_masol(std::string& ide, const char* innen, std::size_t n) {
  if (ide.size() != n) ide.resize(n);
  masol(ide.data(), innen, n);
}

// The rest of a one-pass read, once a path has found, in the window at `p`,
// the line's length `hossz` (where its line feed stands) and the white space
// `feher` of the window's two blocks of 64 bytes, from the same loads: takes
// the name and has `jegyek` read the figures of the other word starts, as
// many as `bitek`, the path's count of the bits of a mask, says there are,
// as `egy_menet_fv` promises. Always inlined, as `korokben` is.
//
// The record is filled without a library call where its size stays the
// same, as it does from line to line in most files: the name is resized
// only when its length changes, and `hbev` only when its count does. Neither
// is written past its size.
__attribute__((always_inline)) inline std::size_t ablakbol(
    jegyek_fv jegyek, int (*bitek)(std::uint64_t), const char* p,
    std::ptrdiff_t hossz, const std::uint64_t* feher, std::string& ceg,
    std::vector<std::int32_t>& hbev) {
  std::uint64_t kezdetek[kBlokkok];
  ablak_szokezdetei(feher, hossz, kezdetek);
  if ((kezdetek[0] | kezdetek[1]) == 0) {
    hbev.clear();
    return static_cast<std::size_t>(hossz) + 1;
  }
  // The name: from the first word start to the first white space after it,
  // which is the line feed at the latest. Most names start in the first
  // block and end there.
  std::size_t nev_eleje = 0;
  std::size_t nev_vege = 0;
  if (kezdetek[0] != 0) {
    nev_eleje = static_cast<unsigned>(__builtin_ctzll(kezdetek[0]));
    kezdetek[0] &= kezdetek[0] - 1;
    const std::uint64_t utana = feher[0] & (~std::uint64_t{0} << nev_eleje);
    nev_vege = utana != 0
                   ? static_cast<unsigned>(__builtin_ctzll(utana))
                   : 64 + static_cast<unsigned>(__builtin_ctzll(feher[1]));
  } else {
    const auto eleje = static_cast<unsigned>(__builtin_ctzll(kezdetek[1]));
    kezdetek[1] &= kezdetek[1] - 1;
    nev_eleje = 64 + eleje;
    nev_vege = 64 + static_cast<unsigned>(__builtin_ctzll(
                        feher[1] & (~std::uint64_t{0} << eleje)));
  }
  nevet_masol(ceg, p + nev_eleje, nev_vege - nev_eleje);
  // The figures, one for each word start left, straight into `hbev`.
  const std::size_t db = static_cast<std::size_t>(bitek(kezdetek[0])) +
                         static_cast<std::size_t>(bitek(kezdetek[1]));
  if (hbev.size() != db) hbev.resize(db);
  jegyek(p, kezdetek, p + hossz, hbev.data());
  return static_cast<std::size_t>(hossz) + 1;
}

// The figure of the word that starts at `p`, in the line that ends at `e`:
// an optional sign, then decimal digits up to the first non-digit; a word
// without a digit after its sign gives 0, and a value outside the 32-bit
// range saturates. What follows the digits does not matter.
// REQUIRES: p < e, in a line followed as `kToldalek` says.
std::int32_t szam(const char* p, const char* e);

// Stores at `ki`, in order, the figures of the words that start in the
// `blokkok` blocks of 64 bytes from `b`, in the line that ends at `e`: in
// block i, where `kezdetek[i]` has a bit set. Returns one past the last one
// stored. Each figure is read by `szam`.
// REQUIRES: as `szam`, for every word start.
std::int32_t* egyenkent(const char* b, const std::uint64_t* kezdetek,
                        std::ptrdiff_t blokkok, const char* e,
                        std::int32_t* ki);

#endif  // CEGLISTA_OLVASO_ALAP_H_
