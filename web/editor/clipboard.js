// Copy, cut and paste of shapes through the host's clipboard.
//
// Contract:
//  - The shapes record the page writes: {type: "shapes", layer: the source layer's name,
//    shapes: [the XMLSerializer text of each selected shape, in document order]}.
//  - copy sends it with "clipboard-set-content"; cut does the same and removes the shapes as one
//    history step. Both are enabled with a selection; cut not in read-only mode.
//  - paste asks "clipboard-get-content" and inserts into the active layer, as one history step,
//    then selects what it inserted:
//      a shapes record: each text is read as SVG content (a text that is not well-formed is
//        skipped, and so is a top-level "metadata"), cleaned with cleanSvg, and moved by
//        PASTE_OFFSET user units (inches) right and down on the screen for each paste of the
//        same record in a row (a "translate" put first in the element's own "transform"), so
//        a paste never hides what it was copied from. An id already used in the document (or
//        by a shape pasted before it) becomes "<id>-2", "-3", ...; references to it inside the
//        pasted shapes ("#id" values and url(#id)) follow.
//      an image record {type: "image", width, height, value}: a PNG, JPEG or GIF data URL and
//        positive integer pixel sizes, else nothing happens; inserted as an imported picture
//        (pictures.js: the image writer's form, fitted to half the view at its centre).
//    Enabled while the host says the clipboard offers something (clipboardContentChanged),
//    there is an active layer, and not in read-only mode.

import {cleanSvg} from './clean.js';
import {pictureShape, viewFit} from './pictures.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const XLINK_NS = 'http://www.w3.org/1999/xlink';
export const PASTE_OFFSET = 12;
export const PIXELS_PER_INCH = 96;

function number(value) {
  const text = String(Number(value.toPrecision(6)));
  return text === '-0' ? '0' : text;
}

// Inserts element as the last shape of layer, on its own line like the rest.
function appendShape(layer, element) {
  const last = layer.lastChild;
  const doc = layer.ownerDocument;
  if (last !== null && last.nodeType === 3 && last.data.trim() === '') {
    layer.insertBefore(doc.createTextNode('\n'), last);
    layer.insertBefore(element, last);
  } else {
    layer.appendChild(element);
  }
}

// The elements of one shape text, cleaned; [] when it is not well-formed.
function readShapes(text) {
  if (typeof text !== 'string') return [];
  const wrapped = `<svg xmlns="${SVG_NS}" xmlns:xlink="${XLINK_NS}">${text}</svg>`;
  const parsed = new DOMParser().parseFromString(wrapped, 'image/svg+xml');
  const root = parsed.documentElement;
  if (parsed.getElementsByTagName('parsererror').length > 0 || root.localName !== 'svg') return [];
  cleanSvg(root);
  return [...root.children].filter((e) => e.localName !== 'metadata');
}

function withIds(element) {
  const found = element.hasAttribute('id') ? [element] : [];
  return found.concat([...element.querySelectorAll('[id]')]);
}

