#!/usr/bin/env bash
# Times ceglista against an equivalent mawk one-liner on generated data files
# and reports the median speed ratio, the peak memory of both and whether
# their outputs agree.
#
# Usage: bench/run.sh [RUNS]   (default 7 runs of each program per file)
# The data files are generated once into $BENCH_DATA (default bench/data).
set -euo pipefail

cd "$(dirname "$0")/.."
runs=${1:-7}
data=${BENCH_DATA:-bench/data}
build=${BENCH_BUILD:-build-bench}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  >/dev/null
cmake --build "$build" --parallel >/dev/null
prog=$build/ceglista
awkprog='{s=0; for(i=2;i<=NF;i++) s+=int($i); if (s>0) print $1}'

# gen FILE LINES LOW HIGH: LINES lines of a name and twelve figures drawn
# uniformly from LOW..HIGH, with a fixed seed so every run sees the same data.
gen() {
  [[ -s $1 ]] && return
  mkdir -p "$(dirname "$1")"
  mawk -v n="$2" -v lo="$3" -v hi="$4" 'BEGIN {
    srand(12345)
    for (r = 1; r <= n; r++) {
      line = "ceg" r
      for (k = 0; k < 12; k++) line = line " " int(lo + rand() * (hi - lo + 1))
      print line
    }
  }' > "$1.tmp"
  mv "$1.tmp" "$1"
}

gen "$data/half.txt" 1000000 -99999 99999
gen "$data/few.txt" 1000000 -99999 45000
if [[ ! -s $data/half4.txt ]]; then
  cat "$data/half.txt" "$data/half.txt" "$data/half.txt" "$data/half.txt" \
    > "$data/half4.txt"
fi

# now: the wall clock in microseconds.
now() { local t=${EPOCHREALTIME/./}; echo "$((10#$t))"; }

# run OUT MEMFILE CMD...: runs CMD with standard output to OUT and prints its
# wall time in microseconds; its peak memory in KiB goes to MEMFILE.
run() {
  local out=$1 mem=$2 start end
  shift 2
  start=$(now)
  /usr/bin/time -f %M -o "$mem" "$@" > "$out"
  end=$(now)
  echo $((end - start))
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "median of $runs runs; times in ms, peak memory in KiB"
printf '%-6s %8s %9s %8s %6s %9s %9s %s\n' file listed ceglista mawk ratio \
  mem mawk_mem same_output
# half0 is half with both outputs thrown away: with the cost of writing to
# a file gone, it shows how much of half's time the flush per name takes.
for f in half few half4 half0; do
  file=$data/${f%0}.txt
  cout=$tmp/c.out
  mout=$tmp/m.out
  [[ $f == half0 ]] && cout=/dev/null mout=/dev/null
  : > "$tmp/c"
  : > "$tmp/m"
  for ((i = 0; i < runs; i++)); do
    run "$cout" "$tmp/c.mem" "$prog" "$file" >> "$tmp/c"
    run "$mout" "$tmp/m.mem" mawk "$awkprog" "$file" >> "$tmp/m"
  done
  listed=$(wc -l < "$cout")
  same=no
  cmp -s "$cout" "$mout" && same=yes
  [[ $f == half0 ]] && listed=- same=-
  awk -v f="$f" -v n="$listed" -v c="$(median < "$tmp/c")" \
    -v m="$(median < "$tmp/m")" -v cm="$(cat "$tmp/c.mem")" \
    -v mm="$(cat "$tmp/m.mem")" -v same="$same" 'BEGIN {
      printf "%-6s %8s %9.1f %8.1f %6.2f %9d %9d %s\n",
        f, n, c / 1000, m / 1000, m / c, cm, mm, same
    }'
done
