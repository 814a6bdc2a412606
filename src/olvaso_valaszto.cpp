/*
 * Keeps the compiled-in paths in one ordered table and searches it from the end, so position alone
 * decides which runnable path wins.
 */
#include "olvaso_valaszto.h"

#include <vector>

#include "olvaso_alap.h"
#include "olvaso_avx2.h"
#include "olvaso_avx512.h"
#include "olvaso_maszk.h"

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

const megvalositas& valasztott() {
  // Stays valid because it refers into a static list that never changes.
  static const megvalositas& legszelesebb = []() -> const megvalositas& {
    const std::vector<megvalositas>& mind = megvalositasok();
    for (auto m = mind.rbegin(); m != mind.rend(); ++m) {
      if (m->futtathato()) return *m;
    }
    // Not reached while `kHordozhato`, whose test always returns true, is listed.
    return mind.front();
  }();
  return legszelesebb;
}
