#!/usr/bin/env python3
"""Fails when src/ writes a command, control, dialog, menu, icon or cursor id as a number.

The ids are named in resources/ids.txt, which generates the headers ids::<kind>
(resources/CommandIds.h, ...); code uses those names. A literal counts as an id:
  - anywhere, when it lies in the commands range and ids.txt has it as a command;
  - as the value of a constant whose name says an id ("kCmdX", "kToolX", "kMenuX", "kIdX",
    "kXId", "kXCursor(Id)", "kTemplateId", "kXPageId", "kIconId", "ID_X", "IDC_X", ...) when it
    lies in the range of that kind, or, whatever the name, when ids.txt has it as a command;
  - in "case N:" when it is a command of ids.txt, or lies in the commands range in a switch over
    an id or a command (its condition names one);
  - as an id given to a command registration (commands.On, OnRange, OnUpdate) in the commands
    ranges;
  - as the first argument of a dialog item call (GetDlgItem, SetDlgItemText, ...) in the
    controls range;
  - for the commands below the commands range (the ribbon's menu buttons): after == or !=, in
    "case N:", or in a braced list whose statement also holds a command.
Comments and string literals do not count, nor a number after a minus sign, in clamp(...) or as
the size of a std::array, nor the files of NOT_ID_FILES (baud rates, window messages). Every id
of ids.txt must lie in the range of its kind. tests/ may use numbers.

Usage: check_resource_ids.py [ROOT]      (ROOT defaults to the repository)
       check_resource_ids.py --self-test
"""
import pathlib
import re
import sys
import tempfile

TABLE = pathlib.Path("resources/ids.txt")
# The ranges of each kind's ids (inclusive). Commands lie in the first range but for the menu
# buttons of the ribbon and the backstage's commands, which lie below it.
RANGES = {
    "commands": [(32768, 59999), (100, 9999)],
    "controls": [(1000, 32767), (40000, 41999), (59000, 61999)],
    "dialogs": [(100, 9999), (40000, 41999)],
    "menus": [(100, 9999)],
    "icons": [(3000, 3999), (17000, 17999), (36000, 38999)],
    "cursors": [(2000, 4999), (32512, 32651)],
}
COMMANDS = RANGES["commands"][0]
# Files whose numbers in these ranges are no ids.
NOT_ID_FILES = {
    "src/cloud/SerialPort.cpp",  # baud rates
    "src/fw/ui/WindowMessages.h",  # window message numbers
}
LITERAL = re.compile(r"(?<![\w.'])([1-9][0-9]{2,5})(?:[uU][lL]{0,2}|[lL]{1,2}[uU]?)?(?![\w.'])")
CONSTANT = re.compile(r"\b(k[A-Z]\w*|ID[A-Z]?_\w+)\s*=\s*([1-9][0-9]{2,5})[uU]?\s*(?=[,;}])")
DECLARATION = re.compile(r"\b(constexpr|const|enum)\b")
# Names of constants that hold string ids, properties, sizes or ribbon images, never these ids.
NOT_ID_NAME = re.compile(r"Label|Name|Undo|Redo|Action|Prop|Max|Slide|Master|Text|Caption|Code|"
                         r"Offset|Base|Tag|Inset|Buffer|Chars|String|Footer|^kStr|Side$|Image$|"
                         r"Icon$")
DLG_ITEM_CALL = re.compile(r"\b(GetDlgItem|GetDlgItemText|SetDlgItemText|GetDlgItemInt|"
                           r"SetDlgItemInt|CheckDlgButton|IsDlgButtonChecked|SendDlgItemMessage|"
                           r"CheckRadioButton|GotoDlgCtrl)\s*\(\s*$")
# Registrations of command handlers: commands.On(id, ...), OnRange(first, last, ...), OnUpdate.
REGISTRATION = re.compile(r"\b(On|OnRange|OnUpdate|OnCommand|OnUpdateRange)\s*\("
                          r"\s*([\w:]+\s*,\s*)?$")
# A switch over a command or control id: its condition names an id or a command.
SWITCH = re.compile(r"\bswitch\s*\(([^)]*)\)")
COMMAND_SWITCH = re.compile(r"[Ii]d\b|[Cc]ommand|[Cc]md|nID")
NOT_COUNTED_BEFORE = re.compile(r"(-|clamp\(|array<[^>]*,)\s*$")


def in_range(kind, n, ranges=None):
    return any(lo <= n <= hi for lo, hi in (ranges or RANGES[kind]))


