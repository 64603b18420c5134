#!/usr/bin/env bash
# Times lodestrel-cli against ripgrep and GNU grep on the same bytes, in one
# run, and prints the ratios with the targets they are held to:
#
#   1. a generated code page 932 CSV and KEN_ALL.CSV repeated, each of at
#      least SIZE_MB MiB: 1, 100 and 1000 substring conditions, letter case
#      kept and ignored, the default job (source read into memory) and
#      --no-memory, beside `rg` (the patterns as byte-escaped regexes) and
#      `LC_ALL=C grep -F`; the lines every tool found are compared with cmp,
#      and the peak memory of each run is taken from /usr/bin/time -v;
#   2. the peak memory of memory mode for files of one record shape each
#      (empty lines, one-byte records, wide records, two million commas);
#   3. the window program's run against lodestrel-cli on the same job
#      (KEN_ALL.CSV x 8, 100 conditions);
#   4. the matching options beside the same job without them, on both files:
#      --all-conditions with 2 and 100 conditions (and, on KEN_ALL.CSV, the
#      postal codes of one city: fields 3 and 8, 06* and 札幌市*), and
#      --ignore-width with 1, 100 and 1000 conditions;
#   5. sources in other encodings beside the code page 932 run of the same
#      job: the UTF-8 twins of both files, and a UTF-16LE twin (with its
#      byte-order mark, tab-separated without quotes, as a spreadsheet saves
#      "Unicode text") of KEN_ALL.CSV repeated beside that tab-separated file
#      in code page 932; 1, 100 and 1000 conditions, the peak memory of the
#      UTF-8 runs (memory mode) against 1.3 x their size + 64 MiB, and the cost
#      of deciding a file's encoding (--encoding auto against cp932 on the
#      code page 932 CSV). The twins' results, converted, must be the same.
#   6. directory runs over a tree of small files and one of larger ones
#      (bench/cli/directory.sh, which DIR_ONLY=1 runs alone).
#
#   bench/cli/compare.sh [SIZE_MB] [WORK_DIR]
#
# SIZE_MB defaults to 1024 (1 GiB); OPTIONS_ONLY=1 (environment) runs part 4
# alone, ENCODINGS_ONLY=1 part 5 alone; SHAPE_MB (environment, default 256) is
# the size of each record-shape file; REPEAT (default 1) runs each timing
# that many times and keeps the fastest. WORK_DIR (default build/bench-cli,
# which git ignores) holds the data, conditions and outputs; data is made
# once per size and kept. Programs are built in Release in build/bench-release.
# The machine should be otherwise idle: the load average is printed at the
# start and the end; repeat the run when it was high.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
SIZE_MB=${1:-1024}
WORK=${2:-$ROOT/build/bench-cli}
SHAPE_MB=${SHAPE_MB:-256}
REPEAT=${REPEAT:-1}
BUILD=$ROOT/build/bench-release
KEN_ALL=${KEN_ALL:-$ROOT/../shared/corpora/postal_csv/KEN_ALL.CSV}
[ -f "$KEN_ALL" ] || KEN_ALL=/work/shared/corpora/postal_csv/KEN_ALL.CSV
COUNTS=(1 100 1000)

for tool in rg /usr/bin/time python3 iconv; do
  command -v "$tool" >/dev/null || { echo "compare.sh needs $tool (apt-get install ripgrep time python3 libc-bin)" >&2; exit 1; }
done
[ -f "$KEN_ALL" ] || { echo "KEN_ALL.CSV not found; set KEN_ALL=/path/to/KEN_ALL.CSV" >&2; exit 1; }

echo "Building lodestrel-cli and the window run (Release) in $BUILD..."
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLODESTREL_TESTS=OFF -DLODESTREL_BENCH=ON >/dev/null
cmake --build "$BUILD" -j2 --target lodestrel-cli window_run >/dev/null
CLI=$BUILD/app/lodestrel-cli/lodestrel-cli
WINDOW=$BUILD/bench/window/window_run
mkdir -p "$WORK"

