#include "felsorolo.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <system_error>

#include "olvaso.h"
#include "olvaso_valaszto.h"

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

// Whether the line just read from `f`, with `errno` cleared before it,
// failed to be read, rather than read whole or up to the file's end. A
// failed read leaves its error number behind: libstdc++'s file buffer
// reports it as a failure without the end of the file, libc++'s as the end
// of the file. A read that the system reports as successful leaves errno
// alone, whatever the file's stated size, so neither a file that grows nor
// one shorter than its stated size is taken for a failure.
bool olvasasi_hiba(const std::ifstream& f) {
  return f.eof() ? errno != 0 : f.fail();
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
  errno = 0;
  std::getline(f, sor);
  // The stream would never reach its end after a failed read, so the run
  // ends here, and the partial line is not used.
  if (olvasasi_hiba(f)) {
    std::cerr << "olvasasi hiba\n";
    std::exit(vegallapot(1));
  }
  sort_bont(valasztott(), sor, df.ceg, df.hbev);
}

// The name is taken by value, as the interface promises callers; a copy of
// a file name costs nothing next to opening the file.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void felsorolo::Nyit(std::string fname) {
  // A name holding a NUL byte names no file: the system would see only the
  // part before the NUL, which is another file. The file is read as bytes:
  // where text mode would translate, it would also end the file at its
  // first byte 26, and a CR before an LF is white space anyway.
  if (fname.find('\0') == std::string::npos) {
    x.open(fname, std::ios::in | std::ios::binary);
  }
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
  adat.egyl = static_cast<std::int32_t>(
      std::clamp<osszeg>(s, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max()));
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
