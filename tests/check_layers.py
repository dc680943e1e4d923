#!/usr/bin/env python3
"""Layer check: every include in src/ stays inside what its library may use.

The lists come from src/README.md: the ```layers block gives each library's direct
dependencies, the ```qt block the folders that may include Qt (and whether in headers), the
```outside block the outside libraries (other than Qt) each library includes itself.
They must equal the pyr_add_library() calls of the CMakeLists files under src/. A library
may include its own headers and those of the transitive closure of its dependencies. A header
forward-declares only classes defined in its library's closure (or nowhere in src/: Qt, std).
The tests of tests/<lib>/ are held to the same ladder as src/<lib>/; tests/support/ is shared,
and so is tests/vexslide/support/: a test including one of their headers must be allowed every
library that header reaches.

Usage: check_layers.py <project root>     (exit 1 and one line per fault when it fails)
"""
import os
import re
import sys

HEADER_SUFFIXES = {".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tpp"}
SOURCE_SUFFIXES = {".c", ".cc", ".cpp", ".cxx"}
QT_MODES = {"headers", "sources"}
# Lower-case system headers that start with "q" but are not Qt's.
NOT_QT = {"quadmath.h", "qrencode.h"}

INCLUDED = re.compile(r'[ \t]*"([^"]+)"|[ \t]*<([^>]+)>')
INCLUDE = re.compile(r"^[ \t]*#[ \t]*include(?:_next)?\b[ \t]*(.*)$", re.M)
CMAKE_CALL = re.compile(r"\b(pyr_add_library|add_library|target_link_libraries|(?:target_)?include_directories)"
                        r"\s*\(([^)]*)\)", re.I)
# An include folder below src/ would let "X.h" reach another library unseen.
INNER_INCLUDE_DIR = re.compile(r"CMAKE_CURRENT_(SOURCE|LIST)_DIR|/src/[^\s/]")
CMAKE_COMMENT = re.compile(r"#[^\n]*")
# Class definitions and forward declarations (at the start of a line, so not "friend class X;").
CLASS_DEF = re.compile(r"^[ \t]*(?:template[ \t]*<[^;{\n]*>[ \t]*)?(?:class|struct)[ \t]+"
                       r"(?:\[\[[^\]\n]*\]\][ \t]*|[A-Z][A-Z0-9_]*_EXPORT[ \t]+)?(\w+)\b[^;{()=]*\{", re.M)
CLASS_FWD = re.compile(r"^[ \t]*(?:template[ \t]*<[^;{]*>[ \t]*)?(?:class|struct)[ \t]+(\w+)[ \t]*;", re.M)
# Outside libraries by their headers: the first path part ("curl/") or the file name.
OUTSIDE_HEADERS = {
    "boost/": "boost", "cairo.h": "cairo", "cairo-pdf.h": "cairo", "cairo-svg.h": "cairo",
    "cairo/": "cairo", "cups/": "cups", "curl/": "curl", "expat.h": "expat",
    "fontconfig/": "fontconfig", "GeographicLib/": "geographiclib", "gphoto2/": "gphoto2",
    "hunspell/": "hunspell", "libexif/": "libexif", "libudev.h": "udev", "libxml/": "libxml2",
    "lua.h": "lua", "lua.hpp": "lua", "lauxlib.h": "lua", "lualib.h": "lua",
    "Magick++.h": "graphicsmagick", "magick/": "graphicsmagick", "pango/": "pango",
    "pugixml.hpp": "pugixml", "rapidjson/": "rapidjson", "sqlite3.h": "sqlite", "SQLiteCpp/": "sqlitecpp",
    "xcb/": "xcb",
    "zip.h": "libzip", "zlib.h": "zlib", "zmq.h": "zmq", "zmq.hpp": "zmq",
}
# Test folders that are no library's: shared support (checked by what it reaches), the
# end-to-end roads over the whole program, and data.
TEST_SUPPORT = {"support", "vexslide/support"}
TEST_WHOLE_PROGRAM = {"e2e"}
TESTS_ROOT = [""]
# Forward declarations that still name a class above their library: (header, class) -> why.
FORWARD_ALLOWED = {
    ("settings/EditTableServices.h", "kParentResources"):
        "the table lookups by name take the model's parent context; they belong in a model half "
        "of the table services, as the formset forms are",
    ("model/ModelForward.h", "kLnWrap"):
        "kShape::Qry_AsLnWrap answers the linear shape of the shapes library, the shape model's "
        "own query of its line family",
}
# Test includes that still break the ladder: (test file, included path) -> why.
TEST_ALLOWED = {
    ("settings/EditTableServicesTest.cpp", "model/cmd/ParentResources.h"):
        "the table services' lookups take the model's parent context (see FORWARD_ALLOWED)",
    ("spelling/LocaleTexts.h", "settings/Globals.h"):
        "the spell engine's tests load the locale texts through the settings globals",
}


