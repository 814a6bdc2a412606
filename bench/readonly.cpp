// Reads the file FILE the way ceglista reads it, one line at a time with
// std::getline into a fresh string, and does nothing else: the time that
// reading the lines alone takes.
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream f(argv[1]);
  std::size_t bytes = 0;
  while (!f.eof()) {
    std::string sor;
    std::getline(f, sor);
    bytes += sor.size();
  }
  return bytes == 0 ? 1 : 0;
}
