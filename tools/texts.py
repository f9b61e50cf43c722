#!/usr/bin/env python3
"""Lirn's texts from the catalogue: po/lirn.pot holds every text in Bokmål, each under a
context key (R4/hint/DecimalComma, page/Tastatur); po/nn.po and po/en.po translate them.

  texts.py --po-dir po --checker out.h   the checker's tables (keys R<n>/… and checker/…)
  texts.py --po-dir po --app out.cpp     the programs' own texts (cli/…, window/…, qt/…)
  texts.py --po-dir po --js out.js       the main page's own texts (page/…)
  texts.py --po-dir po --klasse-js k.js  the class overview's (klasse/…)
  texts.py --po-dir po --check           every key in every language, with the same placeholders
  texts.py --po-dir po --desktop IN OUT  the desktop entry: each "Key=@key@" line of IN in
                                         English, then as Key[nb], Key[nn] and Key[en]
  texts.py --po-dir po --metainfo IN OUT the metainfo: each "<tag>@key@</tag>" line of IN in
                                         English, then with xml:lang="nb" and "nn"
  texts.py --po-dir po --man PAGE DIR    DIR/PAGE as PAGE with its NAME line from the
                                         catalogue, and DIR/nb/PAGE and DIR/nn/PAGE: its
                                         NAME, SYNOPSIS, a DESCRIPTION from the catalogue
                                         and SEE ALSO (the desktop/man/… keys)

A text a language lacks is written in Bokmål, with a warning, so that a build goes on
while a translation is under way; --check fails on it.
"""

import argparse
import json
import os
import re
import sys

import polib

LANGUAGES = ("nb", "nn", "en")  # the order of lirn::Language
PLACEHOLDER = re.compile(r"\{([a-z][a-z0-9_]*)\}")


def read(po_dir):
    """The keys in the template's order, and each language's text for each key."""
    template = polib.pofile(f"{po_dir}/lirn.pot")
    keys, comments, nb = [], {}, {}
    for entry in template:
        if not entry.msgctxt:
            sys.exit(f"lirn.pot: {entry.msgid!r} has no context key")
        if entry.msgctxt in nb:
            sys.exit(f"lirn.pot: the key {entry.msgctxt} is there twice")
        keys.append(entry.msgctxt)
        nb[entry.msgctxt] = entry.msgid
        comments[entry.msgctxt] = entry.comment
    texts = {"nb": nb}
    problems = []
    for lang in LANGUAGES[1:]:
        found = {}
        for entry in polib.pofile(f"{po_dir}/{lang}.po"):
            if entry.obsolete:
                continue
            if entry.msgctxt not in nb:
                problems.append(f"{lang}.po: {entry.msgctxt} is not in lirn.pot")
                continue
            if entry.msgid != nb[entry.msgctxt]:
                problems.append(f"{lang}.po: {entry.msgctxt} translates an older Bokmål text (run msgmerge)")
                continue
            if entry.msgstr and "fuzzy" not in entry.flags:
                found[entry.msgctxt] = entry.msgstr
        for key in keys:
            if key not in found:
                problems.append(f"{lang}.po: {key} is not translated")
            elif sorted(set(PLACEHOLDER.findall(found[key]))) != sorted(set(PLACEHOLDER.findall(nb[key]))):
                problems.append(f"{lang}.po: {key} has other placeholders than the Bokmål text")
        texts[lang] = {key: found.get(key, nb[key]) for key in keys}
    return keys, comments, texts, problems


def group_of(key):
    return key.rsplit("/", 1)[0]


def ident(text):
    return re.sub(r"[^A-Za-z0-9]", "_", text)


def cpp_literal(text, prefix):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return f'{prefix}"{escaped}"'


def is_checker_key(key):
    return re.match(r"R\d+/", key) is not None or key.startswith("checker/")


