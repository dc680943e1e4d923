// The street tools and the street handles.
//
// Contract:
//  - installStreets(editor, bridge) registers "rira_streetStraight", "rira_streetCurved",
//    "rira_streetRoundabout" and "rira_streetClosed" (enabled unless read-only, with an active
//    layer); each starts and ends as the figure tools do and draws one street into the active
//    layer as one history step, laid from streetSettings (streets.js): one lane each way with
//    shoulders, a roundabout two lanes one way.
//    - Straight: each left press puts a centre-line point (none on the last one, within 3
//      pixels); a double click or Enter ends it (two points at least), Backspace takes one back.
//    - Closed: the same, three points at least; the centre line closes on the first point.
//    - Curved: press the start, drag, release the end; then the pointer bends it (the arc through
//      it) and the next release draws it.
//    - Roundabout: press the centre, drag the radius, release.
//    Escape or "abortCurrentRira" ends the tool and takes back an unfinished street. Points go
//    through editor.snap.
//  - Every history step that ends settles the layers' streets (settleStreets): surfaces,
//    crossings and the streets they touch are laid again inside that same step.
//  - While one street the page can lay is selected (no tool, editable), handles show: a round
//    one on each centre-line point (a drag moves it, the street laid again), a small round one
//    at each piece's middle (a drag curves the piece through the pointer) and a square one on
//    each curb at the centre line's middle (a drag across sets that side's lane count to the
//    lanes that fit, at least one lane in all). Diamonds: one on each curb a quarter along (a
//    drag across moves that curb: the shoulders' width), one three quarters along on the
//    divider's left edge or the centre stripe (a drag across sets the divider's width, painted
//    unless it was raised; narrower than two stripes and a little, none; two-way streets only),
//    and one on the edge, a lane and the centre stripe five eighths along (a press takes the
//    next stripe pattern, Shift the one before). Each drag or press is one step laid again as
//    the lane handle lays it; Escape puts it back.
//  - editor.streets: {settings(), read(g), setLanes(g, left, right)} (setLanes is one step).
//  - The picker takes a street surface's path for its street.

import {capturePointer} from './drag.js';
import {isTextEntry} from './keys.js';
import {overlayBox} from './overlay.js';
import {arcThrough, geom, lengthOf, offsetProfile, pointAt, sideOf} from './streetgeom.js';
import {
  borderIndex, isStreet, layoutOf, newStreet, offsets, nextStreetKey, readStreet, settleStreets, streetElement,
  streetSettings, streetSignatures, widthOf, withLanes, withLayout, writeStreet,
} from './streets.js';
import {panelSection} from './sections.js';
import {PATTERNS} from './stripes.js';
import {formatLength} from './texttools.js';
import {parseLength} from './units.js';
import {appendShape, endTool, startTool, SVG_NS} from './tools.js';

export const STREET_TOOLS = Object.freeze(['rira_streetStraight', 'rira_streetCurved',
                                           'rira_streetRoundabout', 'rira_streetClosed']);
const PLACE_TOLERANCE = 3;
const HANDLE = 8;
const {sub, add, mul, len, left} = geom;

function defaultLayout(settings, roundabout) {
  return {left: roundabout ? 0 : 1, right: roundabout ? 2 : 1, laneWidth: settings.laneWidth,
          shoulder: settings.shoulderWidth, divider: null,
          patterns: {edge: 'singlesolid', lane: 'singledash', centre: 'doublesolid'},
          dash: settings.dash, gap: settings.gap};
}

const line = (a, b) => ({type: 'L', a, b});

class StreetTool {
  constructor(editor, bridge, name) {
    this.editor = editor;
    this.bridge = bridge;
    this.name = name;
    this.kind = name.replace('rira_street', '').toLowerCase();
    this.settings = streetSettings(editor);
    this.points = [];
    this.shape = null;
    this.pressed = null;
    startTool(this, () => this.abort());
    const extra = [
      [editor.canvas.container, 'dblclick', (e) => {
        e.preventDefault();
        this.complete();
      }],
      [editor.win, 'keydown', (e) => this.key(e)],
    ];
    for (const [t, type, fn] of extra) t.addEventListener(type, fn);
    this.listeners.push(...extra);
  }

