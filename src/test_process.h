// Running a program as a user would, on POSIX systems: for the end-to-end
// tests.

#ifndef CEGLISTA_TEST_PROCESS_H_
#define CEGLISTA_TEST_PROCESS_H_

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_util.h"

// Returns the program that the end-to-end tests run: the one named by the
// environment variable CEGLISTA_BIN, so that one test binary can check
// builds made with other compilers, libraries or word sizes, or else the
// program built beside the tests.
#ifdef CEGLISTA_BIN
inline std::string ProgramUnderTest() {
  const char* const bin = std::getenv("CEGLISTA_BIN");
  return bin != nullptr && *bin != '\0' ? bin : CEGLISTA_BIN;
}
#endif

// Where a program's standard output goes.
enum class Output {
  kFile,        // a file, read back afterwards
  kFull,        // /dev/full: every write fails with ENOSPC
  kClosed,      // no descriptor 1 at all
  kBrokenPipe,  // a pipe whose reader is gone, with SIGPIPE ignored
};

// What a program did.
struct Result {
  std::string out;   // its standard output, with Output::kFile
  std::string err;   // its standard error
  int status;        // its exit status, or 128 + N after signal N
  long max_rss_kib;  // its peak resident memory
};

// Runs `argv` (searched for on PATH) with `input` on standard input, its
// standard output sent to `output`, and returns what it did. With
// `memory_limit`, the program may map no more than that many bytes of
// address space in all (RLIMIT_AS).
//
// Everything the child needs is made before the fork: another thread may
// hold the allocator's lock at that moment, so the child allocates nothing.
// Every descriptor opened here is closed on exec, so the program starts with
// its three standard ones and whatever the test process itself holds.
inline Result Execute(const std::vector<std::string>& argv,
                      const std::string& input, Output output = Output::kFile,
                      rlim_t memory_limit = RLIM_INFINITY) {
  TempDir dir;
  const std::string in = dir.Write("stdin", input);
  const std::string out = dir.path() + "/stdout";
  const std::string err = dir.path() + "/stderr";
  const char* const out_path = output == Output::kFull   ? "/dev/full"
                               : output == Output::kFile ? out.c_str()
                                                         : nullptr;
  int pipe_ends[2] = {-1, -1};
  if (output == Output::kBrokenPipe) {
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe failed");
    }
    close(pipe_ends[0]);
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) {
    args.push_back(const_cast<char*>(a.c_str()));
  }
  args.push_back(nullptr);
  const rlimit limit{memory_limit, memory_limit};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(open(in.c_str(), O_RDONLY | O_CLOEXEC), 0);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), 2);
    if (out_path != nullptr) {
      dup2(open(out_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), 1);
    } else if (output == Output::kClosed) {
      close(1);
    } else {
      dup2(pipe_ends[1], 1);
      signal(SIGPIPE, SIG_IGN);
    }
    if (memory_limit != RLIM_INFINITY) setrlimit(RLIMIT_AS, &limit);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (pipe_ends[1] != -1) close(pipe_ends[1]);
  if (pid < 0) throw std::runtime_error("fork failed");
  int wstatus = 0;
  rusage usage{};
  while (wait4(pid, &wstatus, 0, &usage) < 0) {
    if (errno != EINTR) throw std::runtime_error("wait4 failed");
  }
  const int status =
      WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return {Slurp(out), Slurp(err), status, usage.ru_maxrss};
}

#endif  // CEGLISTA_TEST_PROCESS_H_
