// Helpers shared by the tests: a temporary folder, shared test data, and
// running a program as a user would.

#ifndef CEGLISTA_TEST_UTIL_H_
#define CEGLISTA_TEST_UTIL_H_

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object is destroyed.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ceglista-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }

  // Writes `contents` byte for byte to the file `name` in the folder and
  // returns the file's path.
  std::string Write(const std::string& name,
                    const std::string& contents) const {
    std::string file = path_ + "/" + name;
    std::ofstream out(file, std::ios::binary);
    out << contents;
    if (!out.flush()) throw std::runtime_error("cannot write " + file);
    return file;
  }

 private:
  std::string path_;
};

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

// Returns the line "L" followed by 3000 figures of 2000000000: a total far
// past the 32-bit range, which only an exact sum gets right.
inline std::string LongLineOfLargeFigures() {
  std::string line = "L";
  for (int i = 0; i < 3000; ++i) line += " 2000000000";
  return line;
}

// Returns the bytes of the file at `path`.
inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
// standard output sent to `output`, and returns what it did.
inline Result Execute(const std::vector<std::string>& argv,
                      const std::string& input, Output output = Output::kFile) {
  TempDir dir;
  const std::string in = dir.Write("stdin", input);
  const std::string out = dir.path() + "/stdout";
  const std::string err = dir.path() + "/stderr";
  int pipe_ends[2] = {-1, -1};
  if (output == Output::kBrokenPipe) {
    if (pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
    close(pipe_ends[0]);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(open(in.c_str(), O_RDONLY), 0);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    switch (output) {
      case Output::kFile:
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        break;
      case Output::kFull:
        dup2(open("/dev/full", O_WRONLY), 1);
        break;
      case Output::kClosed:
        close(1);
        break;
      case Output::kBrokenPipe:
        dup2(pipe_ends[1], 1);
        signal(SIGPIPE, SIG_IGN);
        break;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
      args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (pipe_ends[1] != -1) close(pipe_ends[1]);
  int wstatus = 0;
  rusage usage{};
  wait4(pid, &wstatus, 0, &usage);
  const int status =
      WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return {Slurp(out), Slurp(err), status, usage.ru_maxrss};
}

#endif  // CEGLISTA_TEST_UTIL_H_
