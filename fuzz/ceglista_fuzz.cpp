// Fuzz target: the input's bytes are enumerated to their end as a data file
// holding them, and every step is checked against a plain model of the
// reader; every line is also split by each path of the reader that this
// processor can run, and read by each path's one-pass reader where it fits
// in its reach, and the bytes read again in blocks of a few bytes, so
// that every line, word and CR LF crosses a block's edge; each is checked
// against the same model. A failed check aborts. The stream takes the bytes
// from memory, through the code that takes a file's blocks: no file is
// written and no system call made.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "felsorolo.h"
#include "folyam.h"
#include "olvaso/olvaso.h"
#include "test_model.h"

namespace {

// Shows the record behind the current element and the reader, and starts
// again on other bytes as a fresh enumerator would: so one enumerator, and
// its stream's buffer, serve every input.
class FuzzFelsorolo : public felsorolo {
 public:
  using felsorolo::Read;
  const adatsor& Record() const { return dx; }
  void Reopen(std::string_view contents) {
    adat = {};
    dx = {};
    x.zar();
    x.adatot_nyit(contents);
  }
};

void Check(bool ok, const char* what, std::size_t line) {
  if (!ok) {
    std::fprintf(stderr, "line %zu: %s\n", line + 1, what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = ModelLines(contents);

  // One to eight bytes at a time, as the input's first byte says.
  folyam tiny(size == 0 ? 1 : 1 + data[0] % 8);
  tiny.adatot_nyit(contents);
  Statusz status = norm;
  adatsor record;
  static FuzzFelsorolo t;
  t.Reopen(contents);
  // Reused from line to line and input to input, as the reader's record is.
  static adatsor model;
  static adatsor split;
  model = {};
  // The paths that this processor can run, asked once.
  static const std::vector<utvonal> runnable = [] {
    std::vector<utvonal> r;
    for (const utvonal& m : utvonalak()) {
      if (m.futtathato()) r.push_back(m);
    }
    return r;
  }();
  std::size_t n = 0;
  for (t.First(); !t.End(); t.Next(), ++n) {
    Check(n < lines.size(), "more elements than lines", n);
    const std::string& line = lines[n];
    const std::string ceg = model.ceg;
    ModelRecord(line, model);
    std::int64_t sum = 0;  // exact: far fewer than 2^32 figures
    for (const std::int32_t h : model.hbev) sum += h;
    // Held once for every path, which none of them changes.
    const char* const held = Held(line, true);
    const bool fits = line.size() < static_cast<std::size_t>(kEgyMenet);
    for (const utvonal& m : runnable) {
      split.ceg = ceg;
      SplitInPlace(m, held, line.size(), split);
      Check(split.ceg == model.ceg && split.hbev == model.hbev, m.nev, n);
      // The one-pass reader reads the line iff it fits in its reach.
      split.ceg = ceg;
      const menet egy = m.egy_menetben(held, split.ceg, split.hbev);
      Check(egy.hossz == (fits ? line.size() + 1 : 0),
            "one-pass reader's length", n);
      Check(!fits || (split.ceg == model.ceg && split.hbev == model.hbev),
            "one-pass reader differs from the model", n);
      Check(!fits || egy.osszeg == sum, "one-pass reader's sum", n);
    }
    FuzzFelsorolo::Read(status, record, tiny);
    Check(
        status == norm && record.ceg == model.ceg && record.hbev == model.hbev,
        "tiny blocks differ from the model", n);
    Check(t.Record().ceg == model.ceg, "name differs from the model", n);
    Check(t.Record().hbev == model.hbev, "figures differ from the model", n);
    const elem e = t.Current();
    Check(e.ceg == model.ceg, "element's name differs from the record", n);
    Check((e.egyl > 0) == (sum > 0) && (e.egyl < 0) == (sum < 0),
          "total's sign differs from the exact sum's", n);
  }
  Check(n == lines.size(), "fewer elements than lines", n);
  FuzzFelsorolo::Read(status, record, tiny);
  Check(status == abnorm, "tiny blocks give more lines", n);
  t.Zar();
  return 0;
}
