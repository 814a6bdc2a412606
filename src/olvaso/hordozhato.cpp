// The portable path: every processor can run it.

#include "olvaso/hordozhato.h"

#include "olvaso/mag.h"
#include "olvaso/olvaso.h"
#include "olvaso/utvonalak.h"

namespace {

bool mindig_futtathato() { return true; }

}  // namespace

const megvalositas kHordozhato =
    utvonal<hordozhato::muveletek>("hordozhato", mindig_futtathato);
