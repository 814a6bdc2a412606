// What the end-to-end tests share: the program under test and how it runs
// here, its listing as it writes it, files whose listing is known, and the
// program run under strace.

#ifndef CEGLISTA_MAIN_TEST_UTIL_H_
#define CEGLISTA_MAIN_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "felsorolo.h"
#include "test_model.h"
#include "test_process.h"
#include "test_util.h"

inline const Program kProgram = ProgramUnderTest();
inline const std::string& kBin = kProgram.bin;

// Whether the program under test runs under an emulator (qemu-user, wine).
inline const bool kEmulated = !kProgram.emulator.empty();

// Whether it runs under wine, a Windows program on this system.
inline const bool kWine = kProgram.emulator == "wine";

// The text `s` as the program under test writes it: a Windows program's
// text-mode output writes each LF as CR LF.
inline std::string Written(const std::string& s) {
  if (!kProgram.windows) return s;
  std::string crlf;
  for (const char c : s) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// A data file in which every line is listed, and its listing.
struct Listing {
  std::string contents;
  std::string out;
};

inline Listing AllListed(int lines) {
  Listing l;
  for (int i = 0; i < lines; ++i) {
    const std::string name = "C" + std::to_string(100000 + i);
    l.contents += name + " 1 2 -2\n";
    l.out += name + "\n";
  }
  return l;
}

// The listing of `contents` as the model reads it: the name of every line
// whose figures add up to more than zero, each followed by a line feed.
inline std::string ModelListing(const std::string& contents) {
  std::string listing;
  adatsor record;
  for (const std::string& line : ModelLines(contents)) {
    ModelRecord(line, record);
    long long total = 0;
    for (const std::int32_t h : record.hbev) total += h;
    if (total > 0) listing += record.ceg + "\n";
  }
  return listing;
}

// Runs `argv` under strace, with only the traced calls stopping it, so that
// it runs at near its own speed; the trace goes to `log`.
inline std::vector<std::string> Traced(const std::string& log,
                                       const std::vector<std::string>& argv) {
  std::vector<std::string> traced = {"strace", "-f", "--seccomp-bpf", "-o",
                                     log};
  traced.insert(traced.end(), argv.begin(), argv.end());
  return traced;
}

// Returns why strace cannot trace here (it is missing, or ptrace is not
// allowed), or the empty text when it can.
inline std::string StraceUnavailable() {
  const Result r = Execute(Traced("/dev/null", {"true"}), "");
  if (r.status == 0) return "";
  if (r.status == 127) return "needs strace, which is not installed here";
  return "needs strace and ptrace, which failed here with status " +
         std::to_string(r.status) + ": " + r.err;
}

// Skips the current test, saying what it lacks, when `lacking`, a text,
// says anything. With CEGLISTA_NO_SKIP set, fails it instead: a run that
// must be whole cannot pass with a part of it left out.
#define REQUIRE(lacking)                                             \
  if (const std::string lacks = (lacking); !lacks.empty()) {         \
    if (std::getenv("CEGLISTA_NO_SKIP") != nullptr) FAIL() << lacks; \
    GTEST_SKIP() << lacks;                                           \
  }

// The number of calls in the strace log `log` that start as one of `calls`
// does, such as " read(". Each line of the trace starts with the process
// number, so a call's name follows a space.
inline int CallsIn(const std::string& log,
                   std::initializer_list<const char*> calls) {
  std::istringstream lines(Slurp(log));
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    for (const char* const call : calls) {
      if (line.find(call) != std::string::npos) {
        ++count;
        break;
      }
    }
  }
  return count;
}

// Runs the program on `data` under strace with `inject`, a fault in the
// reads of the data file, or none; the trace of those reads goes to `log`.
// A fault that was asked for and never struck fails the test.
inline Result ExecuteTraced(const std::string& log, const std::string& data,
                            const std::string& inject,
                            Output output = Output::kFile) {
  // LeakSanitizer, where it is built in, cannot work under ptrace.
  std::vector<std::string> argv = {
      "-E", "ASAN_OPTIONS=detect_leaks=0", "-P", data, "-e", "trace=read"};
  if (!inject.empty()) argv.insert(argv.end(), {"-e", "inject=" + inject});
  argv.insert(argv.end(), {kBin, data});
  Result r = Execute(Traced(log, argv), "", output);
  if (!inject.empty()) {
    const std::string trace = Slurp(log);
    EXPECT_TRUE(trace.find("(INJECTED)") != std::string::npos ||
                trace.find("(DELAYED)") != std::string::npos)
        << "the fault " << inject << " never struck";
  }
  return r;
}

#endif  // CEGLISTA_MAIN_TEST_UTIL_H_
