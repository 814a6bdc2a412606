// The reader's kernels, written once for every path: the one-pass read of a
// short line, the split of a line of any length and the figure pipeline
// that both share, each a template over the primitives `M` of one
// instruction set.
//
// A path's file includes this inside its own namespace, within its target
// region (cel.h), after every header that other files share: so the kernels
// are compiled for its instruction set, its primitives are inlined into
// them, and every name defined here is the path's own, `nev::mag::...`,
// which no other object defines. This header includes nothing: what it
// uses, the including file has included before.
//
// What `M` gives, as static members, each inlined into the kernels:
// - `kLepes`, 16 or 64: the bytes that one load takes. A window is read a
//   load at a time up to the load that holds its line feed, or, with 64,
//   all of it, without a branch on where the line ends.
// - `bajtok betolt(const char* p)`: the `kLepes` bytes at `p`, in an order
//   of the path's own, which `bitjei` puts right.
// - Compares of those bytes, each giving a `jelek`, one mark for each byte:
//   `egyenlok(x, c)`, the bytes equal to `c`; `kozott(x, lo, hi)`, the bytes
//   from `lo` to `hi`, unsigned; `vagy(a, b)`, the bytes marked in either.
//   All exact for each byte, for `c` and `hi` below 128.
// - `std::uint64_t bitjei(jelek j)`: the marks as bits, the first byte
//   lowest.
// - With `kLepes` 16: `bool van(jelek j)`, whether any byte is marked, and
//   `unsigned elso(jelek j)`, the first one that is, when one is.
// - Bit operations on masks: `int bitek(x)`, the bits set in `x`;
//   `unsigned nullak(x)`, the trailing zeros of `x`, for `x` != 0, and for
//   0 too, 64, where `kLepes` is 64. Where a path converts groups and its
//   word starts are gathered by `csoportokban` below, the set bits of `x`
//   are taken in order, lowest first, through a state `r = bejaras(x)`:
//   `unsigned kovetkezo(r)`, the next bit's place, or 64 when none is left,
//   and `tovabb(r, i)`, `r` without the bit at `i`, which `kovetkezo` gave.
// - The figures: `kCsoport`, the count converted at once. With 1, each is
//   read by `nyolc_jegyig`, and a word of nine bytes or more again by
//   `szam`. With more: `ertekek csoport(const char* b, const int* helyek,
//   hosszu_jelek& hosszu)`, the figures of the `kCsoport` words that start
//   at `b + helyek[i]`, by the rule of `szam`, from their first eight bytes
//   alone, a sign taken as a digit, with a mark added to `hosszu` for each
//   lane whose eight bytes are all digits, so that its word may go on;
//   `bool van_hosszu(h)`, whether `h`, zero-initialised and then passed to
//   groups, holds a mark; `tarol(ki, v)`, all of them stored at `ki`;
//   `tarol_reszt(ki, db, v)`, the first `db` < `kCsoport`, and nothing past
//   them; `osszead(a, b)`, the sums of their lanes; `elsok(v, db)`, the
//   first `db` < `kCsoport` lanes of `v`, the others 0; and
//   `std::int32_t osszesen(v)`, the sum of all lanes. Those sums are exact
//   in 32 bits for a window's groups: a lane's value is below 10^8 in
//   magnitude, and one of eight digits takes nine bytes with the white
//   space before the next word, so that fewer than 16 of them fit in a
//   window and eight bytes past it.
//
// A path may do a step its own way, by giving the primitive that does it:
// then the kernels call its own, and otherwise the default below, the one
// written for every path. Those steps are
// - `std::uint64_t sorvegek_es_feher(const bajtok& x, std::uint64_t& feher)`:
//   the line feeds of the bytes `x`, one bit for each byte, with their white
//   space into `feher`. The default compares each byte with the line feed,
//   and takes the white space from `feher_jelei`.
// - `jelek feher_jelei(const bajtok& x)`: the white space of the bytes `x`.
//   The default compares each byte with the space and the range from tab
//   to carriage return; a path that gives this step, or the one above,
//   needs no `kozott`.
// - `void ablak_jelei(const char* p, std::uint64_t* sorvegek,
//   std::uint64_t* feher)`: those of the window at `p`, a slice's in each.
//   The default takes a slice at a time.
// - `std::int32_t* csoportokban(b, kezdetek, feher, e, ki, hosszu, osszeg)`:
//   the figures of a window's word starts, as `csoportokban` below
//   promises. The default gathers the starts into groups through
//   `bejaras`, `kovetkezo` and `tovabb`, and converts each by `csoport`;
//   or, where the path gives a type `lanc`, one chain over both slices
//   that takes them in order (`lancban` below).

