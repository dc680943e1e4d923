// The diagram document: the SVG text of a diagram as the rendering library writes it, read into
// a DOM tree the page edits, and written back.
//
// Contract:
//  - The form: root "svg" (SVG namespace) with "diagramVersion" and, unless the diagram is
//    empty, "viewBox" (one user unit is one inch); its first child "metadata" (the converter
//    version, the template element, the views); a plain "g" holding the viewport "g"
//    (data-dojo-attach-point "viewport", transform "matrix(1 0 0 -1 0 0)": y grows upward
//    inside); in the viewport its own "metadata" and one "g" per layer. A layer group has a
//    "trv-agent" ending in "layer" (any case: "layer", "mapLayer", "measurementLayer") and a
//    first "metadata" child whose "slayer" is the layer's name; "display" "none" hides it.
//  - DiagramDocument.parse(text) refuses (Error) text that is not well-formed XML and a root that
//    is not an SVG "svg" element. The tree is cleaned (clean.js) at once; removedOnLoad tells how
//    many things went. A root without the diagram structure is taken as it is: it has no
//    viewport and no layers, and its store text does not pass the host's diagram check.
//  - Everything the page does not model is kept as it was: elements, attributes and their order,
//    whitespace text, comments and CDATA inside the root.
//  - The root's attributes keep the order of the text (the XML parser puts namespace
//    declarations first; they are put back). The text's line break (CRLF as the writer writes,
//    or LF) is noted and used again on store, as is the line break after the root element.
//    So an unchanged document stores byte for byte as it was loaded. What a load and store
//    cannot keep: anything before or after the root element other than that line break (the
//    writer writes nothing there; a doctype's entities are already expanded), namespace
//    declarations on elements below the root (they move to the front of their element), a
//    carriage return written "&#13;" in text content (the serializer writes it raw, so it is
//    read back as a line feed), and the quoting and entity forms of the text (the serializer
//    writes double quotes and its own escapes, e.g. "&#10;" for a line feed in an attribute).
//  - views: the view list (objects with "key", "viewRect" {left, top, width, height} in the
//    drawing's units with y upward, "name", "description", "isPrimary", "isExcluded",
//    "suppressMap", "legend"; unknown members kept) lives as compact JSON in the attribute
//    "sviews" of the root metadata (a text attribute, named like the writers' metadata). A
//    missing or unreadable attribute gives an empty list (an unreadable one stays in the text
//    until setViews replaces it). setViews stores a copy without "isActive" (the active view is
//    the page's state, not the diagram's); an empty list removes the attribute.
//  - serialize(storeOptions) never changes the document. Its text is always that of a cleaned
//    tree: a copy is cleaned unless the document is known to be clean (a pass found nothing to
//    take out, a MutationObserver on the root has seen no change since, and the attributes the
//    SVG DOM changes unseen still pass); a clean document the options leave as it is is written
//    without a copy. The options:
//      includeViews false: no "sviews" in the text.
//      includeFieldMeasurements false: the measurement layer groups keep only their metadata
//        (the writers gather every field measurement into that layer).
//      excludeExternalLinks: every store is cleaned, so references outside the document never
//        reach the text whatever the option says; true asks for nothing more.
//      viewKey above 0: the root's viewBox becomes the rectangle of the view with that key
//        ("left -top width height"); 0, a negative key, a key without a view or a view with an
//        empty rectangle keep the diagram's own viewBox.
//      ignoreMapError: the page holds no map service, so no map error can arise; nothing to do.
//      width, height: ignored.
//  - A root without a viewBox whose document is no longer empty (something was drawn or pasted
//    into an empty diagram) stores one covering the drawn content as the writer makes it: the
//    content's box in the root's user space grown on each side by a 75th of its longer side,
//    less half the viewport's stroke width when that is smaller; numbers with up to six
//    decimals, put where the writer puts the attribute (before "overflow"). The box is the
//    browser's (the root must be shown, as the canvas shows it); a root that is not shown stores
//    without one. A root with a viewBox keeps its own.
//  - DiagramDocument.empty() is the writer's text for a new default diagram with nothing drawn:
//    no viewBox (the host reads a diagram without one as empty), the layers map, base, symbols
//    and measurement (hidden). The options of the page change nothing in it.
//  - isEmpty(): no layer holds anything but its metadata and nothing else is drawn in the
//    viewport.
//  - emptyMeasurementLayers(root): what includeFieldMeasurements false does, on a tree of the
//    caller's (the rasterizer's own parse, drawn without a store).

