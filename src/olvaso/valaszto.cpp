// The one place that lists the reader's paths and chooses among them.

#include <vector>

#include "olvaso/olvaso.h"
#include "olvaso/utvonalak.h"

const std::vector<megvalositas>& megvalositasok() {
  static const std::vector<megvalositas> mind = {
      kHordozhato,
#ifdef CEGLISTA_SSE2
      kSse2,
#endif
#ifdef CEGLISTA_AVX2
      kAvx2,
#endif
#ifdef CEGLISTA_AVX512
      kAvx512,
#endif
  };
  return mind;
}

// The portable path, first in the list, runs everywhere, so the search
// ends there at the latest.
const megvalositas& valasztott() {
  static const megvalositas& legszelesebb = []() -> const megvalositas& {
    const std::vector<megvalositas>& mind = megvalositasok();
    auto m = mind.rbegin();
    while (!m->futtathato()) ++m;
    return *m;
  }();
  return legszelesebb;
}
