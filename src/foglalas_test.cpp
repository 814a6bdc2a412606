// The program's `operator new` and sized `operator delete`, linked into
// this test as into the program.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Declared by <new> only where the compiler makes sized deallocation the
// default.
void operator delete(void* p, std::size_t n) noexcept;

namespace {

// A block freed with its size serves the next request of its class, the
// sizes of a multiple of 16 bytes up to 128, and that block holds every
// byte of the request; a request of another class gets another block. A
// request of malloc's own comes between, for a block of the class's size:
// a block given back to malloc instead of kept would serve it, as malloc
// serves the block freed last, and not the next request of the class.
TEST(Foglalas, AFreedBlockServesTheNextRequestOfItsClassAndFitsIt) {
  struct Eset {
    std::size_t elso;
    std::size_t masodik;
    bool ugyanaz;
  };
  for (const Eset e :
       {Eset{17, 32, true}, Eset{32, 17, true}, Eset{0, 16, true},
        Eset{1, 16, true}, Eset{113, 128, true}, Eset{16, 17, false},
        Eset{32, 33, false}, Eset{112, 113, false}, Eset{128, 120, true}}) {
    SCOPED_TRACE(testing::Message() << e.elso << " then " << e.masodik);
    void* const p = ::operator new(e.elso);
    std::memset(p, 1, e.elso);
    ::operator delete(p, e.elso);
    // Kept in a volatile, so that the compiler cannot drop the pair of
    // calls as one whose block is never used.
    void* volatile malloce =
        std::malloc(e.elso <= 16 ? 16 : (e.elso + 15) / 16 * 16);
    void* const q = ::operator new(e.masodik);
    EXPECT_EQ(q == p, e.ugyanaz);
    std::free(malloce);
#ifdef __GLIBC__
    EXPECT_GE(malloc_usable_size(q), e.masodik);
#endif
    std::memset(q, 2, e.masodik);
    ::operator delete(q, e.masodik);
  }
}

#ifdef __GLIBC__
// Every block goes back to the heap, or is kept for the next request of its
// class: many rounds of blocks of every kind, freed with their size or
// without, two of a class at once so that the second is not kept, leave
// the heap's memory in use as it was, where a block never given back would
// leave it hundreds of megabytes larger.
TEST(Foglalas, EveryBlockIsGivenBackOrKept) {
  const std::size_t elotte = mallinfo2().uordblks;
  for (int kor = 0; kor < 20000; ++kor) {
    for (const std::size_t n :
         {std::size_t{1}, std::size_t{64}, std::size_t{128}, std::size_t{129},
          std::size_t{4096}}) {
      void* const p = ::operator new(n);
      void* const q = ::operator new(n);
      std::memset(p, 1, n);
      std::memset(q, 2, n);
      ::operator delete(p, n);
      ::operator delete(q, n);
      void* const r = ::operator new(n);
      std::memset(r, 3, n);
      ::operator delete(r);
    }
  }
  EXPECT_LT(mallinfo2().uordblks, elotte + std::size_t{64} * 1024);
}
#endif

// A request that no memory can serve, larger than any object may be,
// fails with std::bad_alloc, whatever its class would be, when no
// new-handler is installed.
TEST(Foglalas, ARequestBeyondMemoryThrows) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reports such a request itself";
#endif
  const std::new_handler elozo = std::set_new_handler(nullptr);
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  for (const std::size_t n : {kMax, kMax - 15, kMax / 2 + 1}) {
    // Kept in a volatile, so that the compiler cannot drop the call as one
    // whose block is never used.
    void* volatile p = nullptr;
    EXPECT_THROW(p = ::operator new(n), std::bad_alloc) << n;
    EXPECT_EQ(p, nullptr);
  }
  std::set_new_handler(elozo);
}

}  // namespace
