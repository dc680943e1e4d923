#!/usr/bin/env python3
"""Runs check_layers.py on a small fake src/ tree, clean and with one fault added per case.

The clean tree must pass; each case must fail and name the fault it plants.
"""
import contextlib
import io
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

README = """# Source libraries

```layers
fw/core:
fw/ui: fw/core
settings: fw/core
settings/ui: settings fw/ui
model: settings
plotvane: model
app: model settings/ui
```

```qt
fw/ui: headers sources
settings/ui: sources
```
"""

CLEAN = {
    "README.md": README,
    "fw/core/CMakeLists.txt":
        "pyr_add_library(pyr_fw_core FOLDER fw/core SOURCES Text.cpp)\n"
        "target_link_libraries(pyr_fw_core PRIVATE Threads::Threads)\n",
    "fw/core/Text.h": "#pragma once\n#include <string>\n",
    "fw/core/Text.cpp": '#include "fw/core/Text.h"\n',
    "fw/ui/CMakeLists.txt": "pyr_add_library(pyr_fw_ui FOLDER fw/ui USES fw/core QT SOURCES Window.cpp)\n",
    "fw/ui/Window.h": '#pragma once\n#include <QWidget>\n#include <QtWidgets/qwidget.h>\n#include "fw/core/Text.h"\n',
    "fw/ui/Window.cpp": '#include "fw/ui/Window.h"\n#include <qobject.h>\n',
    "settings/CMakeLists.txt":
        "# the settings store\n"
        "pyr_add_library(pyr_settings FOLDER settings USES fw/core SOURCES Store.cpp)\n",
    "settings/Store.h": '#pragma once\n#include "fw/core/Text.h"\n',
    "settings/Store.cpp": '#include "Store.h"\n#include <queue>\n',
    "settings/ui/CMakeLists.txt":
        "pyr_add_library(pyr_settings_ui FOLDER settings/ui USES settings fw/ui QT\n"
        "  SOURCES Dialog.cpp)\n",
    "settings/ui/Dialog.h": '#pragma once\n#include "settings/Store.h"\n#include "fw/ui/Window.h"\n',
    "settings/ui/Dialog.cpp": '#include "settings/ui/Dialog.h"\n#include <QDialog>\n',
    "model/CMakeLists.txt":
        "file(GLOB_RECURSE model_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)\n"
        "pyr_add_library(pyr_model FOLDER model USES settings SOURCES ${model_sources})\n"
        "target_link_libraries(pyr_model PRIVATE ZLIB::ZLIB)\n",
    "model/Model.cpp": '#include "model/shape/Shape.h"\n',
    "model/geom/Point.h": '#pragma once\n#include "fw/core/Text.h"\n',
    "model/shape/Shape.h": '#pragma once\n#include "../geom/Point.h"\n#include <settings/Store.h>\n',
    "model/shape/Shape.cpp": '#include "model/shape/Shape.h"\n  #  include "model/geom/Point.h"\n',
    "plotvane/CMakeLists.txt":
        "pyr_add_library(pyr_plotvane FOLDER plotvane USES model SOURCES Result.cpp)\n"
        "add_library(plotvane SHARED Exports.cpp)\ntarget_link_libraries(plotvane PRIVATE pyr_plotvane)\n",
    "plotvane/Result.h": '#pragma once\n#include "model/shape/Shape.h"\n',
    "plotvane/Exports.cpp": '#include "plotvane/Result.h"\n',
    "app/CMakeLists.txt":
        "pyr_add_library(pyr_app FOLDER app USES model settings/ui SOURCES Main.cpp)\n"
        "add_executable(embrix main.cpp)\ntarget_link_libraries(embrix PRIVATE pyr_app)\n",
    "app/Main.h": "#pragma once\n",
    "app/Main.cpp": '#include "app/Main.h"\n#include "model/shape/Shape.h"\n#include "settings/ui/Dialog.h"\n',
}

