// Snapping of pointed diagram points: to the snap points of the active layer's other shapes,
// else to the grid, with a guide mark beside the document's root.
//
// Contract:
//  - installSnap(editor, canvas) gives the editor editor.snap. Callers use it as
//    `editor.snap?.point(p, ...) ?? p`, so they work without it.
//  - point(p, {from = null, angle = false, exclude = []}) → {x, y, snapped}. p is a diagram point
//    (the units of canvas.toDiagram: inches, y up). With angle and from, the direction from
//    `from` is first held to 15° steps, the distance kept. Then the nearest snap point of the
//    active layer's shapes within `tolerance` screen pixels wins; shapes in `exclude` (or
//    holding or held by an excluded element) are left out. Without one, and unless the angle
//    is held (a grid point would turn it away again), the point goes to the nearest grid
//    crossing when the grid is shown: canvas.gridStep units, or the coarser step the canvas
//    draws when its lines would come closer than MIN_GRID_PIXELS. `snapped` tells whether a
//    point or grid snap happened. The guide mark shows the snapped point (and a held angle's
//    ray) until the next call or clear().
//  - A shape's snap points, in diagram units through every transform between it and the
//    viewport group: rect corners, side mid points and centre; circle and ellipse centre and
//    the four ends of their axes; line end points and mid point; polyline and polygon vertices
//    and side mid points; path segment end points. The elements counted are those whose
//    trv-role begins with "core" (a crosswalk's edges too); a shape without one counts all its
//    geometry outside text, defs, clip paths, masks, markers, patterns and symbols.
//  - clear() removes the guide mark. angle(degrees, held) → degrees held to 15° steps when held.
//    tolerance → SNAP_PIXELS, or TOUCH_SNAP_PIXELS in touch mode.
//  - Nothing here writes into the document: the guide lives in its own overlay in the canvas
//    (pointer-events none), so it is never stored. Snap points are cached per shape and
//    dropped when the shape changes.

import {overlayBox} from './overlay.js';
import {apply, IDENTITY, multiply, transformMatrix} from './transform.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
export const SNAP_PIXELS = 8;
export const TOUCH_SNAP_PIXELS = 16;
export const ANGLE_STEP = 15;
// As the canvas draws its grid: every tenth line once lines would come closer than this.
const MIN_GRID_PIXELS = 6;
const GEOMETRY = new Set(['rect', 'circle', 'ellipse', 'line', 'polyline', 'polygon', 'path']);
const NOT_DRAWN = 'text, defs, clipPath, mask, marker, pattern, symbol, metadata';

// --- matrices [a, b, c, d, e, f] -------------------------------------------------------------

// A transform text as a matrix, in double precision (the DOM's SVGMatrix holds floats, off by
// 1e-7 of a turned shape's coordinates). A text that does not parse counts as none, as it does
// for drawing.
export function parseTransform(text) { return transformMatrix(text) ?? IDENTITY; }

function ownMatrix(element) { return parseTransform(element.getAttribute('transform')); }

// From the element's user space to that of `top`'s children (top excluded).
export function matrixUpTo(element, top) {
  let m = IDENTITY;
  for (let e = element; e !== null && e !== top; e = e.parentElement) m = multiply(ownMatrix(e), m);
  return m;
}

// --- geometry ----------------------------------------------------------------------------------

function num(element, name) {
  const value = parseFloat(element.getAttribute(name) ?? '0');
  return Number.isFinite(value) ? value : 0;
}

function pointList(text) {
  const n = (text ?? '').trim().split(/[\s,]+/).filter((s) => s !== '').map(Number);
  const points = [];
  for (let i = 0; i + 1 < n.length; i += 2) {
    if (!Number.isFinite(n[i]) || !Number.isFinite(n[i + 1])) break;
    points.push({x: n[i], y: n[i + 1]});
  }
  return points;
}

const mid = (a, b) => ({x: (a.x + b.x) / 2, y: (a.y + b.y) / 2});

function withMids(vertices, closed) {
  const out = [...vertices];
  const sides = closed ? vertices.length : vertices.length - 1;
  for (let i = 0; i < sides && vertices.length > 1; i++) {
    out.push(mid(vertices[i], vertices[(i + 1) % vertices.length]));
  }
  return out;
}

const PATH_ARGS = {m: 2, l: 2, h: 1, v: 1, c: 6, s: 4, q: 4, t: 2, a: 7, z: 0};

