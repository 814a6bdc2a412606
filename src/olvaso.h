// The line reader behind the enumerator: splits one line into its first
// word, the name, and the figures of every further word.
//
// This reads a line of any length: the name is found here, and the figures
// are read by one of the reader's paths, each of which reads up to 128
// bytes of a line at once: the portable and the SSE2 path
// (olvaso_maszk.cpp), AVX2 (olvaso_avx2.cpp) and AVX-512
// (olvaso_avx512.cpp), on what they share (olvaso_alap.cpp). Each path also
// reads a line that fits in its window in one pass of its own
// (`megvalositas::egy_menetben`), which the enumerator tries first.
// olvaso_valaszto.cpp lists the paths and picks one.

#ifndef CEGLISTA_OLVASO_H_
#define CEGLISTA_OLVASO_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "olvaso_alap.h"

// Splits `sor`, one line without its line feed, with the path `m`: stores
// its first word in `ceg`, which is left as it was when the line holds no
// word, and appends the figure of every further word to `hbev`, in order.
//
// Words are separated by runs of the bytes 9 to 13 and 32; every other byte
// belongs to a word. A figure is read like `atoi` reads it: an optional
// sign, then decimal digits up to the first non-digit; a word that does not
// start that way gives 0, and a value beyond the 32-bit range saturates to
// INT32_MAX or INT32_MIN.
// REQUIRES: m.futtathato(); `sor` is followed in memory by `kToldalek`
// bytes that can be read, the first of them white space.
void sort_bont(const megvalositas& m, std::string_view sor, std::string& ceg,
               std::vector<std::int32_t>& hbev);

#endif  // CEGLISTA_OLVASO_H_
