#include "felsorolo.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string_view>
#include <system_error>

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
  const char* p;  // the next byte to look at
  const char* e;  // one past the line's last byte
};

// White space as the classic locale defines it: tab, line feed, vertical
// tab, form feed, carriage return and space.
bool feher_e(char c) {
  return c == ' ' || static_cast<unsigned char>(c - '\t') < 5;
}

// Skips white space in `sz`; returns true iff a word follows.
bool szo_kovetkezik(szofolyam& sz) {
  while (sz.p != sz.e && feher_e(*sz.p)) ++sz.p;
  return sz.p != sz.e;
}

// Moves `sz` past the rest of the word it stands in.
void szo_vegere(szofolyam& sz) {
  while (sz.p != sz.e && !feher_e(*sz.p)) ++sz.p;
}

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

// Reads the next word of `sz` as a figure into `t` and returns true; returns
// false, leaving `t` as it was, when only white space is left. The figure is
// an optional sign, then decimal digits up to the first non-digit; a word
// without a digit after its sign gives 0, and a value outside the 32-bit
// range saturates. The digits are converted as the word is scanned, so each
// byte is looked at once.
bool szamot_olvas(szofolyam& sz, std::int32_t& t) {
  if (!szo_kovetkezik(sz)) return false;
  const bool negativ = *sz.p == '-';
  if (negativ || *sz.p == '+') ++sz.p;
  // An unsigned target makes from_chars refuse a second sign, as atoi does;
  // it then leaves `ertek` at 0 and `r.ptr` where it started.
  std::uint64_t ertek = 0;
  const std::from_chars_result r = std::from_chars(sz.p, sz.e, ertek);
  const std::uint64_t hatar =
      negativ ? std::uint64_t{1} << 31 : static_cast<std::uint64_t>(kMax);
  if (r.ec == std::errc::result_out_of_range || ertek > hatar) ertek = hatar;
  const std::int64_t elojeles = static_cast<std::int64_t>(ertek);
  t = static_cast<std::int32_t>(negativ ? -elojeles : elojeles);
  sz.p = r.ptr;
  szo_vegere(sz);
  return true;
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
  szofolyam sz{sor.data(), sor.data() + sor.size()};
  std::string_view szo;
  if (!szot_olvas(sz, szo)) return;
  df.ceg.assign(szo);
  std::int32_t t = 0;
  while (szamot_olvas(sz, t)) df.hbev.push_back(t);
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
  osszeg s = 0;
  for (const std::int32_t h : dx.hbev) s += h;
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
