#!/usr/bin/env python3
"""Writes the seeds of FormPageXmlFuzz into fuzz/corpus/FormPageXmlFuzz: the page's values as
the row writer writes them (Case over Header, Vehicle and Closing), three vehicles, an item of
the wrong datatype, a second case element, a document type declaration, a cut-off document, deep
nesting, diagram views with a stored drawing and with a damaged drawing stream."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "FormPageXmlFuzz")
IDENTITY = ' guid="" aeIgnore="no"'


def item(name, datatype, body="", attributes=""):
    return '<%s datatype="%s"%s%s>%s</%s>' % (name, datatype, IDENTITY, attributes, body, name)


def value(text):
    return "<value>%s</value>" % text


def header(reporter="Ann Lee", datatype="fiText"):
    return "<Header%s>%s%s%s</Header>" % (
        IDENTITY,
        item("Reporter", datatype, value(reporter)),
        '<Weather datatype="fiCombo"%s code="RAIN" text="Rain"/>' % IDENTITY,
        item("Injuries", "fiCBox", value("Yes")),
    )


def vehicle(plate, make, sketch=""):
    return "<Vehicle%s>%s%s%s</Vehicle>" % (
        IDENTITY,
        item("Plate", "fiText", value(plate)),
        item("Make", "fiText", value(make)),
        item("Sketch", "fiDrView", sketch, ' viewKey="2" viewZoomTo="0,10,20,0"'),
    )


def closing():
    return "<Closing%s>%s%s</Closing>" % (
        IDENTITY,
        item("Submit", "fiBtn", "<valueLastSelected>2023-Jun-15 14:30</valueLastSelected>"),
        item("Photo", "fiEvidLink", "<imageGuid>{IMG}</imageGuid><customImageTag>front"
             "</customImageTag>"),
    )


def form(*rows):
    return '<?xml version="1.0" encoding="UTF-8"?>\n<AllForm><Case%s>%s</Case></AllForm>\n' % (
        IDENTITY, "".join(rows))


SVG = ('<diagramSvg views="[{&quot;key&quot;:1}]"><![CDATA[<svg xmlns="http://www.w3.org/2000/svg"'
       ' viewBox="0 0 40 20"><rect width="4" height="2"/></svg>]]></diagramSvg>')


# A stored drawing "Stored" with a layer "Streets" holding one box, in Base64 as the drawing
# views write it.
STREAM = (
    "//8BAAgAa0RyYXdpbmcLAAAAAAUAAAAAAAAAAgAAAgIB//7/AP//AQAGAGtzVGV4"
    "dAQCOP///wAAAAAAAAAAAAAAAAAAAAAAAAABAAAAAEEAcgBpAGEAbAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAD/"
    "/v8AAAAAAAEAAAAAAAAAAf////8AAAABAQMAAgIfAP/+/wD//wEABABrc0xuAgEA"
    "AAAAAAAAAAAAAAAAAgMA//7/AP//AQAGAGtzRmlsbAMAAAAAAAACAAD//v8A//8B"
    "AAgAa3NEcndNb2QCDQEB////AAAAAAIDAP/+/wAAAAAAAAAAAAAAAAAAAP/+/wZT"
    "AHQAbwByAGUAZAAAAAKOAAAAXwAAAHicY2T4/5+RgY0h2yexMrWImQEIWBkZwIAJ"
    "hBj///sPZDMyMTKCVbIzZDunhRclFuBUCjEvOS0oNbmEkZGLgYtBAygqwoAAIE1A"
    "tezBDCUMRQypQFjCUAwWBQB7LxnZAAAAAAECAAIAAAAAAAAAJEBkAA=="
)


def main():
    os.makedirs(OUT, exist_ok=True)
    written = form(header(), vehicle("ABC 123", "Ford", SVG), closing())
    deep = "<Case>" + "<Header>" * 200 + "</Header>" * 200 + "</Case>"
    seeds = {
        "written.xml": written,
        "three-vehicles.xml": form(header(), vehicle("A 1", "Ford"), vehicle("B 2", "Fiat"),
                                   vehicle("C 3", "Opel", SVG), closing()),
        "wrong-datatype.xml": form(header(datatype="fiCombo"), vehicle("A 1", "Ford"), closing()),
        # A second case element copies the whole case row, vehicle included.
        "two-cases.xml": form(header(), vehicle("A 1", "Ford"))[:-len("</AllForm>\n")] +
                         "<Case>%s%s%s</Case></AllForm>\n" % (
                             header("Bo"), vehicle("B 2", "Fiat"), vehicle("C 3", "Opel")),
        "doctype.xml": '<?xml version="1.0"?>\n<!DOCTYPE AllForm [<!ENTITY e "x">]>\n' +
                       form(header("&e;"))[len('<?xml version="1.0" encoding="UTF-8"?>\n'):],
        "truncated.xml": written[:len(written) // 2],
        "deep.xml": "<AllForm>" + deep + "</AllForm>",
        "stream.xml": form(vehicle("A 1", "Ford", "<drawingStream>%s</drawingStream>" % STREAM),
                           vehicle("B 2", "Fiat", "<drawingStream>%s</drawingStream>" % STREAM)),
        "garbage-stream.xml": form(vehicle("A 1", "Ford", "<drawingStream>not base64 !"
                                                          "</drawingStream>"),
                                   vehicle("B 2", "Fiat", "<drawingStream>AAAA////"
                                                          "</drawingStream>")),
    }
    for name, text in seeds.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as out:
            out.write(text)


if __name__ == "__main__":
    main()
