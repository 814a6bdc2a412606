// The line reader behind the enumerator: splits one line into its first
// word, the name, and the figures of every further word. It is written once,
// as generic kernels (mag.h), and built for each instruction set from that
// set's own few primitives: the paths (`utvonal`), which all give the same
// record. utvonalak.h lists them, and valaszto.cpp chooses one.
//
// The reader's words:
// - held bytes: the bytes that the stream holds and has not yet handed out,
//   from a line's start; after them stand `kEgyMenet` bytes that can be
//   read, none of them a line feed.
// - slice: 64 bytes, the width of one mask (`kSzelet`): one bit for each
//   byte, the first byte lowest.
// - window: the `kAblakSzeletei` slices, `kAblak` bytes, that one set of
//   loads takes from a line's start, or from a round's.
// - one-pass read: a line whose line feed lies in the window is read from
//   the window alone: its line feed, its white space and its word starts
//   come from the same loads. A longer one, up to `kEgyMenet` bytes, is
//   read so too, with the loads of a slice more at a time.
// - round: the reader of lines of any length takes a line a window at a
//   time, in rounds.
// - word start: a byte that is not white space, after one that is or at
//   the line's start.
// - group: the figures that a path converts at once: one, four or eight.
// - primitive: one of the few operations of an instruction set that a path
//   gives the kernels: a load, a compare, a mask, a bit count, the
//   conversion of a group of words.

#ifndef CEGLISTA_OLVASO_OLVASO_H_
#define CEGLISTA_OLVASO_OLVASO_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The bytes of a slice, of which a mask tells one bit each.
constexpr std::ptrdiff_t kSzelet = 64;

// The slices of a window.
constexpr std::ptrdiff_t kAblakSzeletei = 2;

// The bytes of a window.
constexpr std::ptrdiff_t kAblak = kSzelet * kAblakSzeletei;

// The most word starts in a window: every other byte.
constexpr std::ptrdiff_t kAblakSzavai = kAblak / 2;

// How many bytes after a line the reader reads. A round loads a window from
// any place before the line's end, and eight bytes from any word start; the
// bytes after the line keep every such load inside the memory that holds
// it, without a test for the line's end. The byte just after the line must
// be white space, so that no word runs past the line's end; the words that
// start after it are left out by their masks.
constexpr std::size_t kToldalek = kAblak;

// The bytes from a line's start within which a one-pass read finds its line
// feed: lines of up to `kEgyMenet` - 1 bytes are read in one pass.
constexpr std::ptrdiff_t kEgyMenet = 6 * kSzelet;

// The standard allocator, but for the elements it makes without a value,
// which it leaves unwritten: so `resize` grows a line's figures without
// filling with zeros what the figures overwrite at once (docs/design.md,
// "The figures grown without zeros").
template <class T>
struct ertek_nelkul : std::allocator<T> {
  ertek_nelkul() = default;
  template <class U>
  explicit ertek_nelkul(const ertek_nelkul<U>& /*unused*/) noexcept {}

  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

// The figures of a line, in line order.
using szamok = std::vector<std::int32_t, ertek_nelkul<std::int32_t>>;

// Splits the line from `p` to `e` as `sort_bont` says.
using bont_fv = void (*)(const char* p, const char* e, std::string& ceg,
                         szamok& hbev);

// What a one-pass read gives.
struct menet {
  std::size_t hossz;    // the line's length with its line feed, or 0
  std::int64_t osszeg;  // the sum of its figures, exact
};

// Reads the line that starts at `p` in one pass, if its line feed lies in
// the first `kEgyMenet` bytes: stores its first word in `ceg`, left as it
// was when the line holds no word, makes `hbev` exactly the figures of its
// further words, and returns the line's length with its line feed and the
// sum of those figures, made as they are converted. Returns a length of 0,
// and changes nothing, when there is no line feed among them. Returned by
// value, in registers: written through a reference instead, clang kept the
// reference's address across the loop over the figures (docs/design.md,
// "The sum where the figures are made").
// REQUIRES: `kEgyMenet` bytes can be read from `p`, and a line feed among
// them ends a line that is held whole: the bytes held are followed by at
// least `kEgyMenet` bytes without a line feed, the first of them white
// space.
using egy_menet_fv = menet (*)(const char* p, std::string& ceg, szamok& hbev);

// One way of reading a line: every one gives the same name and figures.
struct utvonal {
  const char* nev;            // its name, as utvonalak.h lists it
  bool (*futtathato)();       // true iff this processor can run it
  bont_fv bont;               // its split of a line of any length
  egy_menet_fv egy_menetben;  // its one-pass reader of a short line
};

// Every path compiled in, the narrowest first, runnable here or not.
const std::vector<utvonal>& utvonalak();

// The widest path that this processor can run: the one the program reads
// with. Chosen at the first call, and the same at every later one.
const utvonal& valasztott();

// Splits `sor`, one line without its line feed, with the path `m`: stores
// its first word in `ceg`, which is left as it was when the line holds no
// word, and appends the figure of every further word to `hbev`, in order.
//
// Words are separated by runs of the bytes 9 to 13 and 32; every other byte
// belongs to a word. A figure is read like `atoi` reads it: an optional
// sign, then decimal digits up to the first non-digit; a word that does not
// start that way gives 0, and a value beyond the 32-bit range saturates to
// INT32_MAX or INT32_MIN.
// REQUIRES: m.futtathato(); `sor` is followed in memory by `kToldalek`
// bytes that can be read, the first of them white space.
inline void sort_bont(const utvonal& m, std::string_view sor, std::string& ceg,
                      szamok& hbev) {
  m.bont(sor.data(), sor.data() + sor.size(), ceg, hbev);
}

#endif  // CEGLISTA_OLVASO_OLVASO_H_
