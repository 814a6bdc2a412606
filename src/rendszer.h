// The system calls that the program stands on: the one place where POSIX
// and Windows differ.

#ifndef CEGLISTA_RENDSZER_H_
#define CEGLISTA_RENDSZER_H_

#include <cstddef>
#include <string_view>

// Opens the file `nev` for reading, byte for byte, and returns its
// descriptor; returns -1 when it cannot be opened or is a directory. The
// directory test asks the open descriptor, so it is about the file that was
// opened, whatever the name points at by then.
// REQUIRES: `nev` holds no NUL byte.
int fajlt_nyit(const char* nev);

// Reads up to `n` bytes of the descriptor `fd` into `p`, as many as the
// system has at once, and returns how many it read: 0 at the end of the
// file, -1 when the read failed. A read interrupted by a signal is tried
// again. One call asks for no more than a system call can count on every
// platform, so a larger `n` may read less.
// REQUIRES: n > 0.
long fajlbol_olvas(int fd, char* p, std::size_t n);

// Closes the descriptor `fd`; a failure is ignored.
void fajlt_zar(int fd);

// The length from which a name is written from where it stands, with its
// line feed beside it in a gathering write; a shorter one is copied beside
// its line feed and both go out in one plain write.
constexpr std::size_t kHosszuNev = 1024;

// Writes `sor`, then a line feed, to standard output at once, with no buffer
// in between, and returns true; returns false when a write fails. A write
// interrupted by a signal, or cut short, is continued where it stopped.
// Both go out in one system call when the system takes them whole, but for
// a name of `kHosszuNev` bytes or more on Windows. The name is not copied to
// memory of the heap.
bool sort_kiir(std::string_view sor);

#endif  // CEGLISTA_RENDSZER_H_
