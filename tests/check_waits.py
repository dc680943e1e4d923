#!/usr/bin/env python3
"""Fails when the markers WAITS(<what>) in src/ and their list docs/waiting-markers.md disagree.

The list is one markdown table with the columns name, waits for, until then, built, note. Every
name a marker uses must have its row; every row must name a marker still in use; and a row whose
built column says "yes" lists every marker of its name, which is left behind a part that exists.

Usage: check_waits.py [ROOT]      (ROOT defaults to the repository)
       check_waits.py --self-test
"""
import pathlib
import re
import sys
import tempfile

LIST = pathlib.Path("docs/waiting-markers.md")
COLUMNS = ["name", "waits for", "until then", "built", "note"]
MARKER = re.compile(r"WAITS\(([^)]*)\)")


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def read_list(root):
    """({name: built}, problems) from the table of the list."""
    rows, problems, header = {}, [], None
    for number, line in enumerate((root / LIST).read_text().splitlines(), 1):
        if not line.lstrip().startswith("|"):
            continue
        row = cells(line)
        if header is None:
            header = row
            if [c.lower() for c in row] != COLUMNS:
                problems.append(f"{LIST}:{number}: the columns are {row}, not {COLUMNS}")
                return rows, problems
            continue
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
    if header is None:
        problems.append(f"{LIST}: no table")
    return rows, problems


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
    used = markers(root)
    for name, places in sorted(used.items()):
        if name not in rows:
            problems.append(f"{places[0]}: WAITS({name}) is not in {LIST}")
        elif rows[name]:
            problems += [f"{p}: WAITS({name}) is left behind a built part" for p in places]
    problems += [f"{LIST}: '{name}' is no longer used in src/" for name in sorted(rows)
                 if name not in used]
    return problems


HEAD = "| name | waits for | until then | built | note |\n|---|---|---|---|---|\n"
LIST_TEXT = HEAD + ("| `streets` | the street shapes | no rotation | no | |\n"
                    "| `case server` | the case-server client | no telemetry | no | to review |\n")
SOURCE = {
    "src/model/A.cpp": "// WAITS(streets): the street aligns.\nint a;\n",
    "src/app/B.cpp": "  // WAITS(case server): sends the telemetry.\n",
    "src/editor/README.md": "The drags wait (`WAITS(streets)`).\n",
}
# (name, {file: text} laid over the clean tree, the text a problem must hold or None for a pass)
SELF_TEST_CASES = [
    ("clean tree", {}, None),
    ("name missing from the list", {"src/model/C.cpp": "// WAITS(craters): a crater.\n"},
     "WAITS(craters) is not in"),
    ("name only in a README", {"src/model/README.md": "waits (`WAITS(symbols)`)\n"},
     "WAITS(symbols) is not in"),
    ("stale list entry", {str(LIST): LIST_TEXT + "| `templates` | the templates | none | no | |\n"},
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
    ("name listed twice", {str(LIST): LIST_TEXT + "| streets | again | none | no | |\n"},
     "listed twice"),
    ("columns changed", {str(LIST): LIST_TEXT.replace("| note |", "|")}, "the columns are"),
    ("row with a cell missing", {str(LIST): LIST_TEXT + "| `craters` | none | no |\n"},
     "3 cells"),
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
    problems = check(root.resolve())
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