  point(event) {
    const p = this.editor.canvas.toDiagram(event.clientX, event.clientY);
    const exclude = this.shape ? [this.shape.element] : [];
    const q = this.editor.snap?.point(p, {exclude}) ?? p;
    return {x: q.x, y: q.y};
  }

  screenDistance(a, b) {
    const p = this.editor.canvas.toScreen(a.x, a.y);
    const q = this.editor.canvas.toScreen(b.x, b.y);
    return Math.hypot(p.x - q.x, p.y - q.y);
  }

  get tolerance() { return this.editor.touchMode ? 2 * PLACE_TOLERANCE : PLACE_TOLERANCE; }

  // Opens the step and puts the street's element in the active layer.
  open() {
    const layer = this.editor.selection.activeLayer;
    if (layer === null) return false;
    this.editor.history.begin(this.name);
    const doc = layer.element.ownerDocument;
    const street = newStreet([line({x: 0, y: 0}, {x: 1, y: 0})], false,
                             defaultLayout(this.settings, this.kind === 'roundabout'),
                             this.settings);
    street.key = nextStreetKey(layer.element);
    street.element = streetElement(doc, street);
    this.added = appendShape(layer.element, street.element);
    this.shape = street;
    return true;
  }

  // The centre line of the points placed (and the pointer's), or null while it has no length.
  axis(cursor) {
    const pts = [...this.points];
    if (cursor && (pts.length === 0 || len(sub(cursor, pts[pts.length - 1])) > 0)) pts.push(cursor);
    if (this.kind === 'curved') {
      if (pts.length < 2) return null;
      const [a, b] = pts;
      if (len(sub(b, a)) === 0) return null;
      const bend = this.bend ?? null;
      return {segments: [bend ? arcThrough(a, bend, b) : line(a, b)], closed: false};
    }
    if (this.kind === 'roundabout') {
      if (pts.length < 2) return null;
      const [c, p] = pts;
      const r = len(sub(p, c));
      if (r === 0) return null;
      const a = add(c, {x: r, y: 0});
      return {segments: [{type: 'A', a, b: a, c, r, delta: 2 * Math.PI}], closed: true};
    }
    const closed = this.kind === 'closed';
    if (pts.length < 2) return null;
    const segments = [];
    for (let i = 1; i < pts.length; i++) segments.push(line(pts[i - 1], pts[i]));
    if (closed && pts.length > 2) segments.push(line(pts[pts.length - 1], pts[0]));
    return {segments, closed: closed && pts.length > 2};
  }

  redraw(cursor) {
    const axis = this.axis(cursor);
    if (axis === null || this.shape === null) return;
    const next = newStreet(axis.segments, axis.closed,
                           defaultLayout(this.settings, this.kind === 'roundabout'), this.settings);
    Object.assign(this.shape, {axis: next.axis, closed: next.closed, comps: next.comps,
                               border: next.border});
    writeStreet(this.shape.element.ownerDocument, this.shape, [], this.settings);
  }

  press(event) {
    if (event.button !== 0) return;
    event.preventDefault();
    if (this.shape === null && !this.open()) return;
    const p = this.point(event);
    this.pressed = {id: event.pointerId, x: event.clientX, y: event.clientY};
    if (this.kind === 'curved' || this.kind === 'roundabout') {
      capturePointer(this.editor.canvas, event);
      if (this.points.length === 0) this.points = [p];
      return;
    }
    if (this.points.length === 0 ||
        this.screenDistance(p, this.points[this.points.length - 1]) >= this.tolerance) {
      this.points.push(p);
    }
    this.redraw(null);
  }

  move(event) {
    if (this.shape === null) return;
    const p = this.point(event);
    if (this.kind === 'curved') {
      if (this.bending) {
        this.bend = p;
        this.redraw(null);
      } else if (this.pressed) {
        this.redraw(p);
      }
      return;
    }
    if (this.kind === 'roundabout') {
      if (this.pressed) this.redraw(p);
      return;
    }
    this.redraw(p);
  }

