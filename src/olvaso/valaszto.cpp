// The chooser: the paths of the list (utvonalak.h) that this build compiles
// in, and the one that the program reads with.

#include <atomic>
#include <iterator>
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

// The address of the path `nev`'s object, and the table of its primitives,
// each with a comma, where the path is compiled in.
#define CEGLISTA_UTVONAL_CIME(nev) CEGLISTA_HA_VAN(nev, &nev::kUtvonal, )
#define CEGLISTA_MUVELETEI(nev) CEGLISTA_HA_VAN(nev, nev::kMuveletei, )

namespace {

// Every path compiled in, the narrowest first. The paths' objects are
// constants, initialised before any code runs, and so is this list.
constexpr const utvonal* kUtvonalai[] = {
    CEGLISTA_UTVONALAK(CEGLISTA_UTVONAL_CIME)};

// The widest path that this processor runs. The portable path, first in the
// list, runs everywhere, so the search ends there at the latest.
__attribute__((noinline, cold)) const utvonal* legszelesebb() {
  const utvonal* const* m = std::end(kUtvonalai) - 1;
  while (!(*m)->futtathato()) --m;
  return *m;
}

}  // namespace

const std::vector<utvonal>& utvonalak() {
  static const std::vector<utvonal> mind = [] {
    std::vector<utvonal> v;
    for (const utvonal* m : kUtvonalai) v.push_back(*m);
    return v;
  }();
  return mind;
}

const std::vector<muveletei>& minden_muveletei() {
  static const std::vector<muveletei> mind = {
      CEGLISTA_UTVONALAK(CEGLISTA_MUVELETEI)};
  return mind;
}

// Read at every line, so without the guard of a static initialised at its
// first use: a pointer set at the first call. Threads that race to set it
// set the same value, to an object that was there before them, so that the
// pointer needs no order of its own.
const utvonal& valasztott() {
  static std::atomic<const utvonal*> valasztott_ut{nullptr};
  const utvonal* m = valasztott_ut.load(std::memory_order_relaxed);
  if (m == nullptr) [[unlikely]] {
    m = legszelesebb();
    valasztott_ut.store(m, std::memory_order_relaxed);
  }
  return *m;
}
