// The program's failures, and the faults that a system's calls can bring,
// injected by strace: reads that fail or are interrupted, writes that are
// cut short or cannot be made. Each ends as the user is told it does.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "main_test_util.h"
#include "test_process.h"
#include "test_util.h"

namespace {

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

}  // namespace
