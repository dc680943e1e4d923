#!/usr/bin/env python3
"""Fails when a profile section or key is named outside the one table of settings.

The table is the area headers src/settings/SettingKeys<Area>.h, with SettingKeys.h listing every
descriptor in kAllSettings. Outside them no call to the settings store or the profile
may take a string literal as section or key, and no call of any kind may take a known section
and one of its keys as literals (for the descriptors of run-time sections: a section starting with
their prefix). Every descriptor of the table must be listed in kAllSettings.

Usage: check_setting_keys.py [ROOT]      (ROOT defaults to the repository)
       check_setting_keys.py --self-test
"""
import pathlib
import re
import sys
import tempfile

TABLE = pathlib.Path("src/settings/SettingKeys.h")
# The area headers and the list: every file of the table.
TABLE_FILES = "SettingKeys*.h"
# Calls that read or write the settings store or the profile; section and key come first.
STORE_CALLS = {
    "SettingsGetInt", "SettingsGetString", "SettingsWriteString", "IniReadInt", "IniReadString",
    "IniWriteInt", "IniWriteString", "IniReadTimeSpan", "GetInt", "GetString", "GetStdString",
    "WriteInt", "WriteString", "GetLengthInches", "ReadLengthSetting",
}
LITERAL = re.compile(r'^(?:L|u8|u|U)?"((?:[^"\\]|\\.)*)"')
DESCRIPTOR = re.compile(r'inline constexpr (\w+) (k\w+)\{\s*L"([^"]*)",\s*L"([^"]*)"')
CALL = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
# Readers of the same names that take a JSON value and a member path, not a section and a key.
JSON_READER = re.compile(r"\bJsonUtil\s*::\s*$")
# Descriptors of the settings of every section that starts with their section text.
SECTION_KINDS = {"IntSectionSetting", "TextSectionSetting"}
CONSTANT = re.compile(r'\b(\w+)\s*(?:\[\])?\s*=\s*(?:L|u8|u|U)?"((?:[^"\\]|\\.)*)"')


def strip_comments(text):
    """The text with comments blanked; string and character literals stay."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def arguments(text, start):
    """Top-level arguments of the call whose '(' is at start."""
    args, depth, i, begin = [], 0, start, start + 1
    while i < len(text):
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(text[begin:i].strip())
                return args
        elif c == "," and depth == 1:
            args.append(text[begin:i].strip())
            begin = i + 1
        i += 1
    return args


def literal(arg):
    m = LITERAL.match(arg)
    return m.group(1) if m and m.end() == len(arg) else None


def read_table(root):
    """(section, key) pairs of the table, the descriptors kAllSettings leaves out, and the
    (section prefix, key) pairs of the descriptors whose sections are named at run time. The
    section of a descriptor of run-time sections is its prefix."""
    text = strip_comments("\n".join(p.read_text() for p in table_files(root)))
    flat = re.sub(r"\s+", " ", text)
    found = DESCRIPTOR.findall(flat)
    pairs = {(s.lower(), k.lower()) for _, _, s, k in found if k}
    listed = re.search(r"kAllSettings\[\]\s*=\s*\{(.*?)\};", flat)
    names = set(re.findall(r"&(k\w+)", listed.group(1))) if listed else set()
    unlisted = [name for _, name, _, _ in found if name not in names]
    prefixed = {(s.lower(), k.lower()) for kind, _, s, k in found if kind in SECTION_KINDS and s}
    return pairs, unlisted, prefixed


def problems_in(path, text, pairs, prefixed=frozenset()):
    sections = {s for s, _ in pairs}
    names = sections | {k for _, k in pairs}
    text = strip_comments(text)
    # Constants holding a known name, which a store call may take in place of the literal.
    named = {c for c, value in CONSTANT.findall(text) if value.lower() in names}
    for m in CALL.finditer(text):
        args = arguments(text, m.end() - 1)
        line = text.count("\n", 0, m.start()) + 1
        name = m.group(1)
        if name in STORE_CALLS and not JSON_READER.search(text, max(0, m.start() - 40), m.start()):
            for position, arg in enumerate(args[:2]):
                what = ("section", "key")[position]
                if LITERAL.match(arg):
                    yield f"{path}:{line}: {name} takes a literal {what}"
                elif arg in named:
                    yield f"{path}:{line}: {name} takes the {what} from the constant {arg}"
        texts = [t.lower() for t in map(literal, args) if t is not None]
        for s in set(texts) & sections:
            for k in texts:
                if (s, k) in pairs:
                    yield f"{path}:{line}: {name} names [{s}] {k}"
        for prefix, key in prefixed:
            if key in texts:
                for s in {t for t in texts if t.startswith(prefix) and t != prefix}:
                    yield f"{path}:{line}: {name} names [{s}] {key}"


def table_files(root):
    return sorted((root / TABLE).parent.glob(TABLE_FILES))


def check(root):
    pairs, unlisted, prefixed = read_table(root)
    problems = [f"{TABLE}: {name} is not in kAllSettings" for name in unlisted]
    table = set(table_files(root))
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp") or path in table:
            continue
        problems += problems_in(path.relative_to(root), path.read_text(errors="replace"), pairs,
                                prefixed)
    return problems


TABLE_TEXT = """
inline constexpr IntSetting kMeasurementSystem{L"User", L"MeasurementSystem", 1};
inline constexpr TextSetting kTypeFaceShapes{L"Fonts",
                                             L"TypeFaceShapes", L"Arial"};
