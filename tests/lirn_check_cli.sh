#!/usr/bin/env bash
# Runs the real lirn-check binary on arguments and standard input.
set -u
bin=$1
fails=0
# Bokmål, lirn-check's own language, whatever the locale the tests run in; the cases of
# the other languages below set the environment they need.
export LANGUAGE=nb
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

run_stdin() {  # name, status, stdout, stderr, printf-format input, options...
  local o e s
  o=$(printf "$5" | "$bin" "${@:6}" 2>/tmp/lirn-cli-err.$$; echo "#$?")
  s=${o##*#}; o=${o%#*}
  e=$(cat /tmp/lirn-cli-err.$$)
  check "$1" "$2" "$3" "$4" "$s" "$o" "$e"
}

nl=$'\n'
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
run_args "one right entry" 0 "$right$nl" "" "2x=4"
run_args "entries in order, one wrong" 1 "$right$nl$one_equals$nl" "" "2·(x+3)=10" ""
run_args "an entry beginning with -" 0 "$right$nl" "" "-x=2"
run_args "-- ends the options" 1 "$one_equals$nl" "" -- --help
run_args "options only before the first entry" 1 "$right$nl$one_equals$nl" "" x=2 --version
run_args "blanks inside an argument" 0 "$right$nl" "" " 2 x = 4 "
run_args "invalid UTF-8 argument" 2 "$right$nl" "lirn-check: argument 2: ikke gyldig UTF-8" x=1 $'x=\xC3'
run_stdin "CRLF and a last line without LF" 1 "$right$nl$no_x$nl$right$nl" "" '2x=4\r\nxx=1\r\nx=3'
run_stdin "an empty line is an empty entry" 1 "$right$nl$one_equals$nl$right$nl" "" 'x=1\n\nx=2\n'
run_stdin "empty input" 0 "" "" ''
run_stdin "a lone CR at the end is kept" 1 "Bruk kun tegnene; x0123456789.+-·:/\\=().$nl" "" 'x=1\r'
run_stdin "invalid UTF-8 stops at its line" 2 "$right$nl$right$nl" "lirn-check: linje 3: ikke gyldig UTF-8" 'x=1\nx=2\nx=\xC0\xB3\nx=4\n'
run_stdin "an encoded surrogate is invalid" 2 "" "lirn-check: linje 1: ikke gyldig UTF-8" 'x=\xED\xA0\x80\n'
run_stdin "a truncated sequence is invalid" 2 "$right$nl" "lirn-check: linje 2: ikke gyldig UTF-8" 'x=1\nx=1\xE2\x82'
run_stdin "the middle dot in UTF-8" 0 "$right$nl" "" '2\xC2\xB7x=4\n'

# --format=json, --explain and --rules. JSON positions count code points: the emoji
# is one, though two UTF-16 units and four bytes; "·" is one, though two bytes.
# --explain's carets count a terminal's columns: the emoji takes two.
paren_number='Det skal ikke være parentes kring tall.'
doubled='Lirnet kan ikke inneholde tvefoldige parenteser.'
no_number='Lirnet skal minst ha ett innfallig kest.'
permitted='Bruk kun tegnene; x0123456789.+-·:/\=().'
permitted_json='Bruk kun tegnene; x0123456789.+-·:/\\=().'
# The messages in a student's words, and the hints and examples that go with them.
why_paren_number='Et tall eller x alene skal ikke stå i parentes: parentesene trengs ikke.'
why_doubled='To parentespar står rundt det samme: ett par er nok.'
why_no_number='Likningen må ha minst ett tall skrevet med sifre, for eksempel 5 eller 0.5.'
why_one_equals='Likningen skal ha nøyaktig ett likhetstegn «=», med én side til venstre og én til høyre for det.'
why_permitted='Likningen har et tegn som ikke kan brukes i Lirn: bare x, sifrene 0–9, punktum og + - · : / \ = ( ) er lov.'
why_permitted_json='Likningen har et tegn som ikke kan brukes i Lirn: bare x, sifrene 0–9, punktum og + - · : / \\ = ( ) er lov.'
why_r18='x står inne i et tall, som om x var et siffer. Ganging skrives ut i Lirn: 12·x, ikke 12x.'
# What "\" means where the entry gives no operands to show it with.
note_root='I Lirn betyr \ omvendt opphøying, ikke deling: 8\3 er tallet som opphøyd i 3 gir 8. Mente du deling, skriv 8:3.'
note_root_json='I Lirn betyr \\ omvendt opphøying, ikke deling: 8\\3 er tallet som opphøyd i 3 gir 8. Mente du deling, skriv 8:3.'
why_r16='Rett foran en «(» kan det ikke stå et tall: det må stå et regnetegn mellom dem, som i 3·(x+1).'
hint_paren_number='Fjern parentesene rundt 5: skriv 5, ikke (5).'
hint_doubled='Fjern det ene parentesparet: skriv (x+1), ikke ((x+1)).'
hint_no_number='Skriv minst ett tall i likningen, for eksempel x=5.'
hint_no_number_y='Lirn kan ikke regne med y: skriv tallene med sifre, og bruk bare x som ukjent.'
hint_no_equals='Sett inn et likhetstegn («=») mellom venstre og høyre side.'
hint_permitted='Bytt ut eller fjern det merkede tegnet: bare x, sifrene 0–9 og . + - · : / \ = ( ) kan brukes.'
hint_permitted_json='Bytt ut eller fjern det merkede tegnet: bare x, sifrene 0–9 og . + - · : / \\ = ( ) kan brukes.'
hint_invisible='Fjern det usynlige tegnet (en tabulator eller et hardt mellomrom); vanlige mellomrom går fint.'
hint_invisibles='Fjern de usynlige tegnene (tabulatorer eller harde mellomrom); vanlige mellomrom går fint.'
# A mend that passes: the mended entry, then the stretches it put in.
mend_right() { printf ',"mend":{"entry":"%s","changed":%s,"applicability":"safe","outcome":{"rule":null,"message":"%s","marks":[]}}}' "$1" "$2" "$right"; }
no_mend=',"mend":null}'
json_r17=',"hint":"'"$hint_paren_number"'","notes":[],"example":{"failing":"x=(5)","passing":"x=5"}'
json_r4=',"hint":"'"$hint_permitted_json"'","notes":[],"example":{"failing":"x=2,5","passing":"x=2.5"}'"$no_mend"
json_r20=',"hint":"'"$hint_doubled"'","notes":[],"example":{"failing":"2·((x+1))=5","passing":"2·(x+1)=5"}'"$(mend_right '2·(x+1)=5' '[]')"
json_r3=',"hint":"'"$hint_no_number"'","notes":["'"$note_root_json"'"],"example":{"failing":"x=y","passing":"x=5"}'"$no_mend"
json_r1=',"hint":"'"$hint_no_equals"'","notes":[],"example":{"failing":"x+2","passing":"x+2=5"}'"$no_mend"
json_right=',"hint":null,"notes":[],"example":null,"mend":null}'
run_args "json: blanks, an emoji, the verdict" 1 \
  '{"line":1,"entry":" x = ( 5 ) ","rule":"R17","message":"'"$paren_number"'","explanation":"'"$why_paren_number"'","marks":[[6,10]]'"$json_r17$(mend_right ' x =  5  ' '[]')$nl"'{"line":2,"entry":"x=2😀","rule":"R4","message":"'"$permitted_json"'","explanation":"'"$why_permitted_json"'","marks":[[4,4]]'"$json_r4$nl"'{"line":3,"entry":"2x=4","rule":null,"message":"'"$right"'","explanation":null,"marks":[]'"$json_right$nl" \
  "" --format=json ' x = ( 5 ) ' 'x=2😀' '2x=4'
run_stdin "json: line numbers, marks after an emoji, escapes" 1 \
  '{"line":1,"entry":"2·((x+1))=5","rule":"R20","message":"'"$doubled"'","explanation":"'"$why_doubled"'","marks":[[3,4],[8,9]]'"$json_r20$nl"'{"line":2,"entry":"x=😀2😀","rule":"R4","message":"'"$permitted_json"'","explanation":"'"$why_permitted_json"'","marks":[[3,3],[5,5]]'"$json_r4$nl"'{"line":3,"entry":"x=\"\t\\","rule":"R3","message":"'"$no_number"'","explanation":"'"$why_no_number"'","marks":[]'"$json_r3$nl"'{"line":4,"entry":"","rule":"R1","message":"'"$one_equals"'","explanation":"'"$why_one_equals"'","marks":[]'"$json_r1$nl" \
  "" '2\xC2\xB7((x+1))=5\r\nx=\xF0\x9F\x98\x802\xF0\x9F\x98\x80\nx="\t\\\n\n' --format=json
run_stdin "json: an invalid line ends the run after the lines before it" 2 \
  '{"line":1,"entry":"x=1","rule":null,"message":"'"$right"'","explanation":null,"marks":[]'"$json_right$nl" \
  "lirn-check: linje 2: ikke gyldig UTF-8" 'x=1\nx=\xC3\nx=2\n' --format=json
# A byte-order mark at the start of standard input, as Notepad saves a file, is dropped;
# one at the start of a later line, or of an argument, is a character of that entry.
bom='\xEF\xBB\xBF'
bom_entry=$'\xEF\xBB\xBFx=2'
bom_json='"rule":"R4","message":"'"$permitted_json"'","explanation":"'"$why_permitted_json"'","marks":[[1,1]]'"$json_r4"
run_stdin "a byte-order mark at the start is dropped" 1 "$right$nl$permitted$nl" "" "${bom}x=2\n${bom}x=2\n"
run_stdin "a byte-order mark before a CRLF line" 0 "$right$nl" "" "${bom}x=2\r\n"
run_stdin "a byte-order mark alone is no entry" 0 "0 svar$nl" "" "$bom" --summary
run_stdin "a byte-order mark, then an empty line" 1 "$one_equals$nl" "" "$bom\n"
run_stdin "half a byte-order mark is not valid UTF-8" 2 "" "lirn-check: linje 1: ikke gyldig UTF-8" '\xEF\xBBx=2\n'
run_stdin "json: no byte-order mark in the first entry, one in the second" 1 \
  '{"line":1,"entry":"x=2","rule":null,"message":"'"$right"'","explanation":null,"marks":[]'"$json_right$nl"'{"line":2,"entry":"'"$bom_entry"'",'"$bom_json$nl" \
  "" "${bom}x=2\n${bom}x=2\n" --format=json
run_stdin "summary: the first line right, the second with its mark" 1 \
  "2 svar, 1 rett (50 %), 1 bryter en regel (50 %)${nl}R4  1  50 %  $permitted$nl             $why_permitted$nl             linje 2$nl" "" "${bom}x=2\n${bom}x=2\n" --summary
run_args "an argument keeps its byte-order mark" 1 "$permitted$nl" "" "$bom_entry"

passes="deretter: $right$nl"
explained="argument 1: R17: $paren_number${nl}forklaring: $why_paren_number$nl x = ( 5 ) $nl     ^~~~~${nl}hjelp: $hint_paren_number${nl}forslag:  x =  5  $nl$passes"
explained+="argument 2: R20: $doubled${nl}forklaring: $why_doubled${nl}2·((x+1))=5$nl  ^~   ^~${nl}hjelp: $hint_doubled${nl}forslag: 2·(x+1)=5$nl$passes"
explained+="argument 3: R4: $permitted${nl}forklaring: $why_permitted${nl}x=😀2😀$nl  ^  ^${nl}hjelp: $hint_permitted$nl"
explained+="argument 4: R3: $no_number${nl}forklaring: $why_no_number${nl}x=y${nl}hjelp: $hint_no_number_y$nl"
explained+="argument 5: $right$nl"
run_args "explain: carets by column, no caret line without marks" 1 "$explained" "" --explain ' x = ( 5 ) ' '2·((x+1))=5' 'x=😀2😀' x=y x=2
explain_columns() {  # name, entry (printf format), the entry as shown, the caret line[, the hint[, what follows it]]
  run_stdin "explain by columns: $1" 1 "linje 1: R4: $permitted${nl}forklaring: $why_permitted$nl$3$nl$4${nl}hjelp: ${5-$hint_permitted}$nl${6-}" "" "$2\n" --explain
}
# A mend: "+" under what it puts in, nothing under what it takes out, then where it leads.
explain_columns "a tab reaches the next multiple of 8, in both lines" 'x=\t2,5' 'x=      2,5' '  ^      ^' "$hint_invisible" \
  "forslag: x=2.5$nl            +$nl$passes"
explain_columns "a tab one column before a stop" '1234567\t\tx=2' '1234567         x=2' '       ^~~~~~~~~' "$hint_invisibles" \
  "forslag: 1234567x=2${nl}deretter: R18: Virkerer kan ikke brukes som enkelttal i tall.${nl}1234567x=2$nl^~~~~~~~$nl"
# Touching marks join: one caret, then "~" over every column of the stretch.
explain_columns "a full-width digit takes two" 'x=\xEF\xBC\x92,5' 'x=２,5' '  ^~~' \
  'Bytt ut eller fjern «２»: bare x, sifrene 0–9 og . + - · : / \ = ( ) kan brukes.'
explain_columns "an emoji takes two" 'x=2\xF0\x9F\x98\x80,5' 'x=2😀,5' '   ^~~'
explain_columns "a combining mark takes none; its caret under its letter" 'x=2\xCC\x81,5' $'x=2\xCC\x81,5' '  ^~'
explain_columns "a control character as its picture" 'x=\x012,5' 'x=␁2,5' '  ^ ^'
run_stdin "explain: lines of standard input" 1 "linje 1: $right${nl}linje 2: R17: $paren_number${nl}forklaring: $why_paren_number${nl}x=(5)$nl  ^~~${nl}hjelp: $hint_paren_number${nl}forslag: x=5$nl$passes" "" 'x=2\nx=(5)\n' --explain
# A mend: the product gets its "·" and, among + and -, its parentheses; one that leads on
# shows the next rule under the mended entry, in JSON as its outcome.
r18='Virkerer kan ikke brukes som enkelttal i tall.'
hint_r18='Sett «·» mellom 12 og x: 12·x, ikke 12x.'
run_args "explain: a mend that passes, and one that leads on" 1 \
  "argument 1: R18: $r18${nl}forklaring: $why_r18${nl}12x+3=27$nl^~~${nl}hjelp: $hint_r18${nl}forslag: (12·x)+3=27$nl         +  + +$nl${passes}\
argument 2: R4: $permitted${nl}forklaring: $why_permitted${nl}1,5x+2=5$nl ^${nl}hjelp: I Lirn skrives desimaltegnet med punktum: 1.5, ikke 1,5.${nl}forslag: 1.5x+2=5$nl          +${nl}\
deretter: R18: $r18${nl}1.5x+2=5$nl^~~~$nl" "" --explain '12x+3=27' '1,5x+2=5'
run_args "json: a mend's outcome with its marks" 1 \
  '{"line":1,"entry":"1,5x+2=5","rule":"R4","message":"'"$permitted_json"'","explanation":"'"$why_permitted_json"'","marks":[[2,2]],"hint":"I Lirn skrives desimaltegnet med punktum: 1.5, ikke 1,5.","notes":[],"example":{"failing":"x=2,5","passing":"x=2.5"},"mend":{"entry":"1.5x+2=5","changed":[[2,2]],"applicability":"safe","outcome":{"rule":"R18","message":"'"$r18"'","marks":[[1,4]]}}}'"$nl" \
  "" --format=json '1,5x+2=5'
# The notes: "/" is a power in Lirn, said on a finding under its hint and on the verdict alone.
note_power='I Lirn betyr / opphøying, ikke deling: x/4 er x⁴ (x opphøyd i 4). Mente du deling, skriv x:4.'
note_power_paren='I Lirn betyr / opphøying, ikke deling: x/(5) er x opphøyd i (5). Mente du deling, skriv x:(5).'
run_args "explain: a note under the hint, and one under the verdict" 1 \
  "argument 1: R17: $paren_number${nl}forklaring: $why_paren_number${nl}x/(5)=2$nl  ^~~${nl}hjelp: $hint_paren_number${nl}merk: $note_power_paren${nl}forslag: x/5=2$nl${passes}argument 2: $right${nl}merk: $note_power$nl" \
  "" --explain 'x/(5)=2' 'x/4=3'
run_args "json: the notes of a finding and of the verdict" 1 \
  '{"line":1,"entry":"x/(5)=2","rule":"R17","message":"'"$paren_number"'","explanation":"'"$why_paren_number"'","marks":[[3,5]],"hint":"'"$hint_paren_number"'","notes":["'"$note_power_paren"'"],"example":{"failing":"x=(5)","passing":"x=5"}'"$(mend_right 'x/5=2' '[]')$nl"'{"line":2,"entry":"x/4=3","rule":null,"message":"'"$right"'","explanation":null,"marks":[],"hint":null,"notes":["'"$note_power"'"],"example":null,"mend":null}'"$nl" \
  "" --format=json 'x/(5)=2' 'x/4=3'
# The em dash and the superscript one get the mends their hints promise, as their kin do.
# Each with the pair that shows its look-alike.
minus_example='"example":{"failing":"x=5−3","passing":"x=5-3"}'
superscript_example='"example":{"failing":"x²=9","passing":"x/2=9"}'
run_args "json: the mends of an em dash and of a superscript one" 1 \
  '{"line":1,"entry":"x=5—3","rule":"R4","message":"'"$permitted_json"'","explanation":"'"$why_permitted_json"'","marks":[[4,4]],"hint":"Skriv minus med den korte streken «-»: 5-3, ikke 5—3.","notes":[],'"$minus_example$(mend_right 'x=5-3' '[[4,4]]')$nl"\
'{"line":2,"entry":"x=3¹","rule":"R4","message":"'"$permitted_json"'","explanation":"'"$why_permitted_json"'","marks":[[4,4]],"hint":"I Lirn skrives opphøying med «/»: 3/1, ikke 3¹.","notes":[],'"$superscript_example$(mend_right 'x=3/1' '[[4,5]]')$nl" \
  "" --format=json 'x=5—3' 'x=3¹'
e=$'\033'
coloured="argument 1: $e[1mR17$e[0m: $paren_number${nl}forklaring: $why_paren_number${nl}x=(5)$nl  $e[31m^~~$e[0m${nl}hjelp: $hint_paren_number${nl}forslag: x=5$nl${passes}argument 2: $right$nl"
plain="argument 1: R17: $paren_number${nl}forklaring: $why_paren_number${nl}x=(5)$nl  ^~~${nl}hjelp: $hint_paren_number${nl}forslag: x=5$nl${passes}argument 2: $right$nl"
run_args "colour when asked for" 1 "$coloured" "" --color=never --explain --color=always 'x=(5)' x=2
run_args "colour: what a mend puts in in green" 1 "argument 1: $e[1mR16$e[0m: Alltid \`(\` dersom parentes står til høyre for tall.${nl}forklaring: $why_r16${nl}x=3(2+1)$nl  $e[31m^~$e[0m${nl}hjelp: Sett et gangetegn «·» mellom 3 og «(»: 3·(2+1), ikke 3(2+1).${nl}forslag: x=3·(2+1)$nl            $e[32m+$e[0m$nl$passes" "" --color=always --explain 'x=3(2+1)'
NO_COLOR=1 run_args "colour when asked for, NO_COLOR or not" 1 "$coloured" "" --explain --color=always 'x=(5)' x=2
run_args "no colour when asked for none" 1 "$plain" "" --explain --color=never 'x=(5)' x=2
run_args "no colour by default when not a terminal" 1 "$plain" "" --explain 'x=(5)' x=2
run_args "colour has no say in json" 1 '{"line":1,"entry":"x=(5)","rule":"R17","message":"'"$paren_number"'","explanation":"'"$why_paren_number"'","marks":[[3,5]]'"$json_r17$(mend_right 'x=5' '[]')$nl" "" --color=always --format=json 'x=(5)'
# On a terminal: script(1)'s pseudo-terminal, which ends lines with CRLF.
on_terminal() {  # name, expected stdout, environment, options before the entries
  local o s
  o=$(script -qec "env ${3-} $(printf '%q' "$bin") --explain ${4-} 'x=(5)' x=2" /dev/null < /dev/null | tr -d '\r'; echo "#${PIPESTATUS[0]}")
  s=${o##*#}; o=${o%#*}
  check "$1" 1 "$2" "" "$s" "$o" ""
}
if script -qec true /dev/null < /dev/null > /dev/null 2>&1; then
  on_terminal "colour by default on a terminal" "$coloured"
  on_terminal "an empty NO_COLOR is no NO_COLOR" "$coloured" NO_COLOR=
  on_terminal "NO_COLOR on a terminal" "$plain" NO_COLOR=1
  on_terminal "NO_COLOR with --color=auto" "$plain" NO_COLOR=1 --color=auto
  on_terminal "never on a terminal" "$plain" "" --color=never
fi

# The rule list: 21 rules and their 29 messages, in order.
ids="$(seq -f 'R%g' -s ' ' 21) "
o=$("$bin" --rules); s=$?
check "rules: a few lines" 0 "R1	$one_equals${nl}R4	$permitted${nl}R16	Alltid \`(\` dersom parentes står til venstre for tall.${nl}R21	Opphøying kan ikke stå sammen med andre gjerningar innbyrdes det samme laget." "" \
  "$s" "$(sed -n '1p;4p;16p;29p' <<< "$o")" ""
check "rules: 29 messages of 21 rules" 0 "29 $ids" "" 0 "$(wc -l <<< "$o") $(cut -f1 <<< "$o" | uniq | tr '\n' ' ')" ""
o=$("$bin" --format=json --rules); s=$?
check "rules as JSON: a few lines" 0 '{"rule":"R1","messages":["'"$one_equals"'"],"explanations":["'"$why_one_equals"'"],"marks":"every \"=\" after the first; nothing when there is none","hints":["Skriv bare ett likhetstegn («=») på hver linje: ett steg av utregningen per linje.","'"$hint_no_equals"'","Skriv likhetstegnet bare én gang: {mended}, ikke {typed}.","Skriv likhetstegnet bare én gang: fjern det merkede «=».","Skriv likhetstegnet bare én gang: fjern de merkede «=».","Skriv ett steg på hver linje: først {first}, så {second}.","Skriv ett steg på hver linje, med ett «=» i hver: begynn med {first}, og skriv neste steg på en ny linje."],"example":{"failing":"x==2","passing":"x=2"},"examples":[{"failing":"x==2","passing":"x=2"},{"failing":"x+2","passing":"x+2=5"},{"failing":"x+1=3=x=2","passing":"x+1=3"}],"mend":"a run of \"=\" becomes one, when there is no other \"=\"; of two \"=\", the one that stands first or last goes","unsureMend":null}'"$nl"'{"rule":"R4","messages":["'"$permitted_json"'"],"explanations":["'"$why_permitted_json"'"],"marks":"every character that is not permitted"}' "" \
  "$s" "$(sed -n '1p;4p' <<< "$o" | sed '2s/,"hints":.*}$/}/')" ""
check "rules as JSON: 29 messages of 21 rules" 0 "29 $ids" "" 0 \
  "$(sed 's/.*"messages":\[\(.*\)\],"explanations".*/\1/' <<< "$o" | awk -F'","' '{n += NF} END {printf "%d", n}') $(sed 's/^{"rule":"\(R[0-9]*\)",.*/\1/' <<< "$o" | tr '\n' ' ')" ""
# Each rule: an explanation for each of its messages, its own example first among the pairs
# it may show, and which of its mends are unsure (null where none is).
check "rules as JSON: explanations, examples and unsure mends" 0 "29 explanations, 21 as many as messages, 21 own examples first, 21 saying which mends are unsure" "" 0 \
  "$(awk '
    function count(key,   items) {
      if (!match($0, "\"" key "\":\\[\"[^]]*\"\\]")) return 0
      return split(substr($0, RSTART, RLENGTH), items, "\",\"")
    }
    { e = count("explanations"); total += e; same += e == count("messages") }
    END { printf "%d explanations, %d as many as messages", total, same }' <<< "$o"), \
$(grep -c '"example":\({[^}]*}\),"examples":\[\1[],]' <<< "$o") own examples first, \
$(grep -c ',"unsureMend":\(null\|".*"\)}$' <<< "$o") saying which mends are unsure" ""

