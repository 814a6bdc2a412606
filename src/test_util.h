// Helpers shared by the tests and the replayed fuzz checks, on every
// platform: a temporary folder, shared test data and reading a file back.

#ifndef CEGLISTA_TEST_UTIL_H_
#define CEGLISTA_TEST_UTIL_H_

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object is destroyed.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    for (int i = 0; i < 100; ++i) {
      const std::filesystem::path path =
          std::filesystem::temp_directory_path() /
          ("ceglista-" + std::to_string(random()));
      // False when the name is taken: then another is tried.
      if (std::filesystem::create_directory(path)) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        path_ = path.string();
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary folder");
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

#endif  // CEGLISTA_TEST_UTIL_H_
