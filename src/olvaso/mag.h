// The reader's kernels, written once for every path: the one-pass reader of
// a short line and the reader of a line of any length, each a template over
// the operations `M` of one instruction set, and `utvonal<M>`, the path they
// make.
//
// A path's file includes this after every other header, inside its target
// region (CEGLISTA_CEL_ELEJE), where present, so that the kernels are
// compiled for its instruction set and its operations are inlined into them.
// This header includes nothing of its own, and defines templates alone:
// each is instantiated for one path, in that path's file.
//
// What `M` gives, as static members, each always inlined unless it says
// otherwise:
// - `kLepes`, 16 or 64: the bytes whose masks it takes at once. The window
//   is tested 16 bytes at a time, up to the 16 that hold the line feed; or
//   a slice at a time, the whole window, without a branch on where the line
//   ends.
// - With `kLepes` 16: `std::uint32_t feher16(const char* p)`, the white
//   space among the 16 bytes at `p`; `bool van_sorveg16(const char* p)`,
//   whether a line feed is among them; `unsigned elso_sorveg16(const char*
//   p)`, where the first one stands, when there is one.
// - With `kLepes` 64: `szelet_maszkjai maszkok(const char* p)`, the line
//   feeds and the white space of the slice at `p`; `std::uint64_t
//   nullak(std::uint64_t x)`, the number of trailing zeros of `x`, 64 for 0.
// - `std::int32_t* szamai(const char* b, const std::uint64_t* kezdetek,
//   const char* e, std::int32_t* ki)`, as `megvalositas::szamai` says.
// - `int bitek(std::uint64_t x)`: the number of bits set in `x`.
// - `bool kKorKulon`: true iff a round of the reader of lines of any length
//   stays a call of its own.

#ifndef CEGLISTA_OLVASO_MAG_H_
#define CEGLISTA_OLVASO_MAG_H_

#include "masolas.h"
#include "olvaso/olvaso.h"
#include "olvaso/skalar.h"

// The white space of the slice at `p`.
template <class M>
CEGLISTA_MINDIG std::uint64_t feher64(const char* p) {
  if constexpr (M::kLepes == 16) {
    std::uint64_t feher = 0;
    for (std::ptrdiff_t j = 0; j < kSzelet; j += 16) {
      feher |= std::uint64_t{M::feher16(p + j)} << j;
    }
    return feher;
  } else {
    return M::maszkok(p).feher;
  }
}

// Where the first line feed stands in the slice at `p`, or 64.
template <class M>
CEGLISTA_MINDIG unsigned elso_sorveg64(const char* p) {
  if constexpr (M::kLepes == 16) {
    for (std::ptrdiff_t j = 0; j < kSzelet; j += 16) {
      if (M::van_sorveg16(p + j)) {
        return static_cast<unsigned>(j) + M::elso_sorveg16(p + j);
      }
    }
    return kSzelet;
  } else {
    return static_cast<unsigned>(M::nullak(M::maszkok(p).sorvegek));
  }
}

// The rest of a one-pass read, once the line's length `hossz`, where its
// line feed stands, and the white space `feher` of the window's slices are
// known from the same loads: takes the name and reads the figures of the
// other word starts with `M::szamai`, as `egy_menet_fv` promises.
//
// The record is filled without a library call where its size stays the
// same, as it does from line to line in most files: the name is resized
// only when its length changes, and `hbev` only when its count does. Neither
// is written past its size.
template <class M>
CEGLISTA_MINDIG std::size_t ablakbol(const char* p, std::ptrdiff_t hossz,
                                     const std::uint64_t* feher,
                                     std::string& ceg,
                                     std::vector<std::int32_t>& hbev) {
  std::uint64_t kezdetek[kAblakSzeletei];
  ablak_szokezdetei(feher, hossz, kezdetek);
  if ((kezdetek[0] | kezdetek[1]) == 0) {
    hbev.clear();
    return static_cast<std::size_t>(hossz) + 1;
  }
  // The name: from the first word start to the first white space after it,
  // which is the line feed at the latest. Most names start in the first
  // slice and end there.
  std::size_t nev_eleje = 0;
  std::size_t nev_vege = 0;
  if (kezdetek[0] != 0) {
    nev_eleje = static_cast<unsigned>(__builtin_ctzll(kezdetek[0]));
    kezdetek[0] &= kezdetek[0] - 1;
    const std::uint64_t utana = feher[0] & (~std::uint64_t{0} << nev_eleje);
    nev_vege = utana != 0
                   ? static_cast<unsigned>(__builtin_ctzll(utana))
                   : kSzelet + static_cast<unsigned>(__builtin_ctzll(feher[1]));
  } else {
    const auto eleje = static_cast<unsigned>(__builtin_ctzll(kezdetek[1]));
    kezdetek[1] &= kezdetek[1] - 1;
    nev_eleje = kSzelet + eleje;
    nev_vege = kSzelet + static_cast<unsigned>(__builtin_ctzll(
                             feher[1] & (~std::uint64_t{0} << eleje)));
  }
  nevet_masol(ceg, p + nev_eleje, nev_vege - nev_eleje);
  // The figures, one for each word start left, straight into `hbev`.
  const std::size_t db = static_cast<std::size_t>(M::bitek(kezdetek[0])) +
                         static_cast<std::size_t>(M::bitek(kezdetek[1]));
  if (hbev.size() != db) hbev.resize(db);
  M::szamai(p, kezdetek, p + hossz, hbev.data());
  return static_cast<std::size_t>(hossz) + 1;
}