  release(event) {
    const pressed = this.pressed;
    if (this.shape === null || pressed === null || event.pointerId !== pressed.id) return;
    this.pressed = null;
    const p = this.point(event);
    if (this.kind === 'curved') {
      if (this.bending) {
        this.bend = p;
        this.redraw(null);
        this.finish();
      } else if (this.screenDistance(p, this.points[0]) < this.tolerance) {
        this.abort();
      } else {
        this.points.push(p);
        this.bending = true;
        this.redraw(null);
      }
      return;
    }
    if (this.kind === 'roundabout') {
      if (this.screenDistance(p, this.points[0]) < this.tolerance) {
        this.abort();
        return;
      }
      this.points.push(p);
      this.redraw(null);
      this.finish();
      return;
    }
    const moved = Math.hypot(event.clientX - pressed.x, event.clientY - pressed.y);
    if (moved >= this.tolerance &&
        this.screenDistance(p, this.points[this.points.length - 1]) >= this.tolerance) {
      this.points.push(p);
    }
    this.redraw(null);
  }

  key(event) {
    if (isTextEntry(event.target) || this.shape === null) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      this.complete();
    } else if (event.key === 'Backspace' && (this.kind === 'straight' || this.kind === 'closed')) {
      event.preventDefault();
      this.points.pop();
      if (this.points.length === 0) {
        this.abort();
      } else {
        this.redraw(null);
      }
    }
  }

  complete() {
    if (this.kind !== 'straight' && this.kind !== 'closed') return;
    const need = this.kind === 'closed' ? 3 : 2;
    if (this.shape === null || this.points.length < need) {
      this.abort();
      return;
    }
    this.redraw(null);
    this.finish();
  }

  finish() {
    this.shape = null;
    this.editor.history.commit();
    this.stop();
  }

  stop() {
    if (this.editor.activeTool === this) this.editor.activeTool = null;
    this.editor.snap?.clear();
    endTool(this);
  }

  abort() {
    if (this.shape !== null) {
      for (const node of this.added) node.remove();
      this.shape = null;
      this.editor.history.cancel();
    }
    this.stop();
  }
}

// --- the handles ------------------------------------------------------------------------------

class StreetHandles {
  constructor(editor) {
    this.editor = editor;
    this.canvas = editor.canvas;
    this.drag = null;
    const {box, svg} = overlayBox(editor.win.document, 'street-handles', '3');
    this.box = box;
    this.svg = svg;
    this.canvas.container.append(box);
    editor.selection.onChange(() => this.draw());
    this.canvas.onChange(() => this.draw());
    const container = this.canvas.container;
    container.addEventListener('pointerdown', (e) => this.press(e), true);
    // Moves and the release on the window: a drag may leave the canvas.
    editor.win.addEventListener('pointermove', (e) => this.move(e), true);
    editor.win.addEventListener('pointerup', (e) => this.release(e), true);
    editor.win.addEventListener('keydown', (e) => {
      if (e.key === 'Escape' && this.drag !== null) {
        e.preventDefault();
        e.stopPropagation();
        this.putBack();
      }
    }, true);
    editor.history.onRestore(() => this.draw());
  }

  get size() { return HANDLE * (this.editor.touchMode ? 2 : 1); }

  street() {
    const shapes = this.editor.selection.shapes?.() ?? [];
    const selected = this.editor.selection.elements ?? [];
    if (selected.length !== 1 || !isStreet(selected[0]) || !shapes.includes(selected[0])) return null;
    if (!this.editor.editable || this.editor.activeTool !== null) return null;
    return readStreet(selected[0]);
  }

