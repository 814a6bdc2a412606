/* The lines floor: reads the file FILE with read(2) in blocks of BLOCK
   bytes (default 256 KiB, the program's own) and finds the end of every
   line with memchr, carrying a line that crosses a block's edge to the
   front, and does nothing else: the least that reading the lines costs.

   Given FLAGS and LISTING too, it is the floor of reading and writing: as
   each line's end is found, where that line's byte of FLAGS is '1', it
   writes the next line of LISTING to standard output with one write(2)
   call, as a lister that flushes every name must at the least, with the
   file read as it goes. Both are read into memory first. */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "whole.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3 && argc != 5) return 2;
  const size_t block = argc >= 3 ? (size_t)atol(argv[2]) : (size_t)256 << 10;
  const int fd = open(argv[1], O_RDONLY);
  char* const buf = malloc(block);
  if (fd < 0 || buf == NULL || block == 0) return 1;
  size_t nflags = 0, nlisting = 0;
  const char* flags = NULL;
  const char* listed = NULL;
  const char* listing_end = NULL;
  if (argc == 5) {
    flags = whole(argv[3], &nflags);
    listed = whole(argv[4], &nlisting);
    if (flags == NULL || listed == NULL) return 1;
    listing_end = listed + nlisting;
  }
  size_t held = 0, lines = 0;
  for (;;) {
    const ssize_t r = read(fd, buf + held, block - held);
    if (r < 0) return 1;
    if (r == 0) break;
    const char* p = buf;
    const char* const end = buf + held + r;
    for (const char* e; (e = memchr(p, '\n', (size_t)(end - p))) != NULL;) {
      if (lines < nflags && flags[lines] == '1') {
        const char* n = memchr(listed, '\n', (size_t)(listing_end - listed));
        n = n != NULL ? n + 1 : listing_end;
        if (write(1, listed, (size_t)(n - listed)) != n - listed) return 1;
        listed = n;
      }
      ++lines;
      p = e + 1;
    }
    held = (size_t)(end - p);
    if (held == block) return 1; /* a line longer than a block */
    memmove(buf, p, held);
  }
  return lines == 0 ? 1 : 0;
}
