// Vertex handles on lines, connected lines and closed shapes, and the Delete key.
//
// Contract:
//  - A shape has vertices when it is, or its "core" part is (a "cluster" or "axial" group), a
//    path of absolute M, L, A (and a final z) commands, a line, a polygon or a polyline. Other
//    parts of the shape whose geometry text equals the core's (a line's visible core) follow
//    every vertex edit. A closed path's vertices leave out its last point when it repeats the
//    first (the writers close a polygon that way); moving the first vertex moves both.
//  - While exactly one such shape is selected, the diagram may be edited and no tool is active,
//    each vertex gets a round handle (VERTEX_SIZE pixels, twice that in touch mode; hit area
//    VERTEX_HIT likewise). A press on one selects that vertex (shown filled); a drag moves it
//    by the pointer's displacement, passed through editor.snap?.point, one history step per drag
//    (Escape or a lost pointer puts it back, no step). An arc touching a moved vertex keeps its
//    flags and scales its radius with its chord.
//  - A double-click within SEGMENT_HIT pixels (twice in touch mode) of a segment of the selected
//    shape adds a vertex there (on a straight segment at the nearest point, on an arc at the
//    nearest point of the arc, splitting it in two arcs of the same circle) as one step; the
//    event is stopped so no other handler (text editing) gets it. A line element keeps its two
//    ends: no vertex is added to it.
//  - The Delete key removes the selected vertex (one step) when the shape keeps its minimum: 2
//    vertices for an open one, 3 for a closed one (else nothing changes and the status strip
//    says so); the segments beside it become one (straight, or the following arc rescaled).
//    Without a selected vertex, Delete deletes the selection (the "delete" command). Nothing
//    happens in a text field, during a tool or in read-only mode.

import {
  apply, invert, length, matrixToDiagram, number, parsePath, parsePoints, pathText, pointsText,
  readLength,
} from './transform.js';
import {capturePointer, endHandleDrag, releaseHandleDrag} from './drag.js';
import {isTextEntry} from './keys.js';
import {refreshDimension} from './texttools.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
export const VERTEX_SIZE = 8;
export const VERTEX_HIT = 14;
export const SEGMENT_HIT = 6;
const DRAG_THRESHOLD = 3;
const MODELLED_GROUPS = ['cluster', 'axial'];

const GEOMETRY = {path: ['d'], line: ['x1', 'y1', 'x2', 'y2'], polygon: ['points'],
                  polyline: ['points']};

const geometryKey = (e) => (GEOMETRY[e.localName] ?? []).map((n) => e.getAttribute(n)).join('|');

// --- the vertex figure of an element ----------------------------------------------------------

// {kind, closed, points, commands?} of a path, line, polygon or polyline, or null.
export function figureOf(element) {
  switch (element.localName) {
    case 'path': {
      const commands = parsePath(element.getAttribute('d'));
      if (commands === null) return null;
      const closed = commands[commands.length - 1].cmd === 'Z';
      const ends = commands.filter((c) => c.cmd !== 'Z');
      const points = ends.map(({values: v}) => ({x: v[v.length - 2], y: v[v.length - 1]}));
      const repeats = closed && points.length > 1 &&
                      points[0].x === points[points.length - 1].x &&
                      points[0].y === points[points.length - 1].y;
      // Segments: [kind, values of an arc] from vertex i to i + 1 (cyclic when closed).
      const segments = ends.slice(1).map((c) => ({cmd: c.cmd, values: c.values.slice()}));
      if (repeats) points.pop();
      else if (closed) segments.push({cmd: 'L', values: [points[0].x, points[0].y]});
      return {kind: 'path', closed, repeats, points, segments};
    }
    case 'line': {
      const v = ['x1', 'y1', 'x2', 'y2'].map((n) => readLength(element, n));
      if (!v.every(Number.isFinite)) return null;
      return {kind: 'line', closed: false, points: [{x: v[0], y: v[1]}, {x: v[2], y: v[3]}]};
    }
    case 'polygon':
    case 'polyline': {
      const points = parsePoints(element.getAttribute('points'));
      if (points === null || points.length < 2) return null;
      return {kind: element.localName, closed: element.localName === 'polygon', points};
    }
    default:
      return null;
  }
}

