// Counter tops laid from their centre line, section depths and corner map, and the corner
// handles of a selected counter top.
//
// Contract:
//  - counterTopOutline(centre, depths, corners) is the outline's path data as the counter top
//    writer lays it: one section per centre-line piece, its sides depth/2 either way (left:
//    counter-clockwise, y up); left sides meet where their lines cross, right sides at that
//    point mirrored through the joint. The outline runs the left side's vertices forward
//    ("p0".."pn"), then the right side's back ("nn".."n0"), and closes with a line to its first
//    point and "z". A vertex in corners ({id: {setback, rounded}}) is cut back toward both
//    neighbours by min(setback, half the shorter neighbour distance); rounded, the cut is the
//    arc tangent to both sides (none when the sides meet at a straight or reflex angle).
//  - readCounterTop(g) reads {centre, depths, corners} from the core path, "counterSegments"
//    and "corners" (null when a part is missing or unreadable); writeCounterCorners(g, top)
//    writes the corner map (items in key order, left side first; "nsetback" two decimals,
//    "brounded") and the outline, leaving every other attribute as it stands.
//  - installCounterTopCorners(editor): while one counter top the page can read is selected (no
//    tool, editable), a handle shows on each outline vertex. A press and release cycles the
//    corner square, angle, round, square (a new one takes CORNER_SETBACK); a drag sets the
//    setback to the pointer's distance from the vertex (whole units, at least 1; a square corner
//    becomes an angle). One step each; Escape puts it back.

import {capturePointer} from './drag.js';
import {overlayBox} from './overlay.js';
import {geom} from './streetgeom.js';
import {number, SVG_NS} from './tools.js';

export const CORNER_SETBACK = 12;
const HANDLE = 8;
const {sub, add, mul, cross, dot, len, unit, left} = geom;
const pt = (p) => `${number(p.x)},${number(p.y)}`;
const child = (e, name) => [...e.children].find((c) => c.localName === name) ?? null;
const toward = (v, target, d) => {
  const l = len(sub(target, v));
  return l === 0 ? v : add(v, mul(sub(target, v), d / l));
};

// The left and right side vertices (n + 1 each) of the sections along the centre line.
function sides(centre, depths) {
  const n = centre.length - 1;
  const leftLines = [];
  const rightLines = [];
  for (let i = 0; i < n; i++) {
    const a = centre[i];
    const b = centre[i + 1];
    const off = mul(left(unit(sub(b, a))), depths[i] / 2);
    leftLines.push({a: add(a, off), b: add(b, off)});
    rightLines.push({a: sub(a, off), b: sub(b, off)});
  }
  for (let i = 0; i + 1 < n; i++) {
    const p = leftLines[i];
    const q = leftLines[i + 1];
    const u = sub(p.b, p.a);
    const v = sub(q.b, q.a);
    const den = cross(u, v);
    if (Math.abs(den) < 1e-12) continue;
    const x = add(p.a, mul(u, cross(sub(q.a, p.a), v) / den));
    const joint = centre[i + 1];
    const mirrored = sub(mul(joint, 2), x);
    p.b = x;
    q.a = x;
    rightLines[i].b = mirrored;
    rightLines[i + 1].a = mirrored;
  }
  const l = [...leftLines.map((s) => s.a), leftLines[n - 1].b];
  const r = [...rightLines.map((s) => s.a), rightLines[n - 1].b];
  return {l, r};
}

// The outline's vertices in order with their corner ids and neighbours.
function vertices(centre, depths) {
  const {l, r} = sides(centre, depths);
  const n = l.length - 1;
  const out = [];
  for (let i = 0; i <= n; i++) {
    out.push({id: `p${i}`, v: l[i], a: i === 0 ? r[0] : l[i - 1], b: i === n ? r[n] : l[i + 1]});
  }
  for (let k = n; k >= 0; k--) {
    out.push({id: `n${k}`, v: r[k], a: k === n ? l[n] : r[k + 1], b: k === 0 ? l[0] : r[k - 1]});
  }
  return out;
}

