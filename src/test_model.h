// A plain model of the record reader, for tests and the fuzzer: the
// standard library's own word splitting and decimal conversion.

#ifndef CEGLISTA_TEST_MODEL_H_
#define CEGLISTA_TEST_MODEL_H_

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "felsorolo.h"
#include "olvaso.h"
#include "olvaso_alap.h"

// Returns the record of `line` as a standard stream in the classic locale
// splits it, each figure converted by strtoll and clamped to 32 bits, the
// name carried over from `ceg` when the line has none.
inline adatsor ModelRecord(const std::string& line, const std::string& ceg) {
  constexpr long long kMin = std::numeric_limits<std::int32_t>::min();
  constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
  std::istringstream sz(line);
  sz.imbue(std::locale::classic());
  adatsor r{ceg, {}};
  std::string word;
  if (!(sz >> r.ceg)) return r;
  while (sz >> word) {
    const long long v = std::strtoll(word.c_str(), nullptr, 10);
    r.hbev.push_back(static_cast<std::int32_t>(v > kMax   ? kMax
                                               : v < kMin ? kMin
                                                          : v));
  }
  return r;
}

// Splits `line` with the path `m`, the name carried over from `ceg`, as the
// program's stream hands a line over: in place, followed by its line feed
// and then by bytes of the next line that would count as words and digits,
// were any of them taken for the line's own.
inline adatsor SplitInPlace(const megvalositas& m, const std::string& line,
                            const std::string& ceg) {
  const std::string held = line + '\n' + std::string(kToldalek, '7');
  adatsor r{ceg, {}};
  sort_bont(m, std::string_view(held.data(), line.size()), r.ceg, r.hbev);
  return r;
}

// Returns the lines of `contents`: the text between line feeds, one more
// than there are line feeds.
inline std::vector<std::string> ModelLines(const std::string& contents) {
  std::vector<std::string> lines(1);
  for (const char c : contents) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

#endif  // CEGLISTA_TEST_MODEL_H_