export const minimumVertices = (figure) => (figure.closed ? 3 : 2);

// Writes the figure back into the element.
export function writeFigure(element, figure) {
  if (figure.kind === 'path') {
    const {points, segments, closed, repeats} = figure;
    const commands = [{cmd: 'M', values: [points[0].x, points[0].y]}];
    const count = closed ? segments.length - (repeats ? 0 : 1) : segments.length;
    for (let i = 0; i < count; i++) {
      const s = segments[i];
      const end = points[(i + 1) % points.length];
      if (s.cmd === 'A') commands.push({cmd: 'A', values: [...s.values.slice(0, 5), end.x, end.y]});
      else commands.push({cmd: 'L', values: [end.x, end.y]});
    }
    if (closed) commands.push({cmd: 'Z', values: []});
    element.setAttribute('d', pathText(commands));
  } else if (figure.kind === 'line') {
    const px = (element.getAttribute('x1') ?? '').trim().endsWith('px') ? length : number;
    const [a, b] = figure.points;
    element.setAttribute('x1', px(a.x));
    element.setAttribute('y1', px(a.y));
    element.setAttribute('x2', px(b.x));
    element.setAttribute('y2', px(b.y));
  } else {
    element.setAttribute('points', pointsText(figure.points));
  }
}

const distance = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);

// The segment from vertex i to the next one as {from, to, arc?}.
function segmentEnds(figure, i) {
  const n = figure.points.length;
  const arc = figure.kind === 'path' && figure.segments[i].cmd === 'A' ? figure.segments[i] : null;
  return {from: figure.points[i], to: figure.points[(i + 1) % n], arc};
}

const segmentCount = (figure) => (figure.kind === 'path' ? figure.segments.length
                                                         : figure.points.length -
                                                           (figure.closed ? 0 : 1));

// The centre of a circular arc from a to b (radius r, flags) as SVG draws it.
function arcCentre(a, b, arc) {
  const [r0, , , large, sweep] = arc.values;
  const half = distance(a, b) / 2;
  const r = Math.max(Math.abs(r0), half);
  const mid = {x: (a.x + b.x) / 2, y: (a.y + b.y) / 2};
  if (half === 0) return {centre: mid, r};
  const h = Math.sqrt(Math.max(0, r * r - half * half));
  const ux = (b.x - a.x) / (2 * half), uy = (b.y - a.y) / (2 * half);
  // The centre lies left of a→b when the large flag differs from the sweep flag.
  const side = large !== sweep ? 1 : -1;
  return {centre: {x: mid.x - side * uy * h, y: mid.y + side * ux * h}, r};
}

// The signed angle swept from a to b about c in the arc's sense.
function sweptAngle(c, a, b, sweep) {
  let t = Math.atan2(b.y - c.y, b.x - c.x) - Math.atan2(a.y - c.y, a.x - c.x);
  if (sweep === 1) while (t < 0) t += 2 * Math.PI;
  else while (t > 0) t -= 2 * Math.PI;
  return t;
}

// Points along a segment (an arc sampled), in the element's space.
function segmentPoints(figure, i) {
  const {from, to, arc} = segmentEnds(figure, i);
  if (arc === null) return [from, to];
  const {centre, r} = arcCentre(from, to, arc);
  const sweep = arc.values[4];
  const total = sweptAngle(centre, from, to, sweep);
  const start = Math.atan2(from.y - centre.y, from.x - centre.x);
  const points = [];
  for (let k = 0; k <= 24; k++) {
    const t = start + (total * k) / 24;
    points.push({x: centre.x + r * Math.cos(t), y: centre.y + r * Math.sin(t)});
  }
  return points;
}

// Moves vertex i; arcs touching it scale their radius with their chord.
export function moveVertex(figure, i, p, original = figure) {
  const next = {...figure, points: figure.points.slice(), segments: figure.segments?.map(
    (s) => ({cmd: s.cmd, values: s.values.slice()}))};
  next.points[i] = {x: p.x, y: p.y};
  if (next.kind === 'path') {
    const n = next.points.length;
    for (const k of [i, (i - 1 + n) % n]) {
      const s = next.segments[k];
      if (s === undefined || s.cmd !== 'A') continue;
      const was = distance(original.points[k], original.points[(k + 1) % n]);
      const now = distance(next.points[k], next.points[(k + 1) % n]);
      const r = original.segments[k].values[0];
      if (was > 0) s.values[0] = s.values[1] = r * (now / was);
    }
  }
  return next;
}

