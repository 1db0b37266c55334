#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The libraries the program loads itself come with the work that needs them: the key libraries
# when the editor starts, libtinfo when terminal codes are first asked for. Where libtinfo cannot
# be loaded, `show` writes what it writes for a terminal without a terminfo entry.
set -euo pipefail
program=$1 no_tinfo=$2
fail() { echo "FAIL: $*" >&2; failed=1; }
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
{
  printf 'flf2a$ 1 1 2 -1 0\n'
  for c in $(seq 32 126); do printf '%b@@\n' "\\$(printf '%03o' "$c")"; done
} >slim.flf
printf 'Hello\n' | "$program" import - -o hello.scr --format txt
export TERM=xterm-256color
unset COLORTERM NO_COLOR

# Runs the program with the arguments after WANT, which must succeed and load or look for just
# the libraries of WANT among the terminal's.
expect_libraries() {
  local want=$1 got
  shift
  LD_DEBUG=libs "$program" "$@" 2>debug >/dev/null </dev/null || fail "$*: exits $?"
  got=$({ grep -oE 'lib(termkey|unibilium|tinfo)[^ /]*' debug || true; } | sort -u | xargs)
  [ "$got" = "$want" ] || fail "$*: loads '$got', not '$want'"
}

for words in --version --keys chars 'info hello.scr' 'text --font slim.flf Hi -o - --format txt' \
             'export hello.scr -o - --format ans' 'export hello.scr -o - --format html' \
             'show --color=never hello.scr'; do
  # shellcheck disable=SC2086
  expect_libraries "" $words
done
expect_libraries "libtinfo.so.6" show --color=always hello.scr

entry=$("$program" show --color=always hello.scr | od -An -c)
none=$(TERM=no-such-terminal "$program" show --color=always hello.scr | od -An -c)
unloaded=$(LD_LIBRARY_PATH=$no_tinfo "$program" show --color=always hello.scr | od -An -c)
[ "$entry" != "$none" ] || fail "show writes the same codes with an entry and without"
[ "$unloaded" = "$none" ] || fail "show without libtinfo writes
$unloaded
where a terminal without an entry gets
$none"
exit $failed