import { cleanOwnAttributes, cleanSvg, silentAttributesClean } from './clean.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const XHTML_NS = 'http://www.w3.org/1999/xhtml';
const VIEWS_ATTRIBUTE = 'sviews';
const MEASUREMENT_AGENT = 'measurementlayer';
const VIEWBOX_MARGIN_DIVISOR = 75;

const EMPTY_DIAGRAM = [
  '<svg diagramVersion="11" xmlns="http://www.w3.org/2000/svg" ' +
    'xmlns:xlink="http://www.w3.org/1999/xlink" overflow="hidden">',
  '<metadata splotvaneVerConverted="8.0.0.0"/>',
  '<g>',
  '<g data-dojo-attach-point="viewport" transform="matrix(1 0 0 -1 0 0)" stroke="#000000" ' +
    'fill="transparent" stroke-width="0" stroke-opacity="1.0" stroke-linecap="round" ' +
    'stroke-linejoin="round" fill-opacity="1.0" fill-rule="evenodd" font-family="Arial">',
  '<metadata nversion="1"/>',
  '<g trv-agent="mapLayer">',
  '<metadata nversion="2" slayer="map" sstrokePattern="solid"/>',
  '</g>',
  '<g trv-agent="layer">',
  '<metadata nversion="2" slayer="base" sstrokePattern="solid"/>',
  '</g>',
  '<g trv-agent="layer">',
  '<metadata nversion="2" slayer="symbols" sstrokePattern="solid"/>',
  '</g>',
  '<g trv-agent="measurementLayer" display="none">',
  '<metadata nversion="2" slayer="measurement" sstrokePattern="solid"/>',
  '</g>',
  '</g>',
  '</g>',
  '</svg>',
  '',
].join('\r\n');

function parseError(document) {
  const error = document.getElementsByTagNameNS(XHTML_NS, 'parsererror')[0];
  if (error === undefined) return null;
  const detail = error.querySelector('div');
  return (detail !== null ? detail.textContent : error.textContent).trim();
}

// The attribute names of the root's start tag in the order of the text; null when it cannot be
// found.
function rootAttributeOrder(text, qualifiedName) {
  let i = 0;
  for (;;) {
    i = text.indexOf('<', i);
    if (i < 0) return null;
    if (text.startsWith('<?', i)) {
      i = text.indexOf('?>', i);
    } else if (text.startsWith('<!--', i)) {
      i = text.indexOf('-->', i);
    } else if (text.startsWith('<!', i)) {
      const subset = text.indexOf('[', i);
      const close = text.indexOf('>', i);
      i = subset >= 0 && subset < close ? text.indexOf(']', subset) : close;
    } else {
      break;
    }
    if (i < 0) return null;
  }
  const head = new RegExp('^<' + qualifiedName.replace(/[.\-]/g, '\\$&') + '(?=[\\s/>])');
  const rest = text.slice(i);
  const match = rest.match(head);
  if (match === null) return null;
  const names = [];
  const attribute = /^\s+([^\s=/>]+)\s*=\s*(?:"[^"]*"|'[^']*')/;
  let at = match[0].length;
  for (let next = rest.slice(at).match(attribute); next !== null;
       next = rest.slice(at).match(attribute)) {
    names.push(next[1]);
    at += next[0].length;
  }
  return names;
}

// Puts the root's attributes back into the order of the text.
function restoreAttributeOrder(root, order) {
  if (order === null) return;
  const attributes = [...root.attributes];
  const present = attributes.map((a) => a.name);
  if (order.length !== present.length || order.some((name) => !present.includes(name))) return;
  if (order.every((name, index) => present[index] === name)) return;
  const byName = new Map(attributes.map((a) => [a.name, a]));
  for (const attribute of attributes) root.removeAttributeNode(attribute);
  for (const name of order) root.setAttributeNodeNS(byName.get(name));
}

function isLayerGroup(element) {
  return element.localName === 'g' &&
    (element.getAttribute('trv-agent') || '').toLowerCase().endsWith('layer');
}

function firstChildElement(parent, localName) {
  for (const child of parent.children) {
    if (child.localName === localName) return child;
  }
  return null;
}

// Removes the element and the blank text before it, so the lines around stay as they were.
function removeWithLeadingBlank(element) {
  const before = element.previousSibling;
  if (before !== null && before.nodeType === 3 && before.data.trim() === '') before.remove();
  element.remove();
}

function isHidden(element) {
  if (element.getAttribute('display') === 'none') return true;
  return /(^|;)\s*display\s*:\s*none\s*(;|$)/i.test(element.getAttribute('style') || '');
}

function copyJson(value) {
  return JSON.parse(JSON.stringify(value));
}

