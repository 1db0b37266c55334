#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion, called as bash calls it, offers the commands, each command's options, the
# values of the options that take one and the files, the files each command reads first. What
# it offers it asks the program, so it offers every command the program's --help lists, every
# option each command's --help prints, and every value those texts give.
set -euo pipefail
program=$(realpath "$1") completion=$2
# The completion runs the program it completes, found as the shell finds it.
PATH="$(dirname "$program"):$PATH"
fail() { echo "FAIL: $*" >&2; failed=1; }
failed=0

# shellcheck source=/dev/null
source "$completion"
spec=$(complete -p glyphboardwright) || { echo "FAIL: no completion for glyphboardwright" >&2; exit 1; }
function=$(sed -n 's/.*-F \([^ ]*\) .*/\1/p' <<<"$spec")

# Completes LINE (up to its end) in the working directory; prints the candidates on one line.
complete_line() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    COMP_TYPE=9 COMP_KEY=9
    # Bash's own word split: blanks, and "=" as a word of its own (COMP_WORDBREAKS). Right
    # after an "=" the word being completed is that "=", which bash passes on as empty.
    local line=${COMP_LINE//=/ = } word
    read -ra COMP_WORDS <<<"$line"
    [[ ($line == *" " && $COMP_LINE != *=) || -z $line ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    word=${COMP_WORDS[COMP_CWORD]}
    [[ $word == = ]] && word=""
    COMPREPLY=()
    "$function" glyphboardwright "$word" "${COMP_WORDS[COMP_CWORD - 1]}"
    echo "${COMPREPLY[*]}"
}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
mkdir -p site/figlet
touch Z1.HLP z2.hlp TITLE3.SCR art.ans exit.bin notes.txt z1.png readme
# The fonts of the font folders by name after --font: FIGlet's folder holds one.
printf 'flf2a$ 1 1 2 -1 0\n@\n@@\n' >site/figlet/slim.flf
export FIGLET_FONTDIR=$folder/site/figlet XDG_DATA_HOME=$folder/data

while IFS='|' read -r line expected; do
    got=$(complete_line "$line")
    [ "$got" = "$expected" ] || fail "\"$line\" completes to \"$got\", not \"$expected\""
done <<'EOF'
glyphboardwright |show info export import chars text fonts -h --help --version --keys
glyphboardwright ex|export
glyphboardwright z|z2.hlp z1.png
glyphboardwright show Z1.HLP --color=|auto always never
glyphboardwright show --pixels=k|kitty
glyphboardwright show --pixels=|sixel kitty iterm
glyphboardwright show --color Z|Z1.HLP
glyphboardwright --v|--version
glyphboardwright export |TITLE3.SCR Z1.HLP z2.hlp art.ans exit.bin notes.txt readme site z1.png
glyphboardwright show Z|Z1.HLP
glyphboardwright import |art.ans exit.bin notes.txt TITLE3.SCR Z1.HLP readme site z1.png z2.hlp
glyphboardwright export Z1.HLP --format |png ans bin xb txt html c h asm bas
glyphboardwright export Z1.HLP --format=h|html h
glyphboardwright import art.ans --format |ans bin xb txt
glyphboardwright import art.ans --columns |40 80
glyphboardwright export Z1.HLP --blink a|apng
glyphboardwright export Z1.HLP --dir |site
glyphboardwright export Z1.HLP -o z|z1.png z2.hlp
glyphboardwright export Z1.HLP --no|--no-sauce
glyphboardwright info --|--columns --help
glyphboardwright import art.ans --m|--mono
glyphboardwright text --align |top bottom
glyphboardwright text --outline-style 1|1 10 11 12 13 14 15 16 17 18
glyphboardwright text --onto Z|Z1.HLP
glyphboardwright text --fon|--font
glyphboardwright text --fo|--font --format
glyphboardwright fonts --|--tsv --help
glyphboardwright text --font s|slim site
glyphboardwright text --attr |
glyphboardwright text --at=|
glyphboardwright export Z1.HLP --title Z|
EOF

# An option whose value is no file and has no choices is offered nothing after it.
while read -r _ command option _; do
    got=$(complete_line "glyphboardwright $command $option ")
    [ -z "$got" ] || fail "$command $option, which takes a text, completes to \"$got\""
done < <("$program" --complete | awk '$1 == "option" && $2 != "-" && $4 ~ /^(attached-)?text$/')

# What the program's own help texts list, the completion must offer.
listed=$("$program" --help | sed -n 's/^  \([a-z][a-z0-9-]*\)\( .*\)\{0,1\}$/\1/p')
[ -n "$listed" ] || fail "glyphboardwright --help lists no commands"
offered=" $(complete_line 'glyphboardwright ') "
for command in $listed; do
    [[ $offered == *" $command "* ]] || fail "the completion lacks the command $command"
done
options_in() { grep -oE -- '(^|[ [(|])(-[a-z]|--[a-z0-9][a-z0-9-]*)' | sed 's/^[ [(|]//' | sort -u; }
for option in $("$program" --help | sed -n '1,/^$/p' | options_in); do
    [[ $offered == *" $option "* ]] || fail "the completion lacks glyphboardwright $option"
done
for command in $listed; do
    help=$("$program" "$command" --help) || { fail "$command --help fails"; continue; }
    offered=" $(complete_line "glyphboardwright $command -") "
    for option in $(options_in <<<"$help"); do
        [[ $offered == *" $option "* ]] || fail "the completion lacks $command $option"
    done
    # Values given as --option a|b|c, and the formats a command lists.
    while read -r option values; do
        [ -n "$option" ] || continue
        known=" $(complete_line "glyphboardwright $command $option ") "
        for value in ${values//|/ }; do
            [[ $known == *" $value "* ]] || fail "the completion lacks $command $option $value"
        done
    done < <(grep -oE -- '--[a-z0-9-]+ [a-z0-9]+(\|[a-z0-9]+)+' <<<"$help" | sort -u)
    formats=$(sed -n '/^Formats:$/,/^$/s/^  \([a-z0-9]*\) .*/\1/p' <<<"$help")
    known=" $(complete_line "glyphboardwright $command --format ") "
    for value in $formats; do
        [[ $known == *" $value "* ]] || fail "the completion lacks $command --format $value"
    done
done
exit "$failed"
