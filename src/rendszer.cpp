// Built with _FILE_OFFSET_BITS=64 (CMakeLists.txt): sizes and offsets of
// 64 bits on 32-bit systems too, so that a file of more than 2 GiB opens,
// states its size and reads to its end.

#include "rendszer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// `konyvtar(fd)` is true iff `fd` is a directory, or what it is cannot be
// told.
#ifdef _WIN32
int nyit(const char* nev) { return _open(nev, _O_RDONLY | _O_BINARY); }
bool konyvtar(int fd) {
  struct _stat64 st {};
  return _fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) == _S_IFDIR;
}
long olvas(int fd, char* p, std::size_t n) {
  return _read(fd, p, static_cast<unsigned>(n));
}
void zar(int fd) { _close(fd); }
#else
int nyit(const char* nev) { return open(nev, O_RDONLY | O_CLOEXEC); }
bool konyvtar(int fd) {
  struct stat st {};
  return fstat(fd, &st) != 0 || S_ISDIR(st.st_mode);
}
long olvas(int fd, char* p, std::size_t n) { return read(fd, p, n); }
void zar(int fd) { close(fd); }
#endif

}  // namespace

int fajlt_nyit(const char* nev) {
  const int fd = nyit(nev);
  if (fd >= 0 && konyvtar(fd)) {
    zar(fd);
    return -1;
  }
  return fd;
}

long fajlbol_olvas(int fd, char* p, std::size_t n) {
  long olvasott = 0;
  do {
    olvasott = olvas(fd, p, n);
  } while (olvasott < 0 && errno == EINTR);
  return olvasott;
}

void fajlt_zar(int fd) { zar(fd); }
