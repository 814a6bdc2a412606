// ceglista: lists the companies of a data file whose figures add up to more
// than zero.

#include <iostream>
#include <string>

#include "felsorolo.h"

// Writes the name of every element of `g` whose total is greater than zero,
// one per line, in order. Each line is flushed as it is written, so that a
// reader sees every name as soon as it is found. Stops at the first name
// that standard output fails to take: nothing more could be written, so the
// rest of the file is not read. The failure stays in `std::cout`'s state.
// REQUIRES: `g` has been opened and not yet enumerated.
void feladat(felsorolo& g) {
  g.First();
  while (!g.End()) {
    const elem e = g.Current();
    if (e.egyl > 0) {
      std::cout << e.ceg << std::endl;
      if (!std::cout) return;
    }
    g.Next();
  }
}

int main(int argc, char** args) {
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
