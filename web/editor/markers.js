// Attachment and evidence markers: the case's photos, videos, documents and evidence items placed
// on the diagram in the link symbol form, relabelled or removed as the case's lists change.
//
// Contract:
//  - installMarkers(editor, bridge) takes over editor.addAttachment and editor.setAvailable and
//    gives editor.markers {place(kind, id, point), refresh(kind), markers(), labelOf(kind, id)}.
//  - addAttachment({id, command, dropPt: {x, y}}): the client point dropPt becomes a diagram
//    point; "command" "addImageAttachmentSymbol", "addVideoAttachmentSymbol" or
//    "addDocumentAttachmentSymbol" picks the marker, none (a "*" reference) a document marker.
//    The label is the "label" of the id in setAvailableAttachments' [{id, label}] (for a
//    reference without one, the "name" of that id among the evidence items). One history step
//    into the active layer, the marker selected; nothing in read-only mode or without a layer.
//  - Form (the link symbol writer's): `g` trv-agent "imageAttachment" (photos, videos) or
//    "documentAttachment" (documents, evidence) with stroke-width; metadata nversion 1,
//    stxtRotRule "noInvert", stxtAutoSize "full", sresizeHandleType "proportional",
//    sstretchLimits "fixed", bshowResizeHandles "false", bcanSelectComponents "false",
//    sattachmentId, then stxtRectangle and ntxtPosition 4 with a label (else ntxtPosition 0) and
//    smarkerType (image, video, document, evidence: which list the id belongs to); `g` core
//    "articulatingCore" (the frame rect, "matrix(...)" placing it), `g` content
//    "articulatingContent" > `g` "articulatingNode" trv-key 1 (the same matrix) > `g` core (the
//    artwork), then the label's text group. MARKER_PIXELS screen pixels wide at the zoom placed.
//  - The "AndStore" calls: every marker of that list whose id is no longer listed is removed and
//    every other one takes its current label, as one history step, before the store. A list
//    that is not an array changes no marker; nor do they touch a marker with an empty id.
//  - Evidence: the symbol panel gains `#evidence-section` ("Evidence"): a group per custom list
//    (entries of type "list"), a place button per item (type "Item", parent = the list's id).
//    A click arms placing (editor.activeTool {name: "placeEvidence"}); the next left press on
//    the canvas puts the marker there. Names are inserted as text.
//  - A double-click on a marker (no tool active) sends "onShowAttachment" with argument = its id.

import {panelSection} from './sections.js';
import {ASCENT, newTextGroup} from './textedit.js';
import {appendShape, DEFAULT_STROKE_WIDTH, SVG_NS} from './tools.js';
import {number} from './transform.js';
import {strokeWidthOf} from './units.js';

export const MARKER_PIXELS = 32;
const ART = 24; // the artwork's own box, centred on the origin
const LABEL_PIXELS = 12;
const NBSP = '\u00a0';

export const MARKER_AGENTS = Object.freeze(['imageAttachment', 'documentAttachment']);
const KIND_OF_COMMAND = Object.freeze({
  addImageAttachmentSymbol: 'image',
  addVideoAttachmentSymbol: 'video',
  addDocumentAttachmentSymbol: 'document',
});

// The artwork of each kind in the y-up box of ART units: [element, attributes] lists.
const ARTWORK = Object.freeze({
  image: [
    ['rect', {x: '-11', y: '-7', width: '22', height: '15', rx: '2', fill: '#4a6fa5'}],
    ['rect', {x: '-5', y: '8', width: '8', height: '3', fill: '#4a6fa5'}],
    ['circle', {cx: '0', cy: '0.5', r: '5', fill: '#ffffff'}],
    ['circle', {cx: '0', cy: '0.5', r: '3', fill: '#4a6fa5'}],
  ],
  video: [
    ['rect', {x: '-11', y: '-6', width: '15', height: '12', rx: '2', fill: '#7a4aa5'}],
    ['path', {d: 'M 5,0 L 11,-5 L 11,5 z', fill: '#7a4aa5'}],
  ],
  document: [
    ['path', {d: 'M -8,-11 L 8,-11 L 8,5 L 2,11 L -8,11 z', fill: '#ffffff', stroke: '#555555',
              'stroke-width': '1.5'}],
    ['path', {d: 'M 2,11 L 2,5 L 8,5', fill: 'none', stroke: '#555555', 'stroke-width': '1.5'}],
    ['path', {d: 'M -5,4 L 0,4 M -5,0 L 5,0 M -5,-4 L 5,-4', fill: 'none', stroke: '#555555',
              'stroke-width': '1.5'}],
  ],
  evidence: [
    ['path', {d: 'M -9,-11 L 9,-11 L 9,8 L -9,8 z', fill: '#f2c94c', stroke: '#8a6d1a',
              'stroke-width': '1.5'}],
    ['path', {d: 'M -4,8 L -4,11 L 4,11 L 4,8', fill: 'none', stroke: '#8a6d1a',
              'stroke-width': '1.5'}],
    ['path', {d: 'M -5,-2 L -1,-6 L 6,2', fill: 'none', stroke: '#8a6d1a', 'stroke-width': '2'}],
  ],
});

