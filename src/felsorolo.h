// Sequential enumerator over a company data file.
//
// A company data file is text, one company per line: the first
// white-space-delimited word is the company's name, every further word is
// one of its figures. The enumerator yields, line by line, the name and the
// total of the line's figures.

#ifndef CEGLISTA_FELSOROLO_H_
#define CEGLISTA_FELSOROLO_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "folyam.h"
#include "masolas.h"
#include "olvaso/olvaso.h"

// Outcome of one read: `norm` when a line was read (possibly an empty one),
// `abnorm` when the file was already exhausted and nothing was read.
enum Statusz { norm = 0, abnorm = 1 };

// The record of one line.
struct adatsor {
  std::string ceg;  // the line's first word: the name
  szamok hbev;      // the line's figures, in line order
};

// One enumerated element.
struct elem {
  std::string ceg;    // the company's name
  std::int32_t egyl;  // the exact total of the line's figures, clamped to
                      // the 32-bit range, so its sign is the true sign
};

class felsorolo {
 public:
  // Opens the data file `fname` for reading, byte for byte. When it cannot
  // be opened (it is missing or unreadable, the name is empty or holds a NUL
  // byte) or it is a directory, writes "hibas fajl\n" to standard output and
  // ends the process with status 1; it does not return then.
  // REQUIRES: called once, before First.
  void Nyit(std::string fname);

  // Closes the data file; a failure to close is ignored.
  void Zar();

  // Reads the next line of the file and makes it the current element: its
  // name (the previous line's when the line has none) and its total. There
  // is no rewind: the first call reads the first line.
  // When a read of the file fails (the system's read reports an error, such
  // as an I/O error), writes "olvasasi hiba\n" to standard error and ends
  // the process with status 1.
  // Reaching the file's end is no failure, whatever size the file states.
  // When memory runs out, the new-handler that `main` installs ends the
  // process (`memoria_elfogyott`).
  // REQUIRES: Nyit has succeeded.
  void First();

  // Same as First: reads the next line.
  // REQUIRES: !End().
  void Next();

  // True iff the last read found the file already exhausted. A file whose
  // last line ends in a line feed yields one more element, with no figures,
  // before End() becomes true; so does an empty file.
  bool End() const;

  // Returns a copy of the current element.
  // REQUIRES: First has been called and !End().
  elem Current() const;

 protected:
  elem adat{};          // the current element
  adatsor dx;           // the record of the line read last
  Statusz sx = abnorm;  // the status of the last read
  folyam x;             // the data file
  // Whether `Current` has copied a name longer than `kHelyben` bytes: from
  // then on its copies allocate for every name, which spares them a branch
  // on the name's length. A choice of how to copy, not part of the state.
  mutable bool hosszu_nevek = false;

  // Reads one line of `f` into `df` and sets `sf`. Always empties `df.hbev`.
  // If `f` is already at its end, sets `sf` to `abnorm` and reads nothing.
  // Otherwise sets `sf` to `norm`, consumes one line (up to and including
  // the next line feed, or to the end of the file), stores its first word in
  // `df.ceg` (left unchanged when the line holds no word) and converts every
  // further word into a figure appended to `df.hbev`.
  //
  // Words are separated by runs of the bytes 9 to 13 and 32; every other
  // byte belongs to a word. A figure is read like `atoi` reads it: an
  // optional sign, then decimal digits up to the first non-digit; a word
  // that does not start that way gives 0, and a value beyond the 32-bit
  // range saturates to INT32_MAX or INT32_MIN.
  static void Read(Statusz& sf, adatsor& df, folyam& f);
};

// A copy of the element made without the library's copy of its name, whose
// branches on the length a ledger's names, changing length from line to
// line, mispredict. Until a name longer than `kHelyben` has been copied, a
// name is copied as `kHelyben` + 1 bytes at once, from the name's storage
// into the new text's own room: a file of short names never allocates.
// From then on, a name of up to `kRovidNev` bytes is copied as `kRovidNev`
// bytes at once into a new text with room for that many, which allocates
// whatever the name's length, so that neither the copy nor the element's
// end branches on it; the record's name keeps that room since its first
// name. A longer one, which needs an allocation either way, is copied by
// `masol`. Written out, not through a shared helper, whose resize clang
// made a call of the library's; and here, where the caller's compiler sees
// it, since clang's link-time inlining left it a call of its own once it
// chose between the two copies (docs/design.md, "A name costs a copy").
inline elem felsorolo::Current() const {
  const char* const nev = adat.ceg.data();
  const std::size_t n = adat.ceg.size();
  elem e{{}, adat.egyl};
  // The size that the operation is handed is not used: libstdc++ 12 hands
  // it the new capacity when it has to allocate.
  if (hosszu_nevek && n <= kRovidNev) {
    e.ceg.resize_and_overwrite(kRovidNev, [nev, n](char* p, std::size_t) {
      std::memcpy(p, nev, kRovidNev);
      return n;
    });
  } else {
    e.ceg.resize_and_overwrite(n, [nev, n](char* p, std::size_t) {
      helyben_fer(p, nev, n);
      return n;
    });
    if (n > kHelyben) hosszu_nevek = true;
  }
  return e;
}

// The most figures whose sum `osszegez` takes in 64 bits at a time: the sum
// of 2^31 figures stays below 2^62.
constexpr std::size_t kOsszegResz = std::size_t{1} << 31;

// Returns the exact sum of the `n` figures at `h`, clamped to the 32-bit
// range, so that its sign is the true sign. The figures are summed in 64
// bits `resz` at a time, and those sums in a wider type, so that the wide
// additions stay out of the inner loop, and out of a common line's path.
// REQUIRES: 0 < resz <= kOsszegResz.
std::int32_t osszegez(const std::int32_t* h, std::size_t n,
                      std::size_t resz = kOsszegResz);

// Flushes standard output and returns `statusz`; when standard output could
// not be written at any point of the run, writes "irasi hiba\n" to standard
// error and returns 1 instead. Every way out of the program passes here.
int vegallapot(int statusz);

// The program's new-handler: writes "memoria elfogyott\n" to standard error
// and ends the process with status 1, through `vegallapot`. Whatever was
// listed before stands.
void memoria_elfogyott();

#endif  // CEGLISTA_FELSOROLO_H_
