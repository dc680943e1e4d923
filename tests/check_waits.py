#!/usr/bin/env python3
"""Fails when the markers WAITS(<what>) in src/ and their list docs/waiting-markers.md disagree.

The list's first table has the columns name, waits for, until then, built, note. Every name a
marker uses must have its row; every row must name a marker still in use; and a row whose built
column says "yes" lists every marker of its name, which is left behind a part that exists.

A "not available" in the code of src/ (a call of Log::NotAvailableOnce or app::ServiceNotAvailable,
or a text that says it) is waiting code: a marker must stand before it in the same function. The
list's second table, with the columns file, text, why, names the fallbacks that say it for a run
without a part of its surroundings (no window layer, no document library); a row names a file of
src/ and a text on the line of the fallback, and must still match one.

Every run prints the markers with their names, one per line, then their count and the count of
names.

Usage: check_waits.py [ROOT]      (ROOT defaults to the repository)
       check_waits.py --self-test
"""
import pathlib
import re
import sys
import tempfile

LIST = pathlib.Path("docs/waiting-markers.md")
COLUMNS = ["name", "waits for", "until then", "built", "note"]
FALLBACK_COLUMNS = ["file", "text", "why"]
MARKER = re.compile(r"WAITS\(([^)]*)\)")
# What says "not available" in code: the loggers of waiting code, or a text of its own.
NOT_AVAILABLE = re.compile(r"\b(?:NotAvailableOnce|ServiceNotAvailable)\s*\(|not available",
                           re.IGNORECASE)
CODE_SUFFIXES = (".cpp", ".h")


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def tables(root):
    """The list's tables in order, each a list of (line number, cells), its header first."""
    found, current = [], None
    for number, line in enumerate((root / LIST).read_text().splitlines(), 1):
        if not line.lstrip().startswith("|"):
            current = None
            continue
        if current is None:
            current = []
            found.append(current)
        current.append((number, cells(line)))
    return found


def read_list(root):
    """({name: built}, problems) from the first table of the list."""
    rows, problems = {}, []
    found = tables(root)
    if not found:
        problems.append(f"{LIST}: no table")
        return rows, problems
    (number, header), *body = found[0]
    if [c.lower() for c in header] != COLUMNS:
        problems.append(f"{LIST}:{number}: the columns are {header}, not {COLUMNS}")
        return rows, problems
    for number, row in body:
        if all(set(c) <= set("-: ") for c in row):
            continue
        if len(row) != len(COLUMNS):
            problems.append(f"{LIST}:{number}: {len(row)} cells, not {len(COLUMNS)}")
            continue
        name, built = row[0].strip("`"), row[3].lower()
        if built not in ("yes", "no"):
            problems.append(f"{LIST}:{number}: built is '{row[3]}', not yes or no")
        if name in rows:
            problems.append(f"{LIST}:{number}: '{name}' is listed twice")
        rows[name] = built == "yes"
    return rows, problems


def read_fallbacks(root):
    """([(line number, file, text)], problems) from the second table of the list."""
    found, problems = tables(root), []
    if len(found) < 2:
        return [], problems
    (number, header), *body = found[1]
    if [c.lower() for c in header] != FALLBACK_COLUMNS:
        problems.append(f"{LIST}:{number}: the columns are {header}, not {FALLBACK_COLUMNS}")
        return [], problems
    rows = []
    for number, row in body:
        if all(set(c) <= set("-: ") for c in row):
            continue
        if len(row) != len(FALLBACK_COLUMNS):
            problems.append(f"{LIST}:{number}: {len(row)} cells, not {len(FALLBACK_COLUMNS)}")
            continue
        rows.append((number, row[0].strip("`"), row[1].strip("`")))
    return rows, problems


def unmarked(root, fallbacks):
    """(places of a "not available" without a marker before it in its function, the fallback rows
    that match no line)."""
    places, matched = [], set()
    for path in sorted((root / "src").rglob("*")):
        if not path.is_file() or path.suffix not in CODE_SUFFIXES:
            continue
        relative = str(path.relative_to(root))
        own = [(number, text) for number, file, text in fallbacks if file == relative]
        lines = path.read_text(errors="replace").splitlines()
        start = 0  # the first line of the current function: after a closing brace in column 0
        for index, line in enumerate(lines):
            if line.startswith("}"):
                start = index + 1
            code = line.split("//", 1)[0]
            if not NOT_AVAILABLE.search(code):
                continue
            listed = [number for number, text in own if text in line]
            if listed:
                matched.update(listed)
                continue
            if any(MARKER.search(before) for before in lines[start:index + 1]):
                continue
            places.append(f"{relative}:{index + 1}: \"not available\" without a marker: "
                          f"{line.strip()}")
    stale = [f"{LIST}:{number}: the fallback '{text}' is not in {file}"
             for number, file, text in fallbacks if number not in matched]
    return places, stale


def markers(root):
    """{name: [path:line, ...]} of every marker under src/."""
    found = {}
    for path in sorted((root / "src").rglob("*")):
        if not path.is_file():
            continue
        text = path.read_text(errors="replace")
        for m in MARKER.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            found.setdefault(m.group(1), []).append(f"{path.relative_to(root)}:{line}")
    return found


def check(root):
    rows, problems = read_list(root)
    fallbacks, fallback_problems = read_fallbacks(root)
    problems += fallback_problems
    used = markers(root)
    for name, places in sorted(used.items()):
        if name not in rows:
            problems.append(f"{places[0]}: WAITS({name}) is not in {LIST}")
        elif rows[name]:
            problems += [f"{p}: WAITS({name}) is left behind a built part" for p in places]
    problems += [f"{LIST}: '{name}' is no longer used in src/" for name in sorted(rows)
                 if name not in used]
    places, stale = unmarked(root, fallbacks)
    return problems + places + stale


