/* The write floor: writes each line of the file LISTING to standard output
   with one write(2) call, as a lister that flushes every name must at the
   least. The listing is read into memory first, so that the writes run
   back to back. */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return 1;
  char* const buf = malloc((size_t)st.st_size + 1);
  if (buf == NULL) return 1;
  size_t n = 0;
  for (ssize_t r; n < (size_t)st.st_size &&
                  (r = read(fd, buf + n, (size_t)st.st_size - n)) > 0;) {
    n += (size_t)r;
  }
  for (const char* p = buf; p < buf + n;) {
    const char* e = memchr(p, '\n', (size_t)(buf + n - p));
    e = e != NULL ? e + 1 : buf + n;
    if (write(1, p, (size_t)(e - p)) != e - p) return 1;
    p = e;
  }
  return 0;
}
