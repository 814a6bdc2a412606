#!/usr/bin/env bash
# The reader's paths for 64-bit ARM, measured without ARM hardware: for each
# (NEON, and the portable path built alone), the guest instructions that the
# program runs for each line under qemu-aarch64, on short, ledger-shaped and
# long lines, and llvm-mca's estimate of the cycles that its one-pass read
# takes for a line on a Neoverse N1.
#
# Usage: bench/arm.sh [LINES]   (default 2000 short lines, a tenth as many
# long ones)
#
# qemu's `-singlestep -d exec,nochain` logs one line for each guest
# instruction run; a run on an empty file is taken off, which leaves what
# the lines cost. The estimate replays the instructions that the one-pass
# read ran for a hundred lines, in the order they ran, through llvm-mca,
# with the branches left out: a figure of the code's throughput, not a
# measurement, and llvm-mca 14 has no model of Neoverse N1 of its own: it
# schedules it as a Cortex-A57. Needs the cross build's packages (.ci/run
# lists them) and llvm-14.
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-2000}

cmake --workflow --preset aarch64-portable >/dev/null
cmake --preset aarch64 >/dev/null
cmake --build --preset aarch64 --target ceglista >/dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source bench/data.sh
# Short lines like bench/run.sh's few.txt, ledger-shaped lines like its
# ledger-few.txt, and long lines of 400 figures.
gen "$tmp/short.txt" "$lines" -99999 45000
ledger "$tmp/ledger.txt" "$lines" 0.01
gen "$tmp/long.txt" "$((lines / 10))" -99999 45000 400 7
: > "$tmp/empty.txt"

# trace PROGRAM FILE: the guest program counter of every instruction run.
trace() {
  qemu-aarch64 -L /usr/aarch64-linux-gnu -singlestep -d exec,nochain \
    -D /dev/fd/3 "$1" "$2" 3>&1 >/dev/null |
    awk -F'[/[]' '/^Trace/ {print $3}'
}

# per_line PROGRAM FILE COUNT: instructions run for each of COUNT lines.
per_line() {
  local all none
  all=$(trace "$1" "$2" | wc -l)
  none=$(trace "$1" "$tmp/empty.txt" | wc -l)
  echo $(((all - none) / $3))
}

# mca PROGRAM PATH: llvm-mca's cycles for a line of the one-pass read of
# the path PATH, from the instructions it ran for lines 101 to 200.
mca() {
  local prog=$1 kernel
  kernel=$(llvm-nm-14 "$prog" | awk -v p="_ZN${#2}${2}3mag12egy_menetben" \
    'index($3, p) == 1 {print $1}')
  llvm-objdump-14 -d --no-show-raw-insn "$prog" > "$tmp/dis.txt"
  # The program is loaded where qemu puts a position-independent program,
  # at 0x5500000000, so an offset is a counter's last eight digits.
  trace "$prog" "$tmp/short.txt" | awk -v start="$kernel" '
    NR == FNR {
      if ($0 ~ /^[0-9a-f]+ </) { on = substr($1, 1) == start; next }
      if (on && $1 ~ /:$/) {
        a = substr($1, 1, length($1) - 1)
        if (first == "") first = a
        sub(/^[^\t]*\t/, ""); sub(/ <[^>]*>$/, ""); insn[a] = $0
      }
      next
    }
    {
      if (substr($1, 1, 8) != "00000055") next
      a = substr($1, 9); sub(/^0+/, "", a)
      if (!(a in insn)) next
      if (a == first) ++n
      if (n > 100 && n <= 200 && insn[a] !~ /^(b|bl|blr|br|ret|cbz|cbnz|tbz|tbnz|b\.[a-z]+)\t?/) print insn[a]
    }' "$tmp/dis.txt" - > "$tmp/kernel.s"
  llvm-mca-14 -mtriple=aarch64 -mcpu=neoverse-n1 -iterations=1 \
    "$tmp/kernel.s" 2>/dev/null | awk '/^Total Cycles:/ {print int($3 / 100)}'
}

neon=build-aarch64/ceglista
portable=build-aarch64-portable/ceglista
printf '%-11s %12s %12s %12s %22s\n' path "short line" "ledger line" \
  "long line" "one-pass (N1 cycles)"
for path in neon hordozhato; do
  prog=$neon
  [[ $path == hordozhato ]] && prog=$portable
  printf '%-11s %12s %12s %12s %22s\n' "$path" \
    "$(per_line "$prog" "$tmp/short.txt" "$lines")" \
    "$(per_line "$prog" "$tmp/ledger.txt" "$lines")" \
    "$(per_line "$prog" "$tmp/long.txt" "$((lines / 10))")" \
    "$(mca "$prog" "$path")"
done