def listing(root):
    """The markers under src/ as "name: path:line" lines, by name, then the counts."""
    used = markers(root)
    lines = [f"{name}: {place}" for name, places in sorted(used.items()) for place in places]
    count = sum(len(places) for places in used.values())
    return lines + [f"{count} markers, {len(used)} names"]


HEAD = "| name | waits for | until then | built | note |\n|---|---|---|---|---|\n"
FALLBACK_HEAD = "\n| file | text | why |\n|---|---|---|\n"
FALLBACKS = FALLBACK_HEAD + "| `src/fw/C.cpp` | `\"Window layer\"` | no window layer |\n"
LIST_TEXT = HEAD + ("| `streets` | the street shapes | no rotation | no | |\n"
                    "| `case server` | the case-server client | no telemetry | no | to review |\n"
                    ) + FALLBACKS
SOURCE = {
    "src/model/A.cpp": ("// WAITS(streets): the street aligns.\nint a;\n"
                        "void Align() {\n  // WAITS(streets): the lanes.\n"
                        "  Log::NotAvailableOnce(logged, \"Align\", \"lanes\");\n}\n"),
    "src/app/B.cpp": ("void Send() {\n  // WAITS(case server): sends the telemetry.\n"
                      "  app::ServiceNotAvailable(kScope, \"Telemetry\");\n}\n"),
    "src/editor/README.md": "The drags wait (`WAITS(streets)`); the drags are not available.\n",
    "src/fw/C.cpp": "void Show() {\n  ServiceNotAvailable(kScope, \"Window layer\");\n}\n",
}
UNMARKED = '"not available" without a marker'


def with_row(row):
    """The list text with one more row in its first table."""
    return LIST_TEXT.replace(FALLBACKS, row + FALLBACKS)
# (name, {file: text} laid over the clean tree, the text a problem must hold or None for a pass)
SELF_TEST_CASES = [
    ("clean tree", {}, None),
    ("name missing from the list", {"src/model/C.cpp": "// WAITS(craters): a crater.\n"},
     "WAITS(craters) is not in"),
    ("name only in a README", {"src/model/README.md": "waits (`WAITS(symbols)`)\n"},
     "WAITS(symbols) is not in"),
    ("stale list entry", {str(LIST): with_row("| `templates` | the templates | none | no | |\n")},
     "'templates' is no longer used"),
    ("entry whose markers all went", {"src/app/B.cpp": "int b;\n"},
     "'case server' is no longer used"),
    ("marker left behind a built part",
     {str(LIST): LIST_TEXT.replace("no rotation | no", "no rotation | yes")},
     "src/model/A.cpp:1: WAITS(streets) is left behind"),
    ("built name in a README as well",
     {str(LIST): LIST_TEXT.replace("no rotation | no", "no rotation | yes")},
     "src/editor/README.md:1: WAITS(streets) is left behind"),
    ("built column neither yes nor no",
     {str(LIST): LIST_TEXT.replace("no rotation | no", "no rotation | maybe")}, "not yes or no"),
    ("name listed twice", {str(LIST): with_row("| streets | again | none | no | |\n")},
     "listed twice"),
    ("columns changed", {str(LIST): LIST_TEXT.replace("| note |", "|")}, "the columns are"),
    ("row with a cell missing",
     {str(LIST): with_row("| `craters` | none | no |\n")},
     "3 cells"),
    ("unmarked waiting logger",
     {"src/model/D.cpp": "void Crater() {\n  Log::NotAvailableOnce(logged, \"Crater\", \"x\");\n}\n"},
     "src/model/D.cpp:2: " + UNMARKED),
    ("unmarked text of its own",
     {"src/plotvane/E.cpp": "int F() {\n  return Fail(L\"the JSON description not available\");\n}\n"},
     "src/plotvane/E.cpp:2: " + UNMARKED),
    ("a marker of the function before does not count",
     {"src/model/D.cpp": ("void A() {\n  // WAITS(streets): lanes.\n}\n"
                          "void B() {\n  app::ServiceNotAvailable(kScope, \"Lanes\");\n}\n")},
     "src/model/D.cpp:5: " + UNMARKED),
    ("marked in its function", {"src/model/D.cpp": SOURCE["src/model/A.cpp"]}, None),
    ("in a comment", {"src/model/D.cpp": "// Without it: not available.\nint d;\n"}, None),
    ("fallback no longer there", {"src/fw/C.cpp": "void Show() {}\n"},
     "the fallback '\"Window layer\"' is not in src/fw/C.cpp"),
    ("fallback columns changed",
     {str(LIST): LIST_TEXT.replace("| file | text | why |", "| file | why |")},
     "not ['file', 'text', 'why']"),
]


def self_test():
    failures = 0
    for name, overlay, expected in SELF_TEST_CASES:
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            for path, text in {**SOURCE, str(LIST): LIST_TEXT, **overlay}.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(text)
            problems = check(root)
        caught = any(expected in p for p in problems) if expected else not problems
        if not caught:
            failures += 1
            want = f"a problem with '{expected}'" if expected else "a pass"
            print(f"self-test '{name}': expected {want}, got {problems}")
    return failures


def main(argv):
    if argv[1:] == ["--self-test"]:
        return 1 if self_test() else 0
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).parent.parent)
    root = root.resolve()
    for line in listing(root):
        print(line)
    problems = check(root)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