// Adds a vertex on segment i at the point nearest to p; answers the figure and the index.
export function addVertex(figure, i, p) {
  const {from, to, arc} = segmentEnds(figure, i);
  const points = figure.points.slice();
  let at;
  if (arc === null) {
    const dx = to.x - from.x, dy = to.y - from.y;
    const l2 = dx * dx + dy * dy;
    const along = ((p.x - from.x) * dx + (p.y - from.y) * dy) / l2;
    const t = l2 === 0 ? 0.5 : Math.min(1, Math.max(0, along));
    at = {x: from.x + t * dx, y: from.y + t * dy};
  } else {
    const {centre, r} = arcCentre(from, to, arc);
    const d = distance(p, centre);
    at = d === 0 ? from : {x: centre.x + ((p.x - centre.x) * r) / d,
                           y: centre.y + ((p.y - centre.y) * r) / d};
  }
  points.splice(i + 1, 0, at);
  const next = {...figure, points};
  if (figure.kind === 'path') {
    const segments = figure.segments.map((s) => ({cmd: s.cmd, values: s.values.slice()}));
    if (arc === null) {
      segments.splice(i, 1, {cmd: 'L', values: []}, {cmd: 'L', values: []});
    } else {
      const {centre, r} = arcCentre(from, to, arc);
      const sweep = arc.values[4];
      const part = (a, b) => {
        const t = Math.abs(sweptAngle(centre, a, b, sweep));
        return {cmd: 'A', values: [r, r, arc.values[2], t > Math.PI ? 1 : 0, sweep]};
      };
      segments.splice(i, 1, part(from, at), part(at, to));
    }
    next.segments = segments;
  }
  return {figure: next, index: i + 1};
}

// Removes vertex i, or answers null when the figure would keep fewer than its minimum.
export function removeVertex(figure, i) {
  const n = figure.points.length;
  if (n - 1 < minimumVertices(figure)) return null;
  const points = figure.points.slice();
  points.splice(i, 1);
  const next = {...figure, points};
  if (figure.kind === 'path') {
    const segments = figure.segments.map((s) => ({cmd: s.cmd, values: s.values.slice()}));
    // The segments before and after vertex i become the one after it.
    const before = (i - 1 + n) % n;
    if (!figure.closed && i === 0) {
      segments.splice(0, 1);
    } else if (!figure.closed && i === n - 1) {
      segments.splice(n - 2, 1);
    } else {
      const after = segments[i];
      if (after.cmd === 'A') {
        const was = distance(figure.points[i], figure.points[(i + 1) % n]);
        const now = distance(figure.points[before], figure.points[(i + 1) % n]);
        if (was > 0) after.values[0] = after.values[1] = after.values[0] * (now / was);
      }
      segments[before] = after;
      segments.splice(i, 1);
    }
    next.segments = segments;
  }
  return next;
}

// --- the handles ------------------------------------------------------------------------------

export class Vertices {
  constructor(editor, handles) {
    this.editor = editor;
    this.handles = handles;
    this.canvas = editor.canvas;
    this.win = editor.win;
    this.group = handles.overlay.vertices;
    this.selected = null;   // {shape, index}
    this.drag = null;
    this.target = null;
    editor.selection.onChange(() => {
      if (this.selected !== null && !editor.selection.has(this.selected.shape)) {
        this.selected = null;
      }
    });
    this.listen();
  }

  get touch() { return this.editor.touchMode === true; }
  get factor() { return this.touch ? 2 : 1; }

  // The shape's vertex element and the parts that follow it: {shape, element, twins}, or null.
  targetOf(shape) {
    let element = null;
    if (GEOMETRY[shape.localName] !== undefined) {
      element = shape;
    } else if (MODELLED_GROUPS.includes(shape.getAttribute('trv-agent'))) {
      element = [...shape.children].find((e) => e.getAttribute('trv-role') === 'core') ?? null;
      if (element !== null && GEOMETRY[element.localName] === undefined) element = null;
    }
    if (element === null || figureOf(element) === null) return null;
    const key = geometryKey(element);
    const twins = element === shape ? [] : [...shape.querySelectorAll(element.localName)].filter(
        (e) => e !== element && geometryKey(e) === key);
    return {shape, element, twins};
  }

