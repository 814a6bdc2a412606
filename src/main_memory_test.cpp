// The program's memory: a line that does not fit is named as a lack of
// memory, and a system that refuses mappings leaves the listing whole.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <sstream>
#include <string>

#include "main_test_util.h"
#include "test_process.h"
#include "test_util.h"

namespace {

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