  // The handles of the street: {kind, index | side, at (diagram point)}.
  handlesOf(street) {
    const out = [];
    // Centre-line points (a closed line's last point is its first).
    const points = street.closed ? street.axis.map((seg) => seg.a)
                                 : [street.axis[0].a, ...street.axis.map((seg) => seg.b)];
    points.forEach((at, index) => out.push({kind: 'vertex', index, at}));
    // A bend handle at each piece's middle: a drag curves it through the pointer.
    street.axis.forEach((seg, index) => {
      out.push({kind: 'bend', index, at: pointAt([seg], lengthOf([seg]) / 2)});
    });
    const total = lengthOf(street.axis);
    const across = (t, offset) => {
      const p = pointAt(street.axis, total * t);
      return add(p, mul(left(p.tangent), offset));
    };
    const w = widthOf(street) / 2;
    for (const side of [1, -1]) out.push({kind: 'lanes', side, at: across(0.5, side * w)});
    // Shoulders: on each curb a quarter along; a drag moves that curb, both shoulders follow.
    for (const side of [1, -1]) out.push({kind: 'shoulder', side, at: across(0.25, side * w)});
    const layout = layoutOf(street);
    const offs = offsets(street);
    const b = borderIndex(street);
    // Divider: three quarters along, on its left edge (on the centre stripe while there is none).
    if (layout.left > 0 && layout.right > 0) {
      const d = street.comps.findIndex((c) => c.tag === 'divider');
      const edge = d >= 0 ? offs[d] + street.comps[d].width / 2 : offs[b];
      out.push({kind: 'divider', offset: edge, at: across(0.75, edge)});
    }
    // Stripe patterns: one handle for the edge, lane and centre stripes; a click takes the next.
    const laneStripe = street.comps.findIndex((c, i) => c.tag === 'stripe' && i > 0 && i !== b &&
        street.comps[i - 1].tag === 'lane' && street.comps[i + 1]?.tag === 'lane');
    const spots = [['edge', 0], ['lane', laneStripe], ['centre', layout.left > 0 && layout.right > 0 ? b : -1]];
    for (const [stripe, i] of spots) {
      if (i >= 0 && street.comps[i]?.tag === 'stripe') {
        out.push({kind: 'pattern', stripe, at: across(0.625, offs[i])});
      }
    }
    return out;
  }

  toScreen(p) {
    // The street's own transform is taken in when it settles; handles follow the layer.
    return this.canvas.toScreen(p.x, p.y);
  }

  draw() {
    this.observeDoc();
    const doc = this.editor.win.document;
    const street = this.drag?.street ?? this.street();
    this.svg.replaceChildren();
    if (street === null) return;
    const origin = this.canvas.container.getBoundingClientRect();
    const size = this.size;
    const square = new Set(['lanes', 'shoulder', 'divider', 'pattern']);
    const fills = {lanes: '#1e90ff', bend: '#c0e0ff', vertex: '#ffffff', shoulder: '#ffffff',
                   divider: '#ffd700', pattern: '#ff8c00'};
    for (const h of this.handlesOf(street)) {
      const p = this.toScreen(h.at);
      const e = doc.createElementNS(SVG_NS, square.has(h.kind) ? 'rect' : 'circle');
      const x = p.x - origin.left;
      const y = p.y - origin.top;
      if (!square.has(h.kind)) {
        e.setAttribute('cx', x);
        e.setAttribute('cy', y);
        e.setAttribute('r', h.kind === 'bend' ? size / 3 : size / 2);
      } else {
        e.setAttribute('x', x - size / 2);
        e.setAttribute('y', y - size / 2);
        e.setAttribute('width', size);
        e.setAttribute('height', size);
        // Shoulder, divider and pattern handles are diamonds.
        if (h.kind !== 'lanes') e.setAttribute('transform', `rotate(45 ${x} ${y})`);
      }
      e.setAttribute('class', `street-handle street-${h.kind}`);
      if (h.kind === 'pattern') e.setAttribute('data-stripe', h.stripe);
      e.setAttribute('fill', fills[h.kind]);
      e.setAttribute('stroke', '#1e90ff');
      this.svg.append(e);
    }
  }

  observeDoc() {
    const root = this.editor.document?.root ?? null;
    if (root === this.observed) return;
    this.observer?.disconnect();
    this.observed = root;
    this.observer = new MutationObserver(() => {
      if (this.drag === null) this.draw();
    });
    if (root) this.observer.observe(root, {attributes: true, childList: true, subtree: true});
  }