  // The selected shape's target while vertex editing is possible.
  current() {
    const shapes = this.editor.selection.elements;
    if (shapes.length !== 1 || !this.handles.editing) return null;
    return this.targetOf(shapes[0]);
  }

  toScreen(target, p) {
    const q = apply(matrixToDiagram(target.element), p);
    const s = this.canvas.toScreen(q.x, q.y);
    const o = this.handles.origin();
    return {x: s.x - o.x, y: s.y - o.y};
  }

  // Where the dragged vertex goes, in its element's space: it follows the pointer's
  // displacement since the press, through the snapping.
  dragged(drag, event) {
    const toDiagram = matrixToDiagram(drag.target.element);
    const start = apply(toDiagram, drag.figure.points[drag.index]);
    const from = this.canvas.toDiagram(drag.x, drag.y);
    const now = this.canvas.toDiagram(event.clientX, event.clientY);
    let p = {x: start.x + now.x - from.x, y: start.y + now.y - from.y};
    p = this.editor.snap?.point(p, {exclude: [drag.target.shape]}) ?? p;
    const inverse = invert(toDiagram);
    return inverse === null ? p : apply(inverse, p);
  }

  // A client point in the vertex element's own space.
  toLocal(target, clientX, clientY) {
    const p = this.canvas.toDiagram(clientX, clientY);
    const inverse = invert(matrixToDiagram(target.element));
    return inverse === null ? p : apply(inverse, p);
  }

  draw() {
    const target = this.drag?.target ?? this.current();
    this.target = target;
    if (target === null) {
      this.group.replaceChildren();
      return;
    }
    if (this.selected !== null && this.selected.shape !== target.shape) this.selected = null;
    const figure = figureOf(target.element);
    if (this.selected !== null && this.selected.index >= figure.points.length) this.selected = null;
    const doc = this.win.document;
    const size = VERTEX_SIZE * this.factor;
    const hit = VERTEX_HIT * this.factor;
    const marks = figure.points.map((p, index) => {
      const s = this.toScreen(target, p);
      const g = doc.createElementNS(SVG_NS, 'g');
      g.setAttribute('class', 'vertex');
      g.dataset.vertex = String(index);
      g.style.pointerEvents = 'all';
      g.style.cursor = 'move';
      const area = doc.createElementNS(SVG_NS, 'circle');
      area.setAttribute('cx', String(s.x));
      area.setAttribute('cy', String(s.y));
      area.setAttribute('r', String(hit / 2));
      area.setAttribute('fill', 'transparent');
      const mark = doc.createElementNS(SVG_NS, 'circle');
      mark.setAttribute('class', 'vertex-mark');
      mark.setAttribute('cx', String(s.x));
      mark.setAttribute('cy', String(s.y));
      mark.setAttribute('r', String(size / 2));
      const chosen = this.selected !== null && this.selected.index === index;
      mark.setAttribute('fill', chosen ? '#1a73e8' : '#ffffff');
      mark.setAttribute('stroke', '#1a73e8');
      mark.setAttribute('stroke-width', '1');
      g.append(area, mark);
      return g;
    });
    this.group.replaceChildren(...marks);
  }

  // Writes a figure into the target's element and its twins.
  write(target, figure) {
    for (const e of [target.element, ...target.twins]) writeFigure(e, figure);
    refreshDimension(target.shape, this.editor.options);
  }

  // --- pointer and keys -------------------------------------------------------------------------

