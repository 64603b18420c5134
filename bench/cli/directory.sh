#!/usr/bin/env bash
# Times directory runs of lodestrel-cli (--dir, every file, subfolders, tag-jump
# output) against `rg -F -f … -n --no-ignore` and `LC_ALL=C grep -r -F -f … -n`
# on the same trees, in one run, and prints the ratios with their targets:
#
#   small: KEN_ALL.CSV x 4 cut into 25-line files, 100 to a folder
#          (about 20,000 files in 200 folders);
#   large: the Aozora texts repeated into FILES_LARGE files of about
#          LARGE_MB MiB each, 50 to a folder;
#
# with 1, 100 and 1000 conditions (postal codes for the small tree, pieces of
# the texts' lines for the large one). The hit lines of the three tools are
# compared sorted, their paths and line numbers written the same way. It also
# counts the system calls of a directory run with `strace -c -f` and prints
# them per file.
#
#   bench/cli/directory.sh [WORK_DIR]
#
# WORK_DIR (default build/bench-cli) holds the trees, conditions and outputs;
# the trees are made once and kept. REPEAT (environment, default 3) runs each
# timing that many times and keeps the fastest; JOBS (default: none given)
# is passed as --jobs when set. lodestrel-cli is built in Release in
# build/bench-release unless CLI names one. The machine should be otherwise
# idle: the load average is printed at the start and the end.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WORK=${1:-$ROOT/build/bench-cli}
REPEAT=${REPEAT:-3}
FILES_LARGE=${FILES_LARGE:-300}
LARGE_MB=${LARGE_MB:-2}
CORPORA=${CORPORA:-$ROOT/../shared/corpora}
[ -d "$CORPORA" ] || CORPORA=/work/shared/corpora
KEN_ALL=$CORPORA/postal_csv/KEN_ALL.CSV
AOZORA=$CORPORA/aozora_text

for tool in rg grep strace python3; do
  command -v "$tool" >/dev/null || { echo "directory.sh needs $tool (scripts/install-deps)" >&2; exit 1; }
done
[ -f "$KEN_ALL" ] && [ -d "$AOZORA" ] || { echo "the corpora are not in $CORPORA; set CORPORA" >&2; exit 1; }

if [ -z "${CLI:-}" ]; then
  BUILD=$ROOT/build/bench-release
  echo "Building lodestrel-cli (Release) in $BUILD..."
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLODESTREL_TESTS=OFF >/dev/null
  cmake --build "$BUILD" -j2 --target lodestrel-cli >/dev/null
  CLI=$BUILD/app/lodestrel-cli/lodestrel-cli
fi
CLI=$(realpath "$CLI")  # the runs start in the trees
JOB_OPTION=()
[ -n "${JOBS:-}" ] && JOB_OPTION=(--jobs "$JOBS")
mkdir -p "$WORK"