# (name, file, text appended to it or (old, new) replaced in it, expected words of the fault)
CASES = [
    ("quoted app include in model", "model/shape/Shape.cpp", '#include "app/Main.h"\n',
     "src/model/shape/Shape.cpp:3: includes \"app/Main.h\": model may not use app"),
    ("rendering library include in model", "model/Model.cpp", '#include "plotvane/Result.h"\n',
     "includes \"plotvane/Result.h\": model may not use plotvane"),
    ("project library declared as a shared object", "plotvane/CMakeLists.txt",
     ("add_library(plotvane SHARED", "add_library(pyr_plotvane SHARED"),
     "add_library(pyr_plotvane): declare libraries with pyr_add_library"),
    ("angle app include in model", "model/shape/Shape.cpp", "#include <app/Main.h>\n",
     "includes <app/Main.h>: model may not use app"),
    ("relative app include in model", "model/Model.cpp", '#include "../app/Main.h"\n',
     'includes "../app/Main.h", a path from its own folder into app'),
    ("relative include of an allowed library", "settings/ui/Dialog.cpp", '#include "../Store.h"\n',
     'includes "../Store.h", a path from its own folder into settings'),
    ("bare include found in a sub-library", "settings/Store.cpp", '#include "ui/Dialog.h"\n',
     'includes "ui/Dialog.h", a path from its own folder into settings/ui'),
    ("include that leaves src", "model/Model.cpp", '#include "../../tests/x.h"\n', "which leaves src/"),
    ("project header in no library", "app/Main.cpp", '#include "fw/Loose.h"\n', "which is in no listed library"),
    ("computed include", "model/Model.cpp", "#include MODEL_HEADER\n", "names no header"),
    ("lower-case Qt header in model", "model/geom/Point.h", "#include <qwidget.h>\n",
     "includes <qwidget.h>: model may not use Qt"),
    ("Qt module path in model", "model/Model.cpp", "#include <QtWidgets/QWidget>\n", "model may not use Qt"),
    ("Qt include in a header of settings", "settings/Store.h", "#include <QString>\n",
     "includes <QString>: settings may not use Qt"),
    ("Qt include in a header of settings/ui", "settings/ui/Dialog.h", "#include <QPointer>\n",
     "no Qt in a header of settings/ui"),
    ("README list differs from USES", "README.md", ("model: settings\n", "model: settings fw/core\n"),
     "model: src/README.md lists 'settings fw/core', its pyr_add_library USES 'settings'"),
    ("USES differs from README list", "settings/ui/CMakeLists.txt", ("USES settings fw/ui", "USES fw/ui"),
     "settings/ui: src/README.md lists 'settings fw/ui', its pyr_add_library USES 'fw/ui'"),
    ("library missing from CMake", "app/CMakeLists.txt", ("pyr_add_library(pyr_app", "add_library(pyr_app"),
     "src/README.md lists app, but no pyr_add_library declares it"),
    ("library missing from README", "README.md", ("app: model settings/ui\n", ""),
     "pyr_add_library declares app, but src/README.md does not list it"),
    ("Qt list differs from QT", "README.md", ("settings/ui: sources\n", ""),
     "settings/ui: Qt is not allowed in src/README.md, but its pyr_add_library passes QT"),
    ("project library linked outside USES", "model/CMakeLists.txt",
     "target_link_libraries(pyr_model PUBLIC pyr_fw_ui)\n", "pyr_model links pyr_fw_ui outside its USES"),
    ("include folder below src", "model/CMakeLists.txt",
     "target_include_directories(pyr_model PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/geom)\n",
     "include folders are src/ only"),
    ("cycle in README", "README.md", ("settings: fw/core\n", "settings: fw/core model\n"),
     "layers form a cycle"),
    ("folder of no library", "extra/Extra.cpp", "\n", "src/extra/Extra.cpp: its folder is not a library"),
]


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, "src", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        output = io.StringIO()
        with contextlib.redirect_stdout(output):
            status = check_layers.main(["check_layers.py", root])
        return status, output.getvalue()


def main():
    failures = 0
    status, output = run_check(CLEAN)
    if status != 0:
        print(f"FAIL clean tree: exit {status}\n{output}")
        failures += 1
    for name, rel, change, expected in CASES:
        files = dict(CLEAN)
        if isinstance(change, tuple):
            old, new = change
            assert old in files[rel], f"{name}: fixture has no '{old}'"
            files[rel] = files[rel].replace(old, new, 1)
        else:
            files[rel] = files.get(rel, "") + change
        status, output = run_check(files)
        if status != 1 or expected not in output:
            print(f"FAIL {name}: exit {status}, expected '{expected}' in:\n{output}")
            failures += 1
    print(f"{len(CASES) + 1 - failures} of {len(CASES) + 1} cases behave")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