class Faults:
    def __init__(self):
        self.lines = []

    def add(self, text):
        self.lines.append(text)


def readme_block(text, name, faults):
    m = re.search(r"^```" + name + r"[ \t]*\n(.*?)^```[ \t]*$", text, re.S | re.M)
    if not m:
        faults.add(f"src/README.md: no ```{name} block")
        return {}
    entries = {}
    for line in m.group(1).splitlines():
        if not line.strip():
            continue
        folder, colon, words = line.partition(":")
        folder = folder.strip()
        if not colon or not folder:
            faults.add(f"src/README.md: ```{name} line '{line}' is not 'folder: words'")
            continue
        if folder in entries:
            faults.add(f"src/README.md: ```{name} lists {folder} twice")
        entries[folder] = words.split()
    return entries


def closures(deps, faults):
    """Every library's transitive dependencies; reports unknown folders and cycles."""
    done = {}

    def visit(lib, path):
        if lib in done:
            return done[lib]
        if lib in path:
            faults.add("src/README.md: layers form a cycle: " + " -> ".join(path + [lib]))
            return set()
        result = set()
        for dep in deps[lib]:
            if dep not in deps:
                faults.add(f"src/README.md: {lib} uses {dep}, which is not a listed library")
                continue
            result |= {dep} | visit(dep, path + [lib])
        done[lib] = result
        return result

    for lib in deps:
        visit(lib, [])
    return done


def library_target(folder):
    return "pyr_" + folder.replace("/", "_")


def read_cmake(files, src, faults):
    """The pyr_add_library calls: folder -> (uses, qt); stray project link lines are faults."""
    libs = {}
    calls = []
    for rel in files:
        with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as f:
            text = CMAKE_COMMENT.sub("", f.read())
        for m in CMAKE_CALL.finditer(text):
            calls.append((rel, m.group(1).lower(), m.group(2).split()))
    for rel, command, args in calls:
        if command != "pyr_add_library" or not args:
            continue
        target, words = args[0], args[1:]
        lists = {"FOLDER": [], "USES": [], "SOURCES": []}
        qt = False
        current = None
        for word in words:
            if word == "QT":
                qt, current = True, None
            elif word in lists:
                current = word
            elif current:
                lists[current].append(word)
            else:
                faults.add(f"src/{rel}: pyr_add_library({target}): unexpected '{word}'")
        folder = lists["FOLDER"][0] if len(lists["FOLDER"]) == 1 else None
        here = os.path.dirname(rel)
        if folder != here:
            faults.add(f"src/{rel}: pyr_add_library({target}) must name FOLDER {here}")
            continue
        if target != library_target(folder):
            faults.add(f"src/{rel}: the library of {folder} is {library_target(folder)}, not {target}")
        if any("$" in u for u in lists["USES"]):
            faults.add(f"src/{rel}: pyr_add_library({target}): USES must list folders literally")
        if folder in libs:
            faults.add(f"src/{rel}: a second pyr_add_library for {folder}")
        libs[folder] = (lists["USES"], qt)
    targets = {library_target(folder) for folder in libs}
    for rel, command, args in calls:
        if command == "add_library" and (args[0:1] == [] or args[0] in targets or
                                         not {"MODULE", "SHARED"} & set(args[1:2])):
            # A shared object (libplotvane.so) wraps its folder's library; every other library is
            # declared with pyr_add_library.
            faults.add(f"src/{rel}: add_library({args[0] if args else ''}): declare libraries with pyr_add_library")
        elif command == "target_link_libraries" and args and args[0] in targets:
            stray = [a for a in args[1:] if a in targets]
            if stray:
                faults.add(f"src/{rel}: {args[0]} links {' '.join(stray)} outside its USES")
        elif command.endswith("include_directories") and any(INNER_INCLUDE_DIR.search(a) for a in args):
            faults.add(f"src/{rel}: {command}({' '.join(args)}): include folders are src/ only")
    return libs


