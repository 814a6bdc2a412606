/* The write floor: writes each line of the file LISTING to standard output
   with one write(2) call, as a lister that flushes every name must at the
   least. The listing is read into memory first, so that the writes run
   back to back. */
#include <string.h>
#include <unistd.h>

#include "whole.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  size_t n = 0;
  char* const buf = whole(argv[1], &n);
  if (buf == NULL) return 1;
  for (const char* p = buf; p < buf + n;) {
    const char* e = memchr(p, '\n', (size_t)(buf + n - p));
    e = e != NULL ? e + 1 : buf + n;
    if (write(1, p, (size_t)(e - p)) != e - p) return 1;
    p = e;
  }
  return 0;
}