def write_checker(path, keys, texts):
    groups = {}
    for key in keys:
        if is_checker_key(key):
            groups.setdefault(group_of(key), []).append(key)
    out = [
        "// Made by tools/texts.py from po/: edit the catalogue, not this file.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        '#include "text_table.h"',
        "",
        "namespace lirn::text {",
        "",
    ]
    for group, members in groups.items():
        name = ident(group)
        out.append(f"// {group}/…")
        out.append(f"namespace {name}_keys {{")
        out.extend(f"inline constexpr std::uint8_t k{ident(k.rsplit('/', 1)[1])} = {i};" for i, k in enumerate(members))
        out.append("}")
        out.append(f"struct {name}_table : TextTable<{name}_table, {len(members)}> {{}};")
        out.append(f"inline constexpr {name}_table {name}{{{{{{{{")
        for lang in LANGUAGES:
            out.append("    {{")
            out.extend(f"        {cpp_literal(texts[lang][k], '')}," for k in members)
            out.append("    }},")
        out.append("}}}};")
        out.append("")
    out.append("}  // namespace lirn::text")
    write(path, out)


def write_app(path, keys, texts):
    chosen = sorted(k for k in keys if not is_checker_key(k) and not k.startswith(("page/", "klasse/")))
    out = [
        "// Made by tools/texts.py from po/: edit the catalogue, not this file.",
        '#include "lirn/app_texts.h"',
        "",
        "#include <algorithm>",
        "#include <array>",
        "#include <iterator>",
        "",
        "namespace lirn {",
        "namespace {",
        "",
        "struct Entry {",
        "    std::string_view key;",
        f"    std::array<std::string_view, {len(LANGUAGES)}> texts;",
        "};",
        "",
        "// Sorted by key, for a binary search.",
        "constexpr Entry kEntries[] = {",
    ]
    for key in chosen:
        values = ", ".join(cpp_literal(texts[lang][key], "") for lang in LANGUAGES)
        out.append(f"    {{{cpp_literal(key, '')}, {{{values}}}}},")
    out += [
        "};",
        "",
        "}  // namespace",
        "",
        "std::string_view AppText(std::string_view key, Language language) {",
        "    const auto* found = std::lower_bound(std::begin(kEntries), std::end(kEntries), key,",
        "                                         [](const Entry& entry, std::string_view k) { return entry.key < k; });",
        "    if (found == std::end(kEntries) || found->key != key) return key;",
        "    return found->texts[static_cast<std::size_t>(language)];",
        "}",
        "",
        "}  // namespace lirn",
    ]
    write(path, out)


def write_js(path, prefix, keys, texts):
    chosen = [k for k in keys if k.startswith(prefix)]
    table = {lang: {k: texts[lang][k] for k in chosen} for lang in LANGUAGES}
    body = json.dumps(table, ensure_ascii=False, separators=(",", ":"))
    write(path, [
        "// Made by tools/texts.py from po/: edit the catalogue, not this file.",
        f"(window.Lirn = window.Lirn || {{}}).catalogue = {body};",
    ])


# The desktop entry's, the metainfo's and the man pages' text for no language in particular
# is English, as it was before they had any other: a desktop in neither Bokmål nor
# Nynorsk shows that.
DEFAULT = "en"
TRANSLATED = ("nb", "nn")


def template_key(key, texts):
    if key not in texts["nb"]:
        sys.exit(f"texts.py: the template names {key}, which lirn.pot has not")
    return key


def template_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def write_desktop(template, path, texts):
    out = []
    for line in template_lines(template):
        found = re.fullmatch(r"([A-Za-z-]+)=@([^@]+)@", line)
        if not found:
            out.append(line)
            continue
        name, key = found[1], template_key(found[2], texts)
        out.append(f"{name}={texts[DEFAULT][key]}")
        out.extend(f"{name}[{lang}]={texts[lang][key]}" for lang in LANGUAGES)
    write(path, out)


