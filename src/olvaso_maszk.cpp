#include "olvaso_maszk.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "olvaso_alap.h"

namespace {

bool mindig() { return true; }

// The round of the portable path: word starts from the portable mask, then
// one figure at a time.
std::int32_t* kor_hordozhato(const char* b, std::ptrdiff_t blokkok,
                             const char* e, std::uint64_t* elotte_feher,
                             std::int32_t* ki) {
  std::uint64_t kezdetek[kBlokkok];
  kezdetek_16_bajtonkent(feher16_hordozhato, b, blokkok, e, elotte_feher,
                         kezdetek);
  return egyenkent(b, kezdetek, blokkok, e, ki);
}

void szamok_hordozhato(const char* p, const char* e,
                       std::vector<std::int32_t>& hbev) {
  korokben(kor_hordozhato, p, e, hbev);
}

// The figures of a one-pass read, one at a time.
std::int32_t* jegyek_egyenkent(const char* b, const std::uint64_t* kezdetek,
                               const char* e, std::int32_t* ki) {
  return egyenkent(b, kezdetek, kBlokkok, e, ki);
}

std::size_t egy_menetben_hordozhato(const char* p, std::string& ceg,
                                    std::vector<std::int32_t>& hbev) {
  return egy_menetben_16(van_sorveg16_hordozhato, sorvegek16_hordozhato,
                         feher16_hordozhato, jegyek_egyenkent, p, ceg, hbev);
}

#ifdef CEGLISTA_SSE2
// The round of the SSE2 path: word starts from the SSE2 mask, then one
// figure at a time.
std::int32_t* kor_sse2(const char* b, std::ptrdiff_t blokkok, const char* e,
                       std::uint64_t* elotte_feher, std::int32_t* ki) {
  std::uint64_t kezdetek[kBlokkok];
  kezdetek_16_bajtonkent(feher16_sse2, b, blokkok, e, elotte_feher, kezdetek);
  return egyenkent(b, kezdetek, blokkok, e, ki);
}

void szamok_sse2(const char* p, const char* e,
                 std::vector<std::int32_t>& hbev) {
  korokben(kor_sse2, p, e, hbev);
}

std::size_t egy_menetben_sse2(const char* p, std::string& ceg,
                              std::vector<std::int32_t>& hbev) {
  return egy_menetben_16(van_sorveg16_sse2, sorvegek16_sse2, feher16_sse2,
                         jegyek_egyenkent, p, ceg, hbev);
}
#endif

}  // namespace

const megvalositas kHordozhato{"hordozhato", mindig, szamok_hordozhato,
                               egy_menetben_hordozhato};

#ifdef CEGLISTA_SSE2
const megvalositas kSse2{"sse2", mindig, szamok_sse2, egy_menetben_sse2};
#endif