# --- Directory runs: bench/cli/directory.sh; DIR_ONLY=1 runs them alone. ---
if [ "${DIR_ONLY:-0}" = 1 ]; then
  CLI=$CLI exec "$ROOT/bench/cli/directory.sh" "$WORK"
fi
# --- End of directory runs. ---

# Data, made once.
CSV=$WORK/data-${SIZE_MB}mb.csv
if [ ! -s "$CSV" ] || [ ! -s "$WORK/conditions-1000.txt" ]; then
  echo "Generating ${SIZE_MB} MiB of code page 932 CSV..."
  python3 "$ROOT/bench/cli/generate_csv.py" --size-mb "$SIZE_MB" --data "$CSV" --conditions "$WORK/conditions-"
fi
KEN=$WORK/ken-all-${SIZE_MB}mb.csv
if [ ! -s "$KEN" ] || [ ! -s "$WORK/postcodes-1000.txt" ]; then
  echo "Repeating KEN_ALL.CSV to ${SIZE_MB} MiB..."
  python3 "$ROOT/bench/cli/prepare_data.py" ken-all --source "$KEN_ALL" --size-mb "$SIZE_MB" --data "$KEN" --conditions "$WORK/postcodes-"
fi
KEN8=$WORK/ken-all-x8.csv
[ -s "$KEN8" ] || for _ in 1 2 3 4 5 6 7 8; do cat "$KEN_ALL"; done >"$KEN8"
# The twins in other encodings, made from the code page 932 files.
CSV_UTF8=$WORK/data-${SIZE_MB}mb.utf8.csv
[ -s "$CSV_UTF8" ] || iconv -f CP932 -t UTF-8 "$CSV" >"$CSV_UTF8"
KEN_UTF8=$WORK/ken-all-${SIZE_MB}mb.utf8.csv
[ -s "$KEN_UTF8" ] || iconv -f CP932 -t UTF-8 "$KEN" >"$KEN_UTF8"
KEN_TSV=$WORK/ken-all-${SIZE_MB}mb.tsv
[ -s "$KEN_TSV" ] || tr ',' '\t' <"$KEN" | tr -d '"' >"$KEN_TSV"
KEN_UTF16=$WORK/ken-all-${SIZE_MB}mb.utf16le.tsv
[ -s "$KEN_UTF16" ] || { printf '\xff\xfe'; iconv -f CP932 -t UTF-16LE "$KEN_TSV"; } >"$KEN_UTF16"
for shape in empty tiny wide commas; do
  [ -s "$WORK/shape-$shape-${SHAPE_MB}mb.txt" ] ||
    python3 "$ROOT/bench/cli/prepare_data.py" shape --kind "$shape" --size-mb "$SHAPE_MB" --out "$WORK/shape-$shape-${SHAPE_MB}mb.txt"
done

# rg reads its patterns as regexes: each condition as byte escapes, so that
# every byte stands for itself whatever its value.
escape_patterns() {
  python3 -c '
import sys
for line in open(sys.argv[1], "rb").read().splitlines():
    if line:
        print("(?-u)" + "".join("\\x%02x" % b for b in line))
' "$1" >"$2"
}

# measure OUT COMMAND...: runs COMMAND REPEAT times with standard output to
# OUT; sets SECONDS_TAKEN (the fastest run) and PEAK_KB (its maximum resident
# set). grep's status 1 (no line found) is not a failure: cmp shows real ones.
measure() {
  local out=$1
  shift
  SECONDS_TAKEN=
  PEAK_KB=0
  local round start end seconds peak
  for ((round = 0; round < REPEAT; round++)); do
    start=$(date +%s%N)
    /usr/bin/time -v -o "$out.time" "$@" >"$out" 2>"$out.err" || true
    end=$(date +%s%N)
    seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
    peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$out.time")
    if [ -z "$SECONDS_TAKEN" ] || awk -v a="$seconds" -v b="$SECONDS_TAKEN" 'BEGIN { exit !(a < b) }'; then
      SECONDS_TAKEN=$seconds
    fi
    if [ "${peak:-0}" -gt "$PEAK_KB" ]; then
      PEAK_KB=$peak
    fi
  done
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
mib() { awk -v kb="$1" 'BEGIN { printf "%.0f", kb / 1024 }'; }
# verdict VALUE LIMIT: "ok" when VALUE <= LIMIT.
verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print (v <= l ? "ok" : "MISSED") }'; }

