#!/usr/bin/env python3
"""Reads a Debian copyright file on stdin and exits non-zero, saying why, unless it is
machine-readable (DEP-5), puts every file (Files: *) under GPL-3+ with a copyright
holder, and carries the GPL-3+ grant that points at the full text in
/usr/share/common-licenses/GPL-3."""
import sys

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def fields(paragraph):
    found, key = {}, None
    for line in paragraph.splitlines():
        if line[:1] in (" ", "\t") and key:
            found[key] += "\n" + line.strip()
        else:
            key, _, value = line.partition(":")
            found[key] = value.strip()
    return found


def problems(text):
    paragraphs = [fields(p) for p in text.split("\n\n") if p.strip()]
    if not paragraphs:
        return ["empty"]
    header, rest = paragraphs[0], paragraphs[1:]
    found = []
    if header.get("Format") != FORMAT:
        found.append("no DEP-5 Format line")
    every = [p for p in rest if p.get("Files") == "*"]
    if not every or not every[0].get("Copyright") \
            or every[0].get("License", "").split("\n")[0] != "GPL-3+":
        found.append("no Files: * paragraph with a copyright holder and License: GPL-3+")
    # The licence text: in the Files paragraph itself or in a stand-alone one.
    grants = [p["License"] for p in rest
              if p.get("License", "").split("\n")[0] == "GPL-3+" and "\n" in p["License"]]
    grant = " ".join(" ".join(grants).split())
    if "either version 3 of the License, or (at your option) any later version" not in grant \
            or "/usr/share/common-licenses/GPL-3" not in grant:
        found.append("no GPL-3+ grant that points at /usr/share/common-licenses/GPL-3")
    return found


if __name__ == "__main__":
    wrong = problems(sys.stdin.read())
    if wrong:
        sys.exit("check: copyright: " + "; ".join(wrong))
