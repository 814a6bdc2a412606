#include "felsorolo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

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
  std::vector<std::int32_t> hbev;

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

// Calls Read on a fresh record over a file holding `contents` until it
// reports abnorm (or far more often than any case needs), and returns the
// record after every call.
std::vector<Record> ReadAll(const std::string& contents) {
  TempDir dir;
  std::ifstream f(dir.Write("data", contents));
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

class ReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, GivesEveryLineThenAbnorm) {
  EXPECT_EQ(ReadAll(GetParam().contents), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadTest,
    testing::Values(
        // A final line feed is followed by one more, empty, line.
        ReadCase{"A 1 2 3\n",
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
        ReadCase{"  B   -4\t+5   ", {{norm, "B", {-4, 5}}, {abnorm, "B", {}}}},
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
        ReadCase{
            "N\x08 1\x0e 2\x1f \x7f"
            "3 \x85 \xa0 \xff 4\x0e5",
            {{norm, "N\x08", {1, 2, 0, 0, 0, 0, 4}}, {abnorm, "N\x08", {}}}},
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
                  {abnorm, "\x80\x00z\x00"s, {}}}}));

struct FigureCase {
  std::string word;
  std::int32_t value;
};

std::ostream& operator<<(std::ostream& os, const FigureCase& c) {
  return os << testing::PrintToString(c.word);
}

class FigureTest : public testing::TestWithParam<FigureCase> {};

TEST_P(FigureTest, ConvertsLikeAtoiAndSaturates) {
  const std::vector<Record> reads = ReadAll("N " + GetParam().word);
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].hbev, std::vector<std::int32_t>{GetParam().value});
}

INSTANTIATE_TEST_SUITE_P(
    Words, FigureTest,
    testing::Values(
        FigureCase{"42", 42}, FigureCase{"+5", 5}, FigureCase{"-17", -17},
        FigureCase{"-0", 0}, FigureCase{"007", 7}, FigureCase{"x7", 0},
        FigureCase{"7x", 7}, FigureCase{"2.9", 2}, FigureCase{"1e3", 1},
        FigureCase{"0x1A", 0}, FigureCase{"+-1", 0}, FigureCase{"--2", 0},
        FigureCase{"++3", 0}, FigureCase{"-", 0}, FigureCase{"+", 0},
        FigureCase{"5-3", 5},
        FigureCase{"\xff"
                   "9",
                   0},
        FigureCase{"9\xff", 9}, FigureCase{"2147483647", kMax},
        FigureCase{"2147483648", kMax}, FigureCase{"-2147483648", kMin},
        FigureCase{"-2147483649", kMin}, FigureCase{"4294967296", kMax},
        FigureCase{"-4294967297", kMin},
        FigureCase{"99999999999999999999", kMax},
        FigureCase{"-99999999999999999999999x", kMin},
        FigureCase{"00000000000000000000000000042", 42}));

// Reads `contents` to its end and checks every record against the model:
// the standard library's own word splitting and conversion.
void ExpectReadsMatchModel(const std::string& contents) {
  const std::vector<std::string> lines = ModelLines(contents);
  std::vector<Record> expected;
  std::string ceg;
  for (const std::string& line : lines) {
    adatsor model = ModelRecord(line, ceg);
    ceg = model.ceg;
    expected.push_back({norm, std::move(model.ceg), std::move(model.hbev)});
  }
  expected.push_back({abnorm, ceg, {}});

  const std::vector<Record> reads = ReadAll(contents);
  ASSERT_EQ(reads.size(), expected.size());
  for (std::size_t i = 0; i < reads.size(); ++i) {
    ASSERT_EQ(reads[i], expected[i])
        << "line " << i << ": " << testing::PrintToString(lines[i]);
  }
}

// Bytes just outside the white-space set (9 to 13 and 32), bytes above 127
// that other character sets count as white space, and those that are white
// space but for their high bit: all belong to words.
const std::string kEdgeBytes = "\x08\x0e\x1f\x7f\x85\xa0\xff\x89\x8d";

