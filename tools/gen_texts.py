#!/usr/bin/env python3
"""Turn every Texts.txt (UTF-8) into a Texts.h of Shift-JIS byte strings.

The game's own texts are Shift-JIS bytes, but sources stay UTF-8: some
Shift-JIS characters carry a 0x5C trail byte that would break escapes in a raw
source file, and clang has no -fexec-charset. Each line of Texts.txt is
NAME<TAB>text; a line "# namespace: X" sets the C++ namespace; other lines
starting with # are comments.  Run with --check to fail when a header is stale.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP = {"build", ".git", "Data"}


def to_literal(text):
    out = []
    for b in text.encode("cp932"):
        ch = chr(b)
        if b < 0x20 or b >= 0x7F or ch in '"\\?':
            out.append("\\%03o" % b)  # octal: never swallows a following digit run
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def generate(src):
    namespace = "Tolm::text"
    entries = []
    with open(src, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip():
                continue
            if line.startswith("#"):
                if line.startswith("# namespace:"):
                    namespace = line.split(":", 1)[1].strip()
                continue
            if "\t" not in line:
                sys.exit("%s:%d: expected NAME<TAB>text" % (src, number))
            name, text = line.split("\t", 1)
            entries.append((name.strip(), text))
    rel = os.path.relpath(src, ROOT)
    lines = [
        "// Shift-JIS texts generated from %s by tools/gen_texts.py; do not edit." % rel,
        "// clang-format off",
        "#pragma once",
        "",
        "namespace %s {" % namespace,
        "",
    ]
    for name, text in entries:
        lines.append("// %s" % text)
        lines.append("inline constexpr char %s[] = %s;" % (name, to_literal(text)))
    lines += ["", "}  // namespace %s" % namespace, "// clang-format on", ""]
    return "\n".join(lines)


def main():
    check = "--check" in sys.argv
    stale = []
    for dirpath, dirnames, filenames in os.walk(ROOT):
        dirnames[:] = [d for d in dirnames if d not in SKIP and not d.startswith("build")]
        if "Texts.txt" not in filenames:
            continue
        src = os.path.join(dirpath, "Texts.txt")
        dst = os.path.join(dirpath, "Texts.h")
        text = generate(src)
        old = open(dst, encoding="utf-8").read() if os.path.exists(dst) else None
        if old != text:
            if check:
                stale.append(os.path.relpath(dst, ROOT))
            else:
                with open(dst, "w", encoding="utf-8") as f:
                    f.write(text)
    if stale:
        sys.exit("stale generated texts (run tools/gen_texts.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()
