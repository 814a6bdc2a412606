// The data file's stream: the file read in blocks with the system's own
// reads, and handed out one line at a time, in place.

#ifndef CEGLISTA_FOLYAM_H_
#define CEGLISTA_FOLYAM_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "olvaso_alap.h"

// The size of the blocks that the file is read in.
constexpr std::size_t kBlokk = std::size_t{256} << 10;

class folyam {
 public:
  // A stream that is not open, which reads its file `blokk` bytes at most
  // at a time once it is.
  // REQUIRES: 0 < blokk <= 1 GiB.
  explicit folyam(std::size_t blokk = kBlokk) : blokk_(blokk) {}
  ~folyam();
  folyam(const folyam&) = delete;
  folyam& operator=(const folyam&) = delete;

  // Opens the file `nev` for reading, byte for byte, and returns true. Returns
  // false, and stays closed, when it cannot be opened, is a directory or
  // its name holds a NUL byte.
  // REQUIRES: !nyitva().
  bool nyit(const std::string& nev);

  // True iff the stream is open.
  bool nyitva() const { return fd_ >= 0; }

  // Closes the file, if it is open.
  void zar();

  // True iff a read has run into the end of the file. A line that ends in
  // a line feed does not run into the end, even if it is the file's last:
  // the end is found by the next call of `sort_olvas`.
  bool vege() const { return vege_; }

  // True iff a read of the file failed. The stream then reads no more.
  bool hiba() const { return hiba_; }

  // Returns the next line of the file, without its line feed: all the bytes
  // up to the next line feed, which is consumed, or up to the end of the
  // file, which sets `vege()`; an empty line when nothing is left. Reads
  // from the file only when no whole line is held, and then once, taking
  // what the system has, so a line is returned as soon as it has arrived.
  // On a failed read, sets `hiba()` and returns an empty line.
  //
  // The line stays valid up to the next call or `zar`. It is followed in
  // memory by `kToldalek` bytes that can be read, the first of them white
  // space.
  // REQUIRES: nyitva() && !vege() && !hiba().
  std::string_view sort_olvas();

 private:
  // Makes room for at least one more byte after the held bytes, moving them
  // to the buffer's start and, if they fill it, doubling it.
  void helyet_csinal();

  std::size_t blokk_;       // the most bytes asked of one read
  int fd_ = -1;             // the file's descriptor, or -1
  char* puffer_ = nullptr;  // `kapacitas_` bytes, then `kToldalek` more
  std::size_t kapacitas_ = 0;
  std::size_t olvasatlan_ = 0;  // the bytes held and not yet handed out
  std::size_t toltve_ = 0;      // are those from `olvasatlan_` to here;
  std::size_t keresve_ = 0;     // none before here is a line feed
  bool vege_ = false;
  bool hiba_ = false;
};

#endif  // CEGLISTA_FOLYAM_H_