status=0
TARGETS=()
# The memory budget of a file of BYTES bytes: 1.3 x its size + 64 MiB, in KiB.
budget_kb() { awk -v b="$1" 'BEGIN { printf "%.0f", (1.3 * b + 64 * 1048576) / 1024 }'; }

echo "Load before: $(uptime)"
echo "Cores: $(nproc); $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
# The data is put into the page cache afresh, by reading it: how a file came
# into the cache (read, or brought in page by page through a mapping) decides
# the size of the cache's pieces, and with it what the first read of a mapped
# page costs. Every run then starts from the same state.
echo "Filling the page cache..."
python3 -c '
import os, sys
for name in sys.argv[1:]:
    fd = os.open(name, os.O_RDONLY)
    os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    os.close(fd)
' "$CSV" "$KEN" "$KEN8" "$CSV_UTF8" "$KEN_UTF8" "$KEN_TSV" "$KEN_UTF16"
cat "$CSV" "$KEN" "$KEN8" "$CSV_UTF8" "$KEN_UTF8" "$KEN_TSV" "$KEN_UTF16" >/dev/null

declare -A T_KEPT
run_dataset() {
  local name=$1 data=$2 prefix=$3
  local bytes
  bytes=$(stat -c %s "$data")
  printf '\n%s: %s, %s lines\n' "$name" "$(du -h "$data" | cut -f1)" "$(wc -l <"$data")"
  printf '%-6s %-7s %7s %9s %9s %9s %9s %7s %8s %8s %9s %9s %9s %5s\n' conds case lines lod-mem lod-disk rg grep lod/rg lod/grep disk/rg disk/grep "mem MiB" "disk MiB" same
  local count case flag
  for count in "${COUNTS[@]}"; do
    local conditions=$WORK/$prefix-$count.txt
    escape_patterns "$conditions" "$WORK/$prefix-$count.rg"
    for case in kept ignored; do
      flag=()
      [ "$case" = ignored ] && flag=(-i)
      local tag=$WORK/out-$prefix-$count-$case
      measure "$tag-mem.txt" "$CLI" -y "${flag[@]}" --no-wildcards -c "$conditions" -o - "$data"
      local t_mem=$SECONDS_TAKEN m_mem=$PEAK_KB
      measure "$tag-disk.txt" "$CLI" -y "${flag[@]}" --no-wildcards --no-memory -c "$conditions" -o - "$data"
      local t_disk=$SECONDS_TAKEN m_disk=$PEAK_KB
      measure "$tag-rg.txt" rg --no-config -N --no-filename "${flag[@]}" -f "$WORK/$prefix-$count.rg" "$data"
      local t_rg=$SECONDS_TAKEN
      measure "$tag-grep.txt" env LC_ALL=C grep -F "${flag[@]}" -f "$conditions" "$data"
      local t_grep=$SECONDS_TAKEN
      local same=yes other
      for other in "$tag-disk.txt" "$tag-rg.txt" "$tag-grep.txt"; do
        cmp -s "$tag-mem.txt" "$other" || same=NO
      done
      [ "$same" = yes ] || status=1
      printf '%-6s %-7s %7s %8.2fs %8.2fs %8.2fs %8.2fs %7s %8s %8s %9s %9s %9s %5s\n' "$count" "$case" \
        "$(wc -l <"$tag-mem.txt")" "$t_mem" "$t_disk" "$t_rg" "$t_grep" "$(ratio "$t_mem" "$t_rg")" \
        "$(ratio "$t_mem" "$t_grep")" "$(ratio "$t_disk" "$t_rg")" "$(ratio "$t_disk" "$t_grep")" \
        "$(mib "$m_mem")" "$(mib "$m_disk")" "$same"
      [ "$case" = kept ] && T_KEPT[$count]=$t_mem
      if [ "$case" = kept ] && [ "$count" = 1 ]; then
        TARGETS+=("$name: 1 condition vs grep -F: $(ratio "$t_mem" "$t_grep") (target <= 1.5) $(verdict "$(ratio "$t_mem" "$t_grep")" 1.5)")
      fi
      if [ "$case" = kept ] && [ "$count" = 100 ]; then
        TARGETS+=("$name: 100 conditions vs rg: $(ratio "$t_mem" "$t_rg") (target <= 0.5) $(verdict "$(ratio "$t_mem" "$t_rg")" 0.5)")
      fi
      if [ "$case" = kept ] && [ "$count" = 1000 ]; then
        TARGETS+=("$name: 1000 conditions vs rg: $(ratio "$t_mem" "$t_rg") (target <= 0.33) $(verdict "$(ratio "$t_mem" "$t_rg")" 0.33)")
      fi
      if [ "$case" = ignored ] && [ "$count" = 1000 ]; then
        TARGETS+=("$name: 1000 conditions, case ignored vs kept: $(ratio "$t_mem" "${T_KEPT[1000]}") (target <= 1.2) $(verdict "$(ratio "$t_mem" "${T_KEPT[1000]}")" 1.2)")
      fi
      [ "$m_mem" -le "$(budget_kb "$bytes")" ] ||
        TARGETS+=("$name: $count conditions, case $case: peak $(mib "$m_mem") MiB over 1.3 x size + 64 MiB")
    done
  done
}

