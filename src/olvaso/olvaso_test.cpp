#include "olvaso/olvaso.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "test_lines.h"
#include "test_model.h"

// A path prints as its name, in the tests' names and messages.
void PrintTo(const utvonal& m, std::ostream* os) { *os << m.nev; }

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

std::string PathName(const utvonal& m) { return m.nev; }

// Each reader test runs once for each path compiled in, and skips, by
// name, a path that this processor cannot run. That depends on the
// hardware, not on what is installed, so it is no failure anywhere.
#define SKIP_UNLESS_RUNNABLE(m)                                     \
  if (!(m).futtathato()) {                                          \
    GTEST_SKIP() << "the " << (m).nev                               \
                 << " path: this processor lacks its instructions"; \
  }

struct FigureCase {
  std::string word;
  std::int32_t value;
};

void PrintTo(const FigureCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.word);
}

const std::vector<FigureCase> kFigureCases = {
    {"42", 42},
    {"+5", 5},
    {"-17", -17},
    {"-0", 0},
    {"007", 7},
    {"x7", 0},
    {"7x", 7},
    {"2.9", 2},
    {"1e3", 1},
    {"0x1A", 0},
    {"+-1", 0},
    {"--2", 0},
    {"++3", 0},
    {"-", 0},
    {"+", 0},
    {"5-3", 5},
    {"\xff"
     "9",
     0},
    {"9\xff", 9},
    {"2147483647", kMax},
    {"2147483648", kMax},
    {"-2147483648", kMin},
    {"-2147483649", kMin},
    {"4294967296", kMax},
    {"-4294967297", kMin},
    {"99999999999999999999", kMax},
    {"-99999999999999999999999x", kMin},
    {"00000000000000000000000000042", 42},
};

class FigureTest
    : public testing::TestWithParam<std::tuple<utvonal, FigureCase>> {};

TEST_P(FigureTest, ConvertsLikeAtoiAndSaturates) {
  const auto& [m, c] = GetParam();
  SKIP_UNLESS_RUNNABLE(m);
  adatsor r;
  const std::string line = "N " + c.word;
  SplitInPlace(m, Held(line, true), line.size(), r);
  EXPECT_EQ(r.ceg, "N");
  EXPECT_EQ(r.hbev, szamok{c.value}) << testing::PrintToString(c.word);
}

INSTANTIATE_TEST_SUITE_P(
    Words, FigureTest,
    testing::Combine(testing::ValuesIn(utvonalak()),
                     testing::ValuesIn(kFigureCases)),
    [](const testing::TestParamInfo<FigureTest::ParamType>& i) {
      return PathName(std::get<0>(i.param)) + "_" + std::to_string(i.index);
    });

// Each generated file, split line by line with each runnable path, against
// the model: the standard library's own word splitting and conversion.
class PathEquivalence
    : public testing::TestWithParam<std::tuple<utvonal, GeneratedFile>> {};

TEST_P(PathEquivalence, MatchesStandardStream) {
  const auto& [m, file] = GetParam();
  SKIP_UNLESS_RUNNABLE(m);
  // Each carries its own previous name, the same while they agree.
  adatsor model;
  adatsor r;
  for (const std::string& line : ModelLines(file.contents())) {
    ModelRecord(line, model);
    SplitInPlace(m, Held(line, true), line.size(), r);
    ASSERT_EQ(r.ceg, model.ceg) << testing::PrintToString(line);
    ASSERT_EQ(r.hbev, model.hbev) << testing::PrintToString(line);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PathEquivalence,
    testing::Combine(testing::ValuesIn(utvonalak()),
                     testing::ValuesIn(kGeneratedFiles)),
    [](const testing::TestParamInfo<PathEquivalence::ParamType>& i) {
      return PathName(std::get<0>(i.param)) + "_" + std::get<1>(i.param).name;
    });

// Lines of every length from 0 to well past the one-pass reach, each cut
// from a run of words so that a name of every length, a figure's digits, a
// sign, a CR and other white space stand at every place of it, the line
// feed too: with and without white space before the name, so much of it
// that the name starts at the first slice's last byte, at the second
// slice's first byte or further in, or in the last slice of the reach, and
// ending in a CR.
std::vector<std::string> LinesAroundTheWindow() {
  const std::vector<std::string> kBefore = {
      "",
      " ",
      "\t \f",
      std::string(kSzelet - 1, ' '),
      std::string(kSzelet, ' '),
      std::string(kSzelet + 6, ' '),
      std::string(kEgyMenet - kSzelet + 6, ' ')};
  const std::vector<std::string> words = {
      " 12", "\t-7",        " +123456789",   "\r", " x9",
      " 5",  " 2147483648", "\v00000000042", " -", " 99999999"};
  std::vector<std::string> lines;
  for (std::size_t length = 0; length <= kEgyMenet + 40; ++length) {
    for (std::size_t name = 1; name <= length + 1; name += 1 + name / 16) {
      for (const std::string& before : kBefore) {
        std::string line = before + std::string(name, 'n');
        for (std::size_t w = name; line.size() < length; ++w) {
          line += words[w % words.size()];
        }
        line.resize(length);
        lines.push_back(line);
        if (length > 0) {
          line.back() = '\r';
          lines.push_back(line);
        }
      }
    }
    lines.emplace_back(length, ' ');
  }
  return lines;
}

class OnePass : public testing::TestWithParam<utvonal> {};

// A line whose line feed lies in the one-pass reach is read whole, exactly
// as the model reads it, summed, and the reader says how far it reached;
// any other is left to the reader of long lines, with the record untouched.
// A line held without its line feed is never read in one pass.
TEST_P(OnePass, ReadsEveryLineInReachAsTheModelDoes) {
  const utvonal& m = GetParam();
  SKIP_UNLESS_RUNNABLE(m);
  for (const std::string& line : LinesAroundTheWindow()) {
    const adatsor before{"prev", {99, -98, 97}};
    adatsor model = before;
    ModelRecord(line, model);
    adatsor r = before;
    const menet taken = m.egy_menetben(Held(line, true), r.ceg, r.hbev);
    if (line.size() < static_cast<std::size_t>(kEgyMenet)) {
      ASSERT_EQ(taken.hossz, line.size() + 1) << testing::PrintToString(line);
      ASSERT_EQ(r.ceg, model.ceg) << testing::PrintToString(line);
      ASSERT_EQ(r.hbev, model.hbev) << testing::PrintToString(line);
      ASSERT_EQ(taken.osszeg,
                std::accumulate(model.hbev.begin(), model.hbev.end(),
                                std::int64_t{0}))
          << testing::PrintToString(line);
    } else {
      ASSERT_EQ(taken.hossz, 0U) << testing::PrintToString(line);
      ASSERT_EQ(r.ceg, before.ceg) << testing::PrintToString(line);
      ASSERT_EQ(r.hbev, before.hbev) << testing::PrintToString(line);
    }
    r = before;
    ASSERT_EQ(m.egy_menetben(Held(line, false), r.ceg, r.hbev).hossz, 0U)
        << testing::PrintToString(line);
    ASSERT_EQ(r.ceg, before.ceg);
    ASSERT_EQ(r.hbev, before.hbev);
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, OnePass, testing::ValuesIn(utvonalak()),
                         [](const testing::TestParamInfo<utvonal>& i) {
                           return PathName(i.param);
                         });

}  // namespace