const child = (e, name) => [...e.children].find((c) => c.localName === name) ?? null;

export function isMarker(shape) {
  return shape?.localName === 'g' && MARKER_AGENTS.includes(shape.getAttribute('trv-agent'));
}

export const markerId = (shape) => child(shape, 'metadata')?.getAttribute('sattachmentId') ?? '';

// Which list a marker's id belongs to: "evidence" for evidence markers, else "attachments".
export function markerList(shape) {
  return child(shape, 'metadata')?.getAttribute('smarkerType') === 'evidence' ? 'evidence'
                                                                              : 'attachments';
}

function make(doc, parent, name, attributes = {}) {
  const e = doc.createElementNS(SVG_NS, name);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  if (parent !== null) parent.append('\n', e);
  return e;
}

const matrixText = (m) => `matrix(${m.map(number).join(',')})`;

// The marker's label as its text group, centred under the marker; none for an empty label.
function setLabel(shape, label) {
  const doc = shape.ownerDocument;
  const meta = child(shape, 'metadata');
  for (const c of [...shape.children]) {
    if (c.getAttribute('trv-agent') !== 'text') continue;
    const before = c.previousSibling;
    if (before?.nodeType === 3 && before.data.trim() === '') before.remove();
    c.remove();
  }
  meta.removeAttribute('stxtRectangle');
  if (label === '') {
    meta.setAttribute('ntxtPosition', '0');
    return;
  }
  const core = [...shape.children].find((c) => c.getAttribute('trv-agent') === 'articulatingCore');
  const m = (core?.getAttribute('transform') ?? '').match(/[-+\d.eE]+/g)?.map(Number) ?? [];
  const [s, , , , x, y] = m.length === 6 ? m : [1, 0, 0, 1, 0, 0];
  const size = ART * s;
  const fontSize = Number((size * LABEL_PIXELS / MARKER_PIXELS).toPrecision(3));
  const group = newTextGroup(doc, {fontSize});
  group.querySelector('metadata').setAttribute('stext', label);
  group.querySelector('metadata').setAttribute('stxtAutoSize', 'full');
  const text = make(doc, group, 'text', {'text-anchor': 'middle', x: number(x),
                                         y: number(-(y - size / 2 - ASCENT * fontSize))});
  text.textContent = label.replace(/\s+/g, ' ').replaceAll(' ', NBSP);
  group.append('\n');
  shape.insertBefore(group, shape.lastChild);
  shape.insertBefore(doc.createTextNode('\n'), group);
  // The label box in the marker's own units, left, top, right, bottom (y up).
  const half = ART / 2;
  const depth = (1.1 * fontSize) / s;
  meta.setAttribute('stxtRectangle', [-half, -half, half, -half - depth].map((v) => number(v)).join(','));
  meta.setAttribute('ntxtPosition', '4');
}

// A new marker of kind (image, video, document, evidence) for id, centred on point.
export function markerShape(doc, {kind, id, label, point, size, strokeWidth}) {
  const agent = kind === 'image' || kind === 'video' ? 'imageAttachment' : 'documentAttachment';
  const s = size / ART;
  const placement = matrixText([s, 0, 0, s, point.x, point.y]);
  const g = make(doc, null, 'g', {'trv-agent': agent, 'stroke-width': number(strokeWidth)});
  const meta = make(doc, g, 'metadata', {
    nversion: '1', stxtRotRule: 'noInvert', stxtAutoSize: 'full',
    sresizeHandleType: 'proportional', sstretchLimits: 'fixed', bshowResizeHandles: 'false',
    bcanSelectComponents: 'false', sattachmentId: id, ntxtPosition: '0',
  });
  const core = make(doc, g, 'g', {'trv-role': 'core', 'trv-agent': 'articulatingCore',
                                  'stroke-width': '0', 'stroke-opacity': '0',
                                  fill: 'transparent', 'pointer-events': 'none',
                                  transform: placement});
  make(doc, core, 'metadata', {nversion: '1'});
  const half = number(-ART / 2);
  make(doc, core, 'rect', {'trv-role': 'core', x: `${half}px`, y: `${half}px`,
                           width: `${ART}px`, height: `${ART}px`});
  core.append('\n');
  const content = make(doc, g, 'g', {'trv-role': 'content', 'trv-agent': 'articulatingContent'});
  make(doc, content, 'metadata', {nversion: '1'});
  const node = make(doc, content, 'g', {'trv-agent': 'articulatingNode', 'trv-key': '1',
                                        transform: placement});
  make(doc, node, 'metadata', {nversion: '2', bexcludeFromControlRect: 'false'});
  const art = make(doc, node, 'g', {'trv-role': 'core', 'stroke-width': '0'});
  for (const [name, attributes] of ARTWORK[kind]) make(doc, art, name, attributes);
  art.append('\n');
  node.append('\n');
  content.append('\n');
  g.append('\n');
  setLabel(g, label);
  meta.setAttribute('smarkerType', kind);
  return g;
}

