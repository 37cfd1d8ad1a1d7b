#!/usr/bin/env python3
"""Writes src/character/item_tables_gen.cpp from the design text of the item catalogue.

Not part of the build: run it by hand when the item lists change, and commit its output.

    tools/extract/gen_item_tables.py DESIGN_TEXT.md > src/character/item_tables_gen.cpp

The golden dump that the tests compare against comes from dump_golden.pl, a separate reading
of the same text, so a slip in either shows.
"""
import re
import sys

BONUS_NAMES = [
    "additional damage", "fire damage", "magic damage", "magic", "armour", "lighting",
    "mining", "climbing", "energy", "mana", "endurance", "running", "oxygen",
    "energy restore", "mana restore", "endurance restore",
]


def section(text, title):
    """The text under the heading that ends with ': ' + title, up to the next heading."""
    m = re.search(r"^# [^\n]*: " + re.escape(title) + r"\n", text, re.M)
    if not m:
        raise SystemExit("missing heading: " + title)
    n = re.search(r"^# ", text[m.end():], re.M)
    return text[m.end():m.end() + n.start()] if n else text[m.end():]


def paragraph_after(sec, lead):
    """The first non-empty line after the line that starts with lead."""
    lines = sec.splitlines()
    for i, l in enumerate(lines):
        if l.startswith(lead):
            for m in lines[i + 1:]:
                if m.strip():
                    return m.strip()
    raise SystemExit("missing list: " + lead)


def id_list(text):
    """'1-4, 15-16', '178-182 and 1022-1025', '11, 18' -> list of ids."""
    ids = []
    for part in re.split(r",\s*|\s+and\s+", text.strip()):
        part = part.strip()
        if not part:
            continue
        m = re.fullmatch(r"(\d+)(?:-(\d+))?", part)
        if not m:
            raise SystemExit("bad id list: " + text)
        lo = int(m.group(1))
        hi = int(m.group(2) or lo)
        ids.extend(range(lo, hi + 1))
    return ids


def named_price_list(line):
    out = []
    for m in re.finditer(r'(\d+)(?:-(\d+))? "([^"]*)" (-?\d+)', line):
        lo = int(m.group(1))
        hi = int(m.group(2) or lo)
        for i in range(lo, hi + 1):
            out.append((i, m.group(3), int(m.group(4))))
    return out


