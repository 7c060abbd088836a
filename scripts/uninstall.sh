#!/usr/bin/env bash
# Removes a copy of the game installed with `cmake --install build --prefix
# <dir>`: every file in the list that install kept
# (<dir>/share/ridgewild/install_manifest.txt), then the game's own folder
# <dir>/share/ridgewild/ where it is left empty. A file or folder that belongs to a Debian package (dpkg-query -S) is
# never touched, nor is anything outside <dir>. Installing from the build
# folder again (the tests, cpack) does not change what this removes.
#
#   bash scripts/uninstall.sh <dir>      e.g. bash scripts/uninstall.sh ~/.local
set -euo pipefail
if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: bash scripts/uninstall.sh <folder the game was installed in>" >&2
  exit 2
fi
if [ ! -d "$1" ]; then
  echo "uninstall: there is no folder $1" >&2
  exit 1
fi
LIST="$1/share/ridgewild/install_manifest.txt"
if [ ! -f "$LIST" ]; then
  echo "uninstall: no copy of the game installed with cmake --install in $1 (no $LIST)" >&2
  exit 1
fi
mapfile -t listed < "$LIST"
if [ ${#listed[@]} -eq 0 ]; then
  echo "uninstall: $LIST is empty" >&2
  exit 1
fi
# The list ends with its own path, as the install wrote it: that names the
# prefix in the form the list uses. It must be the folder given.
PREFIX=${listed[-1]%/share/ridgewild/install_manifest.txt}
if [ "$PREFIX" = "${listed[-1]}" ] || [ ! "$PREFIX" -ef "$1" ]; then
  echo "uninstall: $LIST is not the list of an install in $1" >&2
  exit 1
fi

# What Debian's packages own, of the given paths (one a line on stdin): those
# paths, one a line. Without dpkg-query (not a Debian system) nothing is.
# dpkg-query -S prints "package[:arch][, package...]: path" for each owned
# path (and "diversion by ...: path"), and reports the rest as not found.
owned_by_packages() {
  command -v dpkg-query > /dev/null 2>&1 || { cat > /dev/null; return 0; }
  { grep -v '^$' || true; } | tr '\n' '\0' | { xargs -0 -r dpkg-query -S 2>/dev/null || true; } |
    sed -n 's|^[^/]*: \(/.*\)$|\1|p'
}

inside=()
for f in "${listed[@]}"; do
  [ -n "$f" ] || continue
  case "$f" in
    "$PREFIX"/*) case "/$f/" in */../*|*/./*) echo "uninstall: skipped $f (not a plain path)" >&2 ;; *) inside+=("$f") ;; esac ;;
    *) echo "uninstall: skipped $f (outside $PREFIX)" >&2 ;;
  esac
done

declare -A owned=()
while IFS= read -r p; do owned["$p"]=1; done < <(printf '%s\n' "${inside[@]}" | owned_by_packages)

removed=0 kept=0
folders=()
for f in "${inside[@]}"; do
  if [ -n "${owned[$f]:-}" ]; then
    echo "uninstall: kept $f (it belongs to a Debian package)"
    kept=$((kept + 1))
    continue
  fi
  if [ -e "$f" ] || [ -L "$f" ]; then
    if [ -d "$f" ] && [ ! -L "$f" ]; then
      echo "uninstall: kept $f (a folder, not a file)" >&2
      kept=$((kept + 1))
      continue
    fi
    rm -f -- "$f"
    removed=$((removed + 1))
  fi
  folders+=("$(dirname -- "$f")")
done

# The game's own folder (<prefix>/share/ridgewild) and the folders in it that
# are empty now, deepest first. The shared ones (bin/, share/applications/,
# the icon theme's, ...) stay even when empty: they may have been there before.
OWN="$PREFIX/share/ridgewild"
declare -A seen=()
candidates=()
for d in "${folders[@]}"; do
  while { [ "$d" = "$OWN" ] || [ "${d#"$OWN"/}" != "$d" ]; } && [ -z "${seen[$d]:-}" ]; do
    seen["$d"]=1
    candidates+=("$d")
    d=$(dirname -- "$d")
  done
done
declare -A owned_dirs=()
while IFS= read -r p; do owned_dirs["$p"]=1; done < <(printf '%s\n' "${candidates[@]}" | owned_by_packages)
while IFS= read -r d; do
  [ -n "$d" ] && [ -z "${owned_dirs[$d]:-}" ] && rmdir -- "$d" 2>/dev/null || true
done < <(printf '%s\n' "${candidates[@]}" | awk '{ print length($0) "\t" $0 }' | sort -rn | cut -f2-)

if [ $kept -eq 0 ]; then
  echo "uninstall: removed $removed files from $PREFIX"
else
  echo "uninstall: removed $removed files from $PREFIX, kept $kept"
fi
