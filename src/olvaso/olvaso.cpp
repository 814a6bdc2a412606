#include "olvaso/olvaso.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "olvaso/hordozhato.h"
#include "olvaso/sse2.h"

namespace {

// The white space among the 16 bytes at `p`, by the narrowest mask that
// every processor of this build has.
std::uint32_t feher16(const char* p) {
#ifdef CEGLISTA_SSE2
  return sse2::feher16(p);
#else
  return hordozhato::muveletek::feher16(p);
#endif
}

// The words of one line, read in place without copying the line.
// REQUIRES: the line is followed as `sort_bont` requires.
struct szofolyam {
  const char* p;  // the next byte to look at
  const char* e;  // one past the line's last byte
};

// What `atlep` moves to: white space, or a word's byte.
enum class keres { feher, szot };

// Moves `sz` to its first byte of the kind `k`, white space or a word's, or
// else to the line's end. Sixteen bytes are tested at once; what is found
// past the line's end counts as its end, and the byte there is white space,
// so a word ends there at the latest.
void atlep(szofolyam& sz, keres k) {
  const std::uint32_t forditva = k == keres::feher ? 0 : 0xFFFF;
  for (; sz.p < sz.e; sz.p += 16) {
    const std::uint32_t talalat = feher16(sz.p) ^ forditva;
    if (talalat != 0) {
      sz.p = std::min(sz.p + __builtin_ctz(talalat), sz.e);
      return;
    }
  }
  sz.p = sz.e;
}

// Stores the next word of `sz` in `szo` and returns true. Returns false,
// leaving `szo` as it was, when only white space is left. This is what
// extracting a word from a standard stream does in the classic locale.
bool szot_olvas(szofolyam& sz, std::string_view& szo) {
  atlep(sz, keres::szot);
  if (sz.p == sz.e) return false;
  const char* const eleje = sz.p;
  atlep(sz, keres::feher);
  szo = std::string_view(eleje, static_cast<std::size_t>(sz.p - eleje));
  return true;
}

}  // namespace

void sort_bont(const megvalositas& m, std::string_view sor, std::string& ceg,
               std::vector<std::int32_t>& hbev) {
  szofolyam sz{sor.data(), sor.data() + sor.size()};
  std::string_view szo;
  if (!szot_olvas(sz, szo)) return;
  // Sized, then copied: the same as assign, but without the general path
  // that assign takes for a source that may lie inside the string itself,
  // which here costs more than the copy.
  ceg.resize(szo.size());
  std::memcpy(ceg.data(), szo.data(), szo.size());
  m.szamok(sz.p, sz.e, hbev);
}