def c_str(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    text = open(sys.argv[1], encoding="utf-8").read()
    cat = section(text, "Item catalogue")
    uni = section(text, "Unique items")

    # id -> [name, damage, weight, armour, price, req_power]
    items = {}
    for i, n, p in named_price_list(paragraph_after(cat, "Blocks, furniture and placeables")):
        items[i] = [n, 1, 1, 0, p, 0]
    for i, n, p in named_price_list(paragraph_after(cat, "Materials, pick-ups, consumables")):
        items[i] = [n, 1, 1, 0, p, 0]
    for i, n, p in named_price_list(paragraph_after(cat, "Spell scrolls")):
        items[i] = [n, 1, 2, 0, p, 0]
    for m in re.finditer(r'^\| (\d{4}) \| "([^"]*)" \| (\d+) \| (\d+) \| (\d+) \| (-?\d+) \| (\d+) \|$',
                         cat, re.M):
        items[int(m.group(1))] = [m.group(2)] + [int(m.group(k)) for k in range(3, 8)]

    # Shared second lines: name -> (text, translated)
    shared = {}
    for m in re.finditer(r'^- (\w+) line( \(T\))?: "([^"]*)" is line 2', cat, re.M):
        shared[m.group(1)] = (m.group(3), m.group(2) is not None)
    part_re = re.compile(r'(\(T\) )?(?:"([^"]*)"|(\w+) line( \(T\))?|\(line 2 empty\))')

    lines = {}  # id -> ((text, T), (text, T))
    body = cat[cat.index("Lines by item"):cat.index("**State and lifecycle**")]
    for raw in body.splitlines():
        m = re.match(r"^- ([0-9 ,\-and]+): (.*)$", raw)
        if not m:
            continue
        ids = id_list(m.group(1))
        rest = re.sub(r"\s*\(line 1 is exactly[^)]*\)\s*$", "", m.group(2))
        got = []
        pos = 0
        for pm in part_re.finditer(rest):
            gap = rest[pos:pm.start()]
            if gap.strip() not in ("", "/"):
                raise SystemExit("bad line part: " + gap + " in " + raw)
            pos = pm.end()
            if pm.group(2) is not None:
                got.append((pm.group(2), pm.group(1) is not None))
            elif pm.group(3) is not None:
                t, tr = shared[pm.group(3)]
                got.append((t, tr or pm.group(4) is not None))
            else:
                got.append(("", False))
        if rest[pos:].strip():
            raise SystemExit("trailing text: " + raw)
        if len(got) == 1:
            got.append(("", False))
        if len(got) != 2:
            raise SystemExit("expected two lines: " + raw)
        for i in ids:
            lines[i] = tuple(got)

    uniques = []
    for m in re.finditer(r'^\| (\d+) \| "([^"]*)" \| (\d+) \| ([^|]*) \| (\d+) \| (\d+) \| (\d+) \| ([^|]*) \|$',
                         uni, re.M):
        bonus = [0] * 16
        holy = cursed = 0
        for b in [x.strip() for x in m.group(4).split(",")]:
            if b == "holy look":
                holy = 1
            elif b == "cursed look":
                cursed = 1
            else:
                bm = re.fullmatch(r"(.*) (\d+)", b)
                bonus[BONUS_NAMES.index(bm.group(1))] = int(bm.group(2))
        req = {"Power": 0, "Fighting": 0, "Magic": 0, "Intelligence": 0}
        if m.group(8).strip() != "-":
            for r in m.group(8).split(","):
                k, v = r.strip().split(" ")
                req[k] = int(v)
        uniques.append((int(m.group(1)), m.group(2), int(m.group(3)), bonus, holy, cursed,
                        int(m.group(5)), int(m.group(6)), int(m.group(7)), req))
    if [u[0] for u in uniques] != list(range(95)):
        raise SystemExit("unique table is not 0..94")

    o = []
    o.append("// Generated by tools/extract/gen_item_tables.py from the item lists; do not edit.")
    o.append('#include "character/item_tables.h"')
    o.append("")
    o.append("namespace vdx {")
    o.append("")
    o.append("const CatalogueItem catalogue_items[] = {")
    for i in sorted(items):
        n, d, w, a, p, rp = items[i]
        o.append(f"    {{{i}, {c_str(n)}, {d}, {w}, {a}, {p}, {rp}}},")
    o.append("};")
    o.append("const size_t catalogue_item_count = sizeof(catalogue_items) / sizeof(catalogue_items[0]);")
    o.append("")
    o.append("const ItemLines item_lines[] = {")
    for i in sorted(lines):
        (t1, f1), (t2, f2) = lines[i]
        o.append(f"    {{{i}, {c_str(t1)}, {str(f1).lower()}, {c_str(t2)}, {str(f2).lower()}}},")
    o.append("};")
    o.append("const size_t item_lines_count = sizeof(item_lines) / sizeof(item_lines[0]);")
    o.append("")
    o.append("const UniqueDef unique_defs[predefined_unique_count] = {")
    for (i, n, base, bonus, holy, cursed, w, a, p, req) in uniques:
        b = ", ".join(str(x) for x in bonus)
        o.append(f"    {{{c_str(n)}, {base}, {{{b}}}, {holy}, {cursed}, {w}, {a}, {p}, "
                 f"{req['Power']}, {req['Fighting']}, {req['Magic']}, {req['Intelligence']}}},")
    o.append("};")
    o.append("")
    o.append("}  // namespace vdx")
    print("\n".join(o))


if __name__ == "__main__":
    main()
