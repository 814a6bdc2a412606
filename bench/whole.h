/* The whole file a floor reads into memory before it is timed, for the
   floor programs of the benchmark. */
#ifndef CEGLISTA_BENCH_WHOLE_H_
#define CEGLISTA_BENCH_WHOLE_H_

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

/* The file NAME in memory, its size into *n; NULL when it cannot be read
   whole. */
static char* whole(const char* name, size_t* n) {
  const int fd = open(name, O_RDONLY);
  struct stat st;
  if (fd < 0) return NULL;
  char* const buf = fstat(fd, &st) == 0 ? malloc((size_t)st.st_size + 1) : NULL;
  *n = 0;
  if (buf != NULL) {
    for (ssize_t r; *n < (size_t)st.st_size &&
                    (r = read(fd, buf + *n, (size_t)st.st_size - *n)) > 0;) {
      *n += (size_t)r;
    }
  }
  close(fd);
  return buf;
}

#endif /* CEGLISTA_BENCH_WHOLE_H_ */