export function counterTopOutline(centre, depths, corners) {
  if (centre.length < 2) return '';
  const points = [];
  for (const {id, v, a, b} of vertices(centre, depths)) {
    const corner = corners[id];
    if (!corner) {
      points.push({p: v});
      continue;
    }
    const u = Math.min(corner.setback, Math.min(len(sub(v, a)), len(sub(v, b))) / 2);
    const p1 = u !== 0 ? toward(v, a, u) : v;
    const p2 = u !== 0 ? toward(v, b, u) : v;
    points.push({p: p1});
    const end = {p: p2};
    points.push(end);
    if (!corner.rounded) continue;
    const m = mul(add(p1, p2), 0.5);
    const e1 = sub(p1, v);
    const e2 = sub(m, v);
    const l1 = len(e1);
    const l2 = len(e2);
    const phi = l1 === 0 || l2 === 0 ? 0 : Math.acos(Math.max(-1, Math.min(1, dot(e1, e2) / (l1 * l2))));
    const cosine = Math.cos(phi);
    if (!(phi < Math.PI / 2) || cosine === 0) continue;
    end.centre = l2 === 0 ? v : toward(v, m, l1 / cosine);
  }
  let d = `M${pt(points[0].p)}`;
  for (let k = 1; k < points.length; k++) {
    const {p, centre: c} = points[k];
    if (c) {
      const from = points[k - 1].p;
      const r = number(len(sub(from, c)));
      d += ` A${r},${r} 0 0 ${cross(sub(from, c), sub(p, c)) > 0 ? 1 : 0} ${pt(p)}`;
    } else {
      d += ` L${pt(p)}`;
    }
  }
  const first = points[0].p;
  const last = points[points.length - 1].p;
  if (points.length > 1 && (first.x !== last.x || first.y !== last.y)) d += ` L${pt(first)}`;
  return `${d} z`;
}

// The counter top's corner ids in the writer's order: left side, then right, each by vertex.
const cornerOrder = (id) => (id[0] === 'p' ? 0 : 1e6) + Number(id.slice(1));

export function readCounterTop(g) {
  if (g?.localName !== 'g' || g.getAttribute('trv-agent') !== 'counterTop') return null;
  const core = [...g.children].find((e) => e.getAttribute('trv-role') === 'core');
  const outline = [...g.children].find((e) => e.getAttribute('trv-role') === 'riraPath');
  const metadata = child(g, 'metadata');
  const segments = metadata && child(metadata, 'counterSegments');
  if (!core || !outline || !segments) return null;
  const parts = (core.getAttribute('d') ?? '').trim().split(/\s+/);
  const centre = [];
  for (const [i, part] of parts.entries()) {
    const m = /^([ML])(-?[\d.eE+-]+),(-?[\d.eE+-]+)$/.exec(part);
    if (!m || (m[1] === 'M') !== (i === 0)) return null;
    centre.push({x: Number(m[2]), y: Number(m[3])});
  }
  const depths = [...segments.children].filter((e) => e.localName === 'item')
                     .map((e) => Number(e.getAttribute('nwidth')));
  if (centre.length < 2 || depths.length !== centre.length - 1 ||
      depths.some((w) => !Number.isFinite(w) || w <= 0) ||
      centre.some((p) => !Number.isFinite(p.x) || !Number.isFinite(p.y))) return null;
  const corners = {};
  const list = child(metadata, 'corners');
  for (const item of list ? [...list.children] : []) {
    const id = item.getAttribute('scornerId') ?? '';
    const setback = Number(item.getAttribute('nsetback'));
    if (!/^[pn]\d+$/.test(id) || !Number.isFinite(setback)) return null;
    corners[id] = {setback, rounded: item.getAttribute('brounded') === 'true'};
  }
  return {element: g, centre, depths, corners};
}

export function writeCounterCorners(g, top) {
  const doc = g.ownerDocument;
  const metadata = child(g, 'metadata');
  let list = child(metadata, 'corners');
  const ids = Object.keys(top.corners).sort((a, b) => cornerOrder(a) - cornerOrder(b));
  if (ids.length === 0) {
    if (list) {
      if (list.nextSibling?.nodeType === 3) list.nextSibling.remove();
      list.remove();
    }
  } else {
    if (!list) {
      list = doc.createElementNS(SVG_NS, 'corners');
      list.setAttribute('type', 'array');
      const segments = child(metadata, 'counterSegments');
      segments.after('\n', list);
    }
    list.replaceChildren('\n');
    for (const id of ids) {
      const item = doc.createElementNS(SVG_NS, 'item');
      item.setAttribute('scornerId', id);
      item.setAttribute('nsetback', top.corners[id].setback.toFixed(2));
      item.setAttribute('brounded', String(top.corners[id].rounded));
      list.append(item, '\n');
    }
  }
  const outline = [...g.children].find((e) => e.getAttribute('trv-role') === 'riraPath');
  outline.setAttribute('d', counterTopOutline(top.centre, top.depths, top.corners));
}