  press(event) {
    if (event.button !== 0 || this.drag !== null) return;
    const street = this.street();
    if (street === null) return;
    const hit = this.size * 1.5;
    const handle = this.handlesOf(street).find((h) => {
      const p = this.toScreen(h.at);
      return Math.hypot(p.x - event.clientX, p.y - event.clientY) <= hit;
    });
    if (!handle) return;
    event.preventDefault();
    event.stopPropagation();
    capturePointer(this.canvas, event);
    this.editor.history.begin({vertex: 'streetVertex', bend: 'streetBend', lanes: 'streetLanes',
                               shoulder: 'streetShoulder', divider: 'streetDivider',
                               pattern: 'streetPattern'}[handle.kind]);
    this.drag = {id: event.pointerId, handle, street, copy: street.element.cloneNode(true),
                 settings: streetSettings(this.editor)};
    if (handle.kind === 'pattern') {
      // A press takes the next pattern (Shift: the one before); the release ends the step.
      const layout = layoutOf(street);
      const i = PATTERNS.indexOf(layout.patterns[handle.stripe]);
      const step = event.shiftKey ? PATTERNS.length - 1 : 1;
      const pattern = PATTERNS[(Math.max(0, i) + step) % PATTERNS.length];
      this.relay(withLayout(street, {patterns: {[handle.stripe]: pattern}}, this.drag.settings));
    }
  }

  // Lays the dragged street with the components and border of next.
  relay(next) {
    const drag = this.drag;
    drag.street.comps = next.comps;
    drag.street.border = next.border;
    writeStreet(drag.street.element.ownerDocument, drag.street, [], drag.settings);
    this.draw();
  }

  move(event) {
    const drag = this.drag;
    if (drag === null || event.pointerId !== drag.id) return;
    event.stopPropagation();
    const raw = this.canvas.toDiagram(event.clientX, event.clientY);
    const doc = drag.street.element.ownerDocument;
    if (drag.handle.kind === 'pattern') return;
    if (drag.handle.kind === 'shoulder' || drag.handle.kind === 'divider') {
      const base = readStreet(drag.copy);
      const layout = layoutOf(base);
      const q = sideOf(base.axis, raw);
      if (drag.handle.kind === 'shoulder') {
        // The curb on the handle's side goes to the pointer; the street stays centred.
        const delta = q.offset * drag.handle.side - widthOf(base) / 2;
        const shoulder = Math.max(0, Math.round(layout.shoulder + delta));
        this.relay(withLayout(base, {shoulder}, drag.settings));
      } else {
        // The divider's left edge goes to the pointer; narrower than a stripe pair, none.
        const width = Math.round((layout.divider?.width ?? 0) + 2 * (q.offset - drag.handle.offset));
        const divider = width < 2 * drag.settings.stripeWidth + 4 ? null
                                 : {width, kind: layout.divider?.kind ?? DIVIDERS.painted.kind};
        this.relay(withLayout(base, {divider}, drag.settings));
      }
      return;
    }
    if (drag.handle.kind === 'vertex' || drag.handle.kind === 'bend') {
      const p = this.editor.snap?.point(raw, {exclude: [drag.street.element]}) ?? raw;
      const street = readStreet(drag.copy) ?? drag.street;
      const offset = street.border ? sideOf(street.axis, street.border[0].a).offset : 0;
      if (drag.handle.kind === 'bend') {
        const seg = street.axis[drag.handle.index];
        street.axis[drag.handle.index] = arcThrough(seg.a, {x: p.x, y: p.y}, seg.b);
      } else {
        moveVertex(street, drag.handle.index, {x: p.x, y: p.y});
      }
      street.border = offsetProfile(street.axis, offset, street.closed);
      drag.street.axis = street.axis;
      drag.street.border = street.border;
    } else {
      const base = readStreet(drag.copy);
      const layout = layoutOf(base);
      const q = sideOf(base.axis, raw);
      const reach = Math.max(0, q.offset * drag.handle.side - layout.shoulder -
                                (layout.divider ? layout.divider.width / 2 : 0));
      let count = Math.round(reach / layout.laneWidth);
      const other = drag.handle.side > 0 ? layout.right : layout.left;
      if (count + other < 1) count = 1;
      const next = withLanes(base, drag.handle.side > 0 ? count : layout.left,
                             drag.handle.side > 0 ? layout.right : count, drag.settings);
      drag.street.comps = next.comps;
      drag.street.border = next.border;
    }
    writeStreet(doc, drag.street, [], drag.settings);
    this.draw();
  }

