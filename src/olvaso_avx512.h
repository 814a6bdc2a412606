// The AVX-512 path: the word starts of 128 bytes found in two compares and
// packed into one vector, and figures read eight at a time.

#ifndef CEGLISTA_OLVASO_AVX512_H_
#define CEGLISTA_OLVASO_AVX512_H_

#include "olvaso_alap.h"

#ifdef CEGLISTA_AVX512
// Runnable where the processor has AVX-512 F, BW, VBMI and VBMI2, BMI1 and
// POPCNT.
extern const megvalositas kAvx512;
#endif

#endif  // CEGLISTA_OLVASO_AVX512_H_
