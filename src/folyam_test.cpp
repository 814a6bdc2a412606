#include "folyam.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "test_util.h"

namespace {

// A stream opened again after it was closed holds nothing of the file
// before, neither its bytes nor its end, whichever way each was opened; a
// last line without a line feed is handed out from where it stands, after
// the line before it in the same block; and a block of 0 bytes is read as
// one of 1.
TEST(Folyam, ReopenedStreamStartsAfresh) {
  TempDir dir;
  const std::string first = dir.Write("first", "A 1\nX 1");
  const std::string third = dir.Write("third", "C 3\n");
  for (const std::size_t block :
       {std::size_t{0}, std::size_t{1}, std::size_t{3}, kBlokk}) {
    folyam f(block);
    EXPECT_FALSE(f.nyitva());
    ASSERT_TRUE(f.nyit(first));
    EXPECT_TRUE(f.nyitva());
    EXPECT_EQ(f.sort_olvas(), "A 1");
    EXPECT_EQ(f.sort_olvas(), "X 1");
    EXPECT_TRUE(f.vege());
    f.zar();
    EXPECT_FALSE(f.nyitva());
    f.adatot_nyit("B 2");
    EXPECT_TRUE(f.nyitva());
    EXPECT_EQ(f.sort_olvas(), "B 2");
    EXPECT_TRUE(f.vege());
    f.zar();
    ASSERT_TRUE(f.nyit(third));
    EXPECT_FALSE(f.vege());
    EXPECT_EQ(f.sort_olvas(), "C 3");
    EXPECT_EQ(f.sort_olvas(), "");
    EXPECT_TRUE(f.vege());
    f.zar();
    // One byte handed out before the last line, which moves to the
    // buffer's start before the read that finds the end.
    f.adatot_nyit("\nZ");
    EXPECT_EQ(f.sort_olvas(), "");
    EXPECT_EQ(f.sort_olvas(), "Z");
    EXPECT_TRUE(f.vege());
  }
}

// A file opened as descriptor 0, where standard input is closed, is open
// and read like any other.
TEST(Folyam, FileOnDescriptorZeroIsOpen) {
  TempDir dir;
  const std::string data = dir.Write("data", "A 1\nB 2\n");
  const int bemenet = dup(0);
  ASSERT_GE(bemenet, 0);
  close(0);
  folyam f;
  const bool nyitott = f.nyit(data);
  const bool nyitva = f.nyitva();
  const std::string elso(nyitott ? f.sort_olvas() : "");
  f.zar();
  const bool zarva = !f.nyitva();
  const int kovetkezo = dup(bemenet);  // the lowest free: 0, if it was closed
  dup2(bemenet, 0);
  close(bemenet);
  if (kovetkezo != 0) close(kovetkezo);
  EXPECT_TRUE(nyitott);
  EXPECT_TRUE(nyitva);
  EXPECT_EQ(elso, "A 1");
  EXPECT_TRUE(zarva);
  EXPECT_EQ(kovetkezo, 0) << "descriptor 0 was left open";
}

// After the bytes held, whatever was read and handed out before, stand
// `kTartottUtan` spaces: the reader loads that far past a line without a
// test for its end.
TEST(Folyam, PaddingFollowsTheBytesHeld) {
  std::string contents;
  for (int i = 0; i < 300; ++i) {
    contents += std::string(static_cast<std::size_t>(i % 37), 'n') + " 1\n";
  }
  const std::string padding(kTartottUtan, ' ');
  for (const std::size_t block : {std::size_t{1}, std::size_t{5}, kBlokk}) {
    folyam f(block);
    f.adatot_nyit(contents);
    while (!f.vege()) {
      f.sort_olvas();
      const std::string_view held = f.tartott();
      ASSERT_EQ(std::string_view(held.data() + held.size(), kTartottUtan),
                padding)
          << "after " << held.size() << " bytes held, in blocks of " << block;
    }
  }
}

// A long file of short lines is held a block at a time: what is left of a
// block moves to the buffer's start before the next read, so the buffer
// never grows, and every line is handed out from the same block of memory.
TEST(Folyam, ShortLinesStayWithinOneBlock) {
  std::string contents;
  for (int i = 0; i < 5000; ++i) {
    contents += "ceg" + std::to_string(i) + " " + std::to_string(i % 7) + "\n";
  }
  constexpr std::size_t kBlock = 64;
  folyam f(kBlock);
  f.adatot_nyit(contents);
  const char* lowest = nullptr;
  const char* highest = nullptr;
  std::size_t lines = 0;
  while (!f.vege()) {
    const std::string_view line = f.sort_olvas();
    if (lowest == nullptr || line.data() < lowest) lowest = line.data();
    if (highest == nullptr || line.data() > highest) highest = line.data();
    ++lines;
  }
  EXPECT_EQ(lines, 5001U);
  EXPECT_LT(static_cast<std::size_t>(highest - lowest), kBlock);
}

}  // namespace