# option_pair LABEL TARGET OPTION DATA ARGS...: the job of ARGS on DATA
# without OPTION and with it; the ratio of the two times is held to TARGET.
option_pair() {
  local label=$1 target=$2 option=$3 data=$4
  shift 4
  local tag
  tag=$WORK/out-option-$(printf '%s' "$label" | tr -c 'A-Za-z0-9' '-')
  measure "$tag-plain.txt" "$CLI" -y "$@" -o - "$data"
  local t_plain=$SECONDS_TAKEN
  measure "$tag-option.txt" "$CLI" -y "$option" "$@" -o - "$data"
  local t_option=$SECONDS_TAKEN
  local r
  r=$(ratio "$t_option" "$t_plain")
  printf '%-52s %9s %8.2fs %9s %8.2fs %6s\n' "$label" "$(wc -l <"$tag-plain.txt")" "$t_plain" \
    "$(wc -l <"$tag-option.txt")" "$t_option" "$r"
  TARGETS+=("$label vs without: $r (target <= $target) $(verdict "$r" "$target")")
}

# --all-conditions can only narrow; --ignore-width folds every text it tests.
run_options() {
  local name=$1 data=$2 prefix=$3
  printf '\n%s: matching options beside the same job without them\n' "$name"
  printf '%-52s %9s %9s %9s %9s %6s\n' job lines without lines with ratio
  local count
  for count in 2 100; do
    local conditions=$WORK/$prefix-$count.txt
    [ -s "$conditions" ] || head -n "$count" "$WORK/$prefix-1000.txt" >"$conditions"
    option_pair "$name: $count conditions, --all-conditions" 1.0 --all-conditions "$data" --no-wildcards -c "$conditions"
  done
  if [ "$prefix" = postcodes ]; then
    option_pair "$name: 06* and 札幌市* in fields 3 and 8, --all-conditions" 1.0 --all-conditions "$data" \
      --fields 3,8 -e '06*' -e '札幌市*'
  fi
  for count in "${COUNTS[@]}"; do
    option_pair "$name: $count conditions, --ignore-width" 1.5 --ignore-width "$data" --no-wildcards \
      -c "$WORK/$prefix-$count.txt"
  done
}