def xml_text(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def write_metainfo(template, path, texts):
    out = []
    for line in template_lines(template):
        found = re.fullmatch(r"(\s*)<(\w+)>@([^@]+)@</\2>", line)
        if not found:
            out.append(line)
            continue
        indent, tag, key = found[1], found[2], template_key(found[3], texts)
        out.append(f"{indent}<{tag}>{xml_text(texts[DEFAULT][key])}</{tag}>")
        out.extend(f'{indent}<{tag} xml:lang="{lang}">{xml_text(texts[lang][key])}</{tag}>' for lang in TRANSLATED)
    write(path, out)


def roff(text):
    """Plain text as roff: a backslash printed, "-" a minus as in a command, no line
    taken for a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def man_sections(lines):
    """The page's lines before its first .SH, and each section's heading and lines."""
    head, sections = [], []
    for line in lines:
        if line.startswith(".SH "):
            sections.append((line[4:].strip('"'), []))
        elif sections:
            sections[-1][1].append(line)
        else:
            head.append(line)
    return head, dict(sections)


def write_man(template, directory, keys, texts):
    name = template.rsplit("/", 1)[-1]
    page = name.rsplit(".", 1)[0]
    lines = template_lines(template)
    head, sections = man_sections(lines)
    for part in ("NAME", "SYNOPSIS", "DESCRIPTION", "SEE ALSO"):
        if part not in sections:
            sys.exit(f"texts.py: {template} has no {part}")
    description = sorted((k for k in keys if k.startswith(f"desktop/man/{page}/Description/")),
                         key=lambda k: int(k.rsplit("/", 1)[1]))
    if not description:
        sys.exit(f"texts.py: lirn.pot has no desktop/man/{page}/Description/1")
    name_key = template_key(f"desktop/man/{page}/Name", texts)

    def name_line(lang):
        return f"{roff(page)} \\- {roff(texts[lang][name_key])}"

    # English: the page as written, its NAME from the catalogue.
    at = lines.index(".SH NAME") + 1
    os.makedirs(directory, exist_ok=True)
    write(f"{directory}/{name}", lines[:at] + [name_line(DEFAULT)] + lines[at + 1:])
    for lang in TRANSLATED:

        def heading(part):
            return f'.SH "{texts[lang][template_key(f"desktop/man/section/{part}", texts)]}"'

        out = [".\\\" -*- coding: UTF-8 -*-",
               f".\\\" Made by tools/texts.py from {name} and po/: edit those, not this file."]
        out += [line for line in head if not line.startswith(".\\\"")]
        out += [heading("Name"), name_line(lang)]
        out += [heading("Synopsis")] + sections["SYNOPSIS"]
        out += [heading("Description")]
        paragraphs = [texts[lang][k] for k in description]
        paragraphs.append(filled(texts[lang][template_key("desktop/man/EnglishPage", texts)], page=page))
        for i, paragraph in enumerate(paragraphs):
            if i > 0:
                out.append(".PP")
            out.append(roff(paragraph))
        out += [heading("SeeAlso")] + sections["SEE ALSO"]
        os.makedirs(f"{directory}/{lang}", exist_ok=True)
        write(f"{directory}/{lang}/{name}", out)


def filled(text, **values):
    return PLACEHOLDER.sub(lambda m: values.get(m[1], m[0]), text)


def write(path, lines):
    text = "\n".join(lines) + "\n"
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return  # unchanged: what depends on it is not rebuilt
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--po-dir", required=True)
    parser.add_argument("--checker")
    parser.add_argument("--app")
    parser.add_argument("--js", help="the page/ texts as a script")
    parser.add_argument("--klasse-js", help="the klasse/ texts as a script: each page loads only its own")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--desktop", nargs=2, metavar=("IN", "OUT"))
    parser.add_argument("--metainfo", nargs=2, metavar=("IN", "OUT"))
    parser.add_argument("--man", nargs=2, metavar=("PAGE", "DIR"), action="append")
    args = parser.parse_args()
    keys, _, texts, problems = read(args.po_dir)
    if args.check:
        for problem in problems:
            print(problem)
        print(f"{len(keys)} keys, {len(problems)} problems")
        return 1 if problems else 0
    if problems:
        print(f"texts.py: {len(problems)} texts fall back to Bokmål (texts.py --check lists them)", file=sys.stderr)
    if args.checker:
        write_checker(args.checker, keys, texts)
    if args.app:
        write_app(args.app, keys, texts)
    if args.js:
        write_js(args.js, "page/", keys, texts)
    if args.klasse_js:
        write_js(args.klasse_js, "klasse/", keys, texts)
    if args.desktop:
        write_desktop(*args.desktop, texts)
    if args.metainfo:
        write_metainfo(*args.metainfo, texts)
    if args.man:
        for page, directory in args.man:
            write_man(page, directory, keys, texts)
    return 0


if __name__ == "__main__":
    sys.exit(main())
