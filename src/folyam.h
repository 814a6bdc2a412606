// The data file's stream: the file read in blocks with the system's own
// reads, and handed out one line at a time, in place.

#ifndef CEGLISTA_FOLYAM_H_
#define CEGLISTA_FOLYAM_H_

#include <cstddef>
#include <string>
#include <string_view>

// The size of the blocks that the file is read in.
constexpr std::size_t kBlokk = std::size_t{256} << 10;

// The largest block a stream reads: 1 GiB.
constexpr std::size_t kLegnagyobbBlokk = std::size_t{1} << 30;

// The bytes of padding after the bytes a stream holds: spaces, which can be
// read and hold no line feed, so that its reader may load past a line's end
// without a test for it, and look for a line feed this far from a line's
// start without a test of how much is held.
constexpr std::size_t kTartottUtan = 384;

class folyam {
 public:
  // A stream that is not open, which reads its file `blokk` bytes at most
  // at a time once it is. A size of 0 is taken as 1, and one past
  // `kLegnagyobbBlokk` as that.
  explicit folyam(std::size_t blokk = kBlokk)
      : blokk_(blokk == 0                 ? 1
               : blokk > kLegnagyobbBlokk ? kLegnagyobbBlokk
                                          : blokk) {}
  ~folyam();
  folyam(const folyam&) = delete;
  folyam& operator=(const folyam&) = delete;

  // Opens the file `nev` for reading, byte for byte, and returns true. Returns
  // false, and stays closed, when it cannot be opened, is a directory or
  // its name holds a NUL byte. The stream starts afresh: nothing of a file
  // it had open before is held, and neither its end nor a failure is set.
  // REQUIRES: !nyitva().
  bool nyit(const std::string& nev);

  // Opens the bytes `adat` as a file that holds them, starting afresh as
  // `nyit` does. Each read takes the next bytes of `adat`, as many as a
  // read of a file would ask for, through the same code that takes a
  // block of a file: so the tests reach every block's edge without a
  // system call. The bytes must outlive the stream's use of them.
  // REQUIRES: !nyitva().
  void adatot_nyit(std::string_view adat);

  // True iff the stream is open.
  bool nyitva() const { return fd_ >= 0 || memoriabol_; }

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
  // memory by `kTartottUtan` bytes that can be read, the first of them white
  // space: its line feed, or the padding.
  // REQUIRES: nyitva() && !vege() && !hiba().
  std::string_view sort_olvas();

  // The bytes held and not yet handed out: the next line's start, or all
  // of it, without reading. They are followed in memory by `kTartottUtan`
  // bytes of padding, so a line feed found within the `kTartottUtan` bytes
  // from the start is held. They stay valid up to the next call of
  // `sort_olvas` or `zar`.
  // REQUIRES: nyitva().
  std::string_view tartott() const {
    return {puffer_ + olvasatlan_, toltve_ - olvasatlan_};
  }

  // Hands out the first `n` bytes held, a line and its line feed that the
  // caller has taken from `tartott()`, as `sort_olvas` would have.
  // REQUIRES: 0 < n <= tartott().size(), and byte n - 1 of `tartott()` is
  // the first line feed.
  void elfogyaszt(std::size_t n) { olvasatlan_ = keresve_ = olvasatlan_ + n; }

 private:
  // Forgets what a file opened before left behind, and makes sure there is
  // a buffer.
  void alapra();

  // Reads up to `n` bytes of the file into `p`, as `fajlbol_olvas` does.
  long beolvas(char* p, std::size_t n);

  // Makes room for at least one more byte after the held bytes, moving them
  // to the buffer's start and, if they fill it, doubling it.
  void helyet_csinal();

  std::size_t blokk_;        // the most bytes asked of one read
  int fd_ = -1;              // the file's descriptor, or -1
  bool memoriabol_ = false;  // true iff the file is `adat_`
  std::string_view adat_;    // what is left of it
  char* puffer_ = nullptr;   // `kapacitas_` bytes, then `kTartottUtan` more
  std::size_t kapacitas_ = 0;
  std::size_t olvasatlan_ = 0;  // the bytes held and not yet handed out
  std::size_t toltve_ = 0;      // are those from `olvasatlan_` to here;
  std::size_t keresve_ = 0;     // none before here is a line feed
  bool vege_ = false;
  bool hiba_ = false;
};

#endif  // CEGLISTA_FOLYAM_H_
