// Each path's own primitives, as its kernels use them, and the word starts
// that every path shares, against plain references: exhaustively where that
// is cheap, so that a fault in one of them shows here, not only through
// whole lines. And the paths themselves: which this processor runs, and
// which the reader chooses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "olvaso/olvaso.h"
#include "olvaso/proba.h"
#include "olvaso/skalar.h"
#include "olvaso/utvonalak.h"

#if CEGLISTA_VAN_avx2
#include <cpuid.h>
#endif

// A path's primitives print as its name, in the tests' names and messages.
void PrintTo(const muveletei& m, std::ostream* os) { *os << m.nev; }

namespace {

// A path prints as its name, in the tests' names and messages.
std::string PathName(const testing::TestParamInfo<muveletei>& i) {
  return i.param.nev;
}

// True iff `c` is white space in the classic locale.
bool White(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

// A window of `kAblak` bytes of `fill`, followed by spaces, as many as the
// reader may read past the window and past a line that ends after it.
std::string Window(char fill) {
  return std::string(kAblak, fill) + std::string(2 * kToldalek, ' ');
}

class Operations : public testing::TestWithParam<muveletei> {
 protected:
  void SetUp() override {
    if (!GetParam().futtathato()) {
      GTEST_SKIP() << "the " << GetParam().nev
                   << " path: this processor lacks its instructions";
    }
  }
};

// Every byte value at every place of a slice, among bytes that are not
// white space and among bytes that are.
TEST_P(Operations, WhiteSpaceMaskOfEveryByteAtEveryPlace) {
  const muveletei& m = GetParam();
  for (const char fill : {'a', ' ', '\x85'}) {
    std::string w = Window(fill);
    const std::uint64_t background = White(static_cast<unsigned char>(fill))
                                         ? ~std::uint64_t{0}
                                         : std::uint64_t{0};
    for (int v = 0; v < 256; ++v) {
      for (int i = 0; i < kSzelet; ++i) {
        w[static_cast<std::size_t>(i)] = static_cast<char>(v);
        const std::uint64_t bit = std::uint64_t{1} << i;
        const std::uint64_t expected = White(static_cast<unsigned char>(v))
                                           ? background | bit
                                           : background & ~bit;
        ASSERT_EQ(m.feher(w.data()), expected)
            << "byte " << v << " at " << i << " among " << int{fill};
        w[static_cast<std::size_t>(i)] = fill;
      }
    }
  }
}

// Every byte value at every place of a window, with and without a line feed
// after it: the first line feed is found, and no other byte is one.
TEST_P(Operations, FirstLineFeedOfEveryByteAtEveryPlace) {
  const muveletei& m = GetParam();
  std::string w = Window('a');
  for (int v = 0; v < 256; ++v) {
    for (int i = 0; i < kAblak; ++i) {
      for (const int after : {-1, i + 1, static_cast<int>(kAblak) - 1}) {
        if (after >= 0 && after <= i) continue;
        if (after >= 0) w[static_cast<std::size_t>(after)] = '\n';
        w[static_cast<std::size_t>(i)] = static_cast<char>(v);
        const std::ptrdiff_t expected = v == '\n'    ? i
                                        : after >= 0 ? after
                                                     : kAblak;
        ASSERT_EQ(m.sorvege(w.data()), expected)
            << "byte " << v << " at " << i << ", a line feed at " << after;
        w[static_cast<std::size_t>(i)] = 'a';
        if (after >= 0) w[static_cast<std::size_t>(after)] = 'a';
      }
    }
  }
}

// The figure of the word at `p`, in a line that ends at `e`, as `atoi`
// reads it, saturated: the reference for a path's conversion.
std::int32_t Figure(const char* p, const char* e) {
  bool minus = false;
  if (p < e && (*p == '+' || *p == '-')) minus = *p++ == '-';
  long long v = 0;
  for (; p < e && *p >= '0' && *p <= '9'; ++p) {
    v = std::min(v * 10 + (*p - '0'), 1LL << 40);
  }
  v = minus ? -v : v;
  return static_cast<std::int32_t>(
      std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max()));
}

// A word of every count of digits, up to and past the runs read again and
// the 32-bit range, with each sign and followed by every byte value, at ten
// places of a window: on both sides of the slices' edge, and two in the last
// seven bytes, from which eight bytes reach past the window. Where long
// words overlap, the later one stands. The sum is that of the figures
// stored, those read again included.
TEST_P(Operations, ConvertsEveryCountOfDigitsSignAndFollowingByte) {
  const muveletei& m = GetParam();
  const std::string digits = "987654321098";
  const std::vector<int> places = {0, 15, 30, 49, 63, 78, 96, 110, 121, 127};
  for (std::size_t n = 0; n <= digits.size(); ++n) {
    for (const std::string sign : {"", "+", "-"}) {
      for (int v = 0; v < 256; ++v) {
        std::string w = Window(' ');
        std::uint64_t kezdetek[kAblakSzeletei] = {};
        for (const int place : places) {
          const std::string word =
              sign + digits.substr(0, n) + static_cast<char>(v);
          w.replace(static_cast<std::size_t>(place), word.size(), word);
          kezdetek[place / kSzelet] |= std::uint64_t{1} << (place % kSzelet);
        }
        // The line ends past the window, where the padding starts.
        const char* const e = w.data() + kAblak + 16;
        std::vector<std::int32_t> ki(places.size() + 1, 12345);
        std::int64_t osszeg = 0;
        const std::int32_t* const vege =
            m.szamai(w.data(), kezdetek, e, ki.data(), &osszeg);
        ASSERT_EQ(vege - ki.data(), static_cast<std::ptrdiff_t>(places.size()));
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < places.size(); ++i) {
          ASSERT_EQ(ki[i], Figure(w.data() + places[i], e))
              << n << " digits after " << testing::PrintToString(sign)
              << ", then byte " << v << ", at " << places[i];
          sum += ki[i];
        }
        ASSERT_EQ(ki.back(), 12345) << "stored past the last figure";
        ASSERT_EQ(osszeg, sum)
            << n << " digits after " << testing::PrintToString(sign)
            << ", then byte " << v;
      }
    }
  }
}