# encoding_pair LABEL TARGET DATA TWIN CONDITIONS [MEMORY]: the job on the
# code page 932 file and on its twin in another encoding, one after the other;
# the ratio of the twin's time to the other's is held to TARGET, and with
# MEMORY=budget the twin's peak memory to the budget of its size. The twin's
# hits are written in its own bytes (UTF-8 for UTF-16), so the other's result
# is compared in UTF-8.
encoding_pair() {
  local label=$1 target=$2 data=$3 twin=$4 conditions=$5 memory=${6:-}
  local tag
  tag=$WORK/out-encoding-$(printf '%s' "$label" | tr -c 'A-Za-z0-9' '-')
  measure "$tag-cp932.txt" "$CLI" -y --no-wildcards -c "$conditions" -o - "$data"
  local t_cp932=$SECONDS_TAKEN
  measure "$tag-twin.txt" "$CLI" -y --no-wildcards -c "$conditions" -o - "$twin"
  local t_twin=$SECONDS_TAKEN m_twin=$PEAK_KB
  local same=yes r budget
  iconv -f CP932 -t UTF-8 "$tag-cp932.txt" | cmp -s - "$tag-twin.txt" || { same=NO; status=1; }
  r=$(ratio "$t_twin" "$t_cp932")
  budget=$(budget_kb "$(stat -c %s "$twin")")
  printf '%-44s %7s %8.2fs %8.2fs %6s %9s %9s %5s\n' "$label" "$(wc -l <"$tag-twin.txt")" "$t_cp932" "$t_twin" "$r" \
    "$(mib "$m_twin")" "$(mib "$budget")" "$same"
  TARGETS+=("$label vs code page 932: $r (target <= $target) $(verdict "$r" "$target")")
  [ "$memory" != budget ] ||
    TARGETS+=("$label: peak $(mib "$m_twin") MiB (budget $(mib "$budget") MiB) $(verdict "$m_twin" "$budget")")
}

run_encodings() {
  printf '\nSources in other encodings beside their code page 932 twins (memory mode)\n'
  printf '%-44s %7s %9s %9s %6s %9s %9s %5s\n' job lines cp932 twin ratio "twin MiB" budget same
  local count
  for count in "${COUNTS[@]}"; do
    encoding_pair "Generated CSV in UTF-8, $count conditions" 1.1 "$CSV" "$CSV_UTF8" "$WORK/conditions-$count.txt" \
      budget
  done
  for count in "${COUNTS[@]}"; do
    encoding_pair "KEN_ALL.CSV in UTF-8, $count conditions" 1.1 "$KEN" "$KEN_UTF8" "$WORK/postcodes-$count.txt" budget
  done
  for count in "${COUNTS[@]}"; do
    encoding_pair "KEN_ALL tab-separated in UTF-16LE, $count conditions" 2.0 "$KEN_TSV" "$KEN_UTF16" \
      "$WORK/postcodes-$count.txt"
  done
  # Deciding the encoding reads the first 64 KiB of the file once: the same
  # job with the encoding forced does everything else.
  local tag=$WORK/out-encoding-decide
  measure "$tag-forced.txt" "$CLI" -y --encoding cp932 --no-wildcards -c "$WORK/conditions-1.txt" -o - "$CSV"
  local t_forced=$SECONDS_TAKEN
  measure "$tag-auto.txt" "$CLI" -y --encoding auto --no-wildcards -c "$WORK/conditions-1.txt" -o - "$CSV"
  local t_auto=$SECONDS_TAKEN r
  r=$(ratio "$t_auto" "$t_forced")
  printf 'deciding the encoding: --encoding cp932 %.2fs, auto %.2fs, ratio %s\n' "$t_forced" "$t_auto" "$r"
  TARGETS+=("deciding the encoding (auto vs cp932): $r (target <= 1.01) $(verdict "$r" 1.01)")
}

if [ "${ENCODINGS_ONLY:-0}" = 1 ]; then
  run_encodings
  printf '\nTargets\n'
  printf '  %s\n' "${TARGETS[@]}"
  echo "Load after: $(uptime)"
  exit "$status"
