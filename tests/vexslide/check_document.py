#!/usr/bin/env python3
"""Checks the structure of a .docx package the report writers filled.

Usage: check_document.py <file.docx>

Prints one line per problem ("<part>: <problem>") and exits 1 when there is any, 0 when the
package is clean. Checked: every part has a content type, every XML part parses, every internal
relationship leads to a part of the package, relationship ids are unique per relationships part
(these as check_package.py does them); the relationship ids the main text, headers and footers
name are their own part's; bookmark ids are unique in the document, each start has its end in
the same part and each end its start; bookmark names are unique; drawing ids (wp:docPr) are
unique in the document; media parts are stored without compression.
"""

import os
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from check_package import R_NS, REL_ATTRS, Checker  # noqa: E402

W_NS = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
WP_NS = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"
WML = "application/vnd.openxmlformats-officedocument.wordprocessingml."
STORY_TYPES = (WML + "document.main+xml", WML + "header+xml", WML + "footer+xml")
MEDIA_TYPES = ("image/", "video/", "audio/")


class DocumentChecker(Checker):
    def stories(self):
        """The main text, header and footer parts that parse, with their trees."""
        for name in sorted(self.data):
            if self.content_type(name) in STORY_TYPES:
                tree = self.tree(name)
                if tree is not None:
                    yield name, tree

    def check_story_references(self):
        for name, tree in self.stories():
            _, rels = self.rels.get(name.lower(), (name, {}))
            for element in tree.iter():
                for attr in REL_ATTRS:
                    rid = element.get(f"{{{R_NS}}}{attr}")
                    if rid and rid not in rels:
                        self.problem(name, f"r:{attr} {rid} names no relationship")

    def check_bookmarks(self):
        ids = set()
        names = set()
        for name, tree in self.stories():
            open_ids = set()
            for element in tree.iter(f"{{{W_NS}}}bookmarkStart", f"{{{W_NS}}}bookmarkEnd"):
                bid = element.get(f"{{{W_NS}}}id")
                if element.tag.endswith("bookmarkStart"):
                    if bid in ids:
                        self.problem(name, f"repeated bookmark id {bid}")
                    ids.add(bid)
                    open_ids.add(bid)
                    mark = element.get(f"{{{W_NS}}}name", "")
                    if mark.lower() in names:
                        self.problem(name, f"repeated bookmark name {mark}")
                    names.add(mark.lower())
                elif bid in open_ids:
                    open_ids.discard(bid)
                else:
                    self.problem(name, f"bookmark end {bid} without its start")
            for bid in sorted(open_ids):
                self.problem(name, f"bookmark start {bid} without its end")

    def check_drawing_ids(self):
        seen = set()
        for name, tree in self.stories():
            for element in tree.iter(f"{{{WP_NS}}}docPr"):
                did = element.get("id")
                if did in seen:
                    self.problem(name, f"repeated drawing id {did}")
                seen.add(did)

    def check_media_stored(self):
        for name in sorted(self.compressed):
            if (self.content_type(name) or "").startswith(MEDIA_TYPES):
                self.problem(name, "media part is compressed")

    def run(self):
        self.read_content_types()
        self.check_content_types()
        self.check_relationships()
        self.check_story_references()
        self.check_bookmarks()
        self.check_drawing_ids()
        self.check_media_stored()
        return self.problems


def main(argv):
    if len(argv) != 2:
        print("usage: check_document.py <file.docx>", file=sys.stderr)
        return 2
    try:
        with zipfile.ZipFile(argv[1]) as archive:
            problems = DocumentChecker(archive).run()
    except (OSError, zipfile.BadZipFile) as error:
        problems = [f"{argv[1]}: cannot be read as a zip archive: {error}"]
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
