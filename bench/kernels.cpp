// The reader's kernels on lines held in memory, for every path that this
// processor can run, in one program: each path's one-pass reader of short
// lines and its reader of lines of any length, and the stream's search for
// the ends of lines. No file is read and nothing is written.
//
// The short lines are those of bench/run.sh's files: a name and twelve
// figures of up to five digits; the ledger lines are shaped like its ledger
// files. Run with --benchmark_filter=NAME to pick.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "felsorolo.h"
#include "folyam.h"
#include "olvaso/olvaso.h"

namespace {

// `lines` lines of a name and `figures` figures drawn uniformly from -99999
// to 45000, as bench/run.sh's few.txt, each ended by a line feed, and then
// the padding that the stream puts after the bytes it holds.
std::string Lines(int lines, int figures) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> figure(-99999, 45000);
  std::string s;
  for (int r = 1; r <= lines; ++r) {
    s += "ceg" + std::to_string(r);
    for (int k = 0; k < figures; ++k) s += ' ' + std::to_string(figure(rng));
    s += '\n';
  }
  return s;
}

// `lines` lines shaped like a real ledger's, as bench/run.sh's ledger files:
// names of 2 to 28 bytes whose length changes from line to line, some with
// accented letters in UTF-8; twelve figures of 1 to 7 digits, or on a tenth
// of the lines 20 to 32, most of those longer than the one-pass window and
// within its reach; tabs on a tenth of the lines, CR LF on a twentieth.
std::string LedgerLines(int lines) {
  std::mt19937 rng(20261221);
  const auto chance = [&rng](int percent) {
    return static_cast<int>(rng() % 100) < percent;
  };
  const std::string letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string accents[] = {"\xc3\xa9", "\xc3\xa1", "\xc5\x91",
                                 "\xc3\xb6", "\xc5\xb1", "\xc3\xad"};
  std::string s;
  for (int r = 0; r < lines; ++r) {
    const std::size_t length = 2 + rng() % 27;
    const bool accented = chance(20);
    std::string name;
    while (name.size() < length) {
      if (accented && chance(15)) {
        name += accents[rng() % 6];
      } else {
        name += letters[rng() % letters.size()];
      }
    }
    s += name;
    const int figures = chance(10) ? 20 + static_cast<int>(rng() % 13) : 12;
    const char sep = chance(10) ? '\t' : ' ';
    for (int k = 0; k < figures; ++k) {
      const std::string digits = std::to_string(rng() % 10000000);
      s += sep;
      s += chance(50) ? "-" : chance(5) ? "+" : "";
      s += digits.substr(0, 1 + rng() % digits.size());
    }
    if (chance(5)) s += '\r';
    s += '\n';
  }
  return s;
}

// The bytes held, as the stream holds them: the lines, then the padding.
std::string Held(const std::string& lines) {
  return lines + std::string(kEgyMenet, ' ');
}

const std::string kShort = Lines(100000, 12);
const std::string kLong = Lines(2000, 400);
const std::string kLedger = LedgerLines(100000);

void SetCounters(benchmark::State& state, const std::string& lines) {
  const auto count =
      static_cast<std::int64_t>(std::count(lines.begin(), lines.end(), '\n'));
  state.SetItemsProcessed(state.iterations() * count);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(lines.size()));
}

// Every short line, one after the other, by the path's one-pass reader.
void OnePass(benchmark::State& state, const utvonal* m) {
  const std::string held = Held(kShort);
  adatsor r;
  for (auto _ : state) {
    const char* p = held.data();
    const char* const e = p + kShort.size();
    while (p < e) {
      const menet egy = m->egy_menetben(p, r.ceg, r.hbev);
      const std::size_t n = egy.hossz;
      benchmark::DoNotOptimize(r.hbev.data());
      benchmark::DoNotOptimize(egy.osszeg);
      if (n == 0) {
        state.SkipWithError("a short line was not read in one pass");
        return;
      }
      p += n;
    }
  }
  SetCounters(state, kShort);
}

// Every line, split by the path's reader of lines of any length: the short
// lines, which the program reads in one pass, and lines of 400 figures.
void AnyLength(benchmark::State& state, const utvonal* m,
               const std::string* lines) {
  const std::string held = Held(*lines);
  std::vector<std::string_view> each;
  for (std::size_t i = 0; i < lines->size();) {
    const std::size_t lf = lines->find('\n', i);
    each.emplace_back(held.data() + i, lf - i);
    i = lf + 1;
  }
  adatsor r;
  for (auto _ : state) {
    for (const std::string_view sor : each) {
      r.hbev.clear();
      sort_bont(*m, sor, r.ceg, r.hbev);
      benchmark::DoNotOptimize(r.hbev.data());
    }
  }
  SetCounters(state, *lines);
}

// Every ledger line as the enumerator reads it: in one pass where its line
// feed lies in the one-pass reach, or else split by the reader of lines of
// any length, once its end is found.
void ReadLedger(benchmark::State& state, const utvonal* m) {
  const std::string held = Held(kLedger);
  adatsor r;
  for (auto _ : state) {
    const char* p = held.data();
    const char* const e = p + kLedger.size();
    while (p < e) {
      const menet egy = m->egy_menetben(p, r.ceg, r.hbev);
      std::size_t n = egy.hossz;
      benchmark::DoNotOptimize(egy.osszeg);
      if (n == 0) {
        const auto* const lf =
            static_cast<const char*>(std::memchr(p, '\n', e - p));
        n = static_cast<std::size_t>(lf - p) + 1;
        r.hbev.clear();
        sort_bont(*m, std::string_view(p, n - 1), r.ceg, r.hbev);
      }
      benchmark::DoNotOptimize(r.hbev.data());
      p += n;
    }
  }
  SetCounters(state, kLedger);
}

// The stream's search for the end of every line, through the code that takes
// a file's blocks, in blocks of the program's own size.
void StreamLines(benchmark::State& state, const std::string* lines) {
  folyam f;
  for (auto _ : state) {
    f.adatot_nyit(*lines);
    while (!f.vege()) benchmark::DoNotOptimize(f.sort_olvas().data());
    f.zar();
  }
  SetCounters(state, *lines);
}

}  // namespace

int main(int argc, char** argv) {
  for (const utvonal& m : utvonalak()) {
    if (!m.futtathato()) continue;
    const std::string path = m.nev;
    benchmark::RegisterBenchmark(("OnePass/" + path).c_str(), OnePass, &m);
    benchmark::RegisterBenchmark(("AnyLength/" + path + "/short").c_str(),
                                 AnyLength, &m, &kShort);
    benchmark::RegisterBenchmark(("AnyLength/" + path + "/long").c_str(),
                                 AnyLength, &m, &kLong);
    benchmark::RegisterBenchmark(("Ledger/" + path).c_str(), ReadLedger, &m);
  }
  benchmark::RegisterBenchmark("StreamLines/short", StreamLines, &kShort);
  benchmark::RegisterBenchmark("StreamLines/long", StreamLines, &kLong);
  benchmark::RegisterBenchmark("StreamLines/ledger", StreamLines, &kLedger);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
