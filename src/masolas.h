// A copy of a name into a text that keeps its length from line to line, as
// the names of most files do: for the record, which the reader fills, and
// the element, which the enumerator forms.

#ifndef CEGLISTA_MASOLAS_H_
#define CEGLISTA_MASOLAS_H_

#include <cstddef>
#include <cstring>
#include <string>

// Copies the `n` bytes at `innen` to `ide`, without a library call and
// without touching a byte past the `n`: sixteen bytes at a time, the last
// sixteen overlapping those before, and a shorter copy in two pieces of
// eight, four or two bytes that overlap in the same way. For a name's few
// bytes: a call costs more than the copy.
inline void masol(char* ide, const char* innen, std::size_t n) {
  if (n >= 16) {
    for (std::size_t i = 0; i + 16 < n; i += 16) {
      std::memcpy(ide + i, innen + i, 16);
    }
    std::memcpy(ide + n - 16, innen + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(ide, innen, 8);
    std::memcpy(ide + n - 8, innen + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(ide, innen, 4);
    std::memcpy(ide + n - 4, innen + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(ide, innen, 2);
    std::memcpy(ide + n - 2, innen + n - 2, 2);
  } else if (n == 1) {
    *ide = *innen;
  }
}

// Makes `ide` the `n` bytes at `innen`, copied by `masol`, so that a name
// of the same length as the one before costs no call of the library, and a
// shorter one none either: cutting a text to a length is inline. A longer
// one costs one call, which appends the new bytes; the general resize,
// which would first fill them, costs three.
inline void nevet_masol(std::string& ide, const char* innen, std::size_t n) {
  const std::size_t volt = ide.size();
  if (n < volt) {
    ide.erase(n);
  } else if (n > volt) {
    ide.append(innen + volt, n - volt);
  }
  masol(ide.data(), innen, n);
}

#endif  // CEGLISTA_MASOLAS_H_
