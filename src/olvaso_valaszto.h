// The one place that chooses among the reader's paths.

#ifndef CEGLISTA_OLVASO_VALASZTO_H_
#define CEGLISTA_OLVASO_VALASZTO_H_

#include <vector>

#include "olvaso_alap.h"

// Every path compiled in, the narrowest first, runnable here or not.
const std::vector<megvalositas>& megvalositasok();

// The widest path that this processor can run: the one the program reads
// with. Chosen at the first call, and the same at every later one.
const megvalositas& valasztott();

#endif  // CEGLISTA_OLVASO_VALASZTO_H_