fi

if [ "${OPTIONS_ONLY:-0}" = 1 ]; then
  run_options "Generated CSV" "$CSV" conditions
  run_options "KEN_ALL.CSV repeated" "$KEN" postcodes
  printf '\nTargets\n'
  printf '  %s\n' "${TARGETS[@]}"
  echo "Load after: $(uptime)"
  exit 0
fi

run_dataset "Generated CSV" "$CSV" conditions
run_dataset "KEN_ALL.CSV repeated" "$KEN" postcodes
run_options "Generated CSV" "$CSV" conditions
run_options "KEN_ALL.CSV repeated" "$KEN" postcodes
run_encodings

printf '\nPeak memory of memory mode by record shape (%s MiB files, one condition)\n' "$SHAPE_MB"
printf '%-8s %10s %10s %10s %8s\n' shape "file MiB" "peak MiB" "budget" verdict
for shape in empty tiny wide commas; do
  file=$WORK/shape-$shape-${SHAPE_MB}mb.txt
  measure "$WORK/out-shape-$shape.txt" "$CLI" -y -e zzz -o - "$file"
  bytes=$(stat -c %s "$file")
  printf '%-8s %10s %10s %10s %8s\n' "$shape" "$(mib $((bytes / 1024)))" "$(mib "$PEAK_KB")" \
    "$(mib "$(budget_kb "$bytes")")" "$(verdict "$PEAK_KB" "$(budget_kb "$bytes")")"
  TARGETS+=("shape $shape: peak $(mib "$PEAK_KB") MiB for $(mib $((bytes / 1024))) MiB (budget $(mib "$(budget_kb "$bytes")") MiB) $(verdict "$PEAK_KB" "$(budget_kb "$bytes")")")
done

printf '\nWindow program against lodestrel-cli, KEN_ALL.CSV x 8, 100 conditions\n'
best_window=
best_cli=
for ((round = 0; round < 3; round++)); do
  seconds=$(QT_QPA_PLATFORM=offscreen "$WINDOW" "$KEN8" "$WORK/postcodes-100.txt" "$WORK/out-window.txt" 2>/dev/null)
  [ -z "$best_window" ] || awk -v a="$seconds" -v b="$best_window" 'BEGIN { exit !(a < b) }' && best_window=$seconds
  measure "$WORK/out-window-cli.txt" "$CLI" -y --no-wildcards -c "$WORK/postcodes-100.txt" -o "$WORK/out-window-cli-result.txt" "$KEN8"
  [ -z "$best_cli" ] || awk -v a="$SECONDS_TAKEN" -v b="$best_cli" 'BEGIN { exit !(a < b) }' && best_cli=$SECONDS_TAKEN
done
same=yes
cmp -s "$WORK/out-window.txt" "$WORK/out-window-cli-result.txt" || { same=NO; status=1; }
printf 'window %.2fs, lodestrel-cli %.2fs (fastest of 3 each), ratio %s, same result: %s\n' "$best_window" "$best_cli" \
  "$(ratio "$best_window" "$best_cli")" "$same"
TARGETS+=("window run vs lodestrel-cli: $(ratio "$best_window" "$best_cli") (target <= 1.1) $(verdict "$(ratio "$best_window" "$best_cli")" 1.1)")

printf '\nTargets\n'
printf '  %s\n' "${TARGETS[@]}"
echo
echo "lod-mem: the default job (source read into memory first); lod-disk: --no-memory."
echo "lod/...: lodestrel's time in memory mode over the baseline's (the targets); disk/...: with --no-memory."
echo "Below 1 lodestrel is faster."
echo "Load after: $(uptime)"
[ "$status" -eq 0 ] || echo "The tools did not find the same lines; see $WORK/out-*.txt" >&2

# --- Directory runs: bench/cli/directory.sh. ---
CLI=$CLI "$ROOT/bench/cli/directory.sh" "$WORK" || status=1
# --- End of directory runs. ---
exit "$status"
