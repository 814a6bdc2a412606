#include "felsorolo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>

#include "folyam.h"
#include "masolas.h"
#include "olvaso/olvaso.h"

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

// `s` clamped to the 32-bit range, which keeps its sign. A sum that fits,
// as nearly every line's does, costs one compare and a branch that goes
// the same way from line to line, where the two clamps took six
// instructions.
template <typename T>
std::int32_t szukitve(T s) {
  const auto r = static_cast<std::int32_t>(s);
  if (r == s) [[likely]] {
    return r;
  }
  return s < 0 ? std::numeric_limits<std::int32_t>::min()
               : std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::int32_t osszegez(const std::int32_t* h, std::size_t n, std::size_t resz) {
  const auto reszosszeg = [](const std::int32_t* t, std::size_t db) {
    std::int64_t r = 0;
    for (std::size_t j = 0; j < db; ++j) r += t[j];
    return r;
  };
  if (n <= resz) return szukitve(reszosszeg(h, n));
  osszeg s = 0;
  for (std::size_t maradt = n; maradt > 0;) {
    const std::size_t db = std::min(maradt, resz);
    s += reszosszeg(h, db);
    h += db;
    maradt -= db;
  }
  return szukitve(s);
}

namespace {

// The line that `egy_menetben` did not read, through the stream's own line
// and the reader of lines of any length, and the exact total of its
// figures, clamped: kept out of the common line's path, the sum's loop
// with it, so that the common line saves fewer registers.
__attribute__((noinline)) std::int32_t altalaban_olvas(const utvonal& m,
                                                       adatsor& df, folyam& f) {
  df.hbev.clear();
  const std::string_view sor = f.sort_olvas();
  // The file could not be read on, so the run ends here, and the partial
  // line is not used.
  if (f.hiba()) {
    std::cerr << "olvasasi hiba\n";
    std::exit(vegallapot(1));
  }
  sort_bont(m, sor, df.ceg, df.hbev);
  return osszegez(df.hbev.data(), df.hbev.size());
}

}  // namespace

// The one place where the stream and the reader meet: the reader loads
// past a line's end, as far as the stream's padding reaches.
static_assert(kTartottUtan >= kToldalek,
              "the stream's padding covers what the reader loads past a line");
static_assert(kTartottUtan >= static_cast<std::size_t>(kEgyMenet),
              "a line feed in the one-pass reach is one that the stream holds");

namespace {

// Reads one line as `felsorolo::Read` promises, and returns the exact total
// of the figures that it stores in `df.hbev`, clamped to the 32-bit range.
// The one-pass reader sums them in the registers it converts them in, so
// that they are not loaded back (docs/design.md, "The sum where the figures
// are made"). A line read otherwise is summed from the record. 0 when nothing
// is read. Always inlined: once the name's copy was made shorter, clang made
// this a call of its own from `First`, which took back what the copy saved.
__attribute__((always_inline)) inline std::int32_t olvas(Statusz& sf,
                                                         adatsor& df,
                                                         folyam& f) {
  if (f.vege()) {
    df.hbev.clear();
    sf = abnorm;
    return 0;
  }
  sf = norm;
  const utvonal& m = valasztott();
  // A line held whole, and short, is read in one pass over the bytes the
  // stream holds; any other through the stream's own line and the reader
  // of lines of any length. Both give the same record.
  if (const menet r = m.egy_menetben(f.tartott().data(), df.ceg, df.hbev);
      r.hossz != 0) {
    f.elfogyaszt(r.hossz);
    return szukitve(r.osszeg);
  }
  return altalaban_olvas(m, df, f);
}

}  // namespace

void felsorolo::Read(Statusz& sf, adatsor& df, folyam& f) { olvas(sf, df, f); }

// The name is taken by value, as the interface promises callers; a copy of
// a file name costs nothing next to opening the file.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void felsorolo::Nyit(std::string fname) {
  if (!x.nyit(fname)) {
    std::cout << "hibas fajl\n";
    std::exit(vegallapot(1));
  }
}

void felsorolo::Zar() { x.zar(); }

// Reads as `Read` does, through the same step, which also gives the total.
void felsorolo::First() {
  adat.egyl = olvas(sx, dx, x);
  // The record's name, once it has one, keeps room for `kRovidNev` bytes,
  // which the copy may read.
  nevet_masol(adat.ceg, dx.ceg.data(), dx.ceg.size());
}

void felsorolo::Next() { First(); }

bool felsorolo::End() const { return sx == abnorm; }

int vegallapot(int statusz) {
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "irasi hiba\n";
    return 1;
  }
  return statusz;
}

void memoria_elfogyott() {
  // Standard error has no buffer, so this asks for no memory.
  std::fputs("memoria elfogyott\n", stderr);
  std::exit(vegallapot(1));
}