  listen() {
    this.handles.overlay.svg.addEventListener('pointerdown', (event) => this.down(event));
    // During a drag the window hears the pointer first (the handles are redrawn meanwhile).
    const win = this.win;
    win.addEventListener('pointermove', (event) => this.move(event), true);
    win.addEventListener('pointerup', (event) => this.up(event), true);
    win.addEventListener('pointercancel', (event) => {
      if (this.drag !== null && event.pointerId === this.drag.id) this.abort();
    }, true);
    win.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && this.drag !== null) {
        event.preventDefault();
        event.stopImmediatePropagation();
        this.abort();
      }
    }, true);
    // Capture on the window: ahead of every other double-click handler.
    this.win.addEventListener('dblclick', (event) => this.doubleClick(event), true);
    this.win.addEventListener('keydown', (event) => this.keyDown(event));
  }

  down(event) {
    const mark = event.target.closest?.('.vertex');
    if (!mark || !this.group.contains(mark)) return;
    event.stopPropagation();
    event.preventDefault();
    const target = this.current();
    if (event.button !== 0 || this.drag !== null || target === null) return;
    const index = Number(mark.dataset.vertex);
    this.selected = {shape: target.shape, index};
    const figure = figureOf(target.element);
    this.drag = {id: event.pointerId, index, target, figure, x: event.clientX, y: event.clientY,
                 started: false,
                 before: [target.element, ...target.twins].map((e) => [e, geometryKey(e)])};
    capturePointer(this.canvas, event);
    this.draw();
  }

  move(event) {
    const drag = this.drag;
    if (drag === null || event.pointerId !== drag.id) return;
    event.stopPropagation();
    if (!drag.started) {
      if (Math.hypot(event.clientX - drag.x, event.clientY - drag.y) < DRAG_THRESHOLD) return;
      drag.started = true;
      this.editor.history.begin('moveVertex');
    }
    const p = this.dragged(drag, event);
    this.write(drag.target, moveVertex(drag.figure, drag.index, p));
  }

  up(event) { releaseHandleDrag(this, event); }

  abort() {
    endHandleDrag(this, (drag) => {
      if (drag.started) this.write(drag.target, drag.figure);
    });
  }

  // The segment of the target within the hit distance of the client point: its index, or -1.
  segmentAt(target, clientX, clientY) {
    const figure = figureOf(target.element);
    const o = this.handles.origin();
    const q = {x: clientX - o.x, y: clientY - o.y};
    let best = -1;
    let bestDistance = SEGMENT_HIT * this.factor;
    for (let i = 0; i < segmentCount(figure); i++) {
      const points = segmentPoints(figure, i).map((p) => this.toScreen(target, p));
      for (let k = 0; k + 1 < points.length; k++) {
        const d = pointSegmentDistance(q, points[k], points[k + 1]);
        if (d <= bestDistance) {
          bestDistance = d;
          best = i;
        }
      }
    }
    return best;
  }

  doubleClick(event) {
    const target = this.current();
    if (target === null || event.button !== 0 || target.element.localName === 'line') return;
    const segment = this.segmentAt(target, event.clientX, event.clientY);
    if (segment < 0) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    const p = this.toLocal(target, event.clientX, event.clientY);
    const {figure, index} = addVertex(figureOf(target.element), segment, p);
    this.editor.history.record('addVertex', () => this.write(target, figure));
    this.selected = {shape: target.shape, index};
    this.draw();
  }

  keyDown(event) {
    if (event.key !== 'Delete' || event.ctrlKey || event.altKey || event.metaKey ||
        isTextEntry(event.target) || (this.editor.activeTool ?? null) !== null ||
        !this.editor.editable || this.drag !== null || this.handles.drag !== null) {
      return;
    }
    event.preventDefault();
    const target = this.current();
    if (this.selected !== null && target !== null && target.shape === this.selected.shape) {
      const figure = figureOf(target.element);
      const next = removeVertex(figure, this.selected.index);
      if (next === null) {
        this.editor.showStatus(`This shape keeps at least ${minimumVertices(figure)} vertices.`);
        return;
      }
      this.editor.history.record('deleteVertex', () => this.write(target, next));
      this.selected = null;
      this.draw();
      return;
    }
    this.editor.selection.deleteSelected();
  }
}

function pointSegmentDistance(p, a, b) {
  const dx = b.x - a.x, dy = b.y - a.y;
  const l2 = dx * dx + dy * dy;
  const t = l2 === 0 ? 0 : Math.min(1, Math.max(0, ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2));
  return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

export function installVertices(editor, handles) {
  const vertices = new Vertices(editor, handles);
  editor.vertices = vertices;
  return vertices;
}
