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
#include "olvaso/olvaso.h"

// Makes `r` the record of `line` as a standard stream in the classic locale
// splits it, each figure converted by strtoll and clamped to 32 bits: as
// the reader does, `r.hbev` is emptied first and `r.ceg` is left as it was
// when the line has no word.
inline void ModelRecord(const std::string& line, adatsor& r) {
  constexpr long long kMin = std::numeric_limits<std::int32_t>::min();
  constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
  // One stream, made once, whatever it reads: making one per line costs
  // the fuzzer more than all the rest of its checks.
  thread_local std::istringstream sz = [] {
    std::istringstream s;
    s.imbue(std::locale::classic());
    return s;
  }();
  thread_local std::string word;
  sz.clear();
  sz.str(line);
  r.hbev.clear();
  if (!(sz >> word)) return;
  r.ceg = word;
  while (sz >> word) {
    const long long v = std::strtoll(word.c_str(), nullptr, 10);
    r.hbev.push_back(static_cast<std::int32_t>(v > kMax   ? kMax
                                               : v < kMin ? kMin
                                                          : v));
  }
}

// Returns `line` as the program's stream holds it: followed by its line
// feed, then by bytes of the next line that would count as words and
// digits, were any of them taken for the line's own, then by the padding.
// Without `whole`, the line is held without its line feed and the next
// line's bytes, as a line not yet read to its end. After the padding stand
// bytes that the stream has not read, which a reader must not take for the
// line's: a line feed, then as much padding again. The bytes stay valid up
// to the next call; held once, they serve every path that reads the line.
inline const char* Held(const std::string& line, bool whole) {
  thread_local std::string held;
  held.assign(line);
  if (whole) held.append(1, '\n').append(kEgyMenet, '7');
  held.append(kEgyMenet, ' ').append(1, '\n').append(kEgyMenet, ' ');
  return held.data();
}

// Makes `r` the record of the `length` bytes at `held`, a line as `Held`
// holds it, as the path `m` splits it, as `ModelRecord` does.
inline void SplitInPlace(const utvonal& m, const char* held, std::size_t length,
                         adatsor& r) {
  r.hbev.clear();
  sort_bont(m, std::string_view(held, length), r.ceg, r.hbev);
}

// Returns the lines of `contents`: the text between line feeds, one more
// than there are line feeds.
inline std::vector<std::string> ModelLines(std::string_view contents) {
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t lf = contents.find('\n', start);
    lines.emplace_back(contents.substr(start, lf - start));
    if (lf == std::string_view::npos) return lines;
    start = lf + 1;
  }
}

#endif  // CEGLISTA_TEST_MODEL_H_
