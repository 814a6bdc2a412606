/* The lines floor: reads the file FILE with read(2) in blocks of BLOCK
   bytes (default 256 KiB, the program's own) and finds the end of every
   line with memchr, carrying a line that crosses a block's edge to the
   front, and does nothing else: the least that reading the lines costs. */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return 2;
  const size_t block = argc == 3 ? (size_t)atol(argv[2]) : (size_t)256 << 10;
  const int fd = open(argv[1], O_RDONLY);
  char* const buf = malloc(block);
  if (fd < 0 || buf == NULL || block == 0) return 1;
  size_t held = 0, lines = 0;
  for (;;) {
    const ssize_t r = read(fd, buf + held, block - held);
    if (r < 0) return 1;
    if (r == 0) break;
    const char* p = buf;
    const char* const end = buf + held + r;
    for (const char* e; (e = memchr(p, '\n', (size_t)(end - p))) != NULL;) {
      ++lines;
      p = e + 1;
    }
    held = (size_t)(end - p);
    if (held == block) return 1; /* a line longer than a block */
    memmove(buf, p, held);
  }
  return lines == 0 ? 1 : 0;
}
