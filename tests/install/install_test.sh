#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a scratch DESTDIR and checks that the program runs from there, finds
# its image export program, that its man page is in place and formats without a warning, and
# that its bash completion is where bash-completion looks.
set -euo pipefail
cmake=$1 build=$2 bindir=$3 mandir=$4 version=$5 completion=$6 datadir=$7
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=/usr/local

DESTDIR="$root" "$cmake" --install "$build" --prefix "$prefix" >/dev/null
program="$root$prefix/$bindir/glyphboardwright"
page="$root$prefix/$mandir/man1/glyphboardwright.1"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$program" ] || fail "no program at $program"
said=$("$program" --version) || fail "the installed program does not run"
[ "$said" = "glyphboardwright $version" ] || fail "--version says: $said"
[ -f "$page" ] || fail "no man page at $page"
completion_file="$root$prefix/$datadir/bash-completion/completions/glyphboardwright"
cmp -s "$completion" "$completion_file" || fail "no bash completion at $completion_file"

for locale in C.UTF-8 C; do
  warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man ($locale) warns: $warnings"
done
for device in utf8 ascii ps; do
  warnings=$(groff -man -ww -z -T"$device" "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff -T$device warns: $warnings"
done
# The image export runs a program of its own, which the installed program must find.
screen="$root/Z1.HLP"
{ printf '\375\000\270\000\000\000\020'; head -c 4096 /dev/zero; printf '\032'
  head -c 120 /dev/zero; } > "$screen"
"$program" export "$screen" -o "$root/z1.png" || fail "the installed program cannot export a PNG"
[ "$(head -c 8 "$root/z1.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the exported PNG is not a PNG"

text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page")
for heading in NAME SYNOPSIS START-UP KEYS SUBCOMMANDS "FILE NAMES" "TERMINAL NOTES" ENVIRONMENT FILES \
               "EXIT STATUS" EXAMPLES "SEE ALSO"; do
  grep -q "^$heading" <<<"$text" || fail "the man page has no $heading section"
done
echo "installed $prefix/$bindir/glyphboardwright and $prefix/$mandir/man1/glyphboardwright.1"