def compare(deps, qt, libs, faults):
    for folder in sorted(set(deps) | set(libs)):
        if folder not in libs:
            faults.add(f"src/README.md lists {folder}, but no pyr_add_library declares it")
            continue
        if folder not in deps:
            faults.add(f"pyr_add_library declares {folder}, but src/README.md does not list it")
            continue
        uses, has_qt = libs[folder]
        if set(uses) != set(deps[folder]):
            faults.add(f"{folder}: src/README.md lists '{' '.join(deps[folder])}', "
                       f"its pyr_add_library USES '{' '.join(uses)}'")
        if has_qt != (folder in qt):
            faults.add(f"{folder}: Qt is {'' if folder in qt else 'not '}allowed in src/README.md, "
                       f"but its pyr_add_library {'passes' if has_qt else 'does not pass'} QT")
    for folder, modes in qt.items():
        if folder not in deps:
            faults.add(f"src/README.md: Qt folder {folder} is not a listed library")
        if not modes or set(modes) - QT_MODES:
            faults.add(f"src/README.md: Qt folder {folder}: say 'sources' or 'headers sources'")


def is_qt(path):
    parts = path.split("/")
    first = parts[0]
    if len(parts) > 1:
        # <QtWidgets/qwidget.h>, <qt6/QtCore/QObject>
        return re.fullmatch(r"Qt\w*|qt\d*", first) is not None
    # <QWidget>, <Qt>, <QtWidgets>, <qwidget.h>
    return re.fullmatch(r"Q\w*(\.h)?", first) is not None or (
        re.fullmatch(r"q\w*\.h", first) is not None and first not in NOT_QT)


def owner(folder, libraries):
    """The longest listed library folder that is the folder or one of its parents."""
    while True:
        if folder in libraries:
            return folder
        if not folder:
            return None
        folder = os.path.dirname(folder)


def resolve(inc, quoted, here, known, tops):
    """Where a project include lands, relative to src/: (path, found from its own folder)
    or (None, False) for an outside header. A path leaving src/ starts with '..'."""
    if quoted:
        own = os.path.normpath(os.path.join(here, inc))
        if own in known or inc.startswith(("./", "../")):
            return own, True
    path = os.path.normpath(inc)
    if path in known or path.split("/")[0] in tops or path.startswith(".."):
        return path, False
    return None, False


def outside_library(inc):
    """The outside library (not Qt) whose header the include names, or None."""
    first = inc.split("/")[0]
    return OUTSIDE_HEADERS.get(first + "/" if "/" in inc else inc)


def check_outside_block(outside, deps, used, faults):
    known = set(OUTSIDE_HEADERS.values())
    for folder, names in outside.items():
        if folder not in deps:
            faults.add(f"src/README.md: ```outside lists {folder}, which is not a listed library")
        for name in names:
            if name not in known:
                faults.add(f"src/README.md: ```outside {folder}: {name} is no outside library the check "
                           f"knows (tests/check_layers.py OUTSIDE_HEADERS)")
            elif name not in used.get(folder, ()):
                faults.add(f"src/README.md: ```outside {folder}: lists {name}, which it does not include")


