// Built with _FILE_OFFSET_BITS=64 (CMakeLists.txt): sizes and offsets of
// 64 bits on 32-bit systems too, so that a file of more than 2 GiB opens,
// states its size and reads to its end.

#include "rendszer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#else
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace {

// The most bytes that one read or write asks for. Windows' `_read` and
// `_write` count in an unsigned int and return an int, so a larger count
// would be cut short or misread there; POSIX systems take up to SSIZE_MAX,
// which 1 GiB is below everywhere.
constexpr std::size_t kLegtobb = std::size_t{1} << 30;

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

// Writes all of `resz` to standard output, continuing after a short or an
// interrupted write, and returns false when a write fails.
bool egeszet_ir(std::string_view resz) {
  while (!resz.empty()) {
    const std::size_t n = std::min(resz.size(), kLegtobb);
#ifdef _WIN32
    const long irt = _write(1, resz.data(), static_cast<unsigned>(n));
#else
    const long irt = write(STDOUT_FILENO, resz.data(), n);
#endif
    if (irt < 0 && errno == EINTR) continue;
    if (irt <= 0) return false;
    resz.remove_prefix(static_cast<std::size_t>(irt));
  }
  return true;
}

#ifdef _WIN32
// Windows has no gathering write: the name, then its line feed. Text mode
// turns the line feed into CR LF.
bool hosszut_ir(std::string_view sor) {
  return egeszet_ir(sor) && egeszet_ir("\n");
}
#else
// The name and its line feed in one gathering write, without a copy of the
// name. What a short write leaves is written by the plain loop.
bool hosszut_ir(std::string_view sor) {
  char lf = '\n';
  iovec darabok[2] = {
      {const_cast<char*>(sor.data()), std::min(sor.size(), kLegtobb)},
      {&lf, 1}};
  ssize_t irt = 0;
  do {
    irt = writev(STDOUT_FILENO, darabok, 2);
  } while (irt < 0 && errno == EINTR);
  if (irt < 0) return false;
  // More than the name: the name and its line feed.
  const auto n = static_cast<std::size_t>(irt);
  if (n > sor.size()) return true;
  return egeszet_ir(sor.substr(n)) && egeszet_ir("\n");
}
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
    olvasott = olvas(fd, p, std::min(n, kLegtobb));
  } while (olvasott < 0 && errno == EINTR);
  return olvasott;
}

void fajlt_zar(int fd) { zar(fd); }

// A short name is copied beside its line feed, into a buffer on the stack,
// and both go out in one plain write: a gathering write of the two costs
// the system more, which shows when half the lines are listed. A longer
// name is written from where it stands, so that its memory is not taken
// twice.
bool sort_kiir(std::string_view sor) {
  if (sor.size() >= kHosszuNev) return hosszut_ir(sor);
  char sor_lf[kHosszuNev];
  std::memcpy(sor_lf, sor.data(), sor.size());
  sor_lf[sor.size()] = '\n';
  return egeszet_ir({sor_lf, sor.size() + 1});
}
