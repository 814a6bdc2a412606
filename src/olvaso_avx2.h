// The AVX2 path: figures read four at a time.

#ifndef CEGLISTA_OLVASO_AVX2_H_
#define CEGLISTA_OLVASO_AVX2_H_

#include "olvaso_alap.h"

#ifdef CEGLISTA_AVX2
// Runnable where the processor has AVX2, BMI1, BMI2 and POPCNT.
extern const megvalositas kAvx2;
#endif

#endif  // CEGLISTA_OLVASO_AVX2_H_