  release(event) {
    const drag = this.drag;
    if (drag === null || event.pointerId !== drag.id) return;
    event.stopPropagation();
    this.drag = null;
    this.editor.history.commit();
    this.draw();
  }

  putBack() {
    if (this.drag === null) return;
    this.drag = null;
    this.editor.history.cancel();
    this.draw();
  }
}

// Moves centre-line point i of the street; arcs keep their bend through their middle.
function moveVertex(street, index, p) {
  const segments = street.axis;
  const n = segments.length;
  const rebuild = (s, a, b) => {
    if (s.type === 'L') return line(a, b);
    const mid = pointAt([s], lengthOf([s]) / 2);
    return arcThrough(a, mid, b);
  };
  const before = index > 0 ? index - 1 : (street.closed ? n - 1 : -1);
  const after = index < n ? index : (street.closed ? 0 : -1);
  if (before >= 0) segments[before] = rebuild(segments[before], segments[before].a, p);
  if (after >= 0 && after !== before) segments[after] = rebuild(segments[after], p, segments[after].b);
  else if (after >= 0) segments[after] = rebuild(segments[after], p, p);
}

// Divider kinds of the panel: none, painted (4 ft), raised (10 ft).
export const DIVIDERS = Object.freeze({none: null, painted: {width: 48, kind: 3},
                                       raised: {width: 120, kind: 2}});

// The street panel: lanes each way, shoulder width, divider and stripe patterns of the one
// selected street; "Apply" lays it again as one step.
class StreetPanel {
  constructor(editor) {
    this.editor = editor;
    this.section = null;
    this.street = null;
    editor.selection.onChange(() => this.refresh());
    editor.history.onRestore(() => this.refresh());
  }

  selected() {
    const list = this.editor.selection.elements ?? [];
    if (list.length !== 1 || !isStreet(list[0]) || !this.editor.editable ||
        this.editor.activeTool !== null) return null;
    return readStreet(list[0]);
  }