def blank(text):
    """The text with comments, string and character literals blanked (offsets and lines kept)."""
    out, i, n = list(text), 0, len(text)

    def clear(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            clear(i, j)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            clear(i, j)
            i = j
        elif text.startswith('R"', i) and not (i and (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            j = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if j < 0 else j + len(m.group(1)) + 2
            clear(i, j)
            i = j
        elif text[i] == "'" and re.match(r"[0-9a-fA-F]", text[i + 1:i + 2]) and \
                re.search(r"\b[0-9][0-9a-fA-FxX']*$", text[max(0, i - 40):i]):
            i += 1  # a digit separator
        elif text[i] in "\"'":
            j = i + 1
            while j < n and text[j] not in (text[i], "\n"):
                j += 2 if text[j] == "\\" else 1
            clear(i + 1, min(j, n))
            i = j + 1
        else:
            i += 1
    return "".join(out)


def kind_of_name(name):
    """The id kind a constant's name says, or None."""
    prefix = re.match(r"ID([A-Z]?)_", name)
    if prefix:
        return {"": "commands", "M": "commands", "C": "controls", "D": "dialogs", "R": "menus",
                "I": "icons"}.get(prefix.group(1))
    if "Cursor" in name:
        return "cursors"
    if name == "kIconId" or name.endswith("IconId"):
        return "icons"
    if re.fullmatch(r"kMenu[A-Z]\w*", name):
        return "menus"
    if re.search(r"Pane(Id)?$", name):
        return "controls"
    if name == "kTemplateId" or (name.endswith("PageId") and not name.startswith("kProp")):
        return "dialogs"
    if re.match(r"kCmd[A-Z0-9]", name) or re.match(r"kTool[A-Z]", name):
        return "commands"
    if re.match(r"kId[A-Z]", name) or (name.endswith("Id") and not NOT_ID_NAME.search(name)):
        return "controls"
    return None


def read_table(root):
    """kind -> {id: name}, and the faults of ids outside their kind's range."""
    table, faults = {}, []
    for number, line in enumerate((root / TABLE).read_text().splitlines(), 1):
        if line.startswith("#") or not line.strip():
            continue
        kind, n, name = line.split("\t")
        table.setdefault(kind, {})[int(n)] = name
        if kind in RANGES and not in_range(kind, int(n)):
            faults.append(f"{TABLE}:{number}: {kind} id {n} lies outside the {kind} ranges")
    return table, faults


def problems_in(path, text, table):
    b = blank(text)
    commands = table.get("commands", {})
    line = lambda pos: b.count("\n", 0, pos) + 1  # noqa: E731
    done = set()
    for m in CONSTANT.finditer(b):
        head = b[b.rfind(";", 0, m.start()) + 1:m.start()]
        if not DECLARATION.search(head):
            continue
        name, n = m.group(1), int(m.group(2))
        done.add(m.start(2))
        kind = kind_of_name(name)
        if kind and in_range(kind, n):
            yield f"{path}:{line(m.start())}: {name} = {n}: a {kind[:-1]} id as a number"
        elif n in commands and in_range("commands", n, [COMMANDS]) and not NOT_ID_NAME.search(name):
            yield f"{path}:{line(m.start())}: {name} = {n}: command {commands[n]} as a number"
    listed = []
    for m in LITERAL.finditer(b):
        s = m.start(1)
        if s in done:
            continue
        n = int(m.group(1))
        before, after = b[max(0, s - 60):s], b[m.end():m.end() + 3]
        if NOT_COUNTED_BEFORE.search(before):
            continue
        case = re.search(r"\bcase\s*$", before) and after.lstrip().startswith(":")
        where = f"{path}:{line(s)}: {n}"
        if in_range("commands", n, [COMMANDS]):
            if n in commands:
                yield f"{where}: command {commands[n]} as a number"
                listed.append(s)
            elif case and COMMAND_SWITCH.search(switch_of(b, s)):
                yield f"{where}: a command id in a case label"
            elif REGISTRATION.search(before):
                yield f"{where}: a command id registered as a number"
        elif REGISTRATION.search(before) and in_range("commands", n):
            yield f"{where}: a command id registered as a number"
        elif DLG_ITEM_CALL.search(before) and in_range("controls", n):
            yield f"{where}: a control id as a number"
        elif n in commands:
            if case or re.search(r"[!=]=\s*$", before) or re.match(r"\s*[!=]=", after):
                yield f"{where}: command {commands[n]} as a number"
            elif re.search(r"[{,]\s*$", before) and re.match(r"\s*[,}]", after):
                start, end = b.rfind(";", 0, s) + 1, b.find(";", s)
                statement = b[start:end if end >= 0 else len(b)]
                if "ids::commands::" in statement or any(start <= k < end for k in listed):
                    yield f"{where}: command {commands[n]} as a number"


def switch_of(b, pos):
    """The condition of the last switch before pos."""
    found = list(SWITCH.finditer(b, max(0, pos - 4000), pos))
    return found[-1].group(1) if found else ""


def check(root):
    table, problems = read_table(root)
    for path in sorted((root / "src").rglob("*")):
        rel = path.relative_to(root).as_posix()
        if path.suffix not in (".h", ".cpp") or rel in NOT_ID_FILES:
            continue
        problems += problems_in(rel, path.read_text(errors="replace"), table)
    return problems


TABLE_TEXT = """# kind, id, name
commands\t33121\tkShowGrid
commands\t57643\tkUndo
commands\t211\tkRotateMenu
controls\t4157\tkGrid
cursors\t4288\tkCircle
"""
# (name, source file text, table text, expected to pass)
SELF_TEST_CASES = [
    ("names", 'constexpr unsigned kCmdShowGrid = ids::commands::kShowGrid;\n'
     "switch (id) {\n case ids::commands::kUndo:\n break;\n}", TABLE_TEXT, True),
    ("command in a table", "constexpr unsigned kForwarded[] = {33121, 40000};", TABLE_TEXT, False),
    ("command as a call argument", "window.Send(33121);", TABLE_TEXT, False),
    ("command constant", "static constexpr int kCmdZoom = 33500;", TABLE_TEXT, False),
    ("known command under another name", "constexpr unsigned kGridCommand = 57643;", TABLE_TEXT,
     False),
    ("control constant", "static constexpr unsigned kGridId = 4157;", TABLE_TEXT, False),
    ("control constant of a new id", "static constexpr unsigned kIdOk = 1201;", TABLE_TEXT, False),
    ("cursor constant", "static constexpr int kCursorId = 4288;", TABLE_TEXT, False),
    ("dialog template", "static constexpr unsigned kTemplateId = 2434;", TABLE_TEXT, False),
    ("menu constant", "inline constexpr unsigned kMenuForm = 2603;", TABLE_TEXT, False),
    ("icon constant", "static constexpr int kIconId = 3000;", TABLE_TEXT, False),
    ("unknown command in a case label", "switch (commandId) {\n case 40001:\n break;\n}",
     TABLE_TEXT, False),
    ("other number in a case label", "switch (compression) {\n case 32946:\n break;\n}",
     TABLE_TEXT, True),
    ("unknown command registered", "commands.OnRange(36000, 36249, [](unsigned) {});",
     TABLE_TEXT, False),
    ("resource-style constant", "#define X\nconstexpr unsigned ID_FILE_ZOOM = 33500;", TABLE_TEXT,
     False),
    ("control in a dialog item call", "SetDlgItemText(4248, text);", TABLE_TEXT, False),
    ("menu button in a command list",
     "constexpr unsigned kStates[] = {211, ids::commands::kUndo};", TABLE_TEXT, False),
    ("menu button compared", "return id == 211;", TABLE_TEXT, False),
    ("menu button in a case label", "switch (id) {\n case 211:\n break;\n}", TABLE_TEXT, False),
    ("menu button number elsewhere", "int width = 211;\nSize s{211, 40};", TABLE_TEXT, True),
    ("numbers in comments and strings", '// command 33121\nLog("33121 and 57643");\n'
     "/* case 33121: */", TABLE_TEXT, True),
    ("sizes and limits", "std::array<char, 57643> buffer;\nint d = std::clamp(v, -33121, 32767);\n"
     "int low = -57643;", TABLE_TEXT, True),
    ("other numbers in the command range", "constexpr int kPropSavedName = 34481;\n"
     "int emu = 45720;\nconstexpr std::uint16_t kPixelWidthTag = 40962;", TABLE_TEXT, True),
    ("string id constants", "static constexpr unsigned kLabelId = 7103;\n"
     "constexpr unsigned kUndoId = 5691;", TABLE_TEXT, True),
    ("colours and sizes", "auto c = MakeColor(255, 128, 4157);\nconstexpr int kWidth = 4288;",
     TABLE_TEXT, True),
    ("id of the table outside its range", "int a = 0;", TABLE_TEXT + "commands\t20000\tkOdd\n",
     False),
]
# A window message file may hold numbers in the command range; tests/ may use numbers.
EXEMPT_FILES = {
    "src/fw/ui/WindowMessages.h": "inline constexpr unsigned kWmApp = 33121;\n",
    "tests/frame/RibbonTest.cpp": "EXPECT_EQ(id, 33121);\n",
}


def self_test():
    failures = 0
    cases = SELF_TEST_CASES + [("exempt files", None, TABLE_TEXT, True)]
    for name, source, table, ok in cases:
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            (root / TABLE).parent.mkdir(parents=True)
            (root / TABLE).write_text(table)
            files = {"src/editor/Use.cpp": source} if source is not None else EXEMPT_FILES
            for path, text in files.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(text + "\n")
            problems = check(root)
        if (not problems) != ok:
            failures += 1
            print(f"self-test '{name}': expected {'pass' if ok else 'failure'}, got {problems}")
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
