#!/usr/bin/env bash
# Runs the real lirn-check binary on arguments and standard input.
set -u
bin=$1
fails=0
right='Lirnet er rett.'
one_equals='Lirnet skal ha ett likhetstegn.'
no_x='Lirnet skal ha én nufe som x.'

check() {  # name, expected status, expected stdout, expected stderr, actual status, actual stdout, actual stderr
  if [ "$2" != "$5" ] || [ "$3" != "$6" ] || [ "$4" != "$7" ]; then
    echo "FAIL: $1"
    echo "  status $5 (want $2)"
    echo "  stdout: $(printf '%s' "$6" | od -c | head -5)"
    echo "  want:   $(printf '%s' "$3" | od -c | head -5)"
    echo "  stderr: $7 (want: $4)"
    fails=$((fails + 1))
  fi
}

run_args() {  # name, status, stdout, stderr, args...
  local name=$1 st=$2 out=$3 err=$4
  shift 4
  local o e s
  o=$("$bin" "$@" 2>/tmp/lirn-cli-err.$$; echo "#$?")
  s=${o##*#}; o=${o%#*}
  e=$(cat /tmp/lirn-cli-err.$$)
  check "$name" "$st" "$out" "$err" "$s" "$o" "$e"
}

run_stdin() {  # name, status, stdout, stderr, printf-format input
  local o e s
  o=$(printf "$5" | "$bin" 2>/tmp/lirn-cli-err.$$; echo "#$?")
  s=${o##*#}; o=${o%#*}
  e=$(cat /tmp/lirn-cli-err.$$)
  check "$1" "$2" "$3" "$4" "$s" "$o" "$e"
}

nl=$'\n'
run_args "one right entry" 0 "$right$nl" "" "2x=4"
run_args "entries in order, one wrong" 1 "$right$nl$one_equals$nl" "" "2·(x+3)=10" ""
run_args "an entry beginning with -" 0 "$right$nl" "" "-x=2"
run_args "-- ends the options" 1 "$one_equals$nl" "" -- --help
run_args "options only before the first entry" 1 "$right$nl$one_equals$nl" "" x=2 --version
run_args "blanks inside an argument" 0 "$right$nl" "" " 2 x = 4 "
run_args "invalid UTF-8 argument" 2 "$right$nl" "lirn-check: argument 2: not valid UTF-8" x=1 $'x=\xC3'
run_stdin "CRLF and a last line without LF" 1 "$right$nl$no_x$nl$right$nl" "" '2x=4\r\nxx=1\r\nx=3'
run_stdin "an empty line is an empty entry" 1 "$right$nl$one_equals$nl$right$nl" "" 'x=1\n\nx=2\n'
run_stdin "empty input" 0 "" "" ''
run_stdin "a lone CR at the end is kept" 1 "Bruk kun tegnene; x0123456789.+-·:/\\=().$nl" "" 'x=1\r'
run_stdin "invalid UTF-8 stops at its line" 2 "$right$nl$right$nl" "lirn-check: line 3: not valid UTF-8" 'x=1\nx=2\nx=\xC0\xB3\nx=4\n'
run_stdin "an encoded surrogate is invalid" 2 "" "lirn-check: line 1: not valid UTF-8" 'x=\xED\xA0\x80\n'
run_stdin "a truncated sequence is invalid" 2 "$right$nl" "lirn-check: line 2: not valid UTF-8" 'x=1\nx=1\xE2\x82'
run_stdin "the middle dot in UTF-8" 0 "$right$nl" "" '2\xC2\xB7x=4\n'

# Limits: long lines, NUL bytes, garbage, a reader that stops early, a full disk.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mb10() { head -c $((10 * 1024 * 1024)) /dev/zero | tr '\0' "$1"; }
{ printf 'x='; mb10 1; printf '\n'; mb10 '('; printf 'x=1\n'; } > "$tmp/long"
yes 2x=4 | head -n 300000 > "$tmp/many"
all_bytes=$(printf '%03o ' $(seq 0 255))
for _ in $(seq 64); do for o in $all_bytes; do printf "\\$o"; done; done > "$tmp/garbage"
out=$("$bin" < "$tmp/long"); s=$?
check "a 10 MB line and a line of 10 MB parentheses" 1 "$right$nl""Det skal være like mange \`(\` som \`)\` i lirnet.$nl" "" "$s" "$out$nl" ""
run_stdin "NUL inside a line is a character" 1 "Bruk kun tegnene; x0123456789.+-·:/\\=().$nl" "" 'x=\0001\n'
run_stdin "binary garbage" 2 "" "lirn-check: line 1: not valid UTF-8" '\001\002\377\376\n'
"$bin" < "$tmp/garbage" > /dev/null 2> "$tmp/err"; s=$?
check "a garbage file stops at its first bad line" 2 "" "lirn-check: line 2: not valid UTF-8" "$s" "" "$(cat "$tmp/err")"
first=$("$bin" < "$tmp/many" 2> "$tmp/err" | head -1)
check "a reader that stops after one line" 0 "$right" "" 0 "$first" "$(cat "$tmp/err")"
if [ -w /dev/full ]; then
  "$bin" x=1 > /dev/full 2> "$tmp/err"; s=$?
  check "a full disk is reported" 2 "" "lirn-check: cannot write the answers: No space left on device" "$s" "" "$(cat "$tmp/err")"
fi
"$bin" < "$tmp" > /dev/null 2> "$tmp/err"; s=$?
check "a directory as input is reported" 2 "" "lirn-check: cannot read standard input: Is a directory" "$s" "" "$(cat "$tmp/err")"

o=$("$bin" --help); s=$?
case "$o" in "Usage: lirn-check"*) [ $s -eq 0 ] || { echo "FAIL: --help status $s"; fails=$((fails + 1)); } ;;
  *) echo "FAIL: --help prints: $o"; fails=$((fails + 1)) ;; esac
o=$("$bin" -h | head -1)
[ "$o" = "Usage: lirn-check [--] [TEXT...]" ] || { echo "FAIL: -h prints: $o"; fails=$((fails + 1)); }
o=$("$bin" --version); s=$?
case "$o" in "lirn-check "[0-9]*) [ $s -eq 0 ] || { echo "FAIL: --version status $s"; fails=$((fails + 1)); } ;;
  *) echo "FAIL: --version prints: $o"; fails=$((fails + 1)) ;; esac

rm -f /tmp/lirn-cli-err.$$
[ $fails -eq 0 ] && echo "all CLI cases passed"
exit $((fails > 0))
