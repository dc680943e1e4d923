// The document and cleaning modules for the tests, with helpers that read SVG text the way the
// host does.
import { DiagramDocument } from '../../editor/document.js';
import { cleanSvg } from '../../editor/clean.js';

const XHTML_NS = 'http://www.w3.org/1999/xhtml';

function parse(text) {
  const xml = new DOMParser().parseFromString(text, 'image/svg+xml');
  if (xml.getElementsByTagNameNS(XHTML_NS, 'parsererror').length > 0) {
    throw new Error('not well-formed: ' + text.slice(0, 200));
  }
  return xml;
}

// Every node below the document in document order: element names with their attributes in
// order, text, comments and CDATA with their data.
function structure(text) {
  const out = [];
  const walk = (node) => {
    for (const child of node.childNodes) {
      if (child.nodeType === Node.ELEMENT_NODE) {
        const attributes = [...child.attributes].map((a) => [a.namespaceURI, a.name, a.value]);
        out.push(['element', child.namespaceURI, child.nodeName, attributes]);
        walk(child);
        out.push(['end', child.nodeName]);
      } else if (child.nodeType === Node.TEXT_NODE || child.nodeType === Node.CDATA_SECTION_NODE ||
                 child.nodeType === Node.COMMENT_NODE) {
        out.push([child.nodeName, child.data]);
      }
    }
  };
  walk(parse(text));
  return out;
}

// The host's diagram check: root "svg" with "diagramVersion", whose first "g" holds a first
// "g" with data-dojo-attach-point "viewport" (any case).
function isSvgDiagram(text) {
  const root = parse(text).documentElement;
  if (root.nodeName !== 'svg' || !root.hasAttribute('diagramVersion')) return false;
  const outer = [...root.children].find((e) => e.nodeName === 'g');
  const inner = outer && [...outer.children].find((e) => e.nodeName === 'g');
  return !!inner && (inner.getAttribute('data-dojo-attach-point') || '').toLowerCase() === 'viewport';
}

window.docTest = { DiagramDocument, cleanSvg, structure, isSvgDiagram, parse };
