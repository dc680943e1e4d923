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

```outside
fw/core: pugixml
model: zlib
```
"""

CLEAN = {
    "README.md": README,
    "fw/core/CMakeLists.txt":
        "pyr_add_library(pyr_fw_core FOLDER fw/core SOURCES Text.cpp)\n"
        "target_link_libraries(pyr_fw_core PRIVATE Threads::Threads)\n",
    "fw/core/Text.h": "#pragma once\n#include <string>\nclass kText {\n public:\n  int size = 0;\n};\n",
    "fw/core/Text.cpp": '#include "fw/core/Text.h"\n#include <pugixml.hpp>\n#include <unistd.h>\n',
    "fw/ui/CMakeLists.txt": "pyr_add_library(pyr_fw_ui FOLDER fw/ui USES fw/core QT SOURCES Window.cpp)\n",
    "fw/ui/Window.h": '#pragma once\n#include <QWidget>\n#include <QtWidgets/qwidget.h>\n#include "fw/core/Text.h"\n'
                      'class Window : public QWidget {\n};\n',
    "fw/ui/Window.cpp": '#include "fw/ui/Window.h"\n#include <qobject.h>\n',
    "settings/CMakeLists.txt":
        "# the settings store\n"
        "pyr_add_library(pyr_settings FOLDER settings USES fw/core SOURCES Store.cpp)\n",
    # Forward declarations of a class below and of classes defined nowhere in src/.
    "settings/Store.h": '#pragma once\n#include "fw/core/Text.h"\nclass kText;\nclass QWidget;\n'
                        'namespace std {\nstruct tm;\n}\n',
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
    "model/Model.cpp": '#include "model/shape/Shape.h"\n#include <zlib.h>\n',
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
    "app/Main.h": "#pragma once\nclass kApp final : public kBase {\n};\nnamespace app {\nstruct Hooks {};\n}\n",
    "app/Main.cpp": '#include "app/Main.h"\n#include "model/shape/Shape.h"\n#include "settings/ui/Dialog.h"\n',
    # tests/: each folder held to its library's ladder, shared support by what it reaches.
    "tests/support/Fixture.h": '#pragma once\n#include "fw/core/Text.h"\n',
    "tests/support/Frames.h": '#pragma once\n#include "app/Main.h"\n',
    "tests/settings/StoreFixture.h": '#pragma once\n#include "settings/Store.h"\n',
    "tests/model/geom/PointTest.cpp":
        '#include "model/geom/Point.h"\n#include "settings/Store.h"\n#include "support/Fixture.h"\n'
        '#include "settings/StoreFixture.h"\n#include <gtest/gtest.h>\n',
    "tests/app/AppFixture.h": '#pragma once\n#include "app/Main.h"\n#include "support/Frames.h"\n',
    "tests/e2e/Road.cpp": '#include "app/Main.h"\n#include "support/Frames.h"\n',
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
    ("forward declaration of a higher class", "model/geom/Point.h", "class kApp;\n",
     "src/model/geom/Point.h:3: declares kApp, a class of app, which model may not use"),
    ("forward declaration of a higher struct in a namespace", "settings/Store.h",
     "namespace app {\nstruct Hooks;\n}\n", "declares Hooks, a class of app, which settings may not use"),
    ("forward declaration of a sibling's class", "settings/Store.h", "class Window;\n",
     "declares Window, a class of fw/ui, which settings may not use"),
    ("test including a higher library", "../tests/model/geom/PointTest.cpp", '#include "app/Main.h"\n',
     'tests/model/geom/PointTest.cpp:6: includes "app/Main.h": tests of model may not use app'),
    ("test including a higher library's test header", "../tests/settings/StoreFixture.h",
     '#include "app/AppFixture.h"\n', 'includes "app/AppFixture.h", a test header of app: '
     'tests of settings may not use app'),
    ("test including support that reaches higher", "../tests/model/geom/PointTest.cpp",
     '#include "support/Frames.h"\n', 'includes "support/Frames.h", which uses app: tests of model may not'),
    ("test including an end-to-end header", "../tests/app/AppFixture.h", '#include "e2e/Road.cpp"\n',
     "tests of app may not use the end-to-end tests"),
    ("test folder of no library", "../tests/extra/ExtraTest.cpp", "\n",
     "tests/extra/ExtraTest.cpp: its folder is no library's"),
    ("outside library not on the line", "model/shape/Shape.cpp", "#include <curl/curl.h>\n",
     "src/model/shape/Shape.cpp:3: includes <curl/curl.h>: curl is not on the ```outside line of model"),
    ("outside library listed only below", "plotvane/Result.h", "#include <zlib.h>\n",
     "includes <zlib.h>: zlib is not on the ```outside line of plotvane"),
    ("outside library by a quoted include", "settings/Store.cpp", '#include "pugixml.hpp"\n',
     "pugixml is not on the ```outside line of settings"),
    ("outside library listed but not included", "README.md", ("model: zlib\n", "model: zlib\napp: curl\n"),
     "```outside app: lists curl, which it does not include"),
    ("unknown outside library", "README.md", ("fw/core: pugixml\n", "fw/core: pugixml xmlish\n"),
     "xmlish is no outside library the check knows"),
    ("no outside block", "README.md", ("```outside\nfw/core: pugixml\nmodel: zlib\n```\n", ""),
     "src/README.md: no ```outside block"),
]


def write_tree(root, files):
    for rel, text in files.items():
        # Keys under tests/ (or ../tests/ in a case) are the test tree beside src/.
        rel = rel[len("../"):] if rel.startswith("../tests/") else rel
        path = os.path.join(root, rel) if rel.startswith("tests/") else os.path.join(root, "src", rel)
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
        rel = rel[len("../"):] if rel.startswith("../tests/") else rel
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