inline constexpr IntSectionSetting kConversionQuality{L"Conversion_", L"Quality", 75};
inline constexpr AnySetting kAllSettings[] = {&kMeasurementSystem, &kTypeFaceShapes,
                                              &kConversionQuality};
"""
# An area header beside the list, with a descriptor the list must name.
AREA = pathlib.Path("src/settings/SettingKeysPrint.h")
AREA_TEXT = 'inline constexpr IntSetting kFitToPage{L"Print", L"FitToPage", 1};\n'
TABLE_WITH_AREA = TABLE_TEXT.replace("&kConversionQuality", "&kConversionQuality, &kFitToPage")
# (name, extra source file text or None, table text or {table file: text}, expected to pass)
SELF_TEST_CASES = [
    ("clean tree", "int a = setting::kMeasurementSystem.Get();", TABLE_TEXT, True),
    ("literal section to the store", 'int a = SettingsGetInt(L"User", key, 0);', TABLE_TEXT,
     False),
    ("literal key to a store member", 'x = store->GetString(section, L"Other", L"");',
     TABLE_TEXT, False),
    ("known pair on another route", 'x = fw::IniFile::ReadString(p, L"fonts",\n L"TypeFaceShapes");',
     TABLE_TEXT, False),
    ("known pair in a new helper", 'Read("User", "MeasurementSystem");', TABLE_TEXT, False),
    ("section in a constant", 'constexpr wchar_t kSection[] = L"Fonts";\n'
     'x = SettingsGetString(kSection, key, L"");', TABLE_TEXT, False),
    ("folder name equal to a section", 'constexpr auto kUser = L"User";\nx = Join(kUser, f);',
     TABLE_TEXT, True),
    ("pair only in a comment", '// SettingsGetInt(L"User", L"MeasurementSystem", 0)',
     TABLE_TEXT, True),
    ("section with a key of another file", 'x = ReadInt(file, L"User", L"LayoutRTL", 0);',
     TABLE_TEXT, True),
    ("descriptor left out of the list", None,
     TABLE_TEXT.replace(", &kTypeFaceShapes", ""), False),
    ("section descriptor left out of the list", None,
     TABLE_TEXT.replace(",\n                                              &kConversionQuality", ""),
     False),
    ("run-time section through a descriptor", 'int q = kConversionQuality.Get(section, 75);',
     TABLE_TEXT, True),
    ("section of a prefix named as a literal", 'x = ReadInt(f, L"Conversion_Xml_a", L"Quality");',
     TABLE_TEXT, False),
    ("prefix with a key of another section", 'x = ReadInt(f, L"Conversion_Xml", L"Other");',
     TABLE_TEXT, True),
    ("JSON member path", 'int k = JsonUtil::GetInt(view, L"key", -1);', TABLE_TEXT, True),
    ("known pair through the JSON reader", 'x = JsonUtil::GetString(v, L"User/MeasurementSystem",'
     ' L"User", L"MeasurementSystem");', TABLE_TEXT, False),
    ("store member after a JSON read", 'JsonUtil::GetInt(v, L"a", 0); x = GetInt(L"User", k, 0);',
     TABLE_TEXT, False),
    ("area header listed", 'int a = setting::kFitToPage.Get();',
     {TABLE: TABLE_WITH_AREA, AREA: AREA_TEXT}, True),
    ("area header descriptor left out of the list", None,
     {TABLE: TABLE_TEXT, AREA: AREA_TEXT}, False),
    ("pair of an area header named outside", 'x = ReadInt(f, L"Print", L"FitToPage", 1);',
     {TABLE: TABLE_WITH_AREA, AREA: AREA_TEXT}, False),
]


def self_test():
    failures = 0
    for name, source, table, ok in SELF_TEST_CASES:
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            (root / TABLE).parent.mkdir(parents=True)
            for path, text in (table if isinstance(table, dict) else {TABLE: table}).items():
                (root / path).write_text(text)
            if source is not None:
                (root / "src/model/Use.cpp").parent.mkdir(parents=True, exist_ok=True)
                (root / "src/model/Use.cpp").write_text(source + "\n")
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
