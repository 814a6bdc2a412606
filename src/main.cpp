// ceglista: lists the companies of a data file whose figures add up to more
// than zero.

#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <new>
#include <string>

#include "felsorolo.h"

// Writes `sor` to standard output at once, with write(2) and no buffer in
// between, and returns true. On failure marks `std::cout` failed, for the
// exit to report, and returns false.
//
// Each listed name is flushed as soon as it is found, so every name costs
// one write. Passed through the standard streams (C's or C++'s), the flush
// added about a quarter to the cost of each write; this adds nothing. Only
// the listing is written this way: whatever went to `std::cout` before it
// has been flushed.
bool kiir(const std::string& sor) {
  const char* p = sor.data();
  std::size_t maradt = sor.size();
  while (maradt > 0) {
    const ssize_t irt = write(STDOUT_FILENO, p, maradt);
    if (irt < 0 && errno == EINTR) continue;
    if (irt <= 0) {
      std::cout.setstate(std::ios::badbit);
      return false;
    }
    p += irt;
    maradt -= static_cast<std::size_t>(irt);
  }
  return true;
}

// Writes the name of every element of `g` whose total is greater than zero,
// one per line, in order. Each line is written out as soon as it is found,
// so that a reader sees every name at once. Stops at the first name that
// standard output fails to take: nothing more could be written, so the rest
// of the file is not read. The failure stays in `std::cout`'s state.
// REQUIRES: `g` has been opened and not yet enumerated, and `std::cout`
// holds nothing unwritten.
void feladat(felsorolo& g) {
  g.First();
  while (!g.End()) {
    elem e = g.Current();
    if (e.egyl > 0) {
      e.ceg += '\n';
      if (!kiir(e.ceg)) return;
    }
    g.Next();
  }
}

int main(int argc, char** args) {
  std::set_new_handler(memoria_elfogyott);
  std::string fajl;
  if (argc > 1) {
    fajl = args[1];
  } else {
    std::cout << "kerem a fajlnevet" << std::flush;
    std::cin >> fajl;
  }
  felsorolo t;
  t.Nyit(fajl);
  feladat(t);
  t.Zar();
  return vegallapot(0);
}