// The numbers of a path's data, with an arc's flags read as single digits ("a1 1 0 011 5 5").
function pathTokens(d) {
  const tokens = [];
  const re = /([MmLlHhVvCcSsQqTtAaZz])|([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)/g;
  let command = null;
  let argIndex = 0;
  let i = 0;
  while (i < d.length) {
    const ch = d[i];
    if (/[\s,]/.test(ch)) {
      i++;
      continue;
    }
    // An arc's flags (the 4th and 5th numbers) are one digit each, maybe run together.
    if (command !== null && command.toLowerCase() === 'a' && (argIndex % 7 === 3 ||
                                                              argIndex % 7 === 4)) {
      if (ch !== '0' && ch !== '1') return tokens;
      tokens.push(Number(ch));
      argIndex++;
      i++;
      continue;
    }
    re.lastIndex = i;
    const m = re.exec(d);
    if (m === null || m.index !== i) return tokens;
    if (m[1] !== undefined) {
      command = m[1];
      argIndex = 0;
      tokens.push(m[1]);
    } else {
      tokens.push(Number(m[2]));
      argIndex++;
    }
    i = re.lastIndex;
  }
  return tokens;
}

// The end points of a path's segments (subpath starts included), in its user space.
export function pathVertices(d) {
  const tokens = pathTokens(d ?? '');
  const points = [];
  // Data not opened by a move draws nothing.
  if (tokens[0] !== 'M' && tokens[0] !== 'm') return points;
  let x = 0, y = 0, startX = 0, startY = 0;
  let k = 0;
  let command = null;
  while (k < tokens.length) {
    if (typeof tokens[k] === 'string') command = tokens[k++];
    else if (command === null) break;
    const lower = command.toLowerCase();
    const rel = command !== command.toUpperCase();
    if (lower === 'z') {
      x = startX;
      y = startY;
      // Repeated z or numbers after it: nothing more to read for this command.
      while (k < tokens.length && typeof tokens[k] !== 'string') k++;
      continue;
    }
    const count = PATH_ARGS[lower];
    const args = tokens.slice(k, k + count);
    if (args.length < count || args.some((a) => typeof a !== 'number')) break;
    k += count;
    if (lower === 'h') {
      x = rel ? x + args[0] : args[0];
    } else if (lower === 'v') {
      y = rel ? y + args[0] : args[0];
    } else {
      const ex = args[count - 2];
      const ey = args[count - 1];
      x = rel ? x + ex : ex;
      y = rel ? y + ey : ey;
    }
    points.push({x, y});
    if (lower === 'm') {
      startX = x;
      startY = y;
      // Further pairs after a move are lines.
      command = rel ? 'l' : 'L';
    }
  }
  return points;
}

// The snap points of one geometric element in its own user space.
export function elementPoints(e) {
  switch (e.localName) {
    case 'rect': {
      const x = num(e, 'x'), y = num(e, 'y'), w = num(e, 'width'), h = num(e, 'height');
      const corners = [{x, y}, {x: x + w, y}, {x: x + w, y: y + h}, {x, y: y + h}];
      return [...withMids(corners, true), {x: x + w / 2, y: y + h / 2}];
    }
    case 'circle':
    case 'ellipse': {
      const cx = num(e, 'cx'), cy = num(e, 'cy');
      const rx = e.localName === 'circle' ? num(e, 'r') : num(e, 'rx');
      const ry = e.localName === 'circle' ? rx : num(e, 'ry');
      return [{x: cx, y: cy}, {x: cx + rx, y: cy}, {x: cx, y: cy + ry}, {x: cx - rx, y: cy},
              {x: cx, y: cy - ry}];
    }
    case 'line': {
      const a = {x: num(e, 'x1'), y: num(e, 'y1')};
      const b = {x: num(e, 'x2'), y: num(e, 'y2')};
      return [a, b, mid(a, b)];
    }
    case 'polyline':
      return withMids(pointList(e.getAttribute('points')), false);
    case 'polygon':
      return withMids(pointList(e.getAttribute('points')), true);
    case 'path':
      return pathVertices(e.getAttribute('d'));
    default:
      return [];
  }
}

// The geometric elements of a top-level shape whose points count.
function snapElements(shape) {
  const all = [shape, ...shape.querySelectorAll('*')].filter((e) => GEOMETRY.has(e.localName));
  const cores = all.filter((e) => (e.getAttribute('trv-role') ?? '').startsWith('core'));
  if (cores.length > 0) return cores;
  return all.filter((e) => {
    const hidden = e.closest(NOT_DRAWN);
    return hidden === null || !shape.contains(hidden);
  });
}

// The snap points of a top-level shape in the space of `top`'s children (the diagram units
// when top is the viewport group).
export function shapePoints(shape, top) {
  const out = [];
  for (const e of snapElements(shape)) {
    const m = matrixUpTo(e, top);
    for (const p of elementPoints(e)) {
      const q = apply(m, p);
      if (Number.isFinite(q.x) && Number.isFinite(q.y)) out.push(q);
    }
  }
  return out;
}

// Degrees of a multiple of 15, exact where the sine and cosine are.
function unitAt(degrees) {
  const d = ((degrees % 360) + 360) % 360;
  const exact = {0: [1, 0], 90: [0, 1], 180: [-1, 0], 270: [0, -1]}[d];
  if (exact) return {x: exact[0], y: exact[1]};
  const r = (d * Math.PI) / 180;
  return {x: Math.cos(r), y: Math.sin(r)};
}

export function holdAngle(degrees) {
  const held = Math.round(degrees / ANGLE_STEP) * ANGLE_STEP;
  return held === 0 ? 0 : held;
}

// The point at p's distance from `from` whose direction is held to 15° steps (y up,
// counter-clockwise).
export function holdDirection(p, from) {
  const dx = p.x - from.x;
  const dy = p.y - from.y;
  const r = Math.hypot(dx, dy);
  if (r === 0) return {x: from.x, y: from.y};
  const u = unitAt(holdAngle((Math.atan2(dy, dx) * 180) / Math.PI));
  return {x: from.x + r * u.x, y: from.y + r * u.y};
}

// --- the snapper -------------------------------------------------------------------------------

export class Snapper {
  constructor(editor, canvas) {
    this.editor = editor;
    this.canvas = canvas;
    this.cache = new WeakMap();
    this.observed = null;
    this.observer = new MutationObserver((records) => this.forget(records));
    this.guide = this.makeGuide();
    this.shown = null;
    canvas.container.append(this.guide.box);
    canvas.onChange(() => this.drawGuide());
  }

  get tolerance() { return this.editor.touchMode ? TOUCH_SNAP_PIXELS : SNAP_PIXELS; }

  angle(degrees, held) { return held ? holdAngle(degrees) : degrees; }

  point(p, {from = null, angle = false, exclude = []} = {}) {
    let target = {x: p.x, y: p.y};
    const holding = angle === true && from !== null && from !== undefined;
    if (holding) target = holdDirection(target, from);
    let kind = null;
    const near = this.nearestShapePoint(target, exclude);
    if (near !== null) {
      target = near;
      kind = 'point';
    } else if (!holding && this.canvas.gridVisible) {
      const step = this.gridStep();
      target = {x: roundTo(target.x, step), y: roundTo(target.y, step)};
      kind = 'grid';
    }
    this.show({point: target, kind, from: holding ? {x: from.x, y: from.y} : null});
    return {x: target.x, y: target.y, snapped: kind !== null};
  }

  clear() { this.show(null); }

  // The snap point of `shape` nearest to the diagram point p, or null when it has none.
  nearestOf(shape, p) {
    let best = null;
    let bestDistance = Infinity;
    for (const q of this.pointsOf(shape)) {
      const distance = Math.hypot(q.x - p.x, q.y - p.y);
      if (distance < bestDistance) {
        best = q;
        bestDistance = distance;
      }
    }
    return best === null ? null : {x: best.x, y: best.y};
  }

  // --- snap points ----------------------------------------------------------------------------

  get top() { return this.editor.document.viewport ?? this.editor.document.root; }

  pointsOf(shape) {
    this.watch();
    return this.cachedPoints(shape);
  }

  cachedPoints(shape) {
    let points = this.cache.get(shape);
    if (points === undefined) {
      points = shapePoints(shape, this.top);
      this.cache.set(shape, points);
    }
    return points;
  }

  // Follows the shown document's changes, so cached points of a changed shape are dropped.
  watch() {
    const root = this.editor.document.root;
    if (this.observed !== root) {
      this.observer.disconnect();
      this.cache = new WeakMap();
      this.observed = root;
      this.observer.observe(root, {subtree: true, attributes: true, childList: true});
      return;
    }
    this.forget(this.observer.takeRecords());
  }

  forget(records) {
    const layers = new Set(this.editor.document.layers.map((l) => l.element));
    for (const record of records) {
      let shape = null;
      for (let e = record.target; e !== null; e = e.parentElement) {
        if (layers.has(e.parentElement)) {
          shape = e;
          break;
        }
      }
      if (shape !== null) {
        this.cache.delete(shape);
      } else if (record.type === 'childList' && layers.has(record.target)) {
        // A shape put (back) into a layer may have changed while outside it.
        for (const node of record.addedNodes) this.cache.delete(node);
      } else {
        // A layer, the viewport or the root changed: every point may have moved.
        this.cache = new WeakMap();
      }
    }
  }

  nearestShapePoint(p, exclude) {
    const excluded = [...(exclude ?? [])].filter((e) => e && typeof e.contains === 'function');
    const left = (shape) => excluded.some((e) => e === shape || e.contains(shape) ||
                                                 shape.contains(e));
    const tolerance = this.tolerance;
    // Screen pixels of a diagram displacement: the viewport's linear part, then the zoom.
    const {a, b, c, d} = this.canvas.viewportMatrix;
    const scale = this.canvas.scale;
    this.watch();
    let best = null;
    let bestPixels = Infinity;
    for (const shape of this.editor.selection?.shapes() ?? []) {
      if (left(shape)) continue;
      for (const q of this.cachedPoints(shape)) {
        const dx = q.x - p.x;
        const dy = q.y - p.y;
        const distance = Math.hypot(a * dx + c * dy, b * dx + d * dy) * scale;
        if (distance <= tolerance && distance < bestPixels) {
          best = q;
          bestPixels = distance;
        }
      }
    }
    return best === null ? null : {x: best.x, y: best.y};
  }

  // The spacing of the grid lines the canvas draws, in units.
  gridStep() {
    let step = this.canvas.gridStep;
    while (step * this.canvas.scale < MIN_GRID_PIXELS) step *= 10;
    return step;
  }

  // --- the guide ------------------------------------------------------------------------------

  makeGuide() {
    const doc = this.editor.win.document;
    const {box, svg} = overlayBox(doc, 'snap-guide', '2', {display: 'none'});
    const ray = doc.createElementNS(SVG_NS, 'line');
    ray.setAttribute('stroke', '#e8710a');
    ray.setAttribute('stroke-width', '1');
    ray.setAttribute('stroke-dasharray', '3 3');
    // The mark over a white halo, so it shows on any fill.
    const halo = doc.createElementNS(SVG_NS, 'path');
    halo.setAttribute('fill', 'none');
    halo.setAttribute('stroke', '#ffffff');
    halo.setAttribute('stroke-width', '4');
    const mark = doc.createElementNS(SVG_NS, 'path');
    mark.setAttribute('fill', 'none');
    mark.setAttribute('stroke', '#e8710a');
    mark.setAttribute('stroke-width', '2');
    svg.append(ray, halo, mark);
    return {box, ray, halo, mark};
  }

  show(state) {
    this.shown = state;
    this.drawGuide();
  }

  drawGuide() {
    const {box, ray, halo, mark} = this.guide;
    const state = this.shown;
    if (state === null || (state.kind === null && state.from === null)) {
      box.style.display = 'none';
      return;
    }
    const o = this.canvas.containerOrigin();
    const at = (p) => {
      const s = this.canvas.toScreen(p.x, p.y);
      return {x: s.x - o.x, y: s.y - o.y};
    };
    const p = at(state.point);
    if (state.from !== null) {
      const f = at(state.from);
      ray.setAttribute('x1', String(f.x));
      ray.setAttribute('y1', String(f.y));
      ray.setAttribute('x2', String(p.x));
      ray.setAttribute('y2', String(p.y));
      ray.style.display = '';
    } else {
      ray.style.display = 'none';
    }
    const r = 6;
    // A square around a shape's point, a cross on a grid point.
    const d = state.kind === 'point'
        ? `M${p.x - r},${p.y - r}h${2 * r}v${2 * r}h${-2 * r}z`
        : state.kind === 'grid' ? `M${p.x - r},${p.y}h${2 * r}M${p.x},${p.y - r}v${2 * r}` : '';
    mark.setAttribute('d', d);
    halo.setAttribute('d', d);
    mark.setAttribute('class', state.kind === null ? '' : `snap-${state.kind}`);
    box.style.display = '';
  }
}

function roundTo(value, step) {
  const rounded = Math.round(value / step) * step;
  return rounded === 0 ? 0 : rounded;
}

// Gives the editor its snapping (editor.snap). Needs editor.selection.
export function installSnap(editor, canvas) {
  const snapper = new Snapper(editor, canvas);
  editor.snap = snapper;
  return snapper;
}
