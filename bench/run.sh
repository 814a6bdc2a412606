#!/usr/bin/env bash
# Times ceglista on generated data files against an equivalent mawk
# one-liner and against three floors, and reports median times, the median
# of the ratios of runs made side by side, the peak memory and whether the
# outputs agree; draws the times as a chart, $BENCH_DATA/bench.svg; then
# runs the reader's kernel benchmarks (ceglista_bench).
#
# Usage: bench/run.sh [RUNS]   (default 9 runs of each program per row)
# The data files are generated once into $BENCH_DATA (default bench/data).
# The program and the kernel benchmarks are built by the preset `bench`.
set -euo pipefail

cd "$(dirname "$0")/.."
runs=${1:-9}
data=${BENCH_DATA:-bench/data}
build=build-bench

# The tools, before anything is timed.
for tool in mawk cc cmake gnuplot /usr/bin/time; do
  if ! command -v "$tool" >/dev/null; then
    echo "bench/run.sh: needs $tool (Debian: mawk, gcc, cmake, gnuplot-nox," \
      "time, and libbenchmark-dev for the kernels)" >&2
    exit 1
  fi
done

cmake --workflow --preset bench >/dev/null
prog=$build/ceglista
cc -O2 -o "$build/floor" bench/floor.c
cc -O2 -o "$build/lines" bench/lines.c
# A line's figures summed, in awk, as the one-liner and the floors take them.
sumprog='s=0; for(i=2;i<=NF;i++) s+=int($i)'
awkprog="{$sumprog; if (s>0) print \$1}"

source bench/data.sh

gen "$data/half.txt" 1000000 -99999 99999
gen "$data/few.txt" 1000000 -99999 45000
ledger "$data/ledger-half.txt" 1000000 0.5
ledger "$data/ledger-few.txt" 1000000 0.01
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
printf '%-22s %9s %9s %8s %8s %7s %9s %s\n' file listed ceglista mawk \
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
  echo "$1 $tc $tm" >> "$tmp/times"
  printf '%-22s %9s %9d %8d %8.2f %7d %9d %s\n' "$1" "$listed" "$tc" "$tm" \
    "$ratio" "$(peak "$2" "$3")" "$(peak mawk "$awkprog" "$3")" "$same"
}

for f in half few half4 half0 ledger-half ledger-few; do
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
  row "ledger-few-$name" "$build-$name/ceglista" "$data/ledger-few.txt"
done

echo
echo "floors, each on the file of its row: ratio is ceglista's time over the"
echo "floor's, run by run"
printf '%-6s %-11s %-52s %9s %8s %6s\n' row file floor ceglista floor ratio
# floors LISTED_FILE FEW_FILE: the write floor, and the floor of reading
# and writing, on the first file; the line floor on the second.
floors() {
  local tf tc ratio
  mawk "$awkprog" "$data/$1.txt" > "$tmp/listing"
  read -r tf tc ratio < <(pair "$tmp/f.out" "$tmp/c.out" -- "$build/floor" \
    "$tmp/listing" -- "$prog" "$data/$1.txt")
  cmp -s "$tmp/f.out" "$tmp/listing" || echo "floor wrote other bytes" >&2
  echo "floor-$1 $tf" >> "$tmp/times"
  printf '%-6s %-11s %-52s %9d %8d %6.2f\n' write "$1" \
    "one write(2) per listed name, $(wc -l < "$tmp/listing") of them" \
    "$tc" "$tf" "$ratio"
  mawk "{$sumprog; printf \"%d\", (s > 0)}" "$data/$1.txt" > "$tmp/flags"
  read -r tf tc ratio < <(pair "$tmp/f.out" "$tmp/c.out" -- "$build/lines" \
    "$data/$1.txt" 262144 "$tmp/flags" "$tmp/listing" -- "$prog" \
    "$data/$1.txt")
  cmp -s "$tmp/f.out" "$tmp/listing" || echo "floor wrote other bytes" >&2
  echo "both-$1 $tf" >> "$tmp/times"
  printf '%-6s %-11s %-52s %9d %8d %6.2f\n' both "$1" \
    "lines found as below, one write(2) per listed name" "$tc" "$tf" \
    "$ratio"
  read -r tf tc ratio < <(pair /dev/null "$tmp/c.out" -- "$build/lines" \
    "$data/$2.txt" -- "$prog" "$data/$2.txt")
  echo "lines-$2 $tf" >> "$tmp/times"
  printf '%-6s %-11s %-52s %9d %8d %6.2f\n' lines "$2" \
    "read(2) in 256 KiB blocks, every line's end found" "$tc" "$tf" "$ratio"
}
floors half few
floors ledger-half ledger-few

# The chart: above, each data set's median times, ceglista's and its
# narrower builds', mawk's and each floor's; below, each build's time as a
# multiple of the floor set against it: the floor of reading and writing
# on the files with half listed, the line floor on those with 1% listed.
awk '
  { t[$1] = $2; if (NF == 3) m[$1] = $3 }
  function v(k) { return k in t ? t[k] : "-" }
  function r(k, f) { return (k in t && f in t) ? sprintf("%.2f", t[k] / t[f]) : "-" }
  END {
    n = split("half few half4 ledger-half ledger-few", sets, " ")
    split("avx2 sse2 hordozhato", paths, " ")
    print "set ceglista \"built for AVX2\" \"built for SSE2\" \"built portable\" mawk \"write floor\" \"reading and writing floor\" \"line floor\"" > times
    print "set ceglista \"built for AVX2\" \"built for SSE2\" \"built portable\"" > ratios
    for (i = 1; i <= n; i++) {
      s = sets[i]
      f = ("both-" s) in t ? "both-" s : "lines-" s
      line = s " " t[s]
      ratio = s " " r(s, f)
      for (j = 1; j <= 3; j++) {
        line = line " " v(s "-" paths[j])
        ratio = ratio " " r(s "-" paths[j], f)
      }
      print line " " m[s] " " v("floor-" s) " " v("both-" s) " " v("lines-" s) > times
      print ratio > ratios
    }
  }' times="$data/bench-times.dat" ratios="$data/bench-ratios.dat" "$tmp/times"
gnuplot <<GNUPLOT
set terminal svg size 1000,820 dynamic font "Helvetica,12" background rgb "white"
set output "$data/bench.svg"
set multiplot layout 2,1 title "ceglista on a million lines: medians of $runs runs, alternated"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set datafile missing "-"
set key outside right top
set grid ytics
set title "median time"
set logscale y
set yrange [10:*]
set ylabel "ms, on a log scale"
plot for [i=2:9] "$data/bench-times.dat" using i:xtic(1) title columnheader(i)
set title "time as a multiple of the floor: reading and writing on half listed, the line floor on 1%"
unset logscale y
set yrange [0:*]
set ylabel "times the floor"
plot for [i=2:5] "$data/bench-ratios.dat" using i:xtic(1) title columnheader(i)
unset multiplot
GNUPLOT
echo "chart: $data/bench.svg"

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