// Renames ids of the pasted elements that are taken in used; references inside follow.
function renewIds(elements, used) {
  const renamed = new Map();
  for (const element of elements.flatMap(withIds)) {
    const id = element.getAttribute('id');
    let next = id;
    for (let k = 2; used.has(next); k++) next = `${id}-${k}`;
    used.add(next);
    if (next !== id) {
      element.setAttribute('id', next);
      renamed.set(id, next);
    }
  }
  if (renamed.size === 0) return;
  const rewrite = (value) => {
    const fragment = value.trim();
    if (fragment.startsWith('#') && renamed.has(fragment.slice(1))) {
      return '#' + renamed.get(fragment.slice(1));
    }
    return value.replace(/url\(\s*(['"]?)#([^'")\s]+)\1\s*\)/g, (all, quote, id) =>
      renamed.has(id) ? `url(${quote}#${renamed.get(id)}${quote})` : all);
  };
  for (const top of elements) {
    for (const element of [top, ...top.querySelectorAll('*')]) {
      if (element.closest('metadata') !== null) continue;
      for (const name of element.getAttributeNames()) {
        if (name === 'id') continue;
        const value = element.getAttribute(name);
        const next = rewrite(value);
        if (next !== value) element.setAttribute(name, next);
      }
      if (element.localName === 'style') {
        const next = rewrite(element.textContent);
        if (next !== element.textContent) element.textContent = next;
      }
    }
  }
}

export class Clipboard {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
    // The text of the record pasted last and how many times in a row.
    this.lastPasted = null;
    this.pasteCount = 0;
  }

  get selection() { return this.editor.selection; }

  record() {
    const serializer = new XMLSerializer();
    return {
      type: 'shapes',
      layer: this.selection.activeLayer?.name ?? '',
      shapes: this.selection.elements.map((e) => serializer.serializeToString(e)),
    };
  }

  copy() {
    if (this.selection.isEmpty) return Promise.resolve('');
    return this.bridge.setClipboardContent(this.record());
  }

  cut() {
    if (this.selection.isEmpty || this.editor.options.readOnlyMode === true) {
      return Promise.resolve('');
    }
    const record = this.record();
    const sent = this.bridge.setClipboardContent(record);
    this.selection.deleteSelected();
    return sent;
  }

  // Resolves to the inserted elements ([] when nothing was pasted).
  async paste() {
    const content = await this.bridge.getClipboardContent();
    if (content === null || typeof content !== 'object') return [];
    const layer = this.selection.activeLayer;
    if (layer === null || this.editor.options.readOnlyMode === true) return [];
    let elements = [];
    if (content.type === 'shapes' && Array.isArray(content.shapes)) {
      elements = this.shapesOf(content);
    } else if (content.type === 'image') {
      elements = this.imageOf(content);
    }
    if (elements.length === 0) return [];
    const doc = this.editor.document;
    const inserted = elements.map((e) => doc.xmlDocument.importNode(e, true));
    this.editor.history.record('paste', () => {
      const used = new Set([...doc.root.querySelectorAll('[id]')].map((e) => e.getAttribute('id')));
      if (doc.root.hasAttribute('id')) used.add(doc.root.getAttribute('id'));
      renewIds(inserted, used);
      for (const element of inserted) appendShape(layer.element, element);
    });
    this.selection.set(inserted);
    return inserted;
  }

  shapesOf(content) {
    const text = JSON.stringify(content);
    this.pasteCount = text === this.lastPasted ? this.pasteCount + 1 : 1;
    this.lastPasted = text;
    const shift = number(PASTE_OFFSET * this.pasteCount);
    const elements = content.shapes.flatMap(readShapes);
    for (const element of elements) {
      const transform = (element.getAttribute('transform') || '').trim();
      const move = `translate(${shift},-${shift})`;
      element.setAttribute('transform', transform === '' ? move : `${move} ${transform}`);
    }
    return elements;
  }

  // The image writer's form, in the document's own tree, placed as an imported picture is.
  imageOf(content) {
    const {width, height} = content;
    if (!Number.isInteger(width) || !Number.isInteger(height) || width <= 0 || height <= 0) return [];
    const shape = pictureShape(this.editor.document.xmlDocument, content,
                               viewFit(this.editor, width, height));
    return shape === null ? [] : [shape];
  }
}

// Gives the editor its clipboard (editor.clipboard) and the commands "copy", "cut" and
// "paste". Needs editor.history and editor.selection.
export function installClipboard(editor, bridge) {
  const clipboard = new Clipboard(editor, bridge);
  editor.clipboard = clipboard;
  const editable = () => editor.options.readOnlyMode !== true;
  bridge.registerCommand('copy', {
    run: () => clipboard.copy(),
    enabled: () => !editor.selection.isEmpty,
  });
  bridge.registerCommand('cut', {
    run: () => clipboard.cut(),
    enabled: () => editable() && !editor.selection.isEmpty,
  });
  bridge.registerCommand('paste', {
    run: () => clipboard.paste(),
    enabled: () => editable() && editor.clipboardOffers === true &&
                   editor.selection.activeLayer !== null,
  });
  return clipboard;
}
