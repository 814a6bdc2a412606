// The program on very large inputs: memory stays bounded by one line, and
// nothing is lost. The data is generated here and removed afterwards.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>

#include "test_process.h"
#include "test_util.h"

namespace {

const std::string kBin = ProgramUnderTest().bin;

TEST(Large, GigabyteOfShortLinesInLittleMemory) {
  TempDir dir;
  // A block of 1000 ten-byte lines, the first of them listed.
  std::string block;
  for (int i = 0; i < 1000; ++i) {
    block +=
        "n" + std::to_string(100 + i % 900) + (i == 0 ? " 5 -4\n" : " 4 -5\n");
  }
  const long blocks = (1L << 30) / static_cast<long>(block.size());
  const std::string data = dir.path() + "/data.txt";
  {
    std::ofstream out(data, std::ios::binary);
    for (long i = 0; i < blocks; ++i) out << block;
    ASSERT_TRUE(out.flush());
  }

  const Result r = Execute({kBin, data}, "");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::string expected;
  for (long i = 0; i < blocks; ++i) expected += "n100\n";
  EXPECT_TRUE(r.out == expected)
      << "listed " << r.out.size() / 5 << " of " << blocks;
  EXPECT_LT(r.max_rss_kib, 8 * 1024);
  std::printf("1 GiB of short lines: peak memory %ld KiB\n", r.max_rss_kib);
}

TEST(Large, SingleLineOf256MegabytesInBoundedMemory) {
  TempDir dir;
  // 262144 figures of value 1, each written with 1022 leading zeros, then
  // one of -262143: the total is 1 only if no figure is lost or misread.
  const std::string one = " " + std::string(1022, '0') + "1";
  const std::string data = dir.path() + "/data.txt";
  long size = 0;
  {
    std::ofstream out(data, std::ios::binary);
    out << "Hosszu";
    for (int i = 0; i < 262144; ++i) out << one;
    out << " -262143";
    ASSERT_TRUE(out.flush());
    size = static_cast<long>(out.tellp());
  }
  ASSERT_GE(size, 256L << 20);

  const Result r = Execute({kBin, data}, "");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "Hosszu\n");
  EXPECT_LT(r.max_rss_kib, 3 * size / 1024);
  std::printf("one line of %ld bytes: peak memory %ld KiB\n", size,
              r.max_rss_kib);
}

// A listed name of 100 MiB: the line is held once in the stream's buffer,
// and the name in the record, the element and the copy the listing looks
// at, but never grown: memory stays under four and a half times its size,
// and 540 MiB of address space are enough to list it.
TEST(Large, LongNameListedInBoundedMemory) {
  TempDir dir;
  const std::string name(std::size_t{100} << 20, 'N');
  const std::string data = dir.Write("data.txt", name + " 1\n");
  const Result r = Execute({kBin, data}, "", Output::kFile, rlim_t{540} << 20);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out == name + "\n") << "listed " << r.out.size() << " bytes";
  EXPECT_LT(r.max_rss_kib, static_cast<long>(4.5 * (100 << 10)));
  std::printf("a listed name of 100 MiB: peak memory %ld KiB\n", r.max_rss_kib);
}

}  // namespace
