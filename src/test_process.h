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
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_util.h"

// The program that the end-to-end tests run, and what they must know of
// how it runs here.
struct Program {
  std::string bin;       // the command that starts it
  bool windows;          // built for Windows: its text output ends lines in
                         // CR LF
  std::string emulator;  // what runs it here ("wine", "qemu-s390x"), or
                         // empty where it runs natively
};

// Returns the program that a build describes in its `ceglista-program.txt`:
// the lines "bin=", "system=" (CMake's name of the system it is built for)
// and "emulator=".
inline Program DescribedProgram(const std::string& description) {
  std::ifstream in(description);
  if (!in) throw std::runtime_error("cannot read " + description);
  Program p{"", false, ""};
  for (std::string line; std::getline(in, line);) {
    const std::size_t eq = line.find('=');
    const std::string key = line.substr(0, eq);
    const std::string value =
        eq == std::string::npos ? "" : line.substr(eq + 1);
    if (key == "bin") p.bin = value;
    if (key == "system") p.windows = value == "Windows";
    if (key == "emulator") p.emulator = value;
  }
  if (p.bin.empty()) {
    throw std::runtime_error(description + " names no program");
  }
  return p;
}

// Returns the program that the end-to-end tests run: the one whose
// description the environment variable CEGLISTA_PROGRAM names, so that one
// test binary checks builds made with other compilers, libraries, word sizes
// or for other systems, or else the program built beside the tests.
#ifdef CEGLISTA_PROGRAM
inline Program ProgramUnderTest() {
  const char* const named = std::getenv("CEGLISTA_PROGRAM");
  return DescribedProgram(
      named != nullptr && *named != '\0' ? named : CEGLISTA_PROGRAM);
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

// `argv` as `execvp` takes it: pointers to its words, then a null one. They
// stay valid as long as `argv` does, and are made before a fork, since the
// child must allocate nothing.
inline std::vector<char*> ExecArgs(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) {
    args.push_back(const_cast<char*>(a.c_str()));
  }
  args.push_back(nullptr);
  return args;
}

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
  std::vector<char*> args = ExecArgs(argv);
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
