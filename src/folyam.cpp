#include "folyam.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "rendszer.h"

namespace {

// Resizes the block `p` to `n` bytes, as realloc does, keeping its bytes.
// Where realloc finds no memory, this does what operator new does: it calls
// the new-handler and tries again, or, without one, throws bad_alloc. So the
// program's new-handler names every lack of memory, this one too. realloc
// rather than new, because a large block then grows in place, without a
// second copy of a long line in memory.
char* ujrafoglal(char* p, std::size_t n) {
  for (;;) {
    if (void* const uj = std::realloc(p, n)) return static_cast<char*>(uj);
    const std::new_handler kezelo = std::get_new_handler();
    if (kezelo == nullptr) throw std::bad_alloc();
    kezelo();
  }
}

}  // namespace

folyam::~folyam() {
  zar();
  std::free(puffer_);
}

bool folyam::nyit(const std::string& nev) {
  // The system would see only the part of the name before a NUL byte: the
  // name of another file.
  if (nev.find('\0') != std::string::npos) return false;
  fd_ = fajlt_nyit(nev.c_str());
  if (fd_ < 0) return false;
  alapra();
  return true;
}

void folyam::adatot_nyit(std::string_view adat) {
  memoriabol_ = true;
  adat_ = adat;
  alapra();
}

void folyam::zar() {
  if (fd_ >= 0) fajlt_zar(fd_);
  fd_ = -1;
  memoriabol_ = false;
}

void folyam::alapra() {
  olvasatlan_ = toltve_ = keresve_ = 0;
  vege_ = hiba_ = false;
  if (puffer_ == nullptr) {
    puffer_ = ujrafoglal(nullptr, blokk_ + kTartottUtan);
    kapacitas_ = blokk_;
  }
  // The padding after no bytes held.
  std::memset(puffer_, ' ', kTartottUtan);
}

long folyam::beolvas(char* p, std::size_t n) {
  if (!memoriabol_) return fajlbol_olvas(fd_, p, n);
  const std::size_t db = std::min(n, adat_.size());
  std::memcpy(p, adat_.data(), db);
  adat_.remove_prefix(db);
  return static_cast<long>(db);
}

std::string_view folyam::sort_olvas() {
  for (;;) {
    // By the C library's search, built for the processor it runs on. The
    // reader takes nearly every line in one pass of its own, so the stream
    // looks for the end of a line only when it is long, not yet held whole
    // or the file's last (docs/design.md, "Blocks of 256 KiB").
    if (const void* const lf =
            std::memchr(puffer_ + keresve_, '\n', toltve_ - keresve_)) {
      const std::size_t eleje = olvasatlan_;
      const auto vege =
          static_cast<std::size_t>(static_cast<const char*>(lf) - puffer_);
      olvasatlan_ = keresve_ = vege + 1;
      return {puffer_ + eleje, vege - eleje};
    }
    keresve_ = toltve_;
    helyet_csinal();
    const std::size_t kerve = std::min(blokk_, kapacitas_ - toltve_);
    const long olvasott = beolvas(puffer_ + toltve_, kerve);
    if (olvasott < 0) {
      hiba_ = true;
      return {};
    }
    toltve_ += static_cast<std::size_t>(olvasott);
    // The padding after the bytes held: white space, which also follows the
    // file's last line when no line feed does.
    std::memset(puffer_ + toltve_, ' ', kTartottUtan);
    if (olvasott == 0) {
      // The bytes held stand at the buffer's start, where `helyet_csinal`
      // moved them before the read.
      vege_ = true;
      olvasatlan_ = keresve_ = toltve_;
      return {puffer_, toltve_};
    }
  }
}

void folyam::helyet_csinal() {
  if (olvasatlan_ > 0) {
    std::memmove(puffer_, puffer_ + olvasatlan_, toltve_ - olvasatlan_);
    toltve_ -= olvasatlan_;
    keresve_ -= olvasatlan_;
    olvasatlan_ = 0;
  }
  if (toltve_ == kapacitas_) {
    // A line longer than the buffer. No block is ever larger than half of
    // what a size can count (realloc refuses more than PTRDIFF_MAX bytes), so
    // the doubled size cannot wrap. The size changes only once the memory is
    // there: when none is, the stream still holds what it held.
    puffer_ = ujrafoglal(puffer_, 2 * kapacitas_ + kTartottUtan);
    kapacitas_ *= 2;
  }
}