// The evidence lists of setAvailableEvidence: [{id, name, items: [{id, name}]}].
export function evidenceLists(list) {
  if (!Array.isArray(list)) return [];
  const text = (v) => (typeof v === 'string' ? v : '');
  const lists = list.filter((e) => e && e.type === 'list' && text(e.id) !== '')
                    .map((e) => ({id: e.id, name: text(e.name) || text(e.code) || e.id, items: []}));
  for (const e of list) {
    if (!e || e.type !== 'Item' || text(e.id) === '') continue;
    const owner = lists.find((l) => l.id === e.parent);
    if (owner) owner.items.push({id: e.id, name: text(e.name) || text(e.code) || e.id});
  }
  return lists;
}

class Markers {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
    this.section = null;
  }

  // The label of an id in the list of attachments or evidence; '' when not listed.
  labelOf(list, id) {
    if (list === 'evidence') {
      for (const l of evidenceLists(this.editor.available.evidence)) {
        const item = l.items.find((i) => i.id === id);
        if (item) return item.name;
      }
      return '';
    }
    const entries = this.editor.available.attachments;
    const entry = Array.isArray(entries) ? entries.find((e) => e && e.id === id) : undefined;
    return typeof entry?.label === 'string' ? entry.label : '';
  }

  isListed(list, id) {
    if (list === 'evidence') {
      return evidenceLists(this.editor.available.evidence).some((l) => l.items.some((i) => i.id === id));
    }
    const entries = this.editor.available.attachments;
    return Array.isArray(entries) && entries.some((e) => e && e.id === id);
  }

  markers() {
    const root = this.editor.document.root;
    return [...root.querySelectorAll(MARKER_AGENTS.map((a) => `g[trv-agent="${a}"]`).join(','))];
  }

  // One step: the marker centred on point (diagram units) in the active layer, selected.
  place(kind, id, point) {
    const editor = this.editor;
    const layer = editor.selection.activeLayer;
    if (!editor.editable || layer === null || !ARTWORK[kind] || typeof id !== 'string' || id === '' ||
        !Number.isFinite(point?.x) || !Number.isFinite(point?.y)) return null;
    const list = kind === 'evidence' ? 'evidence' : 'attachments';
    const size = Number((MARKER_PIXELS / editor.canvas.scale).toPrecision(3));
    const shape = markerShape(layer.element.ownerDocument, {
      kind, id, label: this.labelOf(list, id), point, size,
      strokeWidth: strokeWidthOf(editor.options, DEFAULT_STROKE_WIDTH),
    });
    editor.history.record('addAttachment', () => appendShape(layer.element, shape));
    editor.selection.set([shape]);
    return shape;
  }

  addAttachment(attachment) {
    if (!attachment || typeof attachment !== 'object') return null;
    const id = typeof attachment.id === 'string' ? attachment.id : '';
    let kind = 'document';
    if (attachment.command !== undefined) {
      kind = KIND_OF_COMMAND[attachment.command];
      if (kind === undefined) throw new Error(`Unknown attachment command ${attachment.command}`);
    } else if (this.isListed('evidence', id) && !this.isListed('attachments', id)) {
      kind = 'evidence';
    }
    const drop = attachment.dropPt ?? {};
    const x = Number(drop.x);
    const y = Number(drop.y);
    if (!Number.isFinite(x) || !Number.isFinite(y)) throw new Error('The drop point is missing');
    return this.place(kind, id, this.editor.canvas.toDiagram(x, y));
  }

  // Relabels the markers of a list and removes those whose item is gone: one step.
  refresh(list) {
    const available = list === 'evidence' ? this.editor.available.evidence
                                          : this.editor.available.attachments;
    if (!Array.isArray(available)) return;
    const mine = () => this.markers().filter((m) => markerList(m) === list);
    const change = () => {
      for (const marker of mine()) {
        const id = markerId(marker);
        // A marker without an id links no case item (a converted link to a file): kept.
        if (id === '') continue;
        if (!this.isListed(list, id)) {
          const before = marker.previousSibling;
          if (before?.nodeType === 3 && before.data.trim() === '') before.remove();
          marker.remove();
          continue;
        }
        const label = this.labelOf(list, id);
        const group = [...marker.children].find((c) => c.getAttribute('trv-agent') === 'text');
        const current = group?.querySelector('metadata')?.getAttribute('stext') ?? '';
        if (current !== label) setLabel(marker, label);
      }
    };
    const selected = new Set(this.editor.selection.elements ?? []);
    this.editor.history.record(`refresh-${list}`, change);
    const kept = [...selected].filter((e) => e.isConnected);
    if (kept.length !== selected.size) this.editor.selection.set(kept);
  }

  // --- the evidence panel ------------------------------------------------------------------------

  render() {
    const doc = this.editor.win.document;
    const lists = evidenceLists(this.editor.available.evidence);
    if (this.section === null || !this.section.isConnected) {
      const panel = panelSection(this.editor.win, 'symbols-panel', 'Symbols');
      if (panel === null) return;
      this.section = doc.createElement('div');
      this.section.id = 'evidence-section';
      this.section.className = 'evidence-section';
      panel.append(this.section);
    }
    const heading = doc.createElement('h3');
    heading.textContent = 'Evidence';
    const parts = [heading];
    if (lists.length === 0) {
      const empty = doc.createElement('p');
      empty.className = 'symbols-empty';
      empty.textContent = 'None';
      parts.push(empty);
    }
    for (const l of lists) {
      const box = doc.createElement('div');
      box.className = 'evidence-list';
      const title = doc.createElement('h4');
      title.textContent = l.name;
      box.append(title);
      for (const item of l.items) {
        const button = doc.createElement('button');
        button.type = 'button';
        button.className = 'evidence-place';
        button.dataset.id = item.id;
        button.textContent = item.name;
        button.disabled = !this.editor.editable;
        button.addEventListener('click', () => this.arm(item.id));
        box.append(button);
      }
      parts.push(box);
    }
    this.section.replaceChildren(...parts);
  }

  arm(id) {
    const editor = this.editor;
    if (!editor.editable) return;
    editor.abortTool();
    const container = editor.canvas.container;
    const tool = {
      name: 'placeEvidence',
      abort: () => {
        container.removeEventListener('pointerdown', onPress, true);
        editor.win.removeEventListener('keydown', onKey, true);
        if (editor.activeTool === tool) editor.activeTool = null;
      },
    };
    const onPress = (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      event.stopPropagation();
      tool.abort();
      this.place('evidence', id, editor.canvas.toDiagram(event.clientX, event.clientY));
    };
    const onKey = (event) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      tool.abort();
    };
    container.addEventListener('pointerdown', onPress, true);
    editor.win.addEventListener('keydown', onKey, true);
    editor.activeTool = tool;
  }

  // A double-click on a marker of the diagram shows its attachment.
  onDoubleClick(event) {
    if (this.editor.activeTool !== null) return;
    const marker = this.markerAt(event.clientX, event.clientY);
    if (marker === null) return;
    event.preventDefault();
    event.stopPropagation();
    void this.bridge.send('onShowAttachment', {argument: markerId(marker)});
  }

  markerAt(x, y) {
    const root = this.editor.document.root;
    for (const e of this.editor.win.document.elementsFromPoint(x, y)) {
      if (!root.contains(e)) continue;
      const marker = e.closest(MARKER_AGENTS.map((a) => `g[trv-agent="${a}"]`).join(','));
      if (marker !== null && root.contains(marker)) return marker;
    }
    return null;
  }
}

export function installMarkers(editor, bridge) {
  const markers = new Markers(editor, bridge);
  editor.markers = markers;
  editor.addAttachment = (attachment) => markers.addAttachment(attachment);
  const setAvailable = editor.setAvailable.bind(editor);
  editor.setAvailable = (kind, list) => {
    setAvailable(kind, list);
    if (kind === 'evidence') markers.render();
  };
  editor.refreshMarkers = (kind) => markers.refresh(kind);
  editor.canvas.container.addEventListener('dblclick', (e) => markers.onDoubleClick(e), true);
  // The section sits in the symbol panel, below the collections.
  const symbolsReady = editor.symbols?.ready ?? Promise.resolve();
  void symbolsReady.then(() => markers.render());
  return markers;
}
