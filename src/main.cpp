// ceglista: lists the companies of a data file whose figures add up to more
// than zero.

#include <iostream>
#include <new>
#include <string>

#include "felsorolo.h"
#include "rendszer.h"

// Writes the name of every element of `g` whose total is greater than zero,
// one per line, in order. Each line is written out as soon as it is found,
// so that a reader sees every name at once: with the system's own write and
// no buffer in between, which the standard streams' flush would cost
// (docs/design.md, "A flush after every name"). The
// name and its line feed go out together, without appending the line feed
// to the name, which would grow a long name's copy to twice its size.
// Stops at the first name that standard output fails to take: nothing more
// could be written, so the rest of the file is not read. The failure is
// marked in `std::cout`'s state, for the exit to report.
// REQUIRES: `g` has been opened and not yet enumerated, and `std::cout`
// holds nothing unwritten.
void feladat(felsorolo& g) {
  g.First();
  while (!g.End()) {
    const elem e = g.Current();
    if (e.egyl > 0 && !sort_kiir(e.ceg)) {
      std::cout.setstate(std::ios::badbit);
      return;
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
