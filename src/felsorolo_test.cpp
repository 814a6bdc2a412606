#include "felsorolo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "folyam.h"
#include "masolas.h"
#include "test_lines.h"
#include "test_model.h"
#include "test_util.h"

namespace {

using std::string_literals::operator""s;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Opens the enumerator's reader and state to the tests.
class TestFelsorolo : public felsorolo {
 public:
  using felsorolo::Read;
  using felsorolo::x;
};

// What one call of Read left behind.
struct Record {
  Statusz status;
  std::string ceg;
  szamok hbev;

  bool operator==(const Record& o) const {
    return status == o.status && ceg == o.ceg && hbev == o.hbev;
  }
};

std::ostream& operator<<(std::ostream& os, const Record& r) {
  os << (r.status == norm ? "norm " : "abnorm ")
     << testing::PrintToString(r.ceg) << " [";
  for (const std::int32_t h : r.hbev) os << ' ' << h;
  return os << " ]";
}

// The block sizes that the file is read with: from one byte, so that every
// line, word and CR LF crosses a block's edge, up to the program's own.
const std::vector<std::size_t> kBlocks = {1, 2, 7, 61, 4096, kBlokk};

// Calls Read on a fresh record over a file holding `contents`, read in
// blocks of `block` bytes, until it reports abnorm (or far more often than
// any case needs), and returns the record after every call. The stream
// takes the file's bytes from memory, through the code that takes the
// blocks of a file; the enumerator's tests and the program's read files.
std::vector<Record> ReadAll(const std::string& contents, std::size_t block) {
  folyam f(block);
  f.adatot_nyit(contents);
  std::vector<Record> reads;
  Statusz status = norm;
  adatsor record;
  while (status == norm && reads.size() < 1000000) {
    TestFelsorolo::Read(status, record, f);
    reads.push_back({status, record.ceg, record.hbev});
  }
  return reads;
}

struct ReadCase {
  std::string contents;
  std::vector<Record> reads;
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) {
  return os << testing::PrintToString(c.contents);
}

class ReadTest
    : public testing::TestWithParam<std::tuple<ReadCase, std::size_t>> {};

TEST_P(ReadTest, GivesEveryLineThenAbnorm) {
  const auto& [c, block] = GetParam();
  EXPECT_EQ(ReadAll(c.contents, block), c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadTest,
    testing::Combine(
        testing::Values(
            // A final line feed is followed by one more, empty, line.
            ReadCase{
                "A 1 2 3\n",
                {{norm, "A", {1, 2, 3}}, {norm, "A", {}}, {abnorm, "A", {}}}},
            ReadCase{"A 1 2 3", {{norm, "A", {1, 2, 3}}, {abnorm, "A", {}}}},
            ReadCase{"", {{norm, "", {}}, {abnorm, "", {}}}},
            // A line without a word keeps the previous name.
            ReadCase{"A 5\n\nB 7\n",
                     {{norm, "A", {5}},
                      {norm, "A", {}},
                      {norm, "B", {7}},
                      {norm, "B", {}},
                      {abnorm, "B", {}}}},
            ReadCase{"A 5\n \t \nB",
                     {{norm, "A", {5}},
                      {norm, "A", {}},
                      {norm, "B", {}},
                      {abnorm, "B", {}}}},
            ReadCase{"  B   -4\t+5   ",
                     {{norm, "B", {-4, 5}}, {abnorm, "B", {}}}},
            ReadCase{"\v\fX\v1\f2\t3\r",
                     {{norm, "X", {1, 2, 3}}, {abnorm, "X", {}}}},
            ReadCase{"K x7 7x -0", {{norm, "K", {0, 7, 0}}, {abnorm, "K", {}}}},
            ReadCase{"D", {{norm, "D", {}}, {abnorm, "D", {}}}},
            // CR is white space, so CR LF reads as LF, and a lone CR ends no
            // line.
            ReadCase{"E 1 2\r\n",
                     {{norm, "E", {1, 2}}, {norm, "E", {}}, {abnorm, "E", {}}}},
            ReadCase{"A 1\rB 2\r", {{norm, "A", {1, 0, 2}}, {abnorm, "A", {}}}},
            ReadCase{"Big Co 5", {{norm, "Big", {0, 5}}, {abnorm, "Big", {}}}},
            // The bytes just outside the white-space set belong to words.
            ReadCase{"N\x08 1\x0e 2\x1f \x7f"
                     "3 \x85 \xa0 \xff 4\x0e5",
                     {{norm, "N\x08", {1, 2, 0, 0, 0, 0, 4}},
                      {abnorm, "N\x08", {}}}},
            ReadCase{"\x0e"
                     "A 1\x0e"
                     "1 2",
                     {{norm,
                       "\x0e"
                       "A",
                       {1, 2}},
                      {abnorm,
                       "\x0e"
                       "A",
                       {}}}},
            // Bytes above 127 and NUL belong to words, byte for byte.
            ReadCase{"\xc3\x89rt\xff 1\n\x80\x00z\x00 2"s,
                     {{norm, "\xc3\x89rt\xff", {1}},
                      {norm, "\x80\x00z\x00"s, {2}},
                      {abnorm, "\x80\x00z\x00"s, {}}}}),
        testing::ValuesIn(kBlocks)));

// Reads `contents` to its end and checks every record against the model:
// the standard library's own word splitting and conversion.
void ExpectReadsMatchModel(const std::string& contents, std::size_t block) {
  const std::vector<std::string> lines = ModelLines(contents);
  std::vector<Record> expected;
  adatsor model;
  for (const std::string& line : lines) {
    ModelRecord(line, model);
    expected.push_back({norm, model.ceg, model.hbev});
  }
  expected.push_back({abnorm, model.ceg, {}});

  const std::vector<Record> reads = ReadAll(contents, block);
  ASSERT_EQ(reads.size(), expected.size());
  for (std::size_t i = 0; i < reads.size(); ++i) {
    ASSERT_EQ(reads[i], expected[i])
        << "line " << i << ": " << testing::PrintToString(lines[i]);
  }
}

// The generated files, read whole through Read as the program reads them,
// in blocks of every size.
class ReadEquivalence
    : public testing::TestWithParam<std::tuple<GeneratedFile, std::size_t>> {};

TEST_P(ReadEquivalence, MatchesStandardStream) {
  const auto& [file, block] = GetParam();
  ExpectReadsMatchModel(file.contents(), block);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadEquivalence,
    testing::Combine(testing::ValuesIn(kGeneratedFiles),
                     testing::ValuesIn(kBlocks)),
    [](const testing::TestParamInfo<ReadEquivalence::ParamType>& i) {
      return std::string(std::get<0>(i.param).name) + "_block" +
             std::to_string(std::get<1>(i.param));
    });

// What the enumerator shows after First or Next.
struct Step {
  bool end;
  std::string ceg;
  std::int32_t egyl;

  bool operator==(const Step& o) const {
    return end == o.end && (end || (ceg == o.ceg && egyl == o.egyl));
  }
};

std::ostream& operator<<(std::ostream& os, const Step& s) {
  if (s.end) return os << "End";
  return os << '(' << testing::PrintToString(s.ceg) << ", " << s.egyl << ')';
}

struct EnumCase {
  std::string contents;
  std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& os, const EnumCase& c) {
  return os << testing::PrintToString(c.contents.substr(0, 60));
}

// Names that grow and shrink from line to line, by one byte and by many,
// across the bytes that strings hold inline, 15 in libstdc++ and 22 in
// libc++, short ones first, and across the 32 that an element's copy takes
// at once once a longer name has been read.
EnumCase NamesOfChangingLength() {
  EnumCase c;
  std::int32_t figure = 1;
  for (const std::size_t n : {15, 1,  14, 16, 14, 22, 23, 21, 1,  33, 15,
                              22, 16, 31, 32, 23, 17, 7,  24, 32, 22}) {
    const std::string name(n, static_cast<char>('a' + n % 26));
    c.contents += name + ' ' + std::to_string(figure) + '\n';
    c.steps.push_back({false, name, figure});
    figure = -figure;
  }
  c.steps.push_back({false, c.steps.back().ceg, 0});
  c.steps.push_back({true, "", 0});
  return c;
}

// The status's values, which a caller may store or compare as numbers.
TEST(Statusz, NormIsZeroAndAbnormOne) {
  EXPECT_EQ(static_cast<int>(norm), 0);
  EXPECT_EQ(static_cast<int>(abnorm), 1);
}

// The element's copy of a short name takes `kHelyben` + 1 bytes from the
// name's storage into a new text's own room, so every text holds at least
// `kHelyben` bytes in place, on every library the program is built with.
TEST(NameCopy, EveryTextHoldsTheBytesCopiedInPlace) {
  EXPECT_GE(std::string().capacity(), kHelyben);
}

// A name copied over one of the same length or of another, each side of the
// sizes that are copied in one piece, is the name, and ends with the null
// that every text keeps after its bytes, although the copy wrote the bytes
// that follow the name in the line over it.
TEST(NameCopy, GivesTheNameAndItsTerminatingNull) {
  const std::size_t sizes[] = {0, 1, 7, 14, 15, 16, 22, 23, 31, 32, 33, 40};
  for (const std::size_t before : sizes) {
    for (const std::size_t n : sizes) {
      const std::string line =
          std::string(n, 'a') + std::string(kRovidNev + 16, 'y');
      std::string ceg(before, 'b');
      nevet_masol(ceg, line.data(), n);
      ASSERT_EQ(ceg, std::string(n, 'a')) << before << " to " << n;
      ASSERT_EQ(ceg.c_str()[n], '\0') << before << " to " << n;
    }
  }
}

// A name is copied in place only where its text has room: for one of its
// own length, or for one of another length up to a capacity of at least
// `kRovidNev`, into which the copy writes `kRovidNev` bytes. Elsewhere the
// text is left as it was, and the general copy gives it room.
TEST(NameCopy, InPlaceOnlyWhereTheTextHasRoom) {
  struct Case {
    std::size_t before;    // the text's length
    std::size_t capacity;  // at least, as reserved
    std::size_t n;         // the name's length
    bool in_place;
  };
  const Case cases[] = {{0, 0, 5, false},    {5, 0, 5, true},
                        {3, 0, 20, false},   {20, 0, 20, true},
                        {3, 32, 20, true},   {3, 32, 1, true},
                        {3, 32, 0, true},    {40, 0, 7, true},
                        {3, 32, 100, false}, {10, 15, 14, false}};
  for (const Case& c : cases) {
    const std::string line =
        std::string(c.n, 'a') + std::string(kRovidNev + 16, 'y');
    std::string ceg(c.before, 'b');
    ceg.reserve(c.capacity);
    const bool in_place = helyben_masol(ceg, line.data(), c.n);
    EXPECT_EQ(in_place, c.in_place) << c.before << " to " << c.n;
    EXPECT_EQ(ceg,
              in_place ? std::string(c.n, 'a') : std::string(c.before, 'b'))
        << c.before << " to " << c.n;
  }
}

class EnumeratorTest : public testing::TestWithParam<EnumCase> {};

TEST_P(EnumeratorTest, YieldsNameAndExactTotalPerLine) {
  TempDir dir;
  TestFelsorolo t;
  t.Nyit(dir.Write("data", GetParam().contents));
  std::vector<Step> steps;
  for (t.First();; t.Next()) {
    steps.push_back({t.End(), t.Current().ceg, t.Current().egyl});
    if (t.End() || steps.size() > 100) break;
  }
  t.Zar();
  EXPECT_EQ(steps, GetParam().steps);
  EXPECT_FALSE(t.x.nyitva());
}

INSTANTIATE_TEST_SUITE_P(
    Files, EnumeratorTest,
    testing::Values(
        EnumCase{"A 3 -1\nB -2 1\n",
                 {{false, "A", 2},
                  {false, "B", -1},
                  {false, "B", 0},
                  {true, "", 0}}},
        EnumCase{"A 3", {{false, "A", 3}, {true, "", 0}}},
        EnumCase{"", {{false, "", 0}, {true, "", 0}}},
        EnumCase{"D\nE x", {{false, "D", 0}, {false, "E", 0}, {true, "", 0}}},
        // Totals are exact, then clamped: the sign is always the true one.
        EnumCase{"A 2147483647 1", {{false, "A", kMax}, {true, "", 0}}},
        EnumCase{"E -2147483648 -1", {{false, "E", kMin}, {true, "", 0}}},
        EnumCase{"W 2147483647 2147483647 -2147483648 -2147483648",
                 {{false, "W", -2}, {true, "", 0}}},
        EnumCase{"V 2147483647 1 -1", {{false, "V", kMax}, {true, "", 0}}},
        EnumCase{LongLineOfLargeFigures(), {{false, "L", kMax}, {true, "", 0}}},
        NamesOfChangingLength()));

// The sum taken a few figures at a time, as a line of more than 2^31 figures
// is summed: at every size of a part, from one figure up to more than the
// line holds, the total is the exact sum, clamped, as without parts.
TEST(Osszegez, InPartsIsTheExactSumClamped) {
  const std::vector<std::vector<std::int32_t>> lines = {
      {},
      {7},
      {5, -3, -2, 1},
      {kMax, kMax, kMax},
      {kMin, kMin, kMin, 1},
      {kMax, kMax, kMin, kMin, kMin, kMax, 3},
      {kMax, 1, -1, -1, kMin, kMin, kMax, kMax},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -67},
  };
  for (const std::vector<std::int32_t>& h : lines) {
    std::int64_t exact = 0;
    for (const std::int32_t v : h) exact += v;
    const std::int32_t clamped = exact > kMax ? kMax
                                 : exact < kMin
                                     ? kMin
                                     : static_cast<std::int32_t>(exact);
    EXPECT_EQ(osszegez(h.data(), h.size()), clamped);
    for (std::size_t resz = 1; resz <= h.size() + 1; ++resz) {
      EXPECT_EQ(osszegez(h.data(), h.size(), resz), clamped)
          << "in parts of " << resz << " of " << testing::PrintToString(h);
    }
  }
}

}  // namespace