// The corner handles of the one selected counter top.
class CounterTopCorners {
  constructor(editor) {
    this.editor = editor;
    this.canvas = editor.canvas;
    this.drag = null;
    const {box, svg} = overlayBox(editor.win.document, 'counter-handles', '3');
    this.svg = svg;
    this.canvas.container.append(box);
    editor.selection.onChange(() => this.draw());
    this.canvas.onChange(() => this.draw());
    editor.history.onRestore(() => this.draw());
    this.canvas.container.addEventListener('pointerdown', (e) => this.press(e), true);
    editor.win.addEventListener('pointermove', (e) => this.move(e), true);
    editor.win.addEventListener('pointerup', (e) => this.release(e), true);
    editor.win.addEventListener('keydown', (e) => {
      if (e.key !== 'Escape' || this.drag === null) return;
      e.preventDefault();
      e.stopPropagation();
      this.drag = null;
      editor.history.cancel();
      this.draw();
    }, true);
  }

  get size() { return HANDLE * (this.editor.touchMode ? 2 : 1); }

  selected() {
    const list = this.editor.selection.elements ?? [];
    if (list.length !== 1 || !this.editor.editable || this.editor.activeTool !== null) return null;
    return readCounterTop(list[0]);
  }

  // The counter top's own transform, as a function of a point.
  matrix(g) {
    const m = g.transform?.baseVal?.consolidate()?.matrix;
    const apply = (p, mx) => (mx ? {x: mx.a * p.x + mx.c * p.y + mx.e, y: mx.b * p.x + mx.d * p.y + mx.f}
                                 : p);
    return {to: (p) => apply(p, m), from: (p) => apply(p, m?.inverse())};
  }

  handles(top) {
    const m = this.matrix(top.element);
    return vertices(top.centre, top.depths).map(({id, v}) => ({id, v, at: m.to(v)}));
  }

  draw() {
    this.svg.replaceChildren();
    const top = this.drag?.top ?? this.selected();
    if (top === null) return;
    const origin = this.canvas.container.getBoundingClientRect();
    const size = this.size;
    for (const h of this.handles(top)) {
      const p = this.canvas.toScreen(h.at.x, h.at.y);
      const e = this.editor.win.document.createElementNS(SVG_NS, 'circle');
      e.setAttribute('cx', p.x - origin.left);
      e.setAttribute('cy', p.y - origin.top);
      e.setAttribute('r', size / 2);
      e.setAttribute('class', 'counter-corner');
      e.setAttribute('data-corner', h.id);
      e.setAttribute('fill', top.corners[h.id] ? '#ff8c00' : '#ffffff');
      e.setAttribute('stroke', '#ff8c00');
      this.svg.append(e);
    }
  }

  press(event) {
    if (event.button !== 0 || this.drag !== null) return;
    const top = this.selected();
    if (top === null) return;
    const handle = this.handles(top).find((h) => {
      const q = this.canvas.toScreen(h.at.x, h.at.y);
      return Math.hypot(q.x - event.clientX, q.y - event.clientY) <= this.size * 1.5;
    });
    if (!handle) return;
    event.preventDefault();
    event.stopPropagation();
    capturePointer(this.canvas, event);
    this.editor.history.begin('counterTopCorner');
    this.drag = {id: event.pointerId, top, handle, before: top.corners[handle.id] ?? null,
                 x: event.clientX, y: event.clientY, moved: false};
  }

  move(event) {
    const drag = this.drag;
    if (drag === null || event.pointerId !== drag.id) return;
    event.stopPropagation();
    if (!drag.moved && Math.hypot(event.clientX - drag.x, event.clientY - drag.y) < 3) return;
    drag.moved = true;
    const q = this.matrix(drag.top.element).from(this.canvas.toDiagram(event.clientX, event.clientY));
    const setback = Math.max(1, Math.round(len(sub(q, drag.handle.v))));
    drag.top.corners[drag.handle.id] = {setback, rounded: drag.before?.rounded ?? false};
    writeCounterCorners(drag.top.element, drag.top);
    this.draw();
  }

  release(event) {
    const drag = this.drag;
    if (drag === null || event.pointerId !== drag.id) return;
    event.stopPropagation();
    if (!drag.moved) {
      // Square, angle, round, square.
      const was = drag.before;
      const id = drag.handle.id;
      if (was === null) drag.top.corners[id] = {setback: CORNER_SETBACK, rounded: false};
      else if (!was.rounded) drag.top.corners[id] = {setback: was.setback, rounded: true};
      else delete drag.top.corners[id];
      writeCounterCorners(drag.top.element, drag.top);
    }
    this.drag = null;
    this.editor.history.commit();
    this.draw();
  }
}

export function installCounterTopCorners(editor) {
  return new CounterTopCorners(editor);
}
