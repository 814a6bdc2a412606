// How the listing goes out and the data file comes in: each name in one
// write, files whose stated size is not what they hold or that grow as they
// are read, and FIFOs read line by line as their lines arrive.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "main_test_util.h"
#include "rendszer.h"
#include "test_model.h"
#include "test_process.h"
#include "test_util.h"

namespace {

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

}  // namespace
