#!/usr/bin/env bash
# Times ceglista on generated data files against an equivalent mawk
# one-liner and against two floors, and reports median times, the median of
# the ratios of runs made side by side, the peak memory and whether the
# outputs agree; then runs the reader's kernel benchmarks (ceglista_bench).
#
# Usage: bench/run.sh [RUNS]   (default 9 runs of each program per row)
# The data files are generated once into $BENCH_DATA (default bench/data).
# The program and the kernel benchmarks are built by the preset `bench`.
set -euo pipefail

cd "$(dirname "$0")/.."
runs=${1:-9}
data=${BENCH_DATA:-bench/data}
build=build-bench

cmake --workflow --preset bench >/dev/null
prog=$build/ceglista
cc -O2 -o "$build/floor" bench/floor.c
cc -O2 -o "$build/lines" bench/lines.c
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

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# timed OUT CMD...: runs CMD with standard output to OUT and prints its
# wall time in microseconds. The shell starts CMD itself, with no process
# in between whose own start would be counted.
timed() {
  local out=$1 start end
  shift
  start=${EPOCHREALTIME/./}
  "$@" > "$out"
  end=${EPOCHREALTIME/./}
  echo $((10#$end - 10#$start))
}

# peak CMD...: the peak memory of CMD in KiB, from a run of its own under
# GNU time, which is not timed.
peak() {
  /usr/bin/time -f %M -o "$tmp/mem" "$@" > /dev/null
  cat "$tmp/mem"
}

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# pair OUT_A OUT_B -- CMD_A... -- CMD_B...: runs A and B alternately, $runs
# times each, and prints the median time of A and of B in ms and the median
# of the ratios B/A of the runs made side by side.
pair() {
  local out_a=$1 out_b=$2 a=() b=() ta tb i
  shift 3
  while [[ $1 != -- ]]; do a+=("$1"); shift; done
  shift
  b=("$@")
  : > "$tmp/ta"
  : > "$tmp/tb"
  : > "$tmp/r"
  for ((i = 0; i < runs; i++)); do
    ta=$(timed "$out_a" "${a[@]}")
    tb=$(timed "$out_b" "${b[@]}")
    echo "$ta" >> "$tmp/ta"
    echo "$tb" >> "$tmp/tb"
    awk -v a="$ta" -v b="$tb" 'BEGIN {printf "%.4f\n", b / a}' >> "$tmp/r"
  done
  echo "$(($(median < "$tmp/ta") / 1000)) $(($(median < "$tmp/tb") / 1000))" \
    "$(median < "$tmp/r")"
}

echo "median of $runs runs each, alternated; times in ms, peak memory in KiB"
echo "speedup: the median of mawk's time over ceglista's, run by run"
printf '%-15s %9s %9s %8s %8s %7s %9s %s\n' file listed ceglista mawk \
  speedup mem mawk_mem same_output

# row NAME PROGRAM FILE: one row of the table, PROGRAM against mawk on FILE.
# The row half0 sends both outputs to /dev/null: the cost of the writes gone.
row() {
  local cout=$tmp/c.out mout=$tmp/m.out listed=- same=- tc tm ratio
  [[ $1 == half0 ]] && cout=/dev/null mout=/dev/null
  read -r tc tm ratio < <(pair "$cout" "$mout" -- "$2" "$3" -- \
    mawk "$awkprog" "$3")
  if [[ $1 != half0 ]]; then
    listed=$(wc -l < "$cout")
    same=no
    cmp -s "$cout" "$mout" && same=yes
  fi
  [[ $1 == half ]] && cp "$mout" "$tmp/half.listing"
  printf '%-15s %9s %9d %8d %8.2f %7d %9d %s\n' "$1" "$listed" "$tc" "$tm" \
    "$ratio" "$(peak "$2" "$3")" "$(peak mawk "$awkprog" "$3")" "$same"
}

for f in half few half4 half0; do
  row "$f" "$prog" "$data/${f%0}.txt"
done
# The narrower paths of the reader on few, each built with the wider ones
# left out, as a processor without them runs it.
for path in avx2:-DCEGLISTA_AVX512=OFF sse2:-DCEGLISTA_AVX2=OFF \
  hordozhato:-DCEGLISTA_PLAIN=ON; do
  name=${path%%:*}
  cmake -S . -B "$build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF "${path#*:}" >/dev/null
  cmake --build "$build-$name" >/dev/null
  row "few-$name" "$build-$name/ceglista" "$data/few.txt"
done

echo
echo "floors, each on the file of its row: ratio is ceglista's time over the"
echo "floor's, run by run"
printf '%-6s %-5s %-52s %9s %8s %6s\n' row file floor ceglista floor ratio
read -r tf tc ratio < <(pair "$tmp/f.out" "$tmp/c.out" -- "$build/floor" \
  "$tmp/half.listing" -- "$prog" "$data/half.txt")
cmp -s "$tmp/f.out" "$tmp/half.listing" || echo "floor wrote other bytes" >&2
printf '%-6s %-5s %-52s %9d %8d %6.2f\n' write half \
  "one write(2) per listed name, $(wc -l < "$tmp/half.listing") of them" \
  "$tc" "$tf" "$ratio"
read -r tf tc ratio < <(pair /dev/null "$tmp/c.out" -- "$build/lines" \
  "$data/few.txt" -- "$prog" "$data/few.txt")
printf '%-6s %-5s %-52s %9d %8d %6.2f\n' lines few \
  "read(2) in 256 KiB blocks, every line's end found" "$tc" "$tf" "$ratio"

echo
echo "the reader's kernels on lines held in memory, every path this processor"
echo "runs (ceglista_bench, medians of 5 repetitions): time per line, bytes a second"
printf '%-28s %10s %10s\n' kernel ns/line MB/s
"$build/ceglista_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"$/ {
    name = $1; gsub(/"|_median/, "", name)
    printf "%-28s %10.1f %10.0f\n", name, 1e9 / $7, $6 / 1e6
  }'
