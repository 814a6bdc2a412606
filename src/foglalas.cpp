// The program's own `operator new` and sized `operator delete`: small
// blocks kept for the next request of their size, in front of malloc and
// free.
//
// The enumerator hands out each element as a copy, and the copy of a name
// longer than the string's inline capacity allocates a block, which is
// freed when the element goes, once a line. The next line's copy asks for
// much the same size. Through malloc and free that pair cost a twelfth of
// the program's instructions on ledger-shaped data, where half of the
// names are longer than 15 bytes (docs/design.md, "A name costs a copy").
// Kept here, it costs a few.
//
// - A request of up to `kKicsi` bytes is served by a block of its whole
//   class, the next multiple of `kOsztaly` bytes, so that any block of a
//   class fits every request of it.
// - A block of a class that is freed with its size is kept, one block a
//   class, when none is kept yet; the next request of the class takes it.
// - Every other block comes from malloc and goes back to free. The unsized
//   `operator delete`, which the library's defaults for arrays and for
//   `std::nothrow` end in, frees.
// - When malloc fails, the new-handler is called and the allocation tried
//   again, as the library's own `operator new` does; with no handler it
//   throws `std::bad_alloc`.
//
// A block kept by its class must have come from here: true wherever these
// definitions replace the library's for the whole process, as the language
// requires, on Linux and in the Windows build, which is linked statically.
// The program runs one thread, so the kept blocks need no lock.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// The sizes of a class: a block of a class is a multiple of this.
constexpr std::size_t kOsztaly = 16;

// The largest request whose block is kept.
constexpr std::size_t kKicsi = 128;

// The classes whose blocks are kept, from 1.
constexpr std::size_t kOsztalyok = kKicsi / kOsztaly;

// The kept block of each class, or null: class `o` holds the sizes from
// (o - 1) * kOsztaly + 1 to o * kOsztaly, and 0 is in class 1.
void* megtartott[kOsztalyok + 1];

// The class of a request of `n` bytes; above `kOsztalyok` for a request
// too large to keep.
std::size_t osztalya(std::size_t n) {
  return n == 0 ? 1 : (n - 1) / kOsztaly + 1;
}

// A block of `n` bytes from malloc, calling the new-handler while there is
// none to be had.
void* lefoglal(std::size_t n) {
  for (;;) {
    if (void* p = std::malloc(n)) return p;
    const std::new_handler kezelo = std::get_new_handler();
    if (kezelo == nullptr) throw std::bad_alloc();
    kezelo();
  }
}

}  // namespace

void* operator new(std::size_t n) {
  const std::size_t o = osztalya(n);
  if (o > kOsztalyok) return lefoglal(n);
  if (void* p = megtartott[o]) {
    megtartott[o] = nullptr;
    return p;
  }
  return lefoglal(o * kOsztaly);
}

void operator delete(void* p) noexcept { std::free(p); }

void operator delete(void* p, std::size_t n) noexcept {
  const std::size_t o = osztalya(n);
  if (p != nullptr && o <= kOsztalyok && megtartott[o] == nullptr) {
    megtartott[o] = p;
    return;
  }
  std::free(p);
}