// The one-pass reader, as `egy_menet_fv` promises.
template <class M>
std::size_t egy_menetben(const char* p, std::string& ceg,
                         std::vector<std::int32_t>& hbev) {
  if constexpr (M::kLepes == 16) {
    // The window 16 bytes at a time, up to the 16 that hold the line feed;
    // the white space past them is left out of the masks, which
    // `ablak_szokezdetei` makes white past the line's end. Unrolled, so
    // that each step's place in the masks is a constant.
    std::uint64_t feher[kAblakSzeletei] = {};
#pragma GCC unroll 8
    for (std::ptrdiff_t i = 0; i < kAblak; i += 16) {
      feher[i / kSzelet] |= std::uint64_t{M::feher16(p + i)} << (i % kSzelet);
      if (M::van_sorveg16(p + i)) {
        return ablakbol<M>(p, i + M::elso_sorveg16(p + i), feher, ceg, hbev);
      }
    }
    return 0;
  } else {
    static_assert(kAblakSzeletei == 2, "a window of two slices");
    const szelet_maszkjai eleje = M::maszkok(p);
    const szelet_maszkjai vege = M::maszkok(p + kSzelet);
    if ((eleje.sorvegek | vege.sorvegek) == 0) return 0;
    // Without a branch on the slice the line ends in, which varies from
    // line to line: 64 for a slice without a line feed.
    const auto t0 = static_cast<std::ptrdiff_t>(M::nullak(eleje.sorvegek));
    const std::ptrdiff_t hossz =
        t0 + (t0 >> 6) * static_cast<std::ptrdiff_t>(M::nullak(vege.sorvegek));
    const std::uint64_t feher[kAblakSzeletei] = {eleje.feher, vege.feher};
    return ablakbol<M>(p, hossz, feher, ceg, hbev);
  }
}

// One round: stores at `ki`, in order, the figures of the words that start
// in the window at `b`, in the line that ends at `e`, and returns one past
// the last. `*elotte_feher` tells whether the byte before `b` is white
// space, and is set to whether the window's last byte is. A mask of the
// window's white space gives the start of every word at once, and each
// figure is read from its start alone, so finding a word never waits for
// the word before it. Past the line's end the masks start no word.
// REQUIRES: `ki` has room for `kAblakSzavai` values; b < e, and the line is
// followed as `szamok_fv` says.
template <class M>
CEGLISTA_MINDIG std::int32_t* kor(const char* b, const char* e,
                                  std::uint64_t* elotte_feher,
                                  std::int32_t* ki) {
  std::uint64_t kezdetek[kAblakSzeletei];
  for (std::ptrdiff_t i = 0; i < kAblakSzeletei; ++i) {
    kezdetek[i] = szokezdetek(feher64<M>(b + kSzelet * i), e - b - kSzelet * i,
                              elotte_feher);
  }
  return M::szamai(b, kezdetek, e, ki);
}

// `kor` as a call of its own.
template <class M>
CEGLISTA_SOHA std::int32_t* kor_hivas(const char* b, const char* e,
                                      std::uint64_t* elotte_feher,
                                      std::int32_t* ki) {
  return kor<M>(b, e, elotte_feher, ki);
}

// The reader of lines of any length, as `szamok_fv` promises: round by
// round. The figures of a round are gathered first and appended together,
// so that storing one does not wait on the vector's bookkeeping for the one
// before.
template <class M>
void szamok(const char* p, const char* e, std::vector<std::int32_t>& hbev) {
  // Whether the byte before the window is white space.
  std::uint64_t elotte_feher = 1;
  for (const char* b = p; b < e; b += kAblak) {
    std::int32_t szamai[kAblakSzavai];
    std::int32_t* const ki = M::kKorKulon
                                 ? kor_hivas<M>(b, e, &elotte_feher, szamai)
                                 : kor<M>(b, e, &elotte_feher, szamai);
    hbev.insert(hbev.end(), szamai, ki);
  }
}

// The operations of `M` as calls, for the tests.
template <class M>
std::uint64_t feher_hivas(const char* p) {
  return feher64<M>(p);
}

template <class M>
unsigned elso_sorveg_hivas(const char* p) {
  return elso_sorveg64<M>(p);
}

template <class M>
std::int32_t* szamai_hivas(const char* b, const std::uint64_t* kezdetek,
                           const char* e, std::int32_t* ki) {
  return M::szamai(b, kezdetek, e, ki);
}

// The path that the kernels make of the operations `M`, named `nev`, which
// the processor can run iff `futtathato()`.
template <class M>
constexpr megvalositas utvonal(const char* nev, bool (*futtathato)()) {
  return {nev,
          futtathato,
          szamok<M>,
          egy_menetben<M>,
          feher_hivas<M>,
          elso_sorveg_hivas<M>,
          szamai_hivas<M>};
}

#endif  // CEGLISTA_OLVASO_MAG_H_
