#!/usr/bin/env python3
"""The man pages as the build made them from data/man and po/: the English page is the one
written but for its NAME line, the Bokmål and Nynorsk ones have their headings, NAME and
DESCRIPTION from the catalogue, and groff finds nothing to warn of in any.

  man_pages.py SOURCE_DIR BUILT_MAN_DIR PAGE...
"""

import shutil
import subprocess
import sys

import polib


def catalogue(source):
    nb = {e.msgctxt: e.msgid for e in polib.pofile(f"{source}/po/lirn.pot")}
    texts = {"nb": nb}
    for lang in ("nn", "en"):
        found = {e.msgctxt: e.msgstr for e in polib.pofile(f"{source}/po/{lang}.po") if e.msgstr}
        texts[lang] = {key: found.get(key, text) for key, text in nb.items()}
    return texts


def roff(text):
    return text.replace("\\", "\\e").replace("-", "\\-")


def main():
    source, built, pages = sys.argv[1], sys.argv[2], sys.argv[3:]
    texts = catalogue(source)
    failures = []

    def expect(what, want, got):
        if want != got:
            failures.append(f"{what}:\n  want {want!r}\n  got  {got!r}")

    groff = shutil.which("groff")
    for name in pages:
        page = name.rsplit(".", 1)[0]
        with open(f"{source}/data/man/{name}", encoding="utf-8") as f:
            written = f.read().splitlines()
        for lang in ("en", "nb", "nn"):
            path = f"{built}/{name}" if lang == "en" else f"{built}/{lang}/{name}"
            with open(path, encoding="utf-8") as f:
                lines = f.read().splitlines()
            t = texts[lang]
            name_line = f"{roff(page)} \\- {roff(t[f'desktop/man/{page}/Name'])}"
            name_heading = ".SH NAME" if lang == "en" else f'.SH "{t["desktop/man/section/Name"]}"'
            if name_heading not in lines:
                failures.append(f"{path}: no {name_heading}")
                continue
            at = lines.index(name_heading) + 1
            expect(f"{path}: NAME", name_line, lines[at])
            if lang == "en":
                expect(f"{path}: all but NAME as written", written[:at] + written[at + 1:], lines[:at] + lines[at + 1:])
            else:
                headings = [line for line in lines if line.startswith(".SH ")]
                want = [f'.SH "{t[f"desktop/man/section/{part}"]}"' for part in ("Name", "Synopsis", "Description", "SeeAlso")]
                expect(f"{path}: headings", want, headings)
                paragraphs = [roff(t[key]) for key in t if key.startswith(f"desktop/man/{page}/Description/")]
                paragraphs.append(roff(t["desktop/man/EnglishPage"].replace("{page}", page)))
                if headings == want:
                    start = lines.index(want[2]) + 1
                    body = [line for line in lines[start:lines.index(want[3])] if line != ".PP"]
                    expect(f"{path}: DESCRIPTION", paragraphs, body)
            if groff:
                run = subprocess.run([groff, "-k", "-Tutf8", "-man", "-ww", "-z", path], capture_output=True, text=True)
                expect(f"{path}: groff's warnings", "", run.stderr)
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(pages) * 3} pages, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