def check_forward_declarations(texts, libraries, allowed, faults):
    """A header's forward declaration names a class of its library's closure, or of no library."""
    defined = {}
    for rel, (own, _header, text) in texts.items():
        for m in CLASS_DEF.finditer(text):
            defined.setdefault(m.group(1), set()).add(own)
    for rel, (own, header, text) in texts.items():
        if not header:
            continue
        for m in CLASS_FWD.finditer(text):
            name = m.group(1)
            owners = defined.get(name)
            if not owners or owners & ({own} | allowed.get(own, set())):
                continue
            if (rel, name) in FORWARD_ALLOWED:
                continue
            faults.add(f"src/{rel}:{text.count(chr(10), 0, m.start()) + 1}: declares {name}, a class of "
                       f"{' '.join(sorted(owners))}, which {own} may not use")


def check_sources(sources, src, deps, allowed, qt, outside, faults):
    """Every include of src/; answers the files' texts and the outside libraries each uses."""
    libraries = set(deps)
    texts = {}
    used = {}
    known = set(sources)
    tops = {p.split("/")[0] for p in sources if "/" in p}
    tops |= {f.split("/")[0] for f in libraries}
    for rel in sources:
        here = os.path.dirname(rel)
        own = owner(here, libraries)
        if own is None:
            faults.add(f"src/{rel}: its folder is not a library listed in src/README.md")
            continue
        header = os.path.splitext(rel)[1] in HEADER_SUFFIXES
        with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        texts[rel] = (own, header, text)
        for m in INCLUDE.finditer(text):
            written = m.group(1).strip()
            where = f"src/{rel}:{text.count(chr(10), 0, m.start()) + 1}"
            parts = re.match(r'"([^"]+)"|<([^>]+)>', written)
            if not parts:
                faults.add(f"{where}: include '{written}' names no header the check can follow")
                continue
            inc = parts.group(1) or parts.group(2)
            path, relative = resolve(inc, parts.group(1) is not None, here, known, tops)
            if path is None:
                if is_qt(inc):
                    if own not in qt:
                        faults.add(f"{where}: includes {written}: {own} may not use Qt")
                    elif header and "headers" not in qt[own]:
                        faults.add(f"{where}: includes {written}: no Qt in a header of {own}")
                elif (library := outside_library(inc)) is not None:
                    used.setdefault(own, set()).add(library)
                    if library not in outside.get(own, ()):
                        faults.add(f"{where}: includes {written}: {library} is not on the ```outside "
                                   f"line of {own} in src/README.md")
                continue
            if path.startswith(".."):
                faults.add(f"{where}: includes {written}, which leaves src/")
                continue
            target = owner(os.path.dirname(path), libraries)
            if target is None:
                faults.add(f"{where}: includes {written}, which is in no listed library")
            elif relative and target != own:
                faults.add(f"{where}: includes {written}, a path from its own folder into {target}; "
                           f"include another library's header from src/")
            elif target != own and target not in allowed.get(own, ()):
                faults.add(f"{where}: includes {written}: {own} may not use {target}")
    return texts, used


def walk(root, skip=()):
    """C++ files below root, relative to it, in a fixed order."""
    found = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if d not in skip)
        rel_dir = os.path.relpath(dirpath, root)
        rel_dir = "" if rel_dir == "." else rel_dir
        for name in sorted(filenames):
            if os.path.splitext(name)[1] in HEADER_SUFFIXES | SOURCE_SUFFIXES:
                found.append(os.path.join(rel_dir, name))
    return found


def support_folder(rel):
    return any(rel.startswith(folder + "/") for folder in TEST_SUPPORT)


