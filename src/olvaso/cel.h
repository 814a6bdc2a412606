// How the reader's code is compiled for one instruction set: the region in
// which every function is built for it, and the macros that decide, in the
// code rather than in the optimiser, what is inlined.
//
// A path's file includes every header it shares with other files before it
// opens its region, so that no function with a plain name, which other
// files define too, is ever compiled for a wider instruction set: the
// linker keeps one copy of such a function, whichever it meets first.
// Inside the region stands only the path's own namespace, and in it every
// function that the region compiles: the path's primitives and the
// headers that it includes there (mag.h, x86.h, proba_tabla.h), each
// named by that namespace.

#ifndef CEGLISTA_OLVASO_CEL_H_
#define CEGLISTA_OLVASO_CEL_H_

// Always inlined, wherever it is called from.
#define CEGLISTA_MINDIG __attribute__((always_inline)) inline

// Never inlined: a piece that stays a call of its own.
#define CEGLISTA_SOHA __attribute__((noinline))

// Opens a region, closed by CEGLISTA_CEL_VEGE, in which every function is
// compiled for the instruction set `cel`, a string such as "avx2,bmi". A
// template defined outside it, the standard library's among them, is
// compiled as where it is defined, wherever it is used.
#define CEGLISTA_SZOVEG(x) #x
#if defined(__clang__)
#define CEGLISTA_CEL_ELEJE(cel)                                              \
  _Pragma(CEGLISTA_SZOVEG(clang attribute push(__attribute__((target(cel))), \
                                               apply_to = function)))
#define CEGLISTA_CEL_VEGE() _Pragma("clang attribute pop")
#else
#define CEGLISTA_CEL_ELEJE(cel) \
  _Pragma("GCC push_options") _Pragma(CEGLISTA_SZOVEG(GCC target(cel)))
#define CEGLISTA_CEL_VEGE() _Pragma("GCC pop_options")
#endif

#endif  // CEGLISTA_OLVASO_CEL_H_
