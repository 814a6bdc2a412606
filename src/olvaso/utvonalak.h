// The paths compiled in, each defined in its own file, for the one place
// that lists them and chooses (valaszto.cpp).

#ifndef CEGLISTA_OLVASO_UTVONALAK_H_
#define CEGLISTA_OLVASO_UTVONALAK_H_

#include "olvaso/olvaso.h"

// Plain 64-bit arithmetic, one figure at a time (hordozhato.cpp).
extern const megvalositas kHordozhato;

#ifdef CEGLISTA_SSE2
// SSE2, four figures at a time (sse2.cpp).
extern const megvalositas kSse2;
#endif

#ifdef CEGLISTA_AVX2
// AVX2, four figures at a time (avx2.cpp).
extern const megvalositas kAvx2;
#endif

#ifdef CEGLISTA_AVX512
// AVX-512, the word starts of a window in one vector and eight figures at a
// time (avx512.cpp).
extern const megvalositas kAvx512;
#endif

#endif  // CEGLISTA_OLVASO_UTVONALAK_H_
