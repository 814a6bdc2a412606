// Runs the built program as a user would and checks the exact bytes of its
// standard output and standard error and its exit status: the listing of
// each kind of file, from a name given either way.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "main_test_util.h"
#include "rendszer.h"
#include "test_model.h"
#include "test_process.h"
#include "test_util.h"

namespace {

using std::string_literals::operator""s;

const std::string kSample = "A 3 -1\nB -2 1\nM 0\nD 1 1\n";

struct Case {
  const char* title;
  std::string contents;           // the data file, named by "@" below
  std::vector<std::string> args;  // "@": the data file, "%": a folder;
                                  // "<&-" first: standard input closed
  std::string input;              // standard input; "@" as above
  std::string out;
  int status;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.title;
}

class Program : public testing::TestWithParam<Case> {};

TEST_P(Program, WritesExactOutputAndStatus) {
  const Case& c = GetParam();
  TempDir dir;
  const std::string data = dir.Write("data.txt", c.contents);
  const auto place = [&](const std::string& s) {
    return s == "@" ? data : s == "%" ? dir.path() : s;
  };
  std::vector<std::string> argv = {kBin};
  for (const std::string& a : c.args) {
    if (a != "<&-") argv.push_back(place(a));
  }
  // "<&-": the program starts with standard input closed.
  if (!c.args.empty() && c.args.front() == "<&-") {
    argv.insert(argv.begin(), {"sh", "-c", "exec \"$@\" <&-", "sh"});
  }
  std::string input = c.input;
  if (const auto at = input.find('@'); at != std::string::npos) {
    input.replace(at, 1, data);
  }

  const Result r = Execute(argv, input);
  EXPECT_EQ(r.out, Written(c.out));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Program,
    testing::Values(
        Case{"listing", kSample, {"@"}, "", "A\nD\n", 0},
        Case{"nothing positive", "A -1\nB 0\nC 2 -2\n", {"@"}, "", "", 0},
        Case{"empty file", "", {"@"}, "", "", 0},
        Case{"second argument ignored",
             kSample,
             {"@", "/nonexistent"},
             "",
             "A\nD\n",
             0},
        Case{"name from the console",
             kSample,
             {},
             "@\n",
             "kerem a fajlnevetA\nD\n",
             0},
        Case{"name from the console, more words ignored",
             kSample,
             {},
             " \t@ more\n",
             "kerem a fajlnevetA\nD\n",
             0},
        // The system would open the part before the NUL: another file.
        Case{"console name with a NUL byte",
             kSample,
             {},
             "@\0x\n"s,
             "kerem a fajlnevethibas fajl\n",
             1},
        Case{"empty console",
             kSample,
             {},
             "",
             "kerem a fajlnevethibas fajl\n",
             1},
        Case{"missing file",
             "",
             {"/nonexistent/data.txt"},
             "",
             "hibas fajl\n",
             1},
        Case{"empty file name", "", {""}, "", "hibas fajl\n", 1},
        Case{"a dash names a file, not standard input",
             "",
             {"-"},
             kSample,
             "hibas fajl\n",
             1},
        Case{"directory", "", {"%"}, "", "hibas fajl\n", 1},
        // Standard input closed, the directory may open as descriptor 0.
        Case{"directory, standard input closed",
             "",
             {"<&-", "%"},
             "",
             "hibas fajl\n",
             1},
        Case{"names byte for byte, once for each line that lists them",
             "\xc3\x89va 1\r\nK\x00z 2\nK 1\nK 2\nK -1\n\xc3\x89va 3\n\n"s,
             {"@"},
             "",
             "\xc3\x89va\nK\x00z\nK\nK\n\xc3\x89va\n"s,
             0},
        // Byte 26 ends a text-mode file on Windows: here it is a byte of
        // a word like any other.
        Case{"byte 26 in a name and alone on a line",
             "A 1\nB\x1a 2\n\x1a\nC 3\n",
             {"@"},
             "",
             "A\nB\x1a\nC\n",
             0},
        Case{"figures and totals past 32 bits",
             "A 2147483647 1\nE -2147483648 -1\n"
             "S 99999999999999999999 -2147483647\n"
             "N -99999999999999999999 2147483647\n",
             {"@"},
             "",
             "A\n",
             0},
        Case{"a long line of large figures",
             LongLineOfLargeFigures(),
             {"@"},
             "",
             "L\n",
             0}));

// A file name with letters that a Windows ANSI code page may not hold, from
// the command line and from the console.
TEST(ProgramFileName, HungarianLettersInTheName) {
  TempDir dir;
  const std::string data =
      dir.Write("c\xc3\xa9gek \xc5\x91\xc5\xb1.txt", kSample);
  const Result from_argument = Execute({kBin, data}, "");
  EXPECT_EQ(from_argument.out, Written("A\nD\n"));
  EXPECT_EQ(from_argument.status, 0);
  // The console's name is one word: this one holds no space.
  const std::string word = dir.Write("\xc5\x91\xc5\xb1.txt", kSample);
  const Result from_console = Execute({kBin}, word + "\n");
  EXPECT_EQ(from_console.out, Written("kerem a fajlnevetA\nD\n"));
  EXPECT_EQ(from_console.status, 0);
}
// Names just below, at and just above the length from which a name is
// written from where it stands, each listed, one not listed between them,
// and short names before, between and after.
TEST(ProgramLongNames, AreListedExactlyAroundTheLengthWrittenInPlace) {
  std::string contents = "A 1\n";
  for (const std::size_t length :
       {kHosszuNev - 1, kHosszuNev, kHosszuNev + 1, 4 * kHosszuNev}) {
    const std::string name(length, static_cast<char>('a' + length % 26));
    contents.append(name).append(" 2 -1\nB 1\n").append(name).append("x -1\n");
  }
  const std::string listing = ModelListing(contents);
  TempDir dir;
  const Result r = Execute({kBin, dir.Write("data.txt", contents)}, "");
  EXPECT_TRUE(r.out == Written(listing))
      << r.out.size() << " bytes listed, not " << Written(listing).size();
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}
TEST(ProgramNoOutput, NothingToWriteIsNoError) {
  TempDir dir;
  const Result r =
      Execute({kBin, dir.Write("data.txt", "A -1\n")}, "", Output::kFull);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
