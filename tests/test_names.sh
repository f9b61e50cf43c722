#!/usr/bin/env bash
# Every test's name as CTest lists it is valid UTF-8, holds no control, format or line
# separator character, and is no other test's: the names of the table-driven suites are
# made from their entries, and those hold such characters on purpose.
#   test_names.sh CTEST BUILD_DIR
set -u
ctest=$1 build=$2
names=$("$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || { echo "FAIL: $ctest --test-dir $build -N listed no tests"; exit 1; }
fails=0
show() {  # what, the names found
  [ -z "$2" ] && return
  echo "FAIL: names $1:"
  while IFS= read -r name; do printf '  %q\n' "$name"; done <<<"$2"
  fails=1
}
# In a UTF-8 locale, . matches no byte that is not part of a character.
show "that are not valid UTF-8" "$(LC_ALL=C.UTF-8 grep -axv '.*' <<<"$names")"
show "with a control, format or line separator character" \
  "$(LC_ALL=C.UTF-8 grep -aP '[\p{Cc}\p{Cf}\p{Zl}\p{Zp}]' <<<"$names")"
show "given to more than one test" "$(sort <<<"$names" | uniq -d)"
[ $fails -eq 0 ] || exit 1
echo "$(wc -l <<<"$names") names, every one printable and its own"