# --summary on a class's answers: the most often broken rule first, equal counts in the
# order of the rules, ten lines named and the rest counted, the empty line 3 not answered
# (and so not R1's, though it makes the status 1); CRLF as everywhere.
class="$(dirname "$0")/data/class.txt"
summary="18 svar, 2 rett (11 %), 15 bryter en regel (83 %), 1 tomt (6 %)
R17  11  61 %  $paren_number
               $why_paren_number
               linjer 1, 4, 6, 8, 10, 11, 13, 14, 15, 16 og 1 til
R20   2  11 %  $doubled
               $why_doubled
               linjer 5, 18
R1    1   6 %  $one_equals
               $why_one_equals
               linje 12
R4    1   6 %  $permitted
               $why_permitted
               linje 7
tomme svar: linje 3
"
o=$("$bin" --summary < "$class"; echo "#$?"); s=${o##*#}; o=${o%#*}
check "summary for people" 1 "$summary" "" "$s" "$o" ""
summary_json='{"entries":18,"right":2,"wrong":15,"unanswered":1,"shares":{"right":"11 %","wrong":"83 %","unanswered":"6 %"},"unansweredLines":[3],"rules":['
summary_json+='{"rule":"R17","count":11,"share":"61 %","messages":[{"message":"'"$paren_number"'","count":11,"lines":[1,4,6,8,10,11,13,14,15,16,17]}]},'
summary_json+='{"rule":"R20","count":2,"share":"11 %","messages":[{"message":"'"$doubled"'","count":2,"lines":[5,18]}]},'
summary_json+='{"rule":"R1","count":1,"share":"6 %","messages":[{"message":"'"$one_equals"'","count":1,"lines":[12]}]},'
summary_json+='{"rule":"R4","count":1,"share":"6 %","messages":[{"message":"'"$permitted_json"'","count":1,"lines":[7]}]}]}'
o=$("$bin" --format=json --summary < "$class"; echo "#$?"); s=${o##*#}; o=${o%#*}
check "summary as JSON" 1 "$summary_json$nl" "" "$s" "$o" ""
run_args "summary of arguments, all right" 0 "2 svar, 2 rett (100 %)$nl" "" --summary x=1 2x=4
run_args "summary of one argument" 1 "1 svar, 0 rett (0 %), 1 bryter en regel (100 %)${nl}R17  1  100 %  $paren_number$nl               $why_paren_number$nl               argument 1$nl" "" --summary 'x=(5)'
run_args "summary of arguments not answered" 1 "2 svar, 1 rett (50 %), 1 tomt (50 %)${nl}tomme svar: argument 2$nl" "" --summary x=1 '  '
run_stdin "summary of nothing" 0 "0 svar$nl" "" '' --summary
run_stdin "summary as JSON of nothing" 0 '{"entries":0,"right":0,"wrong":0,"unanswered":0,"shares":{"right":"0 %","wrong":"0 %","unanswered":"0 %"},"unansweredLines":[],"rules":[]}'"$nl" "" '' --summary --format=json

# The tally's cases of tests/data/tally.txt, which the library's and the page's tests run
# too: each answer a line, "299×2x=4" 299 of them.
tally_case() {
  [ -n "$case_name" ] || return 0
  local items item i input=""
  IFS='|' read -ra items <<< "$case_answers|"  # read drops one empty field at the end, not two
  for item in "${items[@]}"; do
    if [[ $item =~ ^([0-9]+)×(.*)$ ]]; then
      for ((i = 0; i < BASH_REMATCH[1]; ++i)); do input+=${BASH_REMATCH[2]}$nl; done
    else
      input+=$item$nl
    fi
  done
  o=$(printf '%s' "$input" | "$bin" --summary --format=json; echo "#$?"); s=${o##*#}; o=${o%#*}
  check "tally, $case_name: as JSON" 1 "$case_json$nl" "" "$s" "$o" ""
  o=$(printf '%s' "$input" | "$bin" --summary; echo "#$?"); s=${o##*#}; o=${o%#*}
  check "tally, $case_name: for people" 1 "$case_text" "" "$s" "$o" ""
}
case_name=
while IFS= read -r line; do
  case $line in
    'case '*) tally_case; case_name=${line#case }; case_answers=; case_json=; case_text= ;;
    'answers '*) case_answers=${line#answers } ;;
    'json '*) case_json=${line#json } ;;
    'text '*) case_text+=${line#text }$nl ;;
  esac
done < "$(dirname "$0")/data/tally.txt"
tally_case
run_stdin "no summary of input that is not UTF-8" 2 "" "lirn-check: linje 2: ikke gyldig UTF-8" 'x=1\nx=\xC3\nx=2\n' --summary
run_args "summary with explain" 2 "" "lirn-check: --explain og --summary kan ikke brukes sammen" --summary --explain x=2
run_args "summary with rules" 2 "" "lirn-check: --rules og --summary kan ikke brukes sammen" --rules --summary
run_args "summary with a value" 2 "" "lirn-check: '--summary=all': bruk --summary" --summary=all x=2

# The summary's counts and lines are those of the answers one by one, on 100,000
# generated lines: written right, slightly wrong, and characters at random.
awk 'BEGIN {
  srand(17)
  split("2*(x+3)=10|x=(5)|2x=4|x+2*3=5|2*((x+1))=5|x=2,5|(x+1):2=3|x/2=9|-x=2|x==2|3*x-1=2*(x+4)|(x)=1|1=x\\2", base, "|")
  chars = "x0123456789.+-:/\\=() "
  for (i = 0; i < 100000; ++i) {
    line = base[1 + int(rand() * 13)]
    for (edits = int(rand() * 3); edits > 0; --edits) {
      at = int(rand() * (length(line) + 1))
      line = substr(line, 1, at) substr(chars, 1 + int(rand() * length(chars)), 1) substr(line, at + 1)
    }
    print line
  }
}' | sed 's/\*/·/g' > "$tmp/class"  # "*" for the two bytes of "·", which awk might split
# "line<TAB>rule<TAB>message" for every entry that breaks a rule, from each output; the
# generated entries hold no quote, so the first "rule" after the entry is the entry's own,
# not that of its mend's outcome.
"$bin" --format=json < "$tmp/class" |
  sed -n 's/^{"line":\([0-9]*\),"entry":"[^"]*","rule":"\(R[0-9]*\)","message":"\([^"]*\)","explanation".*/\1\t\2\t\3/p' | sort > "$tmp/one-by-one"
"$bin" --format=json --summary < "$tmp/class" > "$tmp/summary.json"
# A rule a line, then each of its messages with their lines.
sed 's/{"rule":/\n&/g' "$tmp/summary.json" | awk '
  match($0, /^[{]"rule":"R[0-9]+"/) {
    rule = substr($0, 10, RLENGTH - 10)
    rest = $0
    while (match(rest, /[{]"message":"[^"]*","count":[0-9]+,"lines":[[][0-9,]*[]][}]/)) {
      one = substr(rest, RSTART, RLENGTH)
      rest = substr(rest, RSTART + RLENGTH)
      match(one, /"message":"[^"]*"/); message = substr(one, RSTART + 11, RLENGTH - 12)
      match(one, /"count":[0-9]+/); count = substr(one, RSTART + 8, RLENGTH - 8)
      match(one, /[[][0-9,]*[]]/); n = split(substr(one, RSTART + 1, RLENGTH - 2), lines, ",")
      if (n != count) print "count " count " of " n " lines"
      for (i = 1; i <= n; ++i) print lines[i] "\t" rule "\t" message
    }
  }' | sort > "$tmp/summed"
check "summary: every wrong line under its rule and message, 100,000 lines" 0 "" "" 0 "$(diff "$tmp/one-by-one" "$tmp/summed")" ""
right_ones=$("$bin" --format=json < "$tmp/class" | grep -c '^{"line":[0-9]*,"entry":"[^"]*","rule":null')
counts="$(wc -l < "$tmp/class") $right_ones $(cut -f2 "$tmp/one-by-one" | sort -u | wc -l)"
[ "$(wc -l < "$tmp/one-by-one")" -gt 50000 ] || { echo "FAIL: summary: too few generated lines break a rule"; fails=$((fails + 1)); }
check "summary: entries, right and rules as one by one" 0 "$counts" "" 0 \
  "$(sed 's/^{"entries":\([0-9]*\),"right":\([0-9]*\),.*/\1 \2/' "$tmp/summary.json") $(grep -o '"rule":"R[0-9]*"' "$tmp/summary.json" | sort -u | wc -l)" ""

# Plain text of many lines is checked on two cores, a block's halves at once: the answers
# come out in order all the same, as JSON gives them one by one, on 300,000 lines.
cat "$tmp/class" "$tmp/class" "$tmp/class" > "$tmp/class3"
"$bin" --format=json < "$tmp/class3" |
  sed 's/^{"line":[0-9]*,"entry":"[^"]*","rule":[^,]*,"message":"\([^"]*\)".*/\1/; s/\\\\/\\/g' > "$tmp/json-messages"
"$bin" < "$tmp/class3" > "$tmp/plain"; s=$?
check "plain text: the answers of 300,000 lines in order, as one by one" 1 "" "" "$s" "$(diff "$tmp/json-messages" "$tmp/plain")" ""
# What a half finds stops the run where it should: a bad line in either half, a wrong one in the second.
rights() { yes 2x=4 | head -n "$1"; }
{ rights 150000; printf 'x=\xC3\n'; rights 50000; } > "$tmp/bad-late"
{ rights 1000; printf 'x=\xC3\n'; rights 199000; } > "$tmp/bad-early"
{ rights 150000; printf 'x==2\n'; rights 50000; } > "$tmp/wrong-late"
for case in "bad-late 2 150000 linje 150001: ikke gyldig UTF-8" "bad-early 2 1000 linje 1001: ikke gyldig UTF-8" "wrong-late 1 200000 "; do
  read -r name status lines error <<< "$case"
  "$bin" < "$tmp/$name" > "$tmp/out" 2> "$tmp/err"; s=$?
  check "plain text, $name: the answers up to it, then the error" "$status" "$lines ${error:+lirn-check: $error}" "" \
    "$s" "$(grep -c "^$right\$" "$tmp/out") $(cat "$tmp/err")" ""
done
check "plain text, wrong-late: its answer in its place" 0 "150001:$one_equals" "" 0 "$(grep -vn "^$right\$" "$tmp/out")" ""

# A long line's answer goes out a block of 64 KiB at a time: the blocks join to the
# whole, though they end inside "·" and escapes, on 40,000 marks and a mend.
awk 'BEGIN { printf "x=1"; for (k = 0; k < 40000; ++k) printf ",1·\\"; print "" }' > "$tmp/blocks"
marks_from() { awk -v from="$1" 'BEGIN { for (k = from; k < 40000; ++k) printf "%s[%d,%d]", (k > from ? "," : ""), 4 + 4 * k, 4 + 4 * k }'; }
entry_json=$(sed 's/\\/\\\\/g' "$tmp/blocks")
r4_decimal='"rule":"R4","message":"'"$permitted_json"'"'
want='{"line":1,"entry":"'"$entry_json"'",'"$r4_decimal"',"explanation":"'"$why_permitted_json"'","marks":['"$(marks_from 0)"'],"hint":"I Lirn skrives desimaltegnet med punktum: 1.1, ikke 1,1.","notes":["'"$note_root_json"'"],"example":{"failing":"x=2,5","passing":"x=2.5"},'
want+='"mend":{"entry":"'"${entry_json/,/.}"'","changed":[[4,4]],"applicability":"safe","outcome":{'"$r4_decimal"',"marks":['"$(marks_from 1)"']}}}'
o=$("$bin" --format=json < "$tmp/blocks"); s=$?
check "json: a long line's answer, a block at a time" 1 "$want" "" "$s" "$o" ""
line=$(cat "$tmp/blocks")
carets=$(awk 'BEGIN { printf "   ^"; for (k = 1; k < 40000; ++k) printf "   ^" }')
want="linje 1: R4: $permitted${nl}forklaring: $why_permitted$nl$line$nl$carets${nl}hjelp: I Lirn skrives desimaltegnet med punktum: 1.1, ikke 1,1.${nl}merk: $note_root${nl}forslag: ${line/,/.}$nl            +${nl}deretter: R4: $permitted$nl${line/,/.}$nl    ${carets:4}"
o=$("$bin" --explain < "$tmp/blocks"); s=$?
check "explain: a long line's answer, a block at a time" 1 "$want" "" "$s" "$o" ""
# And a mend that puts in a point for each of 40,000 commas: its "+" line goes out in blocks too.
awk 'BEGIN { printf "x=1"; for (k = 0; k < 40000; ++k) printf ",1"; print "" }' > "$tmp/points"
line=$(cat "$tmp/points")
carets=$(awk 'BEGIN { printf "  "; for (k = 0; k < 40000; ++k) printf " ^" }')
r10='Det skal kun være ett stikk i tall.'
points=$(tr , . <<< "$line")  # tr, since bash's own replacing of them all takes seconds
want="linje 1: R4: $permitted${nl}forklaring: $why_permitted$nl$line$nl$carets${nl}hjelp: I Lirn skrives desimaltegnet med punktum: 1.5, ikke 1,5.${nl}forslag: $points$nl         $(tr ^ + <<< "$carets")${nl}deretter: R10: $r10$nl$points$nl$carets"
o=$("$bin" --explain --color=never < "$tmp/points"); s=$?
check "explain: a mend's 40,000 points, a block at a time" 1 "$want" "" "$s" "$o" ""

# Wrong options; anything else stays an entry, as before these options existed.
use_format="lirn-check: '--format=xml': bruk --format=text eller --format=json"
use_color="bruk --color=auto, --color=always eller --color=never"
run_args "an unknown format" 2 "" "$use_format" --format=xml x=2
run_args "--format without a value" 2 "" "${use_format/=xml}" --format x=2
run_args "an unknown colour choice" 2 "" "lirn-check: '--color=yes': $use_color" --color=yes x=2
run_args "--color without a value" 2 "" "lirn-check: '--color': $use_color" --color x=2
run_args "--explain with a value" 2 "" "lirn-check: '--explain=yes': bruk --explain" --explain=yes x=2
run_args "--rules with a value" 2 "" "lirn-check: '--rules=all': bruk --rules" --rules=all
run_args "--explain and json together" 2 "" "lirn-check: --explain og --format=json kan ikke brukes sammen" --explain --format=json x=2
run_args "--rules with an entry" 2 "" "lirn-check: --rules tar ingen TEKST" --rules x=2
run_args "the last --format counts" 0 "$right$nl" "" --format=json --format=text x=2
# A mistyped option is refused, not checked as an entry with the input left unread.
run_args "a mistyped --summary" 2 "" "lirn-check: ukjent valg '--sumary'; mente du --summary?" --sumary x=2
run_args "a mistyped --format=json" 2 "" "lirn-check: ukjent valg '--fromat=json'; mente du --format?" --fromat=json
run_args "a mistyped --version" 2 "" "lirn-check: ukjent valg '--verison'; mente du --version?" --verison
run_args "the start of --explain" 2 "" "lirn-check: ukjent valg '--exp'; mente du --explain?" --exp x=2
run_args "an entry that begins with --" 2 "" \
  "lirn-check: ukjent valg '--x=2'; en TEKST som begynner med '--', skrives etter '--', som i: lirn-check -- '--x=2'" --x=2
run_args "an entry that begins with --, after --" 1 "Kun ett ejom fremfor første kest i lag.$nl" "" -- --x=2
run_stdin "a mistyped option leaves standard input unread" 2 "" \
  "lirn-check: ukjent valg '--sumary'; mente du --summary?" 'x=2\n' --sumary
run_args "options after an entry are entries" 1 "$right$nl$no_x$nl" "" x=2 --format=json
run_args "-- before an option's name" 1 '{"line":1,"entry":"--rules","rule":"R1","message":"'"$one_equals"'","explanation":"'"$why_one_equals"'","marks":[]'"$json_r1$nl" "" --format=json -- --rules

# Limits: long lines, NUL bytes, garbage, a reader that stops early, a full disk.
mb10() { head -c $((10 * 1024 * 1024)) /dev/zero | tr '\0' "$1"; }
{ printf 'x='; mb10 1; printf '\n'; mb10 '('; printf 'x=1\n'; } > "$tmp/long"
yes 2x=4 | head -n 300000 > "$tmp/many"
all_bytes=$(printf '%03o ' $(seq 0 255))
for _ in $(seq 64); do for o in $all_bytes; do printf "\\$o"; done; done > "$tmp/garbage"
out=$("$bin" < "$tmp/long"); s=$?
check "a 10 MB line and a line of 10 MB parentheses" 1 "$right$nl""Det skal være like mange \`(\` som \`)\` i lirnet.$nl" "" "$s" "$out$nl" ""
run_stdin "NUL inside a line is a character" 1 "Bruk kun tegnene; x0123456789.+-·:/\\=().$nl" "" 'x=\0001\n'
run_stdin "binary garbage" 2 "" "lirn-check: linje 1: ikke gyldig UTF-8" '\001\002\377\376\n'
"$bin" < "$tmp/garbage" > /dev/null 2> "$tmp/err"; s=$?
check "a garbage file stops at its first bad line" 2 "" "lirn-check: linje 2: ikke gyldig UTF-8" "$s" "" "$(cat "$tmp/err")"
first=$("$bin" < "$tmp/many" 2> "$tmp/err" | head -1)
check "a reader that stops after one line" 0 "$right" "" 0 "$first" "$(cat "$tmp/err")"
if [ -w /dev/full ]; then
  "$bin" x=1 > /dev/full 2> "$tmp/err"; s=$?
  check "a full disk is reported" 2 "" "lirn-check: kan ikke skrive svarene: No space left on device" "$s" "" "$(cat "$tmp/err")"
fi
"$bin" < "$tmp" > /dev/null 2> "$tmp/err"; s=$?
check "a directory as input is reported" 2 "" "lirn-check: kan ikke lese standard inn: Is a directory" "$s" "" "$(cat "$tmp/err")"

# The language: --lang first; else LANGUAGE's first tag Lirn speaks, then the first of
# LC_ALL, LC_MESSAGES and LANG that is set, if it is one Lirn speaks; else Bokmål. The
# hints and explanations are the catalogue's, read here from po/ as the build reads it (a
# text not yet translated is the Bokmål one); lirn-check's own words are spelled out.
po="$(dirname "$0")/../po"
catalogue() {  # key, language
  /usr/bin/python3 - "$po" "$1" "$2" <<'PY'
import sys, polib
po, key, lang = sys.argv[1:]
text = next(e.msgid for e in polib.pofile(f"{po}/lirn.pot") if e.msgctxt == key)
if lang != "nb":
    found = [e for e in polib.pofile(f"{po}/{lang}.po") if e.msgctxt == key and e.msgstr and "fuzzy" not in e.flags]
    text = found[0].msgstr if found else text
print(text)
PY
}
run_env() {  # name, status, stdout, stderr, the environment's variables ("" for none), args...
  local name=$1 st=$2 out=$3 err=$4 vars=$5 o e s
  shift 5
  # shellcheck disable=SC2086 # the variables, one a word
  o=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $vars "$bin" "$@" 2>/tmp/lirn-cli-err.$$; echo "#$?")
  s=${o##*#}; o=${o%#*}
  e=$(cat /tmp/lirn-cli-err.$$)
  check "$name" "$st" "$out" "$err" "$s" "$o" "$e"
}
# language|where|explanation|hint|mend|then|entries, right, wrong, one empty|empty ones|use|not UTF-8|unknown language
words=(
  "nb|argument|forklaring|hjelp|forslag|deretter|3 svar, 1 rett (33 %), 1 bryter en regel (33 %), 1 tomt (33 %)|tomme svar|'--format=xml': bruk --format=text eller --format=json|linje 2: ikke gyldig UTF-8|ukjent språk «xx»: velg nb, nn eller en"
  "nn|argument|forklaring|hjelp|forslag|deretter|3 svar, 1 rett (33 %), 1 bryt ein regel (33 %), 1 tomt (33 %)|tomme svar|'--format=xml': bruk --format=text eller --format=json|linje 2: ikkje gyldig UTF-8|ukjent språk «xx»: vel nb, nn eller en"
  "en|argument|explanation|hint|suggestion|then|3 entries, 1 right (33 %), 1 breaking a rule (33 %), 1 not answered (33 %)|not answered|'--format=xml': use --format=text or --format=json|line 2: not valid UTF-8|unknown language “xx”: choose nb, nn or en"
)
# language|the environment|options
choices=(
  "nb||" "nn||--lang=nn" "en||--lang=en" "nb|LANG=en_GB.UTF-8|--lang=nb" "en|LANGUAGE=nn|--lang=en"
  "nn|LANGUAGE=nn|" "en|LC_ALL=en_GB.UTF-8|" "nn|LANG=nn_NO.UTF-8|" "en|LC_MESSAGES=en_US.UTF-8 LANG=nn_NO.UTF-8|"
  "nn|LANGUAGE=nn LC_ALL=en_GB.UTF-8|" "en|LANGUAGE=sv:en:nn LC_ALL=nb_NO.UTF-8|" "nb|LANGUAGE=sv|"
  "nb|LC_ALL=C LANG=nn_NO.UTF-8|" "nb|LANGUAGE= LANG=sv_SE.UTF-8|"
)
declare -A help_of
for language in nb nn en; do
  help_of[$language]=$(env -u LANGUAGE "$bin" --help --lang=$language)$nl
done
for choice in "${choices[@]}"; do
  IFS='|' read -r language vars options <<< "$choice"
  for w in "${words[@]}"; do [ "${w%%|*}" = "$language" ] && IFS='|' read -r _ where why hint mend after counts empty use bad unknown <<< "$w"; done
  said="$language from '$vars' '$options'"
  explanation=$(catalogue R17/explanation/1 "$language")
  paren_hint=$(catalogue R17/hint/ParenAroundShown "$language"); paren_hint=${paren_hint//\{inner\}/5}; paren_hint=${paren_hint//\{typed\}/(5)}
  # shellcheck disable=SC2086 # no options is none
  run_env "explain in $said" 1 "$where 1: R17: $paren_number$nl$why: $explanation${nl}x=(5)$nl  ^~~$nl$hint: $paren_hint$nl$mend: x=5$nl$after: $right$nl$where 2: $right$nl" "" \
    "$vars" $options --explain 'x=(5)' x=2
  # The keys and the messages as in every language; the texts Lirn adds in this one.
  # shellcheck disable=SC2086
  run_env "json in $said" 1 '{"line":1,"entry":"x=(5)","rule":"R17","message":"'"$paren_number"'","explanation":"'"$explanation"'","marks":[[3,5]],"hint":"'"$paren_hint"'","notes":[],"example":{"failing":"x=(5)","passing":"x=5"}'"$(mend_right 'x=5' '[]')$nl" "" \
    "$vars" $options --format=json 'x=(5)'
  # shellcheck disable=SC2086
  run_env "summary in $said" 1 "$counts${nl}R17  1  33 %  $paren_number$nl              $explanation$nl              argument 1$nl$empty: argument 3$nl" "" \
    "$vars" $options --summary 'x=(5)' x=2 ''
  # shellcheck disable=SC2086
  run_env "a wrong option in $said" 2 "" "lirn-check: $use" "$vars" $options --format=xml x=2
  # shellcheck disable=SC2086
  o=$(printf 'x=2\nx=\xC3\n' | env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $vars "$bin" $options 2>&1 >/dev/null)
  check "invalid UTF-8 in $said" "" "lirn-check: $bad" "" "" "$o" ""
  # shellcheck disable=SC2086
  run_env "help in $said" 0 "${help_of[$language]}" "" "$vars" $options --help
  [ -n "$options" ] || run_env "an unknown language in $said" 2 "" "lirn-check: ${unknown}" "$vars" --lang=xx x=2
done
run_args "a language by another name is no --lang" 2 "" "lirn-check: ukjent språk «nynorsk»: velg nb, nn eller en" --lang=nynorsk x=2
run_args "--lang without a language" 2 "" "lirn-check: ukjent språk «»: velg nb, nn eller en" --lang x=2
run_args "--lang after an entry is an entry" 1 "$right$nl$no_x$nl" "" x=2 --lang=en
run_args "a mistyped --lang" 2 "" "lirn-check: ukjent valg '--lagn=en'; mente du --lang?" --lagn=en x=2
# The rules' messages, their ids, marks, mends and examples are the same bytes in every language.
# Read as JSON: a text may hold a "]".
rules_without_texts() {
  /usr/bin/python3 -c 'import json, sys
for line in sys.stdin:
    rule = json.loads(line)
    del rule["explanations"], rule["hints"]
    print(json.dumps(rule, ensure_ascii=False))'
}
for language in nn en; do
  check "rules: the same messages in $language" 0 "$("$bin" --rules)" "" 0 "$("$bin" --rules --lang=$language)" ""
  check "rules as JSON: the same but for the hints and explanations in $language" 0 "$("$bin" --rules --format=json | rules_without_texts)" "" 0 \
    "$("$bin" --rules --format=json --lang=$language | rules_without_texts)" ""
  check "plain text: the same messages in $language" 0 "$("$bin" < "$class")" "" 0 "$("$bin" --lang=$language < "$class")" ""
done
# --help: a paragraph for each part, the same options named in each language, under 80 columns.
for language in nb nn en; do
  o=${help_of[$language]}
  check "help in $language: paragraphs, options, widest line" 0 "7 --color --explain --format --help --lang --rules --summary --version under 80" "" 0 \
    "$(($(grep -c '^$' <<< "$o"))) $(grep -oE '^(  -h, |      )--[a-z]+' <<< "$o" | sed 's/.*--/--/' | sort | tr '\n' ' ')$(/usr/bin/python3 -c 'import sys; w = max(len(l) for l in sys.stdin.read().split("\n")); print("under 80" if w < 80 else w)' <<< "$o")" ""
done
check "help: its first line in each language" 0 "Bruk: lirn-check [VALG...] [--] [TEKST...]|Bruk: lirn-check [VAL...] [--] [TEKST...]|Usage: lirn-check [OPTION...] [--] [TEXT...]" "" 0 \
  "$(head -1 <<< "${help_of[nb]}")|$(head -1 <<< "${help_of[nn]}")|$(head -1 <<< "${help_of[en]}")" ""
o=$("$bin" -h | head -1)
[ "$o" = "Bruk: lirn-check [VALG...] [--] [TEKST...]" ] || { echo "FAIL: -h prints: $o"; fails=$((fails + 1)); }
o=$("$bin" --version); s=$?
case "$o" in "lirn-check "[0-9]*) [ $s -eq 0 ] || { echo "FAIL: --version status $s"; fails=$((fails + 1)); } ;;
  *) echo "FAIL: --version prints: $o"; fails=$((fails + 1)) ;; esac

rm -f /tmp/lirn-cli-err.$$
[ $fails -eq 0 ] && echo "all CLI cases passed"
exit $((fails > 0))
