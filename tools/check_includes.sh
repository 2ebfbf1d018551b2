#!/usr/bin/env bash
# Fails when a source file includes a header of a folder it may not use.
#
#   tools/check_includes.sh [ROOT [GRAPH]]
#
# ROOT is the tree to check (the project by default); GRAPH the allowed folder
# graph (ROOT/tools/folder_graph.txt by default). A file belongs to the longest
# folder of the graph its path starts with; so does an included path. A
# quoted include of a listed folder must be the file's own folder or one it
# may use; a source file in no listed folder fails too, so a new folder gets
# its place on the graph before it gets code.
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
graph=${2:-$root/tools/folder_graph.txt}
[ -d "$root" ] || { echo "check_includes: no folder $root" >&2; exit 2; }
[ -f "$graph" ] || { echo "check_includes: no graph file $graph" >&2; exit 2; }

cd "$root"
status=0
find . -type d \( -path './.git' -o -path './build*' -o -path './.cache' \) -prune -o \
       -type f \( -name '*.h' -o -name '*.cpp' \) -print |
  sed 's#^\./##' | sort |
  while IFS= read -r file; do
    printf 'FILE:%s\n' "$file"
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" | sed "s#^#INCLUDE:$file:#" || true
  done |
  awk -v graph="$graph" '
    function unit(path,    u, best) {
      best = ""
      for (u in folders)
        if ((path == u || index(path, u "/") == 1) && length(u) > length(best)) best = u
      return best
    }
    BEGIN {
      while ((getline line < graph) > 0) {
        sub(/#.*/, "", line)
        if (line !~ /->/) continue
        split(line, sides, "->")
        n = split(sides[1], lhs, " ")
        if (n != 1) { printf "check_includes: bad graph line: %s\n", line > "/dev/stderr"; bad = 1; exit 2 }
        folders[lhs[1]] = 1
        m = split(sides[2], rhs, " ")
        for (i = 1; i <= m; i++) { allowed[lhs[1], rhs[i]] = 1; if (rhs[i] != "*") folders[rhs[i]] = 1 }
      }
      close(graph)
    }
    /^FILE:/ {
      file = substr($0, 6)
      if (unit(file) == "") { printf "%s: folder not on the graph (%s)\n", file, graph; failed = 1 }
      next
    }
    {
      # INCLUDE:file:line:#include "path"  (a file name holds no colon)
      rest = substr($0, 9)
      file = rest; sub(/:.*/, "", file)
      rest = substr(rest, length(file) + 2)
      lineno = rest; sub(/:.*/, "", lineno)
      path = rest; sub(/^[^"]*"/, "", path); sub(/".*/, "", path)
      from = unit(file)
      if (from == "") next
      to = unit(path)
      if (to == "" || to == from || ((from, to) in allowed) || ((from, "*") in allowed)) next
      printf "%s:%s: %s may not include \"%s\" (%s)\n", file, lineno, from, path, to
      failed = 1
    }
    END {
      if (bad) exit 2
      exit failed ? 1 : 0
    }' || status=$?
if [ "$status" -eq 0 ]; then echo "check_includes: every include keeps the folder graph"; fi
exit "$status"