function readViews(metadata) {
  const text = metadata !== null ? metadata.getAttribute(VIEWS_ATTRIBUTE) : null;
  if (text === null) return [];
  try {
    const list = JSON.parse(text);
    return Array.isArray(list) ? list.filter((v) => v !== null && typeof v === 'object') : [];
  } catch {
    return [];
  }
}

// Sets the root's viewBox after "xmlns:xlink" and before "overflow", as the writer orders them.
function setViewBoxInPlace(root, text) {
  const attributes = [...root.attributes];
  const at = attributes.findIndex((a) => a.name === 'overflow');
  root.setAttribute('viewBox', text);
  if (at < 0) return;
  for (const attribute of attributes.slice(at)) {
    root.removeAttributeNode(attribute);
    root.setAttributeNodeNS(attribute);
  }
}

function numberText(value) {
  return String(Object.is(value, -0) ? 0 : value);
}

// Takes everything but the metadata out of the measurement layer groups of the tree (the writers
// gather every field measurement into that layer).
export function emptyMeasurementLayers(root) {
  for (const layer of root.querySelectorAll('g[trv-agent]')) {
    if (layer.getAttribute('trv-agent').toLowerCase() !== MEASUREMENT_AGENT) continue;
    for (let member = layer.firstElementChild; member !== null;) {
      const next = member.nextElementSibling;
      if (member.localName !== 'metadata') removeWithLeadingBlank(member);
      member = next;
    }
  }
}

export class DiagramDocument {
  constructor(xmlDocument, lineBreak, trailer, removedOnLoad) {
    this.xmlDocument = xmlDocument;
    this.root = xmlDocument.documentElement;
    this.lineBreak = lineBreak;
    this.trailer = trailer;
    this.removedOnLoad = removedOnLoad;
    this.viewList = readViews(this.rootMetadata);
    // Whether a cleaning pass would take nothing out of the tree as it is: true after a pass
    // that found nothing, false after any change to the tree the observer records (every route
    // but the SVG DOM's string values, which isClean reads again).
    this.knownClean = removedOnLoad === 0;
    this.changes = new MutationObserver(() => { this.knownClean = false; });
    this.changes.observe(this.root, {subtree: true, childList: true, attributes: true,
                                     characterData: true});
  }

  // Whether the tree is clean as it is now; the records not yet delivered count too.
  isClean() {
    if (this.changes.takeRecords().length > 0) this.knownClean = false;
    if (this.knownClean && !silentAttributesClean(this.root)) this.knownClean = false;
    return this.knownClean;
  }

  static parse(svgText) {
    if (typeof svgText !== 'string') throw new Error('diagram text is not a string');
    if (svgText.trim() === '') throw new Error('diagram text is empty');
    const xml = new DOMParser().parseFromString(svgText, 'image/svg+xml');
    const error = parseError(xml);
    if (error !== null) throw new Error('diagram text is not well-formed XML: ' + error);
    const root = xml.documentElement;
    if (root === null || root.localName !== 'svg' || root.namespaceURI !== SVG_NS) {
      const name = root === null ? 'none' : root.nodeName;
      throw new Error('diagram text is not SVG: its root element is ' + name);
    }
    restoreAttributeOrder(root, rootAttributeOrder(svgText, root.nodeName));
    const lineBreak = svgText.includes('\r\n') ? '\r\n' : '\n';
    const tail = svgText.slice(svgText.lastIndexOf('>') + 1);
    const trailer = /^(\r\n|\n)$/.test(tail) ? tail : '';
    const removed = cleanSvg(root);
    return new DiagramDocument(xml, lineBreak, trailer, removed);
  }

  static empty(_options = {}) {
    return DiagramDocument.parse(EMPTY_DIAGRAM);
  }

  get rootMetadata() {
    return firstChildElement(this.root, 'metadata');
  }

  // The viewport group (the first "g" of the root's first "g"), or null.
  get viewport() {
    const outer = firstChildElement(this.root, 'g');
    const inner = outer !== null ? firstChildElement(outer, 'g') : null;
    if (inner === null) return null;
    const point = (inner.getAttribute('data-dojo-attach-point') || '').toLowerCase();
    return point === 'viewport' ? inner : null;
  }

  // The layers in drawing order: {id, name, element, hidden, agent, metadata}. The id is the
  // name, made unique with "-2", "-3", ... after a repeat.
  get layers() {
    const viewport = this.viewport;
    if (viewport === null) return [];
    const layers = [];
    const seen = new Map();
    for (const element of viewport.children) {
      if (!isLayerGroup(element)) continue;
      const metadata = firstChildElement(element, 'metadata');
      const name = metadata !== null ? metadata.getAttribute('slayer') || '' : '';
      const count = (seen.get(name) || 0) + 1;
      seen.set(name, count);
      layers.push({
        id: count === 1 ? name : name + '-' + count,
        name,
        element,
        hidden: isHidden(element),
        agent: element.getAttribute('trv-agent'),
        metadata,
      });
    }
    return layers;
  }

