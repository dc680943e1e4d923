#!/usr/bin/env python3
"""Checks the structure of a .pptx package the slide-deck generator wrote.

Usage: check_package.py <file.pptx>

Prints one line per problem ("<part>: <problem>") and exits 1 when there is any, 0 when the
package is clean. Checked: every part has a content type, every XML part parses, every internal
relationship leads to a part of the package, relationship ids are unique per relationships part,
the presentation's slide, master and layout ids are unique, in range and lead to their parts,
shape ids are unique within each slide, layout and master, the relationship ids a slide's
elements name are the slide's, its timing aims only at its shapes, and media parts are stored
without compression.
"""

import posixpath
import sys
import zipfile

from lxml import etree

CT_NS = "http://schemas.openxmlformats.org/package/2006/content-types"
REL_NS = "http://schemas.openxmlformats.org/package/2006/relationships"
P_NS = "http://schemas.openxmlformats.org/presentationml/2006/main"
R_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
OFFICE_DOCUMENT = R_NS + "/officeDocument"
TYPES_PART = "[Content_Types].xml"
PML = "application/vnd.openxmlformats-officedocument.presentationml."
SHAPE_PARTS = (PML + "slide+xml", PML + "slideLayout+xml", PML + "slideMaster+xml")
FIRST_SLIDE_ID = 256
FIRST_MASTER_ID = 2147483648
REL_ATTRS = ("id", "embed", "link")


def parse_xml(data):
    parser = etree.XMLParser(resolve_entities=False, no_network=True, load_dtd=False)
    return etree.fromstring(data, parser)