#ifndef CEGLISTA_OLVASO_MAG_H_
#define CEGLISTA_OLVASO_MAG_H_

namespace mag {

// The white space of the bytes `x`, as the classic locale defines it: tab,
// line feed, vertical tab, form feed, carriage return and space. The path's
// own step, or the compares of each byte.
template <class M>
CEGLISTA_MINDIG auto feher_jelei(const typename M::bajtok& x) {
  if constexpr (requires { M::feher_jelei(x); }) {
    return M::feher_jelei(x);
  } else {
    return M::vagy(M::egyenlok(x, ' '), M::kozott(x, '\t', '\r'));
  }
}

// The line feeds of the bytes `x`, one bit for each, with their white space
// into `feher`: the path's own step, or the compares of each byte.
template <class M>
CEGLISTA_MINDIG std::uint64_t sorvegek_es_feher(const typename M::bajtok& x,
                                                std::uint64_t& feher) {
  if constexpr (requires { M::sorvegek_es_feher(x, feher); }) {
    return M::sorvegek_es_feher(x, feher);
  } else {
    const std::uint64_t sorvegek = M::bitjei(M::egyenlok(x, '\n'));
    feher = M::bitjei(feher_jelei<M>(x));
    return sorvegek;
  }
}

// The white space of the bytes `x`, one bit for each: what a compiler keeps
// of `sorvegek_es_feher`, whose line feeds nothing reads.
template <class M>
CEGLISTA_MINDIG std::uint64_t feher_bitjei(const typename M::bajtok& x) {
  std::uint64_t feher;
  sorvegek_es_feher<M>(x, feher);
  return feher;
}

// The white space of the `M::kLepes` bytes at `p`, one bit for each.
template <class M>
CEGLISTA_MINDIG std::uint64_t feher_lepes(const char* p) {
  return feher_bitjei<M>(M::betolt(p));
}

// The white space of the slice at `p`.
template <class M>
CEGLISTA_MINDIG std::uint64_t feher64(const char* p) {
  std::uint64_t feher = 0;
  for (std::ptrdiff_t j = 0; j < kSzelet; j += M::kLepes) {
    feher |= feher_lepes<M>(p + j) << j;
  }
  return feher;
}

// The word starts among `kezdetek` whose words are nine bytes long or
// longer: bit i is set iff bit i of `kezdetek` is and none of the bytes i
// to i + 8 is white space, by `feher`, the white space of the slice, and
// `utana`, that of the slice after it. Runs of two, four and eight bytes
// that are not white space are found from every byte at once; of the slice
// after, only the bits that a run from this slice reaches count.
CEGLISTA_MINDIG std::uint64_t hosszu_szavak(std::uint64_t kezdetek,
                                            std::uint64_t feher,
                                            std::uint64_t utana) {
  const std::uint64_t x = ~feher;
  const std::uint64_t y = ~utana;
  const std::uint64_t x2 = x & jobbra(x, y, 1);
  const std::uint64_t y2 = y & y >> 1;
  const std::uint64_t x4 = x2 & jobbra(x2, y2, 2);
  const std::uint64_t y4 = y2 & y2 >> 2;
  return kezdetek & x4 & jobbra(x4, y4, 4) & jobbra(x, y, 8);
}

// Reads again, whole, the figures of the words that start where `hosszuak`
// has bits set, a part of `kezdetek`, in the window at `b`, in the line that
// ends at `e`, each into its place among the figures at `ki`, which
// `kezdetek` sets, and returns by how much their sum grew. A call of its
// own: such words are rare.
template <class M>
CEGLISTA_SOHA std::int64_t hosszuakat_olvas(const char* b,
                                            const std::uint64_t* kezdetek,
                                            const std::uint64_t* hosszuak,
                                            const char* e, std::int32_t* ki) {
  std::int64_t tobb = 0;
  int elotte = 0;
  for (std::ptrdiff_t s = 0; s < kAblakSzeletei; ++s) {
    for (std::uint64_t h = hosszuak[s]; h != 0; h &= h - 1) {
      const unsigned i = M::nullak(h);
      const int hanyadik =
          elotte + M::bitek(kezdetek[s] & ((std::uint64_t{1} << i) - 1));
      const std::int32_t uj = szam(b + kSzelet * s + i, e);
      tobb += std::int64_t{uj} - ki[hanyadik];
      ki[hanyadik] = uj;
    }
    elotte += M::bitek(kezdetek[s]);
  }
  return tobb;
}

// The offset `hely` of lane `i` of a short group of `maradt` figures, or 0
// past them, which reads the group's first word again: without a branch,
// which a ledger's lines, where the count left for the short group varies,
// send either way.
CEGLISTA_MINDIG int resze(int hely, int i, int maradt) {
  return hely & -static_cast<int>(i < maradt);
}

// The group of figures of the words at `b + helyek[i]`, all `kCsoport` of
// them stored at `ki` and added to `s`.
template <class M>
CEGLISTA_MINDIG void egesz_csoport(const char* b, const int* helyek,
                                   std::int32_t* ki,
                                   typename M::hosszu_jelek& hosszu,
                                   typename M::ertekek& s) {
  const typename M::ertekek v = M::csoport(b, helyek, hosszu);
  M::tarol(ki, v);
  s = M::osszead(s, v);
}

// The first `db` < `kCsoport` figures of the group at `b + helyek[i]`,
// stored at `ki`, nothing past them, and added to `s`. The lanes past them
// read the eight bytes at `b`.
template <class M>
CEGLISTA_MINDIG void csoport_eleje(const char* b, const int* helyek, int db,
                                   std::int32_t* ki,
                                   typename M::hosszu_jelek& hosszu,
                                   typename M::ertekek& s) {
  const typename M::ertekek v = M::csoport(b, helyek, hosszu);
  M::tarol_reszt(ki, db, v);
  s = M::osszead(s, M::elsok(v, db));
}

// The figures of a window's word starts as `csoportokban` promises, their
// offsets taken one after the other from the path's chain, `typename
// M::lanc l(kezdetek[0], kezdetek[1])`, whose `l.kovetkezo()` gives the
// next, or 128 or more past the last: so the loop runs as many times as
// there are groups, wherever the words stand.
template <class M>
CEGLISTA_MINDIG std::int32_t* lancban(const char* b,
                                      const std::uint64_t* kezdetek,
                                      std::int32_t* ki,
                                      typename M::hosszu_jelek& hosszu,
                                      std::int64_t& osszeg) {
  constexpr int kG = M::kCsoport;
  const int db = M::bitek(kezdetek[0]) + M::bitek(kezdetek[1]);
  const int tele = db & -kG;
  typename M::lanc l(kezdetek[0], kezdetek[1]);
  typename M::ertekek s{};
  int helyek[kG];
  for (int j = 0; j < tele; j += kG) {
    for (int i = 0; i < kG; ++i) helyek[i] = static_cast<int>(l.kovetkezo());
    egesz_csoport<M>(b, helyek, ki + j, hosszu, s);
  }
  const int maradt = db - tele;
  if (maradt != 0) {
    for (int i = 0; i < kG; ++i) {
      const auto hely = static_cast<int>(l.kovetkezo());
      helyek[i] = resze(hely, i, maradt);
    }
    csoport_eleje<M>(b, helyek, maradt, ki + tele, hosszu, s);
  }
  osszeg += M::osszesen(s);
  return ki + db;
}

// The figures of the words that start where `kezdetek` has bits set in the
// window at `b`, whose white space is `feher`, in a line that ends at `e`,
// stored at `ki` in order, and nothing past the last, which it returns one
// past, by groups of `kCsoport`, each lane whose eight bytes were all
// digits marked in `hosszu`: such a word may go on, and `szamai` below
// reads again those that do. The path's own step, or the default: a path
// that gives its own may leave unmarked the words that `feher` shows to end
// after their eight bytes.
// Their sum, as stored, is added to `osszeg`, from the registers they were
// converted in.
template <class M>
CEGLISTA_MINDIG std::int32_t* csoportokban(const char* b,
                                           const std::uint64_t* kezdetek,
                                           const std::uint64_t* feher,
                                           const char* e, std::int32_t* ki,
                                           typename M::hosszu_jelek& hosszu,
                                           std::int64_t& osszeg) {
  constexpr int kG = M::kCsoport;
  if constexpr (requires {
                  M::csoportokban(b, kezdetek, feher, e, ki, hosszu, osszeg);
                }) {
    return M::csoportokban(b, kezdetek, feher, e, ki, hosszu, osszeg);
  } else if constexpr (requires { typename M::lanc; }) {
    return lancban<M>(b, kezdetek, ki, hosszu, osszeg);
  } else {
    static_assert(kAblakSzeletei == 2 && (kG & (kG - 1)) == 0,
                  "a window of two slices, groups of a power of two");
    const int db = M::bitek(kezdetek[0]) + M::bitek(kezdetek[1]);
    typename M::ertekek s{};
    int kesz = 0;
    // The window is read in stretches of 64 bytes, each from `alap` on,
    // whose word starts `m`, `van` of them, are all still to be read: whole
    // groups, whose offsets come from the mask straight into the group's
    // loads, and the short group last where the stretch reaches the
    // window's end (`vegig`) or holds fewer starts than a group; the next
    // stretch then begins 64 bytes on, and otherwise at the first start
    // left. So a group never spans the two slices' masks, and a group is
    // short only last, or where 64 bytes hold fewer starts than a group: on
    // a line of twelve figures, the first slice is read and then the 64
    // bytes from its last group's end. No offset passes through an array,
    // and the loop ends at the stretch that reaches the end, with no count
    // compared at each (docs/design.md, "Word starts taken in stretches of
    // 64 bytes").
    std::ptrdiff_t alap = 0;
    std::uint64_t m = kezdetek[0];
    bool vegig = kezdetek[1] == 0;
    int van = M::bitek(kezdetek[0]);
    for (;;) {
      const char* eleje = b + alap;
      const int tele = van & -kG;
      std::uint64_t r = M::bejaras(m);
      int helyek[kG];
      for (int j = 0; j < tele; j += kG) {
        for (int i = 0; i < kG; ++i) {
          const unsigned hely = M::kovetkezo(r);
          helyek[i] = static_cast<int>(hely);
          r = M::tovabb(r, hely);
        }
        egesz_csoport<M>(eleje, helyek, ki + kesz + j, hosszu, s);
      }
      kesz += tele;
      if (!vegig && tele != 0) {
        alap += M::kovetkezo(r);
      } else {
        const int maradt = van - tele;
        if (maradt != 0) {
          for (int i = 0; i < kG; ++i) {
            const unsigned hely = M::kovetkezo(r);
            helyek[i] = resze(static_cast<int>(hely), i, maradt);
            r = M::tovabb(r, hely);
          }
          csoport_eleje<M>(eleje, helyek, maradt, ki + kesz, hosszu, s);
          kesz += maradt;
        }
        if (vegig) break;
        alap += kSzelet;
      }
      // Starts are left past the stretch, since it did not reach the end;
      // here 0 < alap < 128.
      if (alap < kSzelet) {
        m = jobbra(kezdetek[0], kezdetek[1], static_cast<unsigned>(alap));
        vegig = (kezdetek[1] >> alap) == 0;
      } else {
        m = kezdetek[1] >> (alap - kSzelet);
        vegig = true;
      }
      van = vegig ? db - kesz : M::bitek(m);
    }
    osszeg += M::osszesen(s);
    return ki + db;
  }
}

// The figures of the words that start where `kezdetek` has bits set in the
// window at `b`, in a line that ends at `e`, stored at `ki` in order, and
// nothing past the last, which it returns one past, and their sum added to
// `osszeg`. `feher` is the white space of the window's slices, in which
// the line's end is white space where they hold it; `utana` is the bytes
// after the window where the line goes on past it, which a word may run
// into, or null where the line's end is in the window or just after it.
// Their white space is taken only when the masks are looked at, below.
//
// A group is short only where `csoportokban` says; each figure is read
// from its word's start alone, so finding a word never waits for the word
// before it. A group reads a word's first eight bytes alone, which hold all
// of its digits unless the word is nine bytes long or longer: those words,
// which the masks tell, are read again by `szam`, after the groups. A path
// that converts one figure at a time reads each from the eight bytes after
// its sign (`nyolc_jegyig`), and leaves the longer ones to the same step. So
// the groups' loop holds no branch on the figures and no call: a branch there
// on the lanes whose eight bytes were all digits, as a ledger's signed figures
// of seven digits fill them, would go one way or the other from group to
// group. The masks are looked at only when some lane was all digits, which
// figures of up to seven digits, or six after a sign, never make; and without
// the call, the portable path's loop keeps its constants in registers
// (docs/design.md, "Figures read again only for long words").
// REQUIRES: the window is followed as `sort_bont` says.
template <class M>
CEGLISTA_MINDIG std::int32_t* szamai(const char* b,
                                     const std::uint64_t* kezdetek,
                                     const std::uint64_t* feher,
                                     const char* utana, const char* e,
                                     std::int32_t* ki, std::int64_t& osszeg) {
  std::int32_t* vege = ki;
  bool van_hosszu = false;
  if constexpr (M::kCsoport == 1) {
    std::int64_t osszes = 0;
    // Unrolled, so that each slice's offset is a constant (docs/design.md,
    // "The portable path's figures").
#pragma GCC unroll 2
    for (std::ptrdiff_t s = 0; s < kAblakSzeletei; ++s) {
      for (std::uint64_t k = kezdetek[s]; k != 0; k &= k - 1) {
        const std::int64_t v =
            nyolc_jegyig(b + kSzelet * s + M::nullak(k), van_hosszu);
        *vege++ = static_cast<std::int32_t>(v);
        osszes += v;
      }
    }
    osszeg += osszes;
  } else {
    typename M::hosszu_jelek hosszu{};
    vege = csoportokban<M>(b, kezdetek, feher, e, ki, hosszu, osszeg);
    van_hosszu = M::van_hosszu(hosszu);
  }
  // Laid out away from the common line, which figures of up to five digits
  // never take, though four lines in five of a ledger do (docs/design.md,
  // "Long words read again away from the common line").
  if (__builtin_expect(van_hosszu, 0)) {
    const std::uint64_t utana_feher =
        utana != nullptr ? feher_lepes<M>(utana) : ~std::uint64_t{0};
    const std::uint64_t hosszuak[kAblakSzeletei] = {
        hosszu_szavak(kezdetek[0], feher[0], feher[1]),
        hosszu_szavak(kezdetek[1], feher[1], utana_feher)};
    if (__builtin_expect((hosszuak[0] | hosszuak[1]) != 0, 0)) {
      osszeg += hosszuakat_olvas<M>(b, kezdetek, hosszuak, e, ki);
    }
  }
  return vege;
}

// The rest of a one-pass read, once the line's length `hossz`, where its
// line feed stands, and the white space `feher` of the window's slices are
// known from the same loads: takes the name and reads the figures of the
// other word starts, as `egy_menet_fv` promises.
//
// The record is filled without a library call where its size stays the
// same, as it does from line to line in most files: the name is set in
// place, and `hbev` is resized only when its count changes, and not written
// past its size. The name's copy may read `kRovidNev` bytes from its start,
// which the line's padding holds.
template <class M>
CEGLISTA_MINDIG menet ablakbol(const char* p, std::ptrdiff_t hossz,
                               const std::uint64_t* feher, std::string& ceg,
                               szamok& hbev) {
  std::uint64_t kezdetek[kAblakSzeletei];
  ablak_szokezdetei(feher, hossz, kezdetek);
  if ((kezdetek[0] | kezdetek[1]) == 0) {
    hbev.clear();
    return {static_cast<std::size_t>(hossz) + 1, 0};
  }
  // The name: from the first word start to the first white space after it,
  // which is the line feed at the latest. Most names start in the first
  // slice and end there.
  std::size_t nev_eleje = 0;
  std::size_t nev_vege = 0;
  if (kezdetek[0] != 0) {
    nev_eleje = M::nullak(kezdetek[0]);
    kezdetek[0] &= kezdetek[0] - 1;
    const std::uint64_t utana = feher[0] & (~std::uint64_t{0} << nev_eleje);
    nev_vege = utana != 0 ? M::nullak(utana) : kSzelet + M::nullak(feher[1]);
  } else {
    const unsigned eleje = M::nullak(kezdetek[1]);
    kezdetek[1] &= kezdetek[1] - 1;
    nev_eleje = kSzelet + eleje;
    nev_vege = kSzelet + M::nullak(feher[1] & (~std::uint64_t{0} << eleje));
  }
  nevet_masol(ceg, p + nev_eleje, nev_vege - nev_eleje);
  // The figures, one for each word start left, straight into `hbev`.
  const std::size_t db = static_cast<std::size_t>(M::bitek(kezdetek[0])) +
                         static_cast<std::size_t>(M::bitek(kezdetek[1]));
  if (hbev.size() != db) hbev.resize(db);
  // The line ends in the window, so no word runs past it.
  std::int64_t osszeg = 0;
  szamai<M>(p, kezdetek, feher, nullptr, p + hossz, hbev.data(), osszeg);
  return {static_cast<std::size_t>(hossz) + 1, osszeg};
}

static_assert(kToldalek >= kRovidNev,
              "a name's copy reads within the bytes after its line");

// The line feeds of the slice at `p`, one bit for each, and its white
// space, into `*feher`; from the same loads.
template <class M>
CEGLISTA_MINDIG std::uint64_t szelet_sorvegei(const char* p,
                                              std::uint64_t* feher) {
  std::uint64_t f = 0;
  std::uint64_t sorvegek = 0;
  for (std::ptrdiff_t j = 0; j < kSzelet; j += M::kLepes) {
    std::uint64_t lepes_feher;
    sorvegek |= sorvegek_es_feher<M>(M::betolt(p + j), lepes_feher) << j;
    f |= lepes_feher << j;
  }
  *feher = f;
  return sorvegek;
}

// The line feeds of the window at `p`, a slice's in each, and its white
// space, into `feher`: the path's own step, or a slice at a time.
template <class M>
CEGLISTA_MINDIG void ablak_jelei(const char* p, std::uint64_t* sorvegek,
                                 std::uint64_t* feher) {
  if constexpr (requires { M::ablak_jelei(p, sorvegek, feher); }) {
    M::ablak_jelei(p, sorvegek, feher);
  } else {
    for (std::ptrdiff_t s = 0; s < kAblakSzeletei; ++s) {
      sorvegek[s] = szelet_sorvegei<M>(p + kSzelet * s, &feher[s]);
    }
  }
}

// True iff the slice at `p` holds a line feed: the marks of its loads
// gathered, and tested once.
template <class M>
CEGLISTA_MINDIG bool van_sorvege(const char* p) {
  typename M::jelek sorvegek = M::egyenlok(M::betolt(p), '\n');
  for (std::ptrdiff_t j = M::kLepes; j < kSzelet; j += M::kLepes) {
    sorvegek = M::vagy(sorvegek, M::egyenlok(M::betolt(p + j), '\n'));
  }
  return M::bitjei(sorvegek) != 0;
}

// The white space of the window at `p`, into `feher`, and where its first
// line feed stands, or `kAblak` when it has none; from the same loads.
template <class M>
CEGLISTA_MINDIG std::ptrdiff_t ablak_sorvege(const char* p,
                                             std::uint64_t* feher) {
  static_assert(kAblakSzeletei == 2, "a window of two slices");
  if constexpr (M::kLepes == 16) {
    // A load at a time, up to the one that holds the line feed; the white
    // space past it is left out of the masks, which `ablak_szokezdetei`
    // makes white past the line's end. Unrolled, so that each step's place
    // in the masks is a constant.
    feher[0] = feher[1] = 0;
#pragma GCC unroll 8
    for (std::ptrdiff_t i = 0; i < kAblak; i += 16) {
      const typename M::bajtok x = M::betolt(p + i);
      feher[i / kSzelet] |= feher_bitjei<M>(x) << (i % kSzelet);
      const typename M::jelek sorvegek = M::egyenlok(x, '\n');
      if (M::van(sorvegek)) return i + M::elso(sorvegek);
    }
    return kAblak;
  } else {
    std::uint64_t sorvegek[kAblakSzeletei];
    ablak_jelei<M>(p, sorvegek, feher);
    // Without a branch on the slice the line ends in, which varies from
    // line to line: 64 for a slice without a line feed.
    const auto t0 = static_cast<std::ptrdiff_t>(M::nullak(sorvegek[0]));
    return t0 + (t0 >> 6) * static_cast<std::ptrdiff_t>(M::nullak(sorvegek[1]));
  }
}

// The one-pass read of a line longer than the window, as `egy_menet_fv`
// promises, once the white space `elso` and `masodik` of the window's
// slices is known: the reach grows a slice at a time, up to `kEgyMenet`
// bytes, until a slice holds the line feed. Then come the word starts of
// every slice, the name, and the figures a window at a time, as in the
// window. A call of its own, which takes the masks by value, so that the
// short line's read keeps them in registers and saves none for it.
template <class M>
CEGLISTA_SOHA menet hosszan(const char* p, std::uint64_t elso,
                            std::uint64_t masodik, std::string& ceg,
                            szamok& hbev) {
  constexpr std::ptrdiff_t kSzeletei = kEgyMenet / kSzelet;
  static_assert(
      kAblakSzeletei == 2 && kSzeletei % 2 == 0 && kSzeletei > kAblakSzeletei,
      "whole windows, more than one");
  std::uint64_t feher[kSzeletei] = {elso, masodik};
  // The slice that holds the line feed, found by the compares for it
  // alone, so that a line past the reach costs little more than them; then
  // where it stands in that slice, and the white space of the slices up to
  // it.
  std::ptrdiff_t utolso = kAblakSzeletei;
  for (; !van_sorvege<M>(p + kSzelet * utolso); ++utolso) {
    if (utolso + 1 == kSzeletei) return {0, 0};
  }
  const std::ptrdiff_t hossz =
      kSzelet * utolso +
      M::nullak(szelet_sorvegei<M>(p + kSzelet * utolso, &feher[utolso]));
  for (std::ptrdiff_t s = kAblakSzeletei; s < utolso; ++s) {
    feher[s] = feher64<M>(p + kSzelet * s);
  }
  const std::ptrdiff_t db = utolso + 1;
  std::uint64_t kezdetek[kSzeletei] = {};
  std::uint64_t elotte_feher = 1;
  std::size_t szamok = 0;
  for (std::ptrdiff_t s = 0; s < db; ++s) {
    kezdetek[s] = szokezdetek(feher[s], hossz - kSzelet * s, &elotte_feher);
    szamok += static_cast<std::size_t>(M::bitek(kezdetek[s]));
  }
  if (szamok == 0) {
    hbev.clear();
    return {static_cast<std::size_t>(hossz) + 1, 0};
  }
  // The name: from the first word start to the first white space after it,
  // which is the line feed at the latest.
  std::ptrdiff_t s = 0;
  while (kezdetek[s] == 0) ++s;
  const unsigned eleje = M::nullak(kezdetek[s]);
  kezdetek[s] &= kezdetek[s] - 1;
  std::uint64_t utana = feher[s] & (~std::uint64_t{0} << eleje);
  std::ptrdiff_t v = s;
  while (utana == 0) utana = feher[++v];
  const std::ptrdiff_t nev_eleje = kSzelet * s + eleje;
  nevet_masol(
      ceg, p + nev_eleje,
      static_cast<std::size_t>(kSzelet * v + M::nullak(utana) - nev_eleje));
  if (hbev.size() != szamok - 1) hbev.resize(szamok - 1);
  std::int32_t* ki = hbev.data();
  std::int64_t osszeg = 0;
  for (std::ptrdiff_t w = 0; w < db; w += kAblakSzeletei) {
    const char* const utana = w + kAblakSzeletei <= utolso
                                  ? p + kSzelet * (w + kAblakSzeletei)
                                  : nullptr;
    ki = szamai<M>(p + kSzelet * w, kezdetek + w, feher + w, utana, p + hossz,
                   ki, osszeg);
  }
  return {static_cast<std::size_t>(hossz) + 1, osszeg};
}

// The one-pass reader, as `egy_menet_fv` promises.
template <class M>
menet egy_menetben(const char* p, std::string& ceg, szamok& hbev) {
  std::uint64_t feher[kAblakSzeletei];
  const std::ptrdiff_t hossz = ablak_sorvege<M>(p, feher);
  if (hossz == kAblak) return hosszan<M>(p, feher[0], feher[1], ceg, hbev);
  return ablakbol<M>(p, hossz, feher, ceg, hbev);
}

// One round: stores at `ki`, in order, the figures of the words that start
// in the window at `b`, in the line that ends at `e`, and returns one past
// the last. `*elotte_feher` tells whether the byte before `b` is white
// space, and is set to whether the window's last byte is. Past the line's
// end the masks start no word.
// REQUIRES: `ki` has room for `kAblakSzavai` values; b < e, and the line is
// followed as `sort_bont` says.
template <class M>
CEGLISTA_MINDIG std::int32_t* kor(const char* b, const char* e,
                                  std::uint64_t* elotte_feher,
                                  std::int32_t* ki) {
  std::uint64_t feher[kAblakSzeletei];
  std::uint64_t kezdetek[kAblakSzeletei];
  for (std::ptrdiff_t i = 0; i < kAblakSzeletei; ++i) {
    feher[i] = feher64<M>(b + kSzelet * i);
    kezdetek[i] = szokezdetek(feher[i], e - b - kSzelet * i, elotte_feher);
  }
  // The reader of lines of any length leaves the sum to the enumerator.
  std::int64_t osszeg = 0;
  return szamai<M>(b, kezdetek, feher, b + kAblak < e ? b + kAblak : nullptr, e,
                   ki, osszeg);
}

// The first byte from `p` on, before `e`, that is white space, or else
// `e`; or, with `szot`, the first that is not. A load at a time: what is
// found past `e` counts as `e`.
// REQUIRES: `kToldalek` bytes after `e` can be read.
template <class M>
const char* keres(const char* p, const char* e, bool szot) {
  const std::uint64_t forditva =
      szot ? ~std::uint64_t{0} >> (64 - M::kLepes) : 0;
  for (; p < e; p += M::kLepes) {
    const std::uint64_t talalat = feher_lepes<M>(p) ^ forditva;
    if (talalat != 0) return std::min(p + M::nullak(talalat), e);
  }
  return e;
}

// The full rounds whose figures `bont` makes room for at once.
constexpr std::size_t kKorokEgyszerre = 8;

// The split of a line of any length, as `bont_fv` promises: its name, then
// its figures round by round, each round's stored straight into `hbev`,
// which is then cut to the figures stored. Room is made for the figures of
// `kKorokEgyszerre` full rounds at a time: a round calls the library only
// when no room is left for its most figures, so a line of 400 figures costs
// one call or two, not one for each round; and what is filled before a
// figure is stored stays within those rounds', so a long line takes no
// more memory than the library's own growth gives it.
template <class M>
void bont(const char* p, const char* e, std::string& ceg, szamok& hbev) {
  const char* const nev = keres<M>(p, e, true);
  if (nev == e) return;
  p = keres<M>(nev, e, false);
  nevet_masol(ceg, nev, static_cast<std::size_t>(p - nev));
  // Whether the byte before the window is white space: the one at `p` is.
  std::uint64_t elotte_feher = 1;
  std::size_t db = hbev.size();
  for (const char* b = p; b < e; b += kAblak) {
    if (hbev.size() - db < static_cast<std::size_t>(kAblakSzavai)) {
      hbev.resize(db + kKorokEgyszerre * kAblakSzavai);
    }
    std::int32_t* const ki = hbev.data() + db;
    db += static_cast<std::size_t>(kor<M>(b, e, &elotte_feher, ki) - ki);
  }
  hbev.resize(db);
}

}  // namespace mag

#endif  // CEGLISTA_OLVASO_MAG_H_
