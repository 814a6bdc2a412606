// The list of the reader's paths, which the chooser (valaszto.cpp), the
// tests and CMake all read, and which of them a build compiles in. Every
// other place that names every path is held against it by
// scripts/check-paths.
//
// CMake reads the names from the lines `  X(name)` of CEGLISTA_UTVONALAK
// below, and compiles `name.cpp` for the processors that CMakeLists.txt
// names for it. The definitions that leave paths out (CEGLISTA_PLAIN,
// CEGLISTA_NO_AVX2, CEGLISTA_NO_AVX512) come from CMake, given to every
// target that links the reader, so that every file that includes this sees
// the same paths as the reader itself.

#ifndef CEGLISTA_OLVASO_UTVONALAK_H_
#define CEGLISTA_OLVASO_UTVONALAK_H_

// Every path, the narrowest first; `X(name)` for each. The name is also its
// file's, its namespace's, and what the tests and the benchmarks call it.
#define CEGLISTA_UTVONALAK(X) \
  X(hordozhato)               \
  X(sse2)                     \
  X(avx2)                     \
  X(avx512)                   \
  X(neon)

// Whether each path is compiled in, 1 or 0. The portable path always is.
// SSE2 is part of every x86-64 processor, and Advanced SIMD of every ARMv8-A
// one; the NEON path is written for the little-endian byte order.
#define CEGLISTA_VAN_hordozhato 1

#if defined(__SSE2__) && !defined(CEGLISTA_PLAIN)
#define CEGLISTA_VAN_sse2 1
#else
#define CEGLISTA_VAN_sse2 0
#endif

#if defined(__x86_64__) && CEGLISTA_VAN_sse2 && !defined(CEGLISTA_NO_AVX2)
#define CEGLISTA_VAN_avx2 1
#else
#define CEGLISTA_VAN_avx2 0
#endif

#if CEGLISTA_VAN_avx2 && !defined(CEGLISTA_NO_AVX512)
#define CEGLISTA_VAN_avx512 1
#else
#define CEGLISTA_VAN_avx512 0
#endif

#if defined(__aarch64__) && defined(__ARM_NEON) && defined(__BYTE_ORDER__) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && !defined(CEGLISTA_PLAIN)
#define CEGLISTA_VAN_neon 1
#else
#define CEGLISTA_VAN_neon 0
#endif

// `...` where the path `nev` is compiled in, and nothing where it is not.
#define CEGLISTA_HA_VAN(nev, ...) \
  CEGLISTA_HA_SZERINT(CEGLISTA_VAN_##nev, __VA_ARGS__)
#define CEGLISTA_HA_SZERINT(van, ...) CEGLISTA_HA_KIFEJTVE(van, __VA_ARGS__)
#define CEGLISTA_HA_KIFEJTVE(van, ...) CEGLISTA_HA_##van(__VA_ARGS__)
#define CEGLISTA_HA_1(...) __VA_ARGS__
#define CEGLISTA_HA_0(...)

// Defines, in the namespace `nev`, the path `kUtvonal` that the kernels
// (mag.h) make of `nev::muveletek`, named `nev`, and the table of its
// primitives for the tests, `kMuveletei` (proba_tabla.h); `nev::futtathato`
// says whether this processor runs it. Each path's file ends with it.
#define CEGLISTA_UTVONAL_TABLAI(nev)                                       \
  namespace nev {                                                          \
  extern const utvonal kUtvonal = {#nev, futtathato, mag::bont<muveletek>, \
                                   mag::egy_menetben<muveletek>};          \
  extern const muveletei kMuveletei =                                      \
      proba::muveletei_bol<muveletek>(#nev, futtathato);                   \
  }

#endif  // CEGLISTA_OLVASO_UTVONALAK_H_
