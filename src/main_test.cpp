// Runs the built program as a user would and checks the exact bytes of its
// standard output and standard error and its exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "felsorolo.h"
#include "rendszer.h"
#include "test_model.h"
#include "test_process.h"
#include "test_util.h"

namespace {

using std::string_literals::operator""s;

const Program kProgram = ProgramUnderTest();
const std::string& kBin = kProgram.bin;

// Whether the program under test runs under an emulator (qemu-user, wine).
const bool kEmulated = !kProgram.emulator.empty();

// Whether it runs under wine, a Windows program on this system.
const bool kWine = kProgram.emulator == "wine";

// The text `s` as the program under test writes it: a Windows program's
// text-mode output writes each LF as CR LF.
std::string Written(const std::string& s) {
  if (!kProgram.windows) return s;
  std::string crlf;
  for (const char c : s) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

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

// A data file in which every line is listed, and its listing.
struct Listing {
  std::string contents;
  std::string out;
};

Listing AllListed(int lines) {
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
std::string ModelListing(const std::string& contents) {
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

// Runs `argv` under strace, with only the traced calls stopping it, so that
// it runs at near its own speed; the trace goes to `log`.
std::vector<std::string> Traced(const std::string& log,
                                const std::vector<std::string>& argv) {
  std::vector<std::string> traced = {"strace", "-f", "--seccomp-bpf", "-o",
                                     log};
  traced.insert(traced.end(), argv.begin(), argv.end());
  return traced;
}

// Returns why strace cannot trace here (it is missing, or ptrace is not
// allowed), or the empty text when it can.
std::string StraceUnavailable() {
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
int CallsIn(const std::string& log, std::initializer_list<const char*> calls) {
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

// Each listed name goes out with its line feed in one system call, short
// names and long ones, those written from a copy and those written from
// where they stand, so that a reader of a pipe never sees half a line.
TEST(ProgramLongNames, EachNameAndItsLineFeedGoOutInOneWrite) {
  if (kProgram.windows) {
    GTEST_SKIP() << "Windows has no gathering write: a long name and its "
                    "line feed go out in two";
  }
  REQUIRE(StraceUnavailable());
  std::string contents;
  for (const std::size_t length :
       {std::size_t{1}, kHosszuNev - 1, kHosszuNev, 3 * kHosszuNev}) {
    contents +=
        std::string(length, 'n') + " 1\n" + std::string(length, 'x') + " -1\n";
  }
  TempDir dir;
  const std::string log = dir.path() + "/strace.log";
  const Result r = Execute(Traced(log, {"-E", "ASAN_OPTIONS=detect_leaks=0",
                                        "-e", "trace=write,writev", kBin,
                                        dir.Write("data.txt", contents)}),
                           "");
  EXPECT_TRUE(r.out == ModelListing(contents));
  // The writes to standard output, gathering ones too.
  EXPECT_EQ(CallsIn(log, {" write(1, ", " writev(1, "}), 4);
  EXPECT_EQ(r.status, 0);
}

// Runs the program on `data` under strace with `inject`, a fault in the
// reads of the data file, or none; the trace of those reads goes to `log`.
// A fault that was asked for and never struck fails the test.
Result ExecuteTraced(const std::string& log, const std::string& data,
                     const std::string& inject, Output output = Output::kFile) {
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

// A data file of a megabyte and a half, read in several blocks, that traps
// a program which uses a line cut off by a failed read: "A 1" is listed,
// "D" with 500 figures 1 and then -1000 is not, but any part of it from
// its first figure up to the last would be. So almost every place where a
// read can stop lies in a line whose part would list a name it must not.
Listing Traps() {
  std::string trap = "D";
  for (int i = 0; i < 500; ++i) trap += " 1";
  trap += " -1000\n";
  Listing l;
  while (l.contents.size() < 1500000) {
    l.contents += "A 1\n" + trap;
    l.out += "A\n";
  }
  return l;
}

// Runs the program under strace with `inject`, a fault in the reads of the
// trap file, and checks that the failure ends the run with "olvasasi hiba",
// status 1 and whole lines from the start of the listing, nothing of the
// line that the failure cut off: never as if the file were whole, or ended
// where the failure struck.
void ExpectReadErrorNamed(const std::string& inject) {
  TempDir dir;
  const Listing l = Traps();
  const Result r = ExecuteTraced(dir.path() + "/strace.log",
                                 dir.Write("data.txt", l.contents), inject);
  EXPECT_EQ(r.err, Written("olvasasi hiba\n"));
  EXPECT_EQ(r.status, 1);
  ASSERT_FALSE(r.out.empty());
  const std::string whole = Written(l.out);
  EXPECT_LT(r.out.size(), whole.size());
  EXPECT_EQ(whole.compare(0, r.out.size(), r.out), 0)
      << "listed after the lines before the failure: "
      << testing::PrintToString(r.out.substr(r.out.find_first_not_of("A\r\n")));
  EXPECT_EQ(r.out.back(), '\n');
}

// A single failure is the end of the run too: a later read that succeeds
// would leave a gap in the listing.
TEST(ProgramReadError, OneFailedReadEndsWithStatusOne) {
  REQUIRE(StraceUnavailable());
  ExpectReadErrorNamed("read:error=EIO:when=3");
}

TEST(ProgramReadError, LastingFailureEndsWithStatusOne) {
  REQUIRE(StraceUnavailable());
  ExpectReadErrorNamed("read:error=EIO:when=3+");
}

// A read of the data file that a signal interrupts is tried again, and
// nothing of the file is lost: every other read fails with EINTR, so that
// each block's first read is interrupted.
TEST(ProgramInterrupted, ReadIsTriedAgain) {
  REQUIRE(StraceUnavailable());
  TempDir dir;
  const Listing l = AllListed(100000);
  const Result r = ExecuteTraced(dir.path() + "/strace.log",
                                 dir.Write("data.txt", l.contents),
                                 "read:error=EINTR:when=1+2");
  EXPECT_EQ(r.out, Written(l.out));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// A write of the listing that a signal interrupts before it wrote anything
// is tried again: every other write to standard output fails with EINTR.
TEST(ProgramInterrupted, WriteIsTriedAgain) {
  REQUIRE(StraceUnavailable());
  TempDir dir;
  const Listing l = AllListed(1000);
  const std::string data = dir.Write("data.txt", l.contents);
  // The standard output that strace and the program share, by its path;
  // strace says nothing of its own, where a thread of an emulator starts.
  const Result r =
      Execute(Traced(dir.path() + "/strace.log",
                     {"--quiet=all", "-E", "ASAN_OPTIONS=detect_leaks=0", "-P",
                      "/dev/stdout", "-e", "trace=write,writev", "-e",
                      "inject=write,writev:error=EINTR:when=1+2", kBin, data}),
              "");
  EXPECT_NE(Slurp(dir.path() + "/strace.log").find("(INJECTED)"),
            std::string::npos)
      << "no write was interrupted";
  EXPECT_EQ(r.out, Written(l.out));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// The first thread found that is blocked in a write (or a gathering write)
// to its standard output, where that is the pipe `pipe_fd` of this process:
// its process and thread numbers, or {0, 0}. On x86 Linux, which runs the
// emulators too, /proc gives each thread's system call as its number and
// arguments: 1 for write and 20 for writev in a 64-bit program, 4 and 146 in
// a 32-bit one.
std::pair<pid_t, pid_t> WriterTo(int pipe_fd) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path pipe =
      fs::read_symlink("/proc/self/fd/" + std::to_string(pipe_fd), error);
  for (const fs::directory_entry& process :
       fs::directory_iterator("/proc", error)) {
    const std::string pid = process.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos ||
        fs::read_symlink(process.path() / "fd" / "1", error) != pipe) {
      continue;
    }
    for (const fs::directory_entry& thread :
         fs::directory_iterator(process.path() / "task", error)) {
      std::ifstream in(thread.path() / "syscall");
      std::string call;
      std::string fd;
      if (in >> call >> fd && fd == "0x1" &&
          (call == "1" || call == "20" || call == "4" || call == "146")) {
        return {std::stoi(pid), std::stoi(thread.path().filename().string())};
      }
    }
  }
  return {0, 0};
}

// The writes to standard output in the strace log `log` that wrote less
// than they were asked to, but something.
int ShortWritesIn(const std::string& log) {
  const std::regex write(R"(\bwrite\(1, .*, (\d+)\) += (\d+))");
  const std::regex writev(R"(\bwritev\(1, \[(.*)\], \d+\) += (\d+))");
  const std::regex length(R"(iov_len=(\d+))");
  std::istringstream lines(Slurp(log));
  int short_writes = 0;
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    long long asked = 0;
    if (std::regex_search(line, m, writev)) {
      const std::string pieces = m[1].str();
      for (std::sregex_iterator i(pieces.begin(), pieces.end(), length), e;
           i != e; ++i) {
        asked += std::stoll((*i)[1].str());
      }
    } else if (std::regex_search(line, m, write)) {
      asked = std::stoll(m[1].str());
    } else {
      continue;
    }
    const long long wrote = std::stoll(m[2].str());
    if (wrote > 0 && wrote < asked) ++short_writes;
  }
  return short_writes;
}

// The capacity of the pipe that `ExecuteInterruptedMidWrite` gives the
// program: the system's default, set so that a test can fill it exactly.
constexpr int kPipe = 1 << 16;

// Runs the program on `data` under strace, which traces its writes into
// `log`, with its standard output on a pipe of `kPipe` bytes that is not
// read until it is full. Then interrupts the thread that is blocked writing to
// it with SIGWINCH, which the program ignores: a write that has written
// something then returns, cut short, with what it wrote. Traced, the program is
// sent the signal although it ignores it. Returns what the program did.
Result ExecuteInterruptedMidWrite(const std::string& log,
                                  const std::string& data) {
  TempDir dir;
  const std::string err = dir.path() + "/stderr";
  int ends[2] = {-1, -1};
  if (pipe2(ends, O_CLOEXEC) != 0 || fcntl(ends[0], F_SETPIPE_SZ, kPipe) < 0) {
    throw std::runtime_error("pipe failed");
  }
  const std::vector<std::string> traced =
      Traced(log, {"-E", "ASAN_OPTIONS=detect_leaks=0", "-e",
                   "trace=write,writev", kBin, data});
  std::vector<char*> argv = ExecArgs(traced);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(ends[1], 1);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(ends[1]);
  if (pid < 0) throw std::runtime_error("fork failed");
  int held = 0;
  std::pair<pid_t, pid_t> writer{0, 0};
  for (int i = 0; i < 2000 && (held < kPipe || writer.first == 0); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ioctl(ends[0], FIONREAD, &held);
    writer = WriterTo(ends[0]);
  }
  if (writer.first != 0) {
    syscall(SYS_tgkill, writer.first, writer.second, SIGWINCH);
    // Nothing is read until the signal has been taken, and so the write has
    // returned: room made in the pipe before would let the write go on.
    for (int i = 0; i < 500 && Slurp(log).find("SIGWINCH") == std::string::npos;
         ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  Result r{"", "", 0, 0};
  char buffer[1 << 16];
  for (ssize_t n = 0; (n = read(ends[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) r.out.append(buffer, static_cast<std::size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  close(ends[0]);
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  r.status =
      WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  r.err = Slurp(err);
  return r;
}

// A write cut short is continued where it stopped: a long name fills the
// pipe, and the write of it is interrupted once it has written part of it:
// a part of a mebibyte's name, or a name as long as the pipe, whose line
// feed alone is left. The trace shows the write that came back short.
class ProgramShortWrite : public testing::TestWithParam<std::size_t> {};

TEST_P(ProgramShortWrite, IsContinued) {
  if (kWine) {
    GTEST_SKIP() << "under wine a write to a full pipe waits in wine's own "
                    "server, not in the system's write, so no signal cuts it "
                    "short";
  }
  REQUIRE(StraceUnavailable());
  TempDir dir;
  const std::string log = dir.path() + "/strace.log";
  const std::string name(GetParam(), 'N');
  const Result r = ExecuteInterruptedMidWrite(
      log, dir.Write("data.txt", name + " 1\nB 2\n"));
  EXPECT_GE(ShortWritesIn(log), 1) << "no write came back short";
  EXPECT_EQ(r.out.size(), Written(name + "\nB\n").size());
  EXPECT_TRUE(r.out == Written(name + "\nB\n"));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Names, ProgramShortWrite,
                         testing::Values(std::size_t{1} << 20,
                                         std::size_t{kPipe}));

// A file that another program is still writing: a line is appended just
// after the read that found its end, while that read is held back. The end
// that was seen is the end of the run, with status 0.
TEST(ProgramFileEnd, FileThatGrowsAfterItsEndWasRead) {
  REQUIRE(StraceUnavailable());
  TempDir dir;
  const std::string data = dir.Write("data.txt", "A 1\nB 2\n");
  const std::string log = dir.path() + "/strace.log";
  // The first read takes the whole file, the second finds its end. Under
  // wine a Windows program's read is the system's reads up to a short one
  // or the end: there the first read takes the file and the second finds
  // the end for it, and the program's own end is found by the third.
  const std::string end_read = kWine ? "3" : "2";
  std::thread appender([&] {
    for (int i = 0; i < 3000; ++i) {
      if (Slurp(log).find("(DELAYED)") != std::string::npos) {
        std::ofstream(data, std::ios::app | std::ios::binary) << "C 3\n";
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  const Result r =
      ExecuteTraced(log, data, "read:delay_exit=2000000:when=" + end_read);
  appender.join();
  ASSERT_NE(Slurp(data).find("C 3"), std::string::npos)
      << "the end of the file was never read: " << Slurp(log);
  EXPECT_EQ(r.out, Written("A\nB\n"));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// A file of the system's own whose stated size is larger than what it
// holds, as sysfs files state a page: the memory of the first NUMA node,
// each line "Node 0", a name and a figure 0, then a field and its size.
// "Node" is listed for every size that is not 0, so at least for the
// node's total. The sizes change from moment to moment: the count of lines
// listed is not fixed.
TEST(ProgramFileEnd, FileShorterThanItsStatedSize) {
  const std::string file = "/sys/devices/system/node/node0/meminfo";
  std::error_code error;
  const auto stated = std::filesystem::file_size(file, error);
  const std::string contents = Slurp(file);
  REQUIRE(error || stated <= contents.size() ||
                  contents.find("MemTotal:") == std::string::npos
              ? "needs " + file + " to state more bytes than it holds"
              : "");
  const Result r = Execute({kBin, file}, "");
  const std::string line = Written("Node\n");
  ASSERT_FALSE(r.out.empty()) << "nothing was read";
  EXPECT_EQ(r.out.size() % line.size(), 0U) << r.out;
  for (std::size_t i = 0; i < r.out.size(); i += line.size()) {
    ASSERT_EQ(r.out.compare(i, line.size(), line), 0) << r.out;
  }
  EXPECT_LE(r.out.size() / line.size(), ModelLines(contents).size());
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// A file of the system's own that states a size of 0 and holds more, as
// files under /proc do: the kernel's four log levels, whose first is
// listed when they add up to more than zero, as they do by default.
TEST(ProgramFileEnd, FileLongerThanItsStatedSize) {
  const std::string file = "/proc/sys/kernel/printk";
  std::error_code error;
  const auto stated = std::filesystem::file_size(file, error);
  const std::string contents = Slurp(file);
  const std::string listing = ModelListing(contents);
  REQUIRE(error || stated >= contents.size() || listing.empty()
              ? "needs " + file +
                    " to state fewer bytes than it holds, and to list a name"
              : "");
  const Result r = Execute({kBin, file}, "");
  EXPECT_EQ(r.out, Written(listing));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// What the program is given to list.
enum class Data {
  kShortNames,  // a hundred names, each listed
  kLongName,    // one listed name of a mebibyte, written from where it stands
  kMissing,     // a data file that does not exist
};

struct WriteCase {
  const char* title;
  Output output;
  Data data;
};

std::ostream& operator<<(std::ostream& os, const WriteCase& c) {
  return os << c.title;
}

class ProgramWriteError : public testing::TestWithParam<WriteCase> {};

TEST_P(ProgramWriteError, IsReportedWithStatusOne) {
  TempDir dir;
  const Data d = GetParam().data;
  const std::string data =
      d == Data::kShortNames ? dir.Write("data.txt", AllListed(100).contents)
      : d == Data::kLongName
          ? dir.Write("data.txt", std::string(std::size_t{1} << 20, 'N') + " 1")
          : dir.path() + "/missing.txt";
  const Result r = Execute({kBin, data}, "", GetParam().output);
  EXPECT_EQ(r.err, Written("irasi hiba\n"));
  EXPECT_EQ(r.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ProgramWriteError,
    testing::Values(
        WriteCase{"full device", Output::kFull, Data::kShortNames},
        WriteCase{"full device, a long name", Output::kFull, Data::kLongName},
        WriteCase{"full device after open failure", Output::kFull,
                  Data::kMissing},
        WriteCase{"closed", Output::kClosed, Data::kShortNames},
        WriteCase{"closed, a long name", Output::kClosed, Data::kLongName},
        WriteCase{"closed after open failure", Output::kClosed, Data::kMissing},
        WriteCase{"broken pipe", Output::kBrokenPipe, Data::kShortNames},
        WriteCase{"broken pipe, a long name", Output::kBrokenPipe,
                  Data::kLongName},
        WriteCase{"broken pipe after open failure", Output::kBrokenPipe,
                  Data::kMissing}));

// Once a name cannot be written, nothing more can be: the rest of the file
// is not read. One read brings in several hundred of these names.
class ProgramWriteStop : public testing::TestWithParam<WriteCase> {};

TEST_P(ProgramWriteStop, ReadsNoFurtherThanTheFirstFailedName) {
  REQUIRE(StraceUnavailable());
  TempDir dir;
  const std::string data = dir.Write("data.txt", AllListed(100000).contents);
  const std::string log = dir.path() + "/strace.log";
  const Result r = ExecuteTraced(log, data, "", GetParam().output);
  EXPECT_EQ(r.err, Written("irasi hiba\n"));
  EXPECT_EQ(r.status, 1);
  EXPECT_LE(CallsIn(log, {" read("}), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ProgramWriteStop,
    testing::Values(WriteCase{"full device", Output::kFull, Data::kShortNames},
                    WriteCase{"closed", Output::kClosed, Data::kShortNames},
                    WriteCase{"broken pipe", Output::kBrokenPipe,
                              Data::kShortNames}));

TEST(ProgramNoOutput, NothingToWriteIsNoError) {
  TempDir dir;
  const Result r =
      Execute({kBin, dir.Write("data.txt", "A -1\n")}, "", Output::kFull);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// A pipe's lines are listed as they arrive: the program never waits for a
// block to fill. The data file and standard output are FIFOs, so that the
// test writes a line and reads its name back while the file stays open.
TEST(ProgramFifo, EachLineIsListedAsSoonAsItArrives) {
  TempDir dir;
  const std::string in = dir.path() + "/in";
  const std::string out = dir.path() + "/out";
  ASSERT_EQ(mkfifo(in.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
  std::string first;
  std::string rest;
  // The opens wait for the other end, as the program's own open does; a
  // read waits at most 20 seconds for what the program writes.
  std::atomic<bool> opened{false};
  std::thread peer([&] {
    const int listing = open(out.c_str(), O_RDONLY);
    const int data = open(in.c_str(), O_WRONLY);
    opened = true;
    const auto put = [&](const std::string& s) {
      return write(data, s.data(), s.size()) == static_cast<ssize_t>(s.size());
    };
    // What the program writes: its next piece, or all up to its end.
    const auto take = [&](std::string& to, bool all) {
      char buffer[64];
      pollfd ready{listing, POLLIN, 0};
      for (ssize_t n = 1; n > 0 && poll(&ready, 1, 20000) == 1;) {
        n = read(listing, buffer, sizeof buffer);
        if (n > 0) to.append(buffer, static_cast<std::size_t>(n));
        if (!all) return;
      }
    };
    if (put("A 1\n")) take(first, false);
    put("B 2\n");
    close(data);
    take(rest, true);
    close(listing);
  });
  const Result r =
      Execute({"sh", "-c", "exec \"$0\" \"$1\" >\"$2\"", kBin, in, out}, "");
  // A program that ended without opening both ends leaves the peer waiting
  // in an open: opening each FIFO for both reading and writing ends that.
  std::vector<int> release;
  if (!opened) {
    release.push_back(open(out.c_str(), O_RDWR | O_NONBLOCK));
    release.push_back(open(in.c_str(), O_RDWR | O_NONBLOCK));
  }
  peer.join();
  for (const int fd : release) close(fd);
  EXPECT_EQ(first, Written("A\n"))
      << "the first name came only after " << testing::PrintToString(rest);
  EXPECT_EQ(first + rest, Written("A\nB\n"));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// AddressSanitizer's allocator cannot start under a limit of address
// space, and reports a lack of memory itself: these tests need the
// program's own allocator.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_ASAN()                                   \
  GTEST_SKIP() << "needs the program's own allocator, and " \
                  "AddressSanitizer's reports a lack of memory itself"
#else
#define SKIP_UNDER_ASAN()
#endif

// The file "A 1", then the line "B" with `figures` figures 1 and no line
// feed.
std::string LongLastLine(int figures) {
  std::string contents = "A 1\nB";
  for (int i = 0; i < figures; ++i) contents += " 1";
  return contents;
}

// The least address space, to a mebibyte, in which the program lists a
// one-line file: its own, its libraries' and any emulator's.
rlim_t LeastAddressSpace(const std::string& data) {
  rlim_t fails = 0;
  rlim_t works = rlim_t{1} << 40;
  while (works - fails > (rlim_t{1} << 20)) {
    const rlim_t middle = fails + (works - fails) / 2;
    const Result r = Execute({kBin, data}, "", Output::kFile, middle);
    (r.status == 0 && r.out == Written("A\n") ? works : fails) = middle;
  }
  return works;
}

// A line that does not fit in the memory that the program may have: the
// lack of memory is named, and the name listed before it stands.
TEST(ProgramMemory, RunningOutIsNamed) {
  SKIP_UNDER_ASAN();
  if (kWine) {
    GTEST_SKIP() << "wine reserves its memory when it starts, so a limit of "
                    "address space does not reach the program's allocations";
  }
  TempDir dir;
  const rlim_t least = LeastAddressSpace(dir.Write("small.txt", "A 1\n"));
  // 64 MiB of figures, which take twice that as numbers.
  const std::string data = dir.Write("data.txt", LongLastLine(32 << 20));
  // What qemu itself needs to start varies from start to start, by more
  // than the room given here: a start in which it could not map the program
  // or its stack, so that the program listed nothing, is tried again.
  const rlim_t limit = least + (rlim_t{32} << 20);
  Result r = Execute({kBin, data}, "", Output::kFile, limit);
  for (int i = 0; i < 10 && kEmulated && r.out.empty(); ++i) {
    r = Execute({kBin, data}, "", Output::kFile, limit);
  }
  // qemu reserves the guest's memory as it starts, as much as the limit
  // leaves it, on some starts: then the line fits, and nothing ran out.
  if (kEmulated && r.status == 0 && r.out == Written("A\nB\n")) {
    GTEST_SKIP() << kProgram.emulator << " reserved the memory as it "
                 << "started, so the limit did not reach the program's "
                    "allocations";
  }
  EXPECT_EQ(r.out, Written("A\n"));
  EXPECT_EQ(r.err, Written("memoria elfogyott\n"));
  EXPECT_EQ(r.status, 1);
}

// Every memory mapping after the data file's first read is refused. The C
// library's allocator then takes memory by moving the program's break, and
// may leave ENOMEM in errno although it succeeded: that is no read error.
TEST(ProgramMemory, RefusedMappingsAreNoReadError) {
  SKIP_UNDER_ASAN();
  REQUIRE(StraceUnavailable());
  TempDir dir;
  const std::string data = dir.Write("data.txt", LongLastLine(300001));
  const std::string log = dir.path() + "/strace.log";
  // A run like the one below counts the mappings before that read.
  Execute(Traced(log, {"-E", "ASAN_OPTIONS=detect_leaks=0", "-y", "-e",
                       "trace=/^mmap,read", kBin, data}),
          "");
  std::istringstream lines(Slurp(log));
  int mappings = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" read(") != std::string::npos &&
        line.find(data + ">") != std::string::npos) {
      break;
    }
    if (line.find(" mmap") != std::string::npos) ++mappings;
  }
  const Result r = Execute(Traced(log, {"-e", "trace=/^mmap", "-e",
                                        "inject=/^mmap:error=ENOMEM:when=" +
                                            std::to_string(mappings + 1) + "+",
                                        kBin, data}),
                           "");
  EXPECT_NE(Slurp(log).find("(INJECTED)"), std::string::npos)
      << "no mapping was refused";
  if (kEmulated && r.status != 0) {
    // An emulator maps the memory that the program's break gives too:
    // refused, they leave the program none at all.
    EXPECT_EQ(r.out, Written("A\n"));
    EXPECT_EQ(r.err, Written("memoria elfogyott\n"));
    EXPECT_EQ(r.status, 1);
    return;
  }
  EXPECT_EQ(r.out, Written("A\nB\n"));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
