// The table of one path's primitives for the tests (proba.h), made from its
// kernels (mag.h) as calls. Each path's file includes it after the kernels,
// inside its namespace, so that every name here is the path's own too; the
// program never calls them.

#ifndef CEGLISTA_OLVASO_PROBA_TABLA_H_
#define CEGLISTA_OLVASO_PROBA_TABLA_H_

namespace proba {

template <class M>
std::ptrdiff_t sorvege_hivas(const char* p) {
  std::uint64_t feher[kAblakSzeletei];
  return mag::ablak_sorvege<M>(p, feher);
}

template <class M>
std::uint64_t feher_hivas(const char* p) {
  return mag::feher64<M>(p);
}

// `szamai` with the white space of the window taken from its bytes, and
// the bytes after it as those a word may run into.
template <class M>
std::int32_t* szamai_bajtokbol(const char* b, const std::uint64_t* kezdetek,
                               const char* e, std::int32_t* ki,
                               std::int64_t* osszeg) {
  const std::uint64_t feher[kAblakSzeletei] = {mag::feher64<M>(b),
                                               mag::feher64<M>(b + kSzelet)};
  *osszeg = 0;
  return mag::szamai<M>(b, kezdetek, feher, b + kAblak, e, ki, *osszeg);
}

// The table of the primitives `M`, named `nev`, which this processor can
// run iff `futtathato()`.
template <class M>
constexpr muveletei muveletei_bol(const char* nev, bool (*futtathato)()) {
  return {nev, futtathato, feher_hivas<M>, sorvege_hivas<M>,
          szamai_bajtokbol<M>};
}

}  // namespace proba

#endif  // CEGLISTA_OLVASO_PROBA_TABLA_H_
