#!/usr/bin/env bash
# Fails when a source file includes a header of a library that its own library may not use.
# The allowed uses are the "layers" block of src/README.md; Qt may be included only by the
# window layer and the window folders above it.
set -u
root=${1:?project root}
exec python3 - "$root" <<'PY'
import pathlib, re, sys

root = pathlib.Path(sys.argv[1])
readme = root / "src" / "README.md"
block = re.search(r"^```layers\n(.*?)^```$", readme.read_text(), re.S | re.M)
if not block:
    print(f"no layers block in {readme}")
    sys.exit(1)
allowed = {}
for line in block.group(1).splitlines():
    folder, _, uses = line.partition(":")
    if folder.strip():
        allowed[folder.strip()] = set(uses.split())

def owner(rel_dir):
    # The longest listed folder that is the path or one of its parents.
    best = ""
    for f in allowed:
        if (rel_dir == f or rel_dir.startswith(f + "/")) and len(f) > len(best):
            best = f
    return best

window_folders = {"fw/ui", "editor", "formviews", "svgeditor", "frame"}
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
qt_include = re.compile(r"^\s*#\s*include\s*<Q", re.M)
status = 0
for path in sorted((root / "src").rglob("*")):
    if not path.is_file() or path.suffix not in (".h", ".cpp"):
        continue
    rel = path.relative_to(root / "src").as_posix()
    own = owner(str(pathlib.PurePosixPath(rel).parent))
    if not own:
        print(f"{rel}: folder is not listed in src/README.md")
        status = 1
        continue
    text = path.read_text(errors="replace")
    for inc in include.findall(text):
        target = owner(str(pathlib.PurePosixPath(inc).parent))
        if target and target != own and target not in allowed[own]:
            print(f'{rel} includes "{inc}": {own} may not use {target}')
            status = 1
    if own not in window_folders and not own.endswith("/ui") and qt_include.search(text):
        print(f"{rel} includes Qt below the window layer")
        status = 1

if status == 0:
    print("layers: every include is allowed")
sys.exit(status)
PY