  refresh() {
    const street = this.selected();
    if (street === null) {
      this.section?.remove();
      this.section = null;
      return;
    }
    this.street = street.element;
    const doc = this.editor.win.document;
    this.section?.remove();
    this.section = panelSection(this.editor.win, 'street-panel', 'Street');
    const layout = layoutOf(street);
    const uom = this.editor.options.userSettings?.uom;
    const grid = doc.createElement('div');
    grid.className = 'property-grid';
    const field = (label, control) => {
      const l = doc.createElement('label');
      l.textContent = label;
      control.setAttribute('aria-label', label);
      grid.append(l, control);
      return control;
    };
    const number = (name, value) => {
      const input = doc.createElement('input');
      input.type = 'number';
      input.min = '0';
      input.max = '12';
      input.step = '1';
      input.value = String(value);
      input.name = name;
      return input;
    };
    const select = (name, options, value) => {
      const s = doc.createElement('select');
      s.name = name;
      for (const [v, text] of options) {
        const o = doc.createElement('option');
        o.value = v;
        o.textContent = text;
        s.append(o);
      }
      s.value = value;
      return s;
    };
    const patterns = PATTERNS.map((p) => [p, p]);
    const left = field('Lanes left', number('left', layout.left));
    const right = field('Lanes right', number('right', layout.right));
    const shoulder = doc.createElement('input');
    shoulder.type = 'text';
    shoulder.name = 'shoulder';
    shoulder.value = formatLength(layout.shoulder, uom);
    field('Shoulder', shoulder);
    const dividerNow = layout.divider === null ? 'none'
                                               : (layout.divider.kind === 2 ? 'raised' : 'painted');
    const divider = field('Divider', select('divider', [['none', 'None'], ['painted', 'Painted'],
                                                        ['raised', 'Raised']], dividerNow));
    const centre = field('Centre stripe', select('centre', patterns, layout.patterns.centre));
    const lane = field('Lane stripes', select('lane', patterns, layout.patterns.lane));
    const edge = field('Edge stripes', select('edge', patterns, layout.patterns.edge));
    const error = doc.createElement('p');
    error.className = 'property-error';
    const apply = doc.createElement('button');
    apply.type = 'button';
    apply.textContent = 'Apply';
    apply.addEventListener('click', () => {
      const l = Number(left.value);
      const r = Number(right.value);
      const w = parseLength(shoulder.value.trim().replace(/^(\d+)' (\d+)"$/, (m, f, i) => `${Number(f) * 12 + Number(i)} in`));
      if (!Number.isInteger(l) || !Number.isInteger(r) || l < 0 || r < 0 || l + r < 1 || l > 12 ||
          r > 12) {
        error.textContent = 'Lanes: whole numbers, one lane at least.';
        return;
      }
      if (!Number.isFinite(w)) {
        error.textContent = 'Shoulder: a length such as 4 ft.';
        return;
      }
      this.apply({left: l, right: r, shoulder: w, divider: DIVIDERS[divider.value],
                  patterns: {centre: centre.value, lane: lane.value, edge: edge.value}});
    });
    const buttons = doc.createElement('div');
    buttons.className = 'panel-buttons';
    buttons.append(apply);
    this.section.append(grid, error, buttons);
  }

  apply(changes) {
    const g = this.street;
    const street = g && readStreet(g);
    if (!street || !this.editor.editable) return false;
    const settings = streetSettings(this.editor);
    this.editor.history.record('streetLayout', () => {
      const next = withLayout(street, changes, settings);
      Object.assign(street, {comps: next.comps, border: next.border});
      writeStreet(g.ownerDocument, street, [], settings);
    });
    this.refresh();
    return true;
  }
}

export function installStreets(editor, bridge) {
  const enabled = () => editor.editable && editor.selection.activeLayer !== null;
  for (const name of STREET_TOOLS) {
    bridge.registerCommand(name, {
      enabled,
      run: () => {
        editor.abortTool();
        editor.activeTool = new StreetTool(editor, bridge, name);
      },
    });
  }
  // Each step settles the streets of the layers before it ends.
  const history = editor.history;
  const begin = history.begin.bind(history);
  const commit = history.commit.bind(history);
  let before = null;
  history.begin = (label) => {
    if (history.depth === 0) {
      before = new Map(editor.document.layers.map((l) => [l.element, streetSignatures(l.element)]));
    }
    begin(label);
  };
  history.commit = () => {
    if (history.depth === 1 && before !== null) {
      const settings = streetSettings(editor);
      for (const layer of editor.document.layers) {
        settleStreets(layer.element, before.get(layer.element) ?? new Map(), settings);
      }
      before = null;
    }
    commit();
  };
  const handles = new StreetHandles(editor);
  const panel = new StreetPanel(editor);
  editor.streets = {
    panel,
    settings: () => streetSettings(editor),
    read: readStreet,
    handles,
    setLanes(g, leftCount, rightCount) {
      const street = readStreet(g);
      if (street === null || !editor.editable) return false;
      history.record('streetLanes', () => {
        const next = withLanes(street, leftCount, rightCount, streetSettings(editor));
        Object.assign(street, {comps: next.comps, border: next.border});
        writeStreet(g.ownerDocument, street, [], streetSettings(editor));
      });
      return true;
    },
  };
  // A street surface's path picks its street.
  const picker = editor.picker;
  if (picker?.shapeOf) {
    const shapeOf = picker.shapeOf.bind(picker);
    picker.shapeOf = (element) => {
      const link = element?.getAttribute?.('trv-link');
      const group = element?.parentNode;
      if (link && group?.getAttribute?.('trv-agent') === 'streetSurface') {
        const street = [...group.parentNode.children].find((e) => isStreet(e) &&
            e.querySelector(':scope > metadata')?.getAttribute('nkey') === link);
        if (street) return shapeOf(street);
      }
      return shapeOf(element);
    };
  }
}