// Every count of word starts in a window, up to one at every other byte: so
// every length of a last, short group. Exactly as many figures are stored,
// and none past them, and their sum is theirs alone: the figure at the
// window's start, from which a path may read the lanes past the last, is
// not 0.
TEST_P(Operations, StoresEveryCountOfFiguresAndNoMore) {
  const muveletei& m = GetParam();
  std::string w = Window(' ');
  for (std::ptrdiff_t i = 0; i < kAblak; i += 2) {
    w[static_cast<std::size_t>(i)] = static_cast<char>('0' + (i / 2 + 1) % 10);
  }
  for (std::ptrdiff_t count = 0; count <= kAblakSzavai; ++count) {
    std::uint64_t kezdetek[kAblakSzeletei] = {};
    for (std::ptrdiff_t k = 0; k < count; ++k) {
      kezdetek[2 * k / kSzelet] |= std::uint64_t{1} << (2 * k % kSzelet);
    }
    std::vector<std::int32_t> ki(kAblakSzavai + 8, -7);
    std::int64_t osszeg = -1;
    const std::int32_t* const vege =
        m.szamai(w.data(), kezdetek, w.data() + kAblak, ki.data(), &osszeg);
    ASSERT_EQ(vege - ki.data(), count);
    std::int64_t sum = 0;
    for (std::ptrdiff_t k = 0; k < count; ++k) {
      ASSERT_EQ(ki[static_cast<std::size_t>(k)], (k + 1) % 10)
          << "figure " << k << " of " << count;
      sum += (k + 1) % 10;
    }
    for (std::size_t k = static_cast<std::size_t>(count); k < ki.size(); ++k) {
      ASSERT_EQ(ki[k], -7) << "stored past the last of " << count;
    }
    ASSERT_EQ(osszeg, sum) << "of " << count << " figures";
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, Operations,
                         testing::ValuesIn(minden_muveletei()), PathName);

// The word starts of a slice by their definition, one byte at a time.
std::uint64_t WordStarts(std::uint64_t feher, std::ptrdiff_t hossz,
                         bool before_white) {
  std::uint64_t starts = 0;
  bool white_before = before_white;
  for (int i = 0; i < kSzelet; ++i) {
    const bool white = (feher >> i & 1) != 0 || i >= hossz;
    if (!white && white_before) starts |= std::uint64_t{1} << i;
    white_before = white;
  }
  return starts;
}

// Masks of white space with runs of every kind, the ones that matter first.
std::vector<std::uint64_t> WhiteMasks() {
  std::vector<std::uint64_t> masks = {0,
                                      ~std::uint64_t{0},
                                      0x5555555555555555,
                                      0xAAAAAAAAAAAAAAAA,
                                      std::uint64_t{1} << 63,
                                      1,
                                      0x8000000000000001};
  std::mt19937_64 rng(20261221);
  for (int i = 0; i < 200; ++i) masks.push_back(rng() & rng());
  return masks;
}

// At every length of the line in the slice, before it and past it, and with
// the byte before the slice white or not.
TEST(WordStarts, OfASliceAtEveryLengthAndCarry) {
  for (const std::uint64_t feher : WhiteMasks()) {
    for (std::ptrdiff_t hossz = -2; hossz <= kSzelet + 2; ++hossz) {
      for (const bool before : {false, true}) {
        std::uint64_t carry = before ? 1 : 0;
        ASSERT_EQ(szokezdetek(feher, hossz, &carry),
                  WordStarts(feher, hossz, before))
            << std::hex << feher << std::dec << " in " << hossz << ", after "
            << (before ? "white space" : "a word");
        // The carry into the next slice: whether its last byte is white.
        ASSERT_EQ(carry, hossz < kSzelet || (feher >> 63) != 0 ? 1U : 0U);
      }
    }
  }
}

// At every length of a line in the window: the window's starts are the
// slices' in turn, the first after white space.
TEST(WordStarts, OfAWindowAtEveryLength) {
  const std::vector<std::uint64_t> masks = WhiteMasks();
  for (std::size_t i = 0; i < masks.size(); ++i) {
    const std::uint64_t feher[kAblakSzeletei] = {
        masks[i], masks[(i * 7 + 3) % masks.size()]};
    for (std::ptrdiff_t hossz = 0; hossz < kAblak; ++hossz) {
      std::uint64_t kezdetek[kAblakSzeletei];
      ablak_szokezdetei(feher, hossz, kezdetek);
      const std::uint64_t first = WordStarts(feher[0], hossz, true);
      const bool last_white = (feher[0] >> 63) != 0 || hossz < kSzelet;
      ASSERT_EQ(kezdetek[0], first) << "in " << hossz;
      ASSERT_EQ(kezdetek[1], WordStarts(feher[1], hossz - kSzelet, last_white))
          << "in " << hossz;
    }
  }
}

// The paths compiled in, by the list and the definitions that this file
// sees: the same as the reader's own, in every configuration, since every
// target that links the reader is given the definitions it is built with.
// And the tables of primitives are those of the same paths.
TEST(Paths, EveryFileSeesTheSamePaths) {
#define CEGLISTA_NEVE(nev) CEGLISTA_HA_VAN(nev, #nev, )
  const std::vector<std::string> seen = {CEGLISTA_UTVONALAK(CEGLISTA_NEVE)};
#undef CEGLISTA_NEVE
  std::vector<std::string> listed;
  for (const utvonal& m : utvonalak()) listed.emplace_back(m.nev);
  EXPECT_EQ(listed, seen);
  std::vector<std::string> tested;
  for (const muveletei& m : minden_muveletei()) tested.emplace_back(m.nev);
  EXPECT_EQ(tested, seen);
}

// Whether this processor has the instructions of the path named `nev`,
// asked of the processor itself, by CPUID and the register state that the
// system saves, not through the paths' own tests.
bool RunnableByTheProcessor(const std::string& nev) {
#if defined(CEGLISTA_AVX512_UTANZAT)
  if (nev == "avx512") return true;  // imitated in plain code
#endif
#if CEGLISTA_VAN_avx2
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
  const auto bit = [](unsigned r, int i) { return (r >> i & 1) != 0; };
  if (nev == "avx2" || nev == "avx512") {
    if (__get_cpuid_count(1, 0, &a, &b, &c, &d) == 0) return false;
    const bool popcnt = bit(c, 23);
    if (!bit(c, 27) || __get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) {
      return false;  // no XGETBV: the system saves no vector state
    }
    unsigned saved = 0;
    unsigned saved_high = 0;
    __asm__("xgetbv" : "=a"(saved), "=d"(saved_high) : "c"(0));
    const bool bmi1 = bit(b, 3);
    if (nev == "avx2") {
      // The SSE and AVX state; AVX2, BMI1, BMI2.
      return (saved & 0x6) == 0x6 && bit(b, 5) && bmi1 && bit(b, 8) && popcnt;
    }
    // The mask and ZMM state too; AVX-512 F, BW, CD, VL, VBMI, VBMI2,
    // BMI1, BMI2.
    return (saved & 0xE6) == 0xE6 && bit(b, 16) && bit(b, 30) && bit(b, 28) &&
           bit(b, 31) && bit(c, 1) && bit(c, 6) && bmi1 && bit(b, 8) && popcnt;
  }
#endif
  // The portable path runs everywhere, SSE2 on every x86-64 processor and
  // Advanced SIMD on every ARMv8-A one.
  return nev == "hordozhato" || nev == "sse2" || nev == "neon";
}

// Each path's own test of the processor, not only the chosen one's.
TEST(Paths, EachRunsIffTheProcessorHasItsInstructions) {
  for (const utvonal& m : utvonalak()) {
    EXPECT_EQ(m.futtathato(), RunnableByTheProcessor(m.nev)) << m.nev;
  }
  for (const muveletei& m : minden_muveletei()) {
    EXPECT_EQ(m.futtathato(), RunnableByTheProcessor(m.nev)) << m.nev;
  }
}

TEST(Paths, TheChosenIsTheWidestThatTheProcessorHas) {
  std::string widest;
  for (const utvonal& m : utvonalak()) {
    if (RunnableByTheProcessor(m.nev)) widest = m.nev;
  }
  EXPECT_EQ(std::string(valasztott().nev), widest);
}

}  // namespace