  get views() {
    return copyJson(this.viewList);
  }

  setViews(list) {
    if (!Array.isArray(list)) throw new Error('views must be an array');
    const views = list.map((view) => {
      if (view === null || typeof view !== 'object' || Array.isArray(view)) {
        throw new Error('a view must be an object');
      }
      const copy = copyJson(view);
      delete copy.isActive;
      return copy;
    });
    let metadata = this.rootMetadata;
    if (views.length === 0) {
      if (metadata !== null) metadata.removeAttribute(VIEWS_ATTRIBUTE);
    } else {
      if (metadata === null) {
        metadata = this.xmlDocument.createElementNS(SVG_NS, 'metadata');
        this.root.insertBefore(metadata, this.root.firstChild);
      }
      metadata.setAttribute(VIEWS_ATTRIBUTE, JSON.stringify(views));
    }
    this.viewList = views;
  }

  isEmpty() {
    const viewport = this.viewport;
    const scope = viewport !== null ? viewport : this.root;
    for (const child of scope.children) {
      if (child.localName === 'metadata') continue;
      if (!isLayerGroup(child)) return false;
      for (const member of child.children) {
        if (member.localName !== 'metadata') return false;
      }
    }
    return true;
  }

  // The viewBox the writer would give the drawn content [x, y, width, height]; null for an
  // empty document or one the browser does not lay out.
  contentViewBox() {
    if (this.isEmpty()) return null;
    const outer = firstChildElement(this.root, 'g');
    if (outer === null || typeof outer.getBBox !== 'function') return null;
    let box;
    try {
      box = outer.getBBox();
    } catch {
      return null;
    }
    if (!(box.width > 0 || box.height > 0)) return null;
    let margin = Math.max(box.width, box.height) / VIEWBOX_MARGIN_DIVISOR;
    const weight = parseFloat(this.viewport?.getAttribute('stroke-width') ?? '');
    const half = Number.isFinite(weight) ? weight / 2 : 0;
    if (half < margin) margin -= half;
    const six = (v) => Math.round(v * 1e6) / 1e6;
    return [six(box.x - margin), six(box.y - margin), six(box.width + 2 * margin),
            six(box.height + 2 * margin)];
  }

  serialize(storeOptions = {}) {
    const options = storeOptions !== null && typeof storeOptions === 'object' ? storeOptions : {};
    const wasClean = this.isClean();
    const metadata = this.rootMetadata;
    const key = Number(options.viewKey);
    const view = Number.isInteger(key) && key > 0 ? this.viewList.find((v) => v.key === key)
                                                  : undefined;
    const rect = view !== undefined ? view.viewRect : undefined;
    const viewBox = rect !== null && typeof rect === 'object' && rect.width > 0 &&
                    rect.height > 0 && Number.isFinite(rect.left) && Number.isFinite(rect.top)
      ? [rect.left, -rect.top, rect.width, rect.height].map(numberText).join(' ')
      : null;
    const contentBox = this.root.hasAttribute('viewBox') ? null : this.contentViewBox();
    const altered =
      (options.includeViews === false && metadata !== null &&
       metadata.hasAttribute(VIEWS_ATTRIBUTE)) ||
      options.includeFieldMeasurements === false || viewBox !== null || contentBox !== null;
    // A clean tree the options leave as it is is written as it stands.
    let text;
    if (wasClean && !altered) {
      text = new XMLSerializer().serializeToString(this.root);
    } else {
      const clone = this.root.cloneNode(true);
      // Cleaning goes element by element, so cleaning before the options take things out gives
      // what cleaning after would; the root's attributes the options set are cleaned after.
      if (!wasClean && cleanSvg(clone) === 0) this.knownClean = true;
      const cloneMetadata = firstChildElement(clone, 'metadata');
      if (options.includeViews === false && cloneMetadata !== null) {
        cloneMetadata.removeAttribute(VIEWS_ATTRIBUTE);
      }
      if (options.includeFieldMeasurements === false) emptyMeasurementLayers(clone);
      if (contentBox !== null) setViewBoxInPlace(clone, contentBox.map(numberText).join(' '));
      if (viewBox !== null) clone.setAttribute('viewBox', viewBox);
      cleanOwnAttributes(clone);
      text = new XMLSerializer().serializeToString(clone);
    }
    if (this.lineBreak === '\r\n') text = text.replace(/\n/g, '\r\n');
    return text + this.trailer;
  }
}
