#!/usr/bin/env bash
# Checks a built lirn .deb from the outside, unpacked into a scratch root: its file
# list, its control fields, both manual pages against the programs, and both
# programs run from there.
#
#   tests/deb_package.sh build-deb/lirn_1.0.0_amd64.deb
set -u
deb=${1:?usage: tests/deb_package.sh LIRN.deb}
id=io.github.lirn.Lirn
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
if ! dpkg-deb -x "$deb" "$root/pkg"; then
  echo "FAIL: cannot unpack $deb"
  exit 1
fi
pkg=$root/pkg
passed=0 failed=0

expect() {  # what, want, got
  if [ "$2" == "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $1"
    echo "  want: $(printf '%s' "$2" | head -c 2000)"
    echo "  got:  $(printf '%s' "$3" | head -c 2000)"
  fi
}

expect "files in the package" "usr/bin/lirn
usr/bin/lirn-check
usr/share/applications/$id.desktop
usr/share/doc/lirn/changelog.gz
usr/share/doc/lirn/copyright
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/lirn-check.1.gz
usr/share/man/man1/lirn.1.gz
usr/share/man/nb/man1/lirn-check.1.gz
usr/share/man/nb/man1/lirn.1.gz
usr/share/man/nn/man1/lirn-check.1.gz
usr/share/man/nn/man1/lirn.1.gz
usr/share/metainfo/$id.metainfo.xml" "$(cd "$pkg" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)"

version=$(dpkg-deb -f "$deb" Version)
expect "control fields" "Package: lirn
Architecture: $(dpkg --print-architecture)
Section: math
Priority: optional
Recommends: fonts-wine, qt6-translations-l10n" "$(dpkg-deb -f "$deb" Package Architecture Section Priority Recommends)"
depends=$(dpkg-deb -f "$deb" Depends)
expect "Depends names Qt's widgets, utf8proc and the C++ library" "yes yes yes" \
  "$([[ $depends == *libqt6widgets6* ]] && echo yes) $([[ $depends == *libutf8proc2* ]] && echo yes) $([[ $depends == *libstdc++6* ]] && echo yes)"

check=$pkg/usr/bin/lirn-check
out=$("$check" '2·(x+3)=10' 'x=(5)' 2>"$root/err")
expect "lirn-check on a right and a wrong equation" "1:Lirnet er rett.
Det skal ikke være parentes kring tall.:" "$?:$out:$(cat "$root/err")"
expect "lirn-check --version is the package's" "lirn-check $version" "$("$check" --version)"

# The page lists every option and every exit status that --help names.
page=$(zcat "$pkg/usr/share/man/man1/lirn-check.1.gz" | sed 's/\\-/-/g; s/\\%//g')
options=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' <<<"$page")
help=$("$check" --help --lang=en)  # the page is in English
for option in $(grep -oE '^ +-[-a-z]*(, --[a-z]+)?' <<<"$help" | tr -d ','); do
  expect "lirn-check(1) has $option" yes \
    "$(grep -qE -- "^\.(B|BR|BI) +$option([ =]|\$)|^\.BR .* $option( |\$)" <<<"$options" && echo yes)"
done
expect "exit statuses of --help and of lirn-check(1)" \
  "$(tr '\n' ' ' <<<"$help" | sed 's/.*Exit status: //' | grep -oE '[0-9]+ (when|on) ' | cut -d' ' -f1)" \
  "$(sed -n '/^\.SH "EXIT STATUS"/,/^\.SH [^"]/p' <<<"$page" | grep -oE '^\.B [0-9]+$' | cut -c4-)"

# The translated texts, as the catalogue made them at build time.
expect "the desktop entry and the metainfo in Nynorsk" "Comment[nn]=Sjå om ei likning i x på éi linje følgjer skrivereglane|1" \
  "$(grep '^Comment\[nn\]=' "$pkg/usr/share/applications/$id.desktop")|$(grep -c '<summary xml:lang="nn">' "$pkg/usr/share/metainfo/$id.metainfo.xml")"
for lang in nb nn; do
  expect "lirn-check(1) and lirn(1) in $lang: a NAME and a DESCRIPTION" "2 2" \
    "$(zcat "$pkg"/usr/share/man/$lang/man1/*.1.gz | grep -c '^\.SH "\(NAVN\|NAMN\)"$') $(zcat "$pkg"/usr/share/man/$lang/man1/*.1.gz | grep -c '^\.SH "\(BESKRIVELSE\|SKILDRING\)"$')"
done

# With no display at all, -platform offscreen is enough: it starts and keeps running.
runtime=$root/runtime
mkdir -m 700 "$runtime"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
  timeout 2 "$pkg/usr/bin/lirn" -platform offscreen 2>&1)
expect "lirn -platform offscreen still running after 2 s, silent" "124:" "$?:$out"

echo "deb_package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