# The trees and their conditions, made once.
SMALL=$WORK/dir-small
LARGE=$WORK/dir-large
[ -s "$WORK/dir-small-1000.txt" ] || python3 - "$KEN_ALL" "$SMALL" "$WORK/dir-small-" <<'EOF'
import os, random, sys
source, tree, conditions = sys.argv[1:]
lines = open(source, "rb").read().splitlines(keepends=True) * 4
for number, start in enumerate(range(0, len(lines), 25)):
    folder = os.path.join(tree, "d%03d" % (number // 100))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "f%05d.csv" % number), "wb") as out:
        out.writelines(lines[start:start + 25])
codes = sorted({line.split(b",")[2].strip(b'"') for line in lines})
random.seed(28)
for count in (1, 100, 1000):
    with open(conditions + "%d.txt" % count, "wb") as out:
        out.writelines(code + b"\n" for code in random.sample(codes, count))
EOF
[ -s "$WORK/dir-large-1000.txt" ] || python3 - "$AOZORA" "$LARGE" "$WORK/dir-large-" "$FILES_LARGE" "$LARGE_MB" <<'EOF'
import os, random, sys
corpus, tree, conditions, files, size_mb = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
texts = [open(os.path.join(corpus, name), "rb").read() for name in sorted(os.listdir(corpus))]
for number in range(files):
    text = texts[number % len(texts)]
    folder = os.path.join(tree, "d%02d" % (number // 50))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "t%04d.txt" % number), "wb") as out:
        out.write(text * max(1, (size_mb << 20) // len(text)))
# Conditions: pieces of five double-byte characters from the texts' lines, cut at character
# boundaries (code page 932), without the bytes a pattern file cannot hold.
random.seed(28)
def characters(line):
    at = 0
    while at < len(line):
        width = 2 if (0x81 <= line[at] <= 0x9F or 0xE0 <= line[at] <= 0xFC) and at + 1 < len(line) else 1
        yield line[at:at + width]
        at += width
pieces = set()
lines = [line for text in texts for line in text.split(b"\r\n") if len(line) >= 20]
while len(pieces) < 1000:
    chars = list(characters(random.choice(lines)))
    start = random.randrange(max(1, len(chars) - 5))
    piece = b"".join(chars[start:start + 5])
    if len(piece) == 10 and b"\n" not in piece and b"\r" not in piece:
        pieces.add(piece)
pieces = sorted(pieces)
random.shuffle(pieces)
for count in (1, 100, 1000):
    with open(conditions + "%d.txt" % count, "wb") as out:
        out.writelines(piece + b"\n" for piece in pieces[:count])
EOF

# fastest OUT DIR COMMAND...: runs COMMAND in DIR REPEAT times, standard
# output to OUT; sets SECONDS_TAKEN to the fastest run.
fastest() {
  local out=$1 dir=$2
  shift 2
  SECONDS_TAKEN=
  local round start end seconds
  for ((round = 0; round < REPEAT; round++)); do
    start=$(date +%s%N)
    (cd "$dir" && "$@" >"$out" 2>"$out.err") || true
    end=$(date +%s%N)
    seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
    if [ -z "$SECONDS_TAKEN" ] || awk -v a="$seconds" -v b="$SECONDS_TAKEN" 'BEGIN { exit !(a < b) }'; then
      SECONDS_TAKEN=$seconds
    fi
  done
}

# normalise IN OUT TREE: hit lines as "path:line:text", the path relative to
# TREE, sorted bytewise, whether they came as "TREE/path(n):text" (tag jump)
# or "./path:n:text", CR dropped.
normalise() {
  LC_ALL=C sed -E -e 's/\r$//' -e "s#^$3/##" -e 's#^\./##' -e 's#^([^:(]*)\(([0-9]+)\):#\1:\2:#' "$1" |
    LC_ALL=C sort >"$2"
}

# rg takes a fixed string only in UTF-8: conditions holding other bytes are
# given as regexes of byte escapes instead, each byte standing for itself.
rg_patterns() {
  if LC_ALL=C grep -q '[^ -~]' "$1"; then
    python3 -c '
import sys
for line in open(sys.argv[1], "rb").read().splitlines():
    if line:
        print("(?-u)" + "".join("\\x%02x" % b for b in line))
' "$1" >"$2"
    RG_FIXED=()
  else
    cp "$1" "$2"
    RG_FIXED=(-F)
  fi
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print (v <= l ? "ok" : "MISSED") }'; }

status=0
TARGETS=()

# run_tree NAME TREE PREFIX RG_TARGET GREP_TARGET: the three tools on TREE
# with each condition count; the ratio targets (empty: none for that count).
run_tree() {
  local name=$1 tree=$2 prefix=$3
  printf '\n%s: %s files, %s\n' "$name" "$(find "$tree" -type f | wc -l)" "$(du -sh "$tree" | cut -f1)"
  printf '%-6s %7s %9s %9s %9s %7s %8s %5s\n' conds lines lodestrel rg grep lod/rg lod/grep same
  find "$tree" -type f -exec cat {} + >/dev/null  # into the page cache
  local count
  for count in 1 100 1000; do
    local conditions=$WORK/$prefix-$count.txt tag=$WORK/out-$prefix-$count
    fastest "$tag-lod.txt" "$tree" "$CLI" -y -q "${JOB_OPTION[@]}" --no-wildcards -c "$conditions" --output tag \
      --dir . --pattern '*' -r -o -
    local t_lod=$SECONDS_TAKEN
    rg_patterns "$conditions" "$tag.rg"
    fastest "$tag-rg.txt" "$tree" rg --no-config "${RG_FIXED[@]}" -f "$tag.rg" -n --no-ignore --no-heading \
      --with-filename .
    local t_rg=$SECONDS_TAKEN
    fastest "$tag-grep.txt" "$tree" env LC_ALL=C grep -r -F -f "$conditions" -n .
    local t_grep=$SECONDS_TAKEN
    local same=yes tool
    for tool in lod rg grep; do
      normalise "$tag-$tool.txt" "$tag-$tool.sorted" "$tree"
    done
    cmp -s "$tag-lod.sorted" "$tag-rg.sorted" || same=NO
    cmp -s "$tag-lod.sorted" "$tag-grep.sorted" || same=NO
    [ "$same" = yes ] || status=1
    printf '%-6s %7s %8.2fs %8.2fs %8.2fs %7s %8s %5s\n' "$count" "$(wc -l <"$tag-lod.sorted")" "$t_lod" "$t_rg" \
      "$t_grep" "$(ratio "$t_lod" "$t_rg")" "$(ratio "$t_lod" "$t_grep")" "$same"
    if [ -n "$4" ] && { [ "$count" != 1 ] || [ "$prefix" = dir-small ]; }; then
      TARGETS+=("$name, $count conditions vs rg: $(ratio "$t_lod" "$t_rg") (target <= $4) $(verdict "$(ratio "$t_lod" "$t_rg")" "$4")")
    fi
    if [ -n "$5" ]; then
      TARGETS+=("$name, $count conditions vs grep -r: $(ratio "$t_lod" "$t_grep") (target <= $5) $(verdict "$(ratio "$t_lod" "$t_grep")" "$5")")
    fi
  done
}

# The system calls of a directory run over the small tree, per file.
count_calls() {
  local files calls
  files=$(find "$SMALL" -type f | wc -l)
  (cd "$SMALL" && strace -c -f -o "$WORK/dir-strace.txt" "$CLI" -y -q "${JOB_OPTION[@]}" --no-wildcards \
    -c "$WORK/dir-small-100.txt" --output tag --dir . --pattern '*' -r -o /dev/null) || true
  calls=$(awk '$NF == "total" { print $4 }' "$WORK/dir-strace.txt")
  printf '\nSystem calls (strace -c -f), small tree, 100 conditions: %s for %s files, %s per file\n' "$calls" "$files" \
    "$(ratio "$calls" "$files")"
  awk -v files="$files" '$4 ~ /^[0-9]+$/ && $NF != "total" { printf "  %-18s %9d %8.2f per file\n", $NF, $4, $4 / files }' \
    "$WORK/dir-strace.txt" | sort -k2 -n -r | head -12
  TARGETS+=("system calls per file of the small tree: $(ratio "$calls" "$files") (target <= 6) $(verdict "$(ratio "$calls" "$files")" 6)")
}

echo "Load before: $(uptime)"
echo "Cores: $(nproc); $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
run_tree "Small files (KEN_ALL.CSV x 4, 25 lines each)" "$SMALL" dir-small 0.7 0.5
run_tree "Large files (Aozora texts, about ${LARGE_MB} MiB each)" "$LARGE" dir-large 0.5 ""
count_calls

printf '\nTargets\n'
printf '  %s\n' "${TARGETS[@]}"
echo "Load after: $(uptime)"
[ "$status" -eq 0 ] || echo "The tools did not find the same lines; see $WORK/out-dir-*.sorted" >&2
exit "$status"
