// Generated data files that reach every path of the line reader: every
// byte that matters to splitting and converting, figures of every length
// at every place, across the blocks a line is read in, and runs of short
// words near a line's end.

#ifndef CEGLISTA_TEST_LINES_H_
#define CEGLISTA_TEST_LINES_H_

#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// Bytes just outside the white-space set (9 to 13 and 32), bytes above 127
// that other character sets count as white space, and those that are white
// space but for their high bit: all belong to words.
inline const std::string kEdgeBytes = "\x08\x0e\x1f\x7f\x85\xa0\xff\x89\x8d";

// Random lines of the bytes that matter to splitting and converting, white
// space and bytes that belong to words alike, '/' and ':' just outside the
// digits; long digit runs test the saturation, long lines the blocks a line
// is read in.
inline std::string RandomLines() {
  using std::string_literals::operator""s;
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
  return contents;
}

// A figure of every length from 0 to 25 digits, with and without a sign or
// a byte before its digits, with and without bytes after them (among them
// '/' and ':', just outside the digits), after every white-space byte,
// starting at every place in the first blocks of a line and ending at
// every distance from the line's end.
inline std::string FiguresOfEveryLengthAtEveryPlace() {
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
  return contents;
}

// A figure of one to 25 digits, with and without a sign, after other
// figures, starting at every offset from 1 to 200 after the name: so at and
// across the ends of the slices of 64 bytes and of the 128 bytes read
// together, where its first eight bytes reach past them, and followed by
// more figures or by the line's end.
inline std::string FiguresAtEveryOffsetAcrossBlocks() {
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
  return contents;
}

// Words of one to three bytes in every order, up to 70 of them, after a
// name of one to four bytes: figures read several at a time end near the
// line's end at every distance, in lines shorter than sixteen bytes too.
inline std::string RunsOfShortWords() {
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
  return contents;
}

// Names whose length changes up and down from line to line, by one byte
// and by many, around the bytes that strings hold inline (15 in libstdc++,
// 22 in libc++): every ordered pair of the lengths below on consecutive
// lines, each name at the line's start, after white space, on a line longer
// than the one-pass window and on one longer than its reach.
inline std::string NamesOfChangingLength() {
  const std::vector<std::size_t> lengths = {1,  2,  7,  8,  14, 15, 16, 17,
                                            21, 22, 23, 24, 31, 32, 33, 64};
  const std::string past_window(150, ' ');
  const std::string past_reach(400, ' ');
  std::string contents;
  char letter = 'a';
  const auto name = [&](std::size_t n) {
    letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1);
    return std::string(n, letter);
  };
  for (const std::size_t a : lengths) {
    for (const std::size_t b : lengths) {
      contents += name(a) + " 1\n" + name(b) + " -1\n";
      contents += "\t " + name(a) + " 2\n" + name(b) + past_window + "3\n";
      contents += name(a) + past_reach + "4\n" + name(b) + " 5\n";
    }
  }
  return contents;
}

// A generated file, named for the tests that run over each.
struct GeneratedFile {
  const char* name;
  std::string (*contents)();
};

inline void PrintTo(const GeneratedFile& f, std::ostream* os) { *os << f.name; }

inline const std::vector<GeneratedFile> kGeneratedFiles = {
    {"RandomLines", RandomLines},
    {"FiguresOfEveryLengthAtEveryPlace", FiguresOfEveryLengthAtEveryPlace},
    {"FiguresAtEveryOffsetAcrossBlocks", FiguresAtEveryOffsetAcrossBlocks},
    {"RunsOfShortWords", RunsOfShortWords},
    {"NamesOfChangingLength", NamesOfChangingLength},
};

#endif  // CEGLISTA_TEST_LINES_H_
