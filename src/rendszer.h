// The system calls that the data file's stream stands on: the one place
// where POSIX and Windows differ.

#ifndef CEGLISTA_RENDSZER_H_
#define CEGLISTA_RENDSZER_H_

#include <cstddef>

// Opens the file `nev` for reading, byte for byte, and returns its
// descriptor; returns -1 when it cannot be opened or is a directory. The
// directory test asks the open descriptor, so it is about the file that was
// opened, whatever the name points at by then.
// REQUIRES: `nev` holds no NUL byte.
int fajlt_nyit(const char* nev);

// Reads up to `n` bytes of the descriptor `fd` into `p`, as many as the
// system has at once, and returns how many it read: 0 at the end of the
// file, -1 when the read failed (a read interrupted by a signal is tried
// again).
// REQUIRES: 0 < n <= 1 GiB.
long fajlbol_olvas(int fd, char* p, std::size_t n);

// Closes the descriptor `fd`; a failure is ignored.
void fajlt_zar(int fd);

#endif  // CEGLISTA_RENDSZER_H_