class Checker:
    def __init__(self, archive):
        self.problems = []
        self.data = {}
        self.compressed = set()
        for info in archive.infolist():
            if not info.filename.endswith("/"):
                self.data[info.filename] = archive.read(info)
                if info.compress_type != zipfile.ZIP_STORED:
                    self.compressed.add(info.filename)
        self.by_lower = {name.lower(): name for name in self.data}
        self.trees = {}
        self.defaults = {}
        self.overrides = {}
        self.rels = {}

    def problem(self, part, text):
        self.problems.append(f"{part}: {text}")

    def part(self, name):
        """The stored name of a part, found whatever its case; None when missing."""
        return self.by_lower.get(name.lower())

    def content_type(self, name):
        override = self.overrides.get(name.lower())
        if override is not None:
            return override
        last = name.rsplit("/", 1)[-1]
        if "." not in last:
            return None
        return self.defaults.get(last.rsplit(".", 1)[-1].lower())

    def read_content_types(self):
        if self.part(TYPES_PART) is None:
            self.problem(TYPES_PART, "missing")
            return
        tree = self.tree(self.part(TYPES_PART))
        if tree is None:
            return
        for default in tree.iter(f"{{{CT_NS}}}Default"):
            self.defaults[default.get("Extension", "").lower()] = default.get("ContentType")
        for override in tree.iter(f"{{{CT_NS}}}Override"):
            self.overrides[override.get("PartName", "").lstrip("/").lower()] = override.get(
                "ContentType"
            )

    def tree(self, name):
        """The parsed part; None (with a problem noted once) when it does not parse."""
        if name not in self.trees:
            try:
                self.trees[name] = parse_xml(self.data[name])
            except etree.XMLSyntaxError as error:
                self.trees[name] = None
                self.problem(name, f"XML does not parse: {error}")
        return self.trees[name]

    def check_content_types(self):
        for name in sorted(self.data):
            if name == TYPES_PART:
                continue
            kind = self.content_type(name) or ""
            if not kind:
                self.problem(name, "no content type")
            if name.endswith((".xml", ".rels")) or kind.endswith("xml"):
                self.tree(name)

    @staticmethod
    def source_of(rels_name):
        folder, file = posixpath.split(rels_name)
        if posixpath.basename(folder) != "_rels" or not file.endswith(".rels"):
            return None
        return posixpath.join(posixpath.dirname(folder), file[: -len(".rels")])

    @staticmethod
    def resolve(source, target):
        target = target.split("#", 1)[0]
        if target.startswith("/"):
            path = target[1:]
        else:
            path = posixpath.join(posixpath.dirname(source), target)
        kept = []
        for element in path.split("/"):
            if element in ("", "."):
                continue
            if element == "..":
                if not kept:
                    return None
                kept.pop()
            else:
                kept.append(element)
        return "/".join(kept)

    def check_relationships(self):
        for name in sorted(self.data):
            source = self.source_of(name)
            if source is None:
                continue
            tree = self.tree(name)
            if tree is None:
                continue
            rels = {}
            for rel in tree.iter(f"{{{REL_NS}}}Relationship"):
                rid = rel.get("Id")
                if rid in rels:
                    self.problem(name, f"repeated relationship id {rid}")
                    continue
                rels[rid] = rel
                if rel.get("TargetMode") == "External":
                    continue
                target = rel.get("Target", "")
                resolved = self.resolve(source, target)
                if resolved is None or self.part(resolved) is None:
                    self.problem(name, f"{rid} target {target} does not exist")
            self.rels[source.lower()] = (source, rels)

    def related_part(self, source, rid, kind):
        """The part an id of source leads to when its relationship is of that kind."""
        _, rels = self.rels.get(source.lower(), (source, {}))
        rel = rels.get(rid)
        if rel is None or rel.get("TargetMode") == "External":
            return None
        if not rel.get("Type", "").endswith("/" + kind):
            return None
        resolved = self.resolve(source, rel.get("Target", ""))
        return None if resolved is None else self.part(resolved)

    def presentation_part(self):
        _, rels = self.rels.get("", ("", {}))
        for rel in rels.values():
            if rel.get("Type") == OFFICE_DOCUMENT:
                return self.part(self.resolve("", rel.get("Target", "")) or "")
        return self.part("ppt/presentation.xml")

    def check_ids(self, part, tree, tag, kind, first, seen):
        """Ids of the tag unique across seen, at least first, each leading to a part of kind."""
        for element in tree.iter(f"{{{P_NS}}}{tag}"):
            text = element.get("id", "")
            if not text.isdigit():
                self.problem(part, f"{tag} id {text!r} is no number")
            elif int(text) in seen:
                self.problem(part, f"repeated {tag} id {text}")
            elif int(text) < first:
                self.problem(part, f"{tag} id {text} is below {first}")
            if text.isdigit():
                seen.add(int(text))
            rid = element.get(f"{{{R_NS}}}id")
            if self.related_part(part, rid, kind) is None:
                self.problem(part, f"{tag} r:id {rid} does not lead to a {kind} part")

    def check_presentation(self):
        part = self.presentation_part()
        if part is None:
            self.problem("ppt/presentation.xml", "missing")
            return
        tree = self.tree(part)
        if tree is None:
            return
        self.check_ids(part, tree, "sldId", "slide", FIRST_SLIDE_ID, set())
        master_ids = set()
        self.check_ids(part, tree, "sldMasterId", "slideMaster", FIRST_MASTER_ID, master_ids)
        for tag, kind in (("notesMasterId", "notesMaster"), ("handoutMasterId", "handoutMaster")):
            for element in tree.iter(f"{{{P_NS}}}{tag}"):
                rid = element.get(f"{{{R_NS}}}id")
                if self.related_part(part, rid, kind) is None:
                    self.problem(part, f"{tag} r:id {rid} does not lead to a {kind} part")
        layout_ids = set()
        for master in self.parts_of_type(PML + "slideMaster+xml"):
            tree = self.tree(master)
            if tree is None:
                continue
            before = set(layout_ids)
            self.check_ids(master, tree, "sldLayoutId", "slideLayout", 0, layout_ids)
            for shared in sorted((layout_ids - before) & master_ids):
                self.problem(master, f"sldLayoutId id {shared} is also a sldMasterId id")

    def parts_of_type(self, kind):
        return [name for name in sorted(self.data) if self.content_type(name) == kind]

    def check_shape_ids(self):
        for name in sorted(self.data):
            if self.content_type(name) not in SHAPE_PARTS:
                continue
            tree = self.tree(name)
            if tree is None:
                continue
            seen = set()
            for shape in tree.iter(f"{{{P_NS}}}cNvPr"):
                sid = shape.get("id")
                if sid in seen:
                    self.problem(name, f"repeated shape id {sid}")
                seen.add(sid)

    def check_slide_references(self):
        for name in self.parts_of_type(PML + "slide+xml"):
            tree = self.tree(name)
            if tree is None:
                continue
            _, rels = self.rels.get(name.lower(), (name, {}))
            for element in tree.iter():
                for attr in REL_ATTRS:
                    rid = element.get(f"{{{R_NS}}}{attr}")
                    if rid and rid not in rels:
                        self.problem(name, f"r:{attr} {rid} names no relationship")
            shape_ids = {shape.get("id") for shape in tree.iter(f"{{{P_NS}}}cNvPr")}
            for target in tree.iter(f"{{{P_NS}}}spTgt"):
                if target.get("spid") not in shape_ids:
                    self.problem(name, f"timing aims at spid {target.get('spid')}, no shape")
            for build in tree.iter(f"{{{P_NS}}}bldP"):
                if build.get("spid") not in shape_ids:
                    self.problem(name, f"build aims at spid {build.get('spid')}, no shape")

    def check_media_stored(self):
        for name in sorted(self.compressed):
            kind = self.content_type(name) or ""
            if kind.startswith(("video/", "audio/")):
                self.problem(name, "media part is compressed")

    def run(self):
        self.read_content_types()
        self.check_content_types()
        self.check_relationships()
        self.check_presentation()
        self.check_shape_ids()
        self.check_slide_references()
        self.check_media_stored()
        return self.problems


def main(argv):
    if len(argv) != 2:
        print("usage: check_package.py <file.pptx>", file=sys.stderr)
        return 2
    try:
        with zipfile.ZipFile(argv[1]) as archive:
            problems = Checker(archive).run()
    except (OSError, zipfile.BadZipFile) as error:
        problems = [f"{argv[1]}: cannot be read as a zip archive: {error}"]
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
