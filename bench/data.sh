# The generated data files that the benchmarks read, sourced by bench/run.sh
# and bench/arm.sh. Each function writes FILE unless it is there already.

# gen FILE LINES LOW HIGH [FIGURES [SEED]]: LINES lines of a name and
# FIGURES figures (default 12) drawn uniformly from LOW..HIGH, with a fixed
# seed (default 12345) so that every run sees the same data.
gen() {
  [[ -s $1 ]] && return
  mkdir -p "$(dirname "$1")"
  mawk -v n="$2" -v lo="$3" -v hi="$4" -v figures="${5:-12}" \
    -v seed="${6:-12345}" 'BEGIN {
    srand(seed)
    for (r = 1; r <= n; r++) {
      line = "ceg" r
      for (k = 0; k < figures; k++) line = line " " int(lo + rand() * (hi - lo + 1))
      print line
    }
  }' > "$1.tmp"
  mv "$1.tmp" "$1"
}

# ledger FILE LINES LISTED: LINES lines shaped like a real ledger's, of which
# about the fraction LISTED is listed: names of 2 to 28 bytes whose length
# changes from line to line, a fifth of them with accented letters in UTF-8;
# twelve figures of 1 to 7 digits, an occasional one with a plus sign, and
# on a tenth of the lines 20 to 32 figures, nearly all of them longer than
# the one-pass window of 128 bytes and all within the one-pass reach of 384;
# tabs between the words of a tenth of the lines, and CR LF ending a
# twentieth. A line's figures are negated when their total's sign is not
# the one drawn for it, so the listed lines are spread through the file.
ledger() {
  [[ -s $1 ]] && return
  mkdir -p "$(dirname "$1")"
  mawk -v n="$2" -v listed="$3" 'BEGIN {
    srand(20261221)
    letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    split("\303\251 \303\241 \305\221 \303\266 \305\261 \303\255", accents, " ")
    for (r = 1; r <= n; r++) {
      len = 2 + int(rand() * 27)
      name = ""
      accented = rand() < 0.2
      while (length(name) < len) {
        if (accented && rand() < 0.15) name = name accents[1 + int(rand() * 6)]
        else name = name substr(letters, 1 + int(rand() * 52), 1)
      }
      count = rand() < 0.1 ? 20 + int(rand() * 13) : 12
      sum = 0
      for (k = 1; k <= count; k++) {
        digits = 1 + int(rand() * 7)
        v = int(rand() * 10 ^ digits)
        if (rand() < 0.5) v = -v
        fig[k] = v
        sum += v
      }
      flip = (rand() < listed) != (sum > 0)
      sep = rand() < 0.1 ? "\t" : " "
      line = name
      for (k = 1; k <= count; k++) {
        v = flip ? -fig[k] : fig[k]
        line = line sep (v > 0 && rand() < 0.05 ? "+" v : v)
      }
      if (rand() < 0.05) line = line "\r"
      print line
    }
  }' > "$1.tmp"
  mv "$1.tmp" "$1"
}
