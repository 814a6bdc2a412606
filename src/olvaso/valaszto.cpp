// The chooser: the paths of the list (utvonalak.h) that this build compiles
// in, and the one that the program reads with.

#include <vector>

#include "olvaso/olvaso.h"
#include "olvaso/proba.h"
#include "olvaso/utvonalak.h"

// Each path's file defines its path and its primitives' table in the
// path's namespace.
#define CEGLISTA_UTVONAL_FAJLBAN(nev)      \
  CEGLISTA_HA_VAN(                         \
      nev, namespace nev {                 \
        extern const utvonal kUtvonal;     \
        extern const muveletei kMuveletei; \
      })
CEGLISTA_UTVONALAK(CEGLISTA_UTVONAL_FAJLBAN)

// The path, and the table of its primitives, of `nev` and a comma, where it
// is compiled in.
#define CEGLISTA_UTVONALA(nev) CEGLISTA_HA_VAN(nev, nev::kUtvonal, )
#define CEGLISTA_MUVELETEI(nev) CEGLISTA_HA_VAN(nev, nev::kMuveletei, )

const std::vector<utvonal>& utvonalak() {
  static const std::vector<utvonal> mind = {
      CEGLISTA_UTVONALAK(CEGLISTA_UTVONALA)};
  return mind;
}

const std::vector<muveletei>& minden_muveletei() {
  static const std::vector<muveletei> mind = {
      CEGLISTA_UTVONALAK(CEGLISTA_MUVELETEI)};
  return mind;
}

// The portable path, first in the list, runs everywhere, so the search
// ends there at the latest.
const utvonal& valasztott() {
  static const utvonal& legszelesebb = []() -> const utvonal& {
    const std::vector<utvonal>& mind = utvonalak();
    auto m = mind.rbegin();
    while (!m->futtathato()) ++m;
    return *m;
  }();
  return legszelesebb;
}