TEST(ReadEquivalence, MatchesStandardStreamOnGeneratedLines) {
  // Bytes that matter to splitting and converting, white space and bytes
  // that belong to words alike, '/' and ':' just outside the digits; long
  // digit runs test the saturation, long lines the blocks a line is read in.
  const std::string alphabet = " \t\v\f\r\0\x80+-.xA/:0123456789"s + kEdgeBytes;
  std::mt19937 rng(20261220);
  std::string contents;
  for (int i = 0; i < 20000; ++i) {
    std::string line;
    const int length = static_cast<int>(rng() % (i % 10 == 0 ? 300 : 40));
    for (int k = 0; k < length; ++k) {
      if (rng() % 50 == 0) line += std::string(1 + rng() % 25, '9');
      line += alphabet[rng() % alphabet.size()];
    }
    contents += line + '\n';
  }
  ExpectReadsMatchModel(contents);
}

TEST(ReadEquivalence, FiguresOfEveryLengthAtEveryPlace) {
  // A figure of every length from 0 to 25 digits, with and without a sign
  // or a byte before its digits, with and without bytes after them (among
  // them '/' and ':', just outside the digits), after every white-space
  // byte, starting at every place in the first blocks of a line and ending
  // at every distance from the line's end.
  const std::string digits = "9876543210123456789000001";
  const std::vector<std::string> befores = {"", "+", "-", "\x08", "\x85"};
  const std::vector<std::string> afters = {"", "x", "-", "0", "/", ":"};
  const std::string separators = " \t\v\f\r";
  std::string contents;
  int n = 0;
  for (int name = 1; name <= 70; ++name) {
    if (name > 20 && name < 44) continue;
    std::string ceg(static_cast<std::size_t>(name), 'n');
    ceg.back() = kEdgeBytes[static_cast<std::size_t>(name) % kEdgeBytes.size()];
    for (std::size_t length = 0; length <= digits.size(); ++length) {
      for (const std::string& before : befores) {
        for (const std::string& after : afters) {
          for (const int tail : {0, 1, 7, 9, 16}) {
            const char separator = separators[n++ % separators.size()];
            const char edge = kEdgeBytes[n % kEdgeBytes.size()];
            contents += ceg;
            contents += separator;
            contents += before;
            contents.append(digits, 0, length);
            contents += after;
            if (n % 3 == 0) contents += edge;
            contents.append(static_cast<std::size_t>(tail), ' ');
            if (n % 4 == 0) contents += '5';
            contents += '\n';
          }
        }
      }
    }
  }
  ExpectReadsMatchModel(contents);
}

TEST(ReadEquivalence, FiguresAtEveryOffsetAcrossBlocks) {
  // A figure of one to 25 digits, with and without a sign, after other
  // figures, starting at every offset from 1 to 200 after the name: so at
  // and across the ends of the blocks of 64 bytes and of the 128 bytes read
  // together, where its first eight bytes reach past them, and followed by
  // more figures or by the line's end.
  const std::string digits = "9876543210123456789000001";
  std::string contents;
  int n = 0;
  for (std::size_t offset = 1; offset <= 200; ++offset) {
    for (const std::size_t length : {1, 4, 6, 7, 8, 9, 25}) {
      for (const std::string sign : {"", "-", "+"}) {
        // Figures 7 up to the offset, then a space if one byte is left.
        std::string line = "n ";
        while (line.size() < offset) {
          line += line.size() + 1 < offset ? "7 " : " ";
        }
        line += sign;
        line.append(digits, 0, length);
        if (n++ % 2 == 0) line += " -3 12";
        contents += line + '\n';
      }
    }
  }
  ExpectReadsMatchModel(contents);
}

TEST(ReadEquivalence, RunsOfShortWordsInShortAndLongLines) {
  // Words of one to three bytes in every order, up to 70 of them, after a
  // name of one to four bytes: figures read several at a time end near the
  // line's end at every distance, in lines shorter than sixteen bytes too.
  const std::vector<std::string> kinds = {"7", "-8", "+90", "x"};
  std::string contents;
  for (int name = 1; name <= 4; ++name) {
    for (std::size_t words = 0; words <= 70; ++words) {
      for (std::size_t shift = 0; shift < kinds.size(); ++shift) {
        contents.append(static_cast<std::size_t>(name), 'n');
        for (std::size_t i = 0; i < words; ++i) {
          contents += ' ' + kinds[(i + shift) % kinds.size()];
        }
        contents += '\n';
      }
    }
  }
  ExpectReadsMatchModel(contents);
}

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
  EXPECT_FALSE(t.x.is_open());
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
        EnumCase{LongLineOfLargeFigures(),
                 {{false, "L", kMax}, {true, "", 0}}}));

}  // namespace