def check_tests(tests, sources, deps, allowed, faults):
    """tests/<lib>/ may include what src/<lib>/ may, the tests of those libraries, and shared
    support whose reach it may use; tests/e2e/ drives the whole program."""
    libraries = set(deps)
    known_src = set(sources)
    known_tests = set(tests)
    tops = {f.split("/")[0] for f in libraries}
    includes = {}  # test file -> [(line, written, ("src" | "tests", path))]
    for rel in tests:
        with open(os.path.join(TESTS_ROOT[0], rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        here = os.path.dirname(rel)
        found = []
        for m in INCLUDE.finditer(text):
            parts = INCLUDED.match(m.group(1))
            if not parts:
                continue
            inc = parts.group(1) or parts.group(2)
            line = (text, m.start())
            own_path = os.path.normpath(os.path.join(here, inc))
            if parts.group(1) and own_path in known_tests:
                found.append((line, m.group(1).strip(), ("tests", own_path)))
            elif os.path.normpath(inc) in known_tests:
                found.append((line, m.group(1).strip(), ("tests", os.path.normpath(inc))))
            elif os.path.normpath(inc) in known_src or inc.split("/")[0] in tops and "/" in inc:
                found.append((line, m.group(1).strip(), ("src", os.path.normpath(inc))))
        includes[rel] = found

    reach_done = {}

    def reach(rel, path=()):
        """The libraries a test file names, itself and through the test headers it includes."""
        if rel in reach_done:
            return reach_done[rel]
        if rel in path:
            return set()
        result = set()
        for _line, _written, (tree, target) in includes[rel]:
            if tree == "src":
                lib = owner(os.path.dirname(target), libraries)
                if lib:
                    result.add(lib)
            else:
                result |= reach(target, path + (rel,))
        reach_done[rel] = result
        return result

    for rel in tests:
        top = rel.split("/")[0]
        if support_folder(rel) or top in TEST_WHOLE_PROGRAM:
            continue
        own = owner(os.path.dirname(rel), libraries)
        if own is None:
            faults.add(f"tests/{rel}: its folder is no library's, nor shared support or e2e/")
            continue
        may = {own} | allowed.get(own, set())
        for line, written, (tree, target) in includes[rel]:
            where = f"tests/{rel}:{line[0].count(chr(10), 0, line[1]) + 1}"
            if (rel, target) in TEST_ALLOWED:
                continue
            if tree == "src":
                lib = owner(os.path.dirname(target), libraries)
                if lib is None:
                    faults.add(f"{where}: includes {written}, which is in no listed library")
                elif lib not in may:
                    faults.add(f"{where}: includes {written}: tests of {own} may not use {lib}")
            elif support_folder(target):
                beyond = sorted(reach(target) - may)
                if beyond:
                    faults.add(f"{where}: includes {written}, which uses {' '.join(beyond)}: "
                               f"tests of {own} may not")
            elif target.split("/")[0] in TEST_WHOLE_PROGRAM:
                faults.add(f"{where}: includes {written}: tests of {own} may not use the end-to-end tests")
            else:
                lib = owner(os.path.dirname(target), libraries)
                if lib is not None and lib not in may:
                    faults.add(f"{where}: includes {written}, a test header of {lib}: "
                               f"tests of {own} may not use {lib}")


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    src = os.path.join(argv[1], "src")
    faults = Faults()
    try:
        with open(os.path.join(src, "README.md"), encoding="utf-8") as f:
            readme = f.read()
    except OSError as e:
        print(f"src/README.md: {e.strerror}")
        return 1
    deps = readme_block(readme, "layers", faults)
    qt = readme_block(readme, "qt", faults)
    outside = readme_block(readme, "outside", faults)
    allowed = closures(deps, faults)

    sources, cmake_files = [], []
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        rel_dir = os.path.relpath(dirpath, src)
        rel_dir = "" if rel_dir == "." else rel_dir
        for name in sorted(filenames):
            rel = os.path.join(rel_dir, name)
            suffix = os.path.splitext(name)[1]
            if suffix in HEADER_SUFFIXES or suffix in SOURCE_SUFFIXES:
                sources.append(rel)
            elif name == "CMakeLists.txt" or suffix == ".cmake":
                cmake_files.append(rel)

    compare(deps, qt, read_cmake(cmake_files, src, faults), faults)
    texts, used = check_sources(sources, src, deps, allowed, qt, outside, faults)
    check_outside_block(outside, deps, used, faults)
    check_forward_declarations(texts, set(deps), allowed, faults)
    tests_root = os.path.join(argv[1], "tests")
    tests = walk(tests_root, skip={"__pycache__", "fixtures"}) if os.path.isdir(tests_root) else []
    TESTS_ROOT[0] = tests_root
    check_tests(tests, sources, deps, allowed, faults)

    for line in faults.lines:
        print(line)
    if faults.lines:
        return 1
    print(f"layers: {len(sources)} files and {len(tests)} test files, every include and declaration "
          f"is allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
