// Structures: rooms drawn wall by wall, their doors, windows and doorways, the structure panel
// and the opening handles; and stairs.
//
// Contract:
//  - installStructures(editor, bridge) registers "rira_structure", "rira_stairs" and
//    "rira_counterTop", enabled
//    when the create options' "features" hold "STRUCTURES", the diagram may be edited and it has
//    an active layer. Each starts and ends as the figure tools do and draws one shape as one
//    history step; Escape or "abortCurrentRira" takes back an unfinished one. While drawing,
//    the status strip shows the length of the segment under way in "uom" (formatLength).
//  - Structure: each left press puts a wall's corner (none on the last one, within 3 pixels);
//    a press on the first corner closes the room and ends the tool; a double click or Enter ends
//    an open run of walls (one wall at least); Backspace takes a corner back. Walls are
//    WALL_THICKNESS thick; where two meet, each gets a corner join that fills the outer notch.
//  - Form (the structure writers'): `g` trv-agent "structure" (metadata nversion 1) around the
//    core `g` trv-role "core" trv-agent "structureCore" (stroke, stroke-width = thickness,
//    stroke-linecap butt, fill none, transform "translate(0,0)"; metadata nversion 1, nnextKey)
//    holding one `g` trv-role "wall" trv-agent "structureWall" per wall (metadata nversion 1,
//    nkey, sprofile "M a L b "; `path` render = the wall less its openings; `path` join) and
//    the openings: doorway (structureWallOpening), door (structureDoorStandard, stroke #808080:
//    opening, render = the leaf turned "nopenAtStart" degrees into the room, sweep) and window
//    (structureWindowStandard: render #808080 a unit wider than the wall, opening #FFFFFF), each
//    with metadata nversion 1, nkey, nparentWallKey, npositionPct, nlength (the door adds
//    ndepth, nopenAtStart, nopenAtStop).
//  - The structure panel (`#structure-panel`, while one structure is selected, editable, no
//    tool): "Door", "Window" and "Doorway"; one of them, then a click on a wall of the
//    structure, puts the opening there (centred on the nearest point, kept inside the wall), one
//    step. Escape or a click off the walls places nothing.
//  - Handles (one structure selected): a square at each opening's middle (a drag slides the
//    opening along its wall, kept inside it); a round one at each door leaf's tip (a drag turns
//    the leaf toward the pointer: "nopenAtStart" in whole degrees, 0 to 180, into the room);
//    a diamond a quarter along each wall on its face away from the room (a drag moves that face
//    to the pointer: the structure's wall thickness, whole units, 1 at least; every wall and
//    opening laid again). One step per drag; Escape puts it back.
//  - Stairs: the drag is the run of the flight (its length and direction), STAIR_WIDTH wide,
//    centred on the drag: a group (trv-role "msw") of the closed shape of its outline and one
//    line per tread every TREAD units, in the figure and line writers' forms.
//  - Counter top: a press per point of its back edge (the wall side), a double click or Enter
//    ends it (two points at least), Backspace takes one back; the counter lies on the left of
//    the points, COUNTER_DEPTH deep, square at its corners (corner handles: countertop.js).
//    Form (the counter top writer's):
//    `g` trv-agent "counterTop" (stroke-width, stroke, fill) with metadata (nversion 1,
//    sstrokePattern, `counterSegments` of one `item` nwidth "%.2f" per segment), `path` core
//    (polyArc, the centre line, no fill, invisible), `path` riraPath (polyArc, the closed
//    outline), `path` selectable (the centre line as a selection line).
//  - editor.structures: {read(g), addOpening(g, kind, wallKey, pct), moveOpening(g, key, pct)}
//    (each one step).

import {capturePointer} from './drag.js';
import {isTextEntry} from './keys.js';
import {counterTopOutline, installCounterTopCorners} from './countertop.js';
import {axialOutlineShape, closedOutlineShape} from './linetools.js';
import {morph} from './markings.js';
import {overlayBox} from './overlay.js';
import {panelSection} from './sections.js';
import {geom} from './streetgeom.js';
import {formatLength} from './texttools.js';
import {appendShape, DEFAULT_STROKE_WIDTH, endTool, number, startTool, SVG_NS} from './tools.js';
import {strokeWidthOf} from './units.js';

export const STRUCTURE_TOOLS = Object.freeze(['rira_structure', 'rira_stairs', 'rira_counterTop']);
export const COUNTER_DEPTH = 24;
export const WALL_THICKNESS = 6;
export const DOOR_LENGTH = 36;
export const WINDOW_LENGTH = 36;
export const DOOR_DEPTH = 2;
export const STAIR_WIDTH = 36;
export const TREAD = 11;
const PLACE_TOLERANCE = 3;
const HANDLE = 8;
const WALL_HIT = 8;
const {sub, add, mul, cross, dot, len, unit, left} = geom;
const KINDS = {
  door: {role: 'door', agent: 'structureDoorStandard', length: DOOR_LENGTH},
  window: {role: 'window', agent: 'structureWindowStandard', length: WINDOW_LENGTH},
  doorway: {role: 'doorway', agent: 'structureWallOpening', length: DOOR_LENGTH},
};
const ROLE_KIND = {door: 'door', window: 'window', doorway: 'doorway'};

function make(doc, name, attributes = []) {
  const e = doc.createElementNS(SVG_NS, name);
  for (const [k, v] of attributes) e.setAttribute(k, v);
  return e;
}
const pt = (p) => `${number(p.x)},${number(p.y)}`;
const child = (e, name) => [...e.children].find((c) => c.localName === name) ?? null;
const num = (text, fallback) => {
  const v = Number(text);
  return text !== null && text !== '' && Number.isFinite(v) ? v : fallback;
};
const same = (p, q) => len(sub(p, q)) < 1e-6;

export const isStructure = (e) => e?.localName === 'g' && e.getAttribute('trv-agent') === 'structure';

// --- the model ---------------------------------------------------------------------------------

export function readStructure(g) {
  if (!isStructure(g)) return null;
  const core = [...g.children].find((e) => e.getAttribute('trv-agent') === 'structureCore');
  if (!core) return null;
  const walls = [];
  const openings = [];
  for (const e of core.children) {
    const metadata = child(e, 'metadata');
    if (!metadata) continue;
    const role = e.getAttribute('trv-role');
    if (role === 'wall') {
      const m = /^\s*M\s*(-?[\d.eE+-]+)[ ,](-?[\d.eE+-]+)\s*L\s*(-?[\d.eE+-]+)[ ,](-?[\d.eE+-]+)\s*$/
                    .exec(metadata.getAttribute('sprofile') ?? '');
      if (!m) return null;
      walls.push({key: num(metadata.getAttribute('nkey'), 0), element: e,
                  a: {x: Number(m[1]), y: Number(m[2])}, b: {x: Number(m[3]), y: Number(m[4])}});
    } else if (ROLE_KIND[role] && e.getAttribute('trv-agent') === KINDS[ROLE_KIND[role]].agent) {
      openings.push({kind: ROLE_KIND[role], element: e, key: num(metadata.getAttribute('nkey'), 0),
                     wallKey: num(metadata.getAttribute('nparentWallKey'), 0),
                     pct: num(metadata.getAttribute('npositionPct'), 0.5),
                     length: num(metadata.getAttribute('nlength'), KINDS[ROLE_KIND[role]].length),
                     depth: num(metadata.getAttribute('ndepth'), DOOR_DEPTH),
                     openAtStart: num(metadata.getAttribute('nopenAtStart'), 90),
                     openAtStop: num(metadata.getAttribute('nopenAtStop'), 0)});
    } else if (ROLE_KIND[role]) {
      // A kind the page does not lay stays as it is; its wall still leaves it room.
      openings.push({kind: null, element: e, key: num(metadata.getAttribute('nkey'), 0),
                     wallKey: num(metadata.getAttribute('nparentWallKey'), 0),
                     pct: num(metadata.getAttribute('npositionPct'), 0.5),
                     length: num(metadata.getAttribute('nlength'), 0)});
    }
  }
  if (walls.length === 0) return null;
  const coreMeta = child(core, 'metadata');
  return {element: g, core, walls, openings,
          thickness: num(core.getAttribute('stroke-width'), WALL_THICKNESS),
          colour: core.getAttribute('stroke') || '#000000',
          nextKey: Math.max(num(coreMeta?.getAttribute('nnextKey'), 1),
                            ...walls.map((w) => w.key + 1), ...openings.map((o) => o.key + 1))};
}

// The opening's ends on its wall, its position kept so the opening stays inside the wall.
export function clampPct(wall, length, pct) {
  const total = len(sub(wall.b, wall.a));
  if (total <= length) return 0.5;
  const half = length / 2 / total;
  return Math.min(1 - half, Math.max(half, pct));
}

function openingEnds(wall, opening) {
  const u = unit(sub(wall.b, wall.a));
  const centre = add(wall.a, mul(sub(wall.b, wall.a), opening.pct));
  return {s: add(centre, mul(u, -opening.length / 2)), e: add(centre, mul(u, opening.length / 2)),
          u, n: left(u), centre};
}

// --- writing -------------------------------------------------------------------------------------

// The corner join at P of a wall going along `mine` with the neighbour going along `other`
// (incoming: the neighbour ends at P and this wall starts there).
function joinAt(p, mine, other, incoming, h) {
  const u = incoming ? other : mine;
  const v = incoming ? mine : other;
  const turn = cross(u, v);
  if (Math.abs(turn) < 1e-9) return '';
  const s = turn > 0 ? -1 : 1;
  const a = add(p, mul(left(u), s * h));
  const b = add(p, mul(left(v), s * h));
  const den = cross(u, v);
  const miter = add(a, mul(u, cross(sub(b, a), v) / den));
  const n = left(mine);
  return `M${pt(add(p, mul(n, s * h)))} L${pt(miter)} L${pt(add(p, mul(n, -s * h)))} Z`;
}

function wallElement(doc, structure, wall) {
  const g = make(doc, 'g', [['trv-role', 'wall'], ['trv-agent', 'structureWall']]);
  g.append('\n', make(doc, 'metadata', [['nversion', '1'], ['nkey', String(wall.key)],
                                        ['sprofile', `M${pt(wall.a)} L${pt(wall.b)} `]]));
  const total = len(sub(wall.b, wall.a));
  const u = unit(sub(wall.b, wall.a));
  const gaps = structure.openings.filter((o) => o.wallKey === wall.key && o.kind !== 'window')
                   .map((o) => [o.pct * total - o.length / 2, o.pct * total + o.length / 2])
                   .sort((x, y) => x[0] - y[0]);
  const windows = structure.openings.filter((o) => o.wallKey === wall.key && o.kind === 'window')
                      .map((o) => [o.pct * total - o.length / 2, o.pct * total + o.length / 2]);
  const cuts = [...gaps, ...windows].sort((x, y) => x[0] - y[0]);
  let d = '';
  let at = 0;
  for (const [x, y] of cuts) {
    if (x > at + 1e-6) d += `${d ? ' ' : ''}M${pt(add(wall.a, mul(u, at)))} L${pt(add(wall.a, mul(u, x)))}`;
    at = Math.max(at, y);
  }
  if (total > at + 1e-6) d += `${d ? ' ' : ''}M${pt(add(wall.a, mul(u, at)))} L${pt(wall.b)}`;
  g.append('\n', make(doc, 'path', [['trv-role', 'render'], ['d', d], ['trv-agent', 'polyArc']]));
  const h = structure.thickness / 2;
  const joins = [];
  const before = structure.walls.find((w) => w !== wall && same(w.b, wall.a));
  const after = structure.walls.find((w) => w !== wall && same(w.a, wall.b));
  if (before) joins.push(joinAt(wall.a, u, unit(sub(before.b, before.a)), true, h));
  if (after) joins.push(joinAt(wall.b, u, unit(sub(after.b, after.a)), false, h));
  const joinText = joins.filter((j) => j !== '').join(' ');
  if (joinText !== '') {
    g.append('\n', make(doc, 'path', [['trv-role', 'join'], ['d', joinText],
                                      ['fill', structure.colour], ['stroke-width', '0'],
                                      ['stroke-opacity', '0']]));
  }
  g.append('\n');
  return g;
}

// 1 when the walls turn counter-clockwise about their room (or do not close), else -1.
function roomSide(structure) {
  let area = 0;
  for (const w of structure.walls) area += cross(w.a, w.b);
  const closed = structure.walls.every((w) => structure.walls.some((v) => same(v.a, w.b)));
  return closed && area < 0 ? -1 : 1;
}

function arcFrom(centre, from, to) {
  const r = len(sub(from, centre));
  const sweep = cross(sub(from, centre), sub(to, centre)) > 0 ? 1 : 0;
  return `M${pt(from)} A${number(r)},${number(r)} 0 0 ${sweep} ${pt(to)} `;
}

// A door's leaf: it hangs at the opening's start and opens into the room (the walls' left side
// when they run counter-clockwise, else their right), "nopenAtStart" degrees from the wall.
function leafOf(structure, wall, o) {
  const {s, u} = openingEnds(wall, o);
  const n = mul(left(u), roomSide(structure));
  const hinge = add(add(s, mul(n, structure.thickness / 2)), mul(u, o.depth / 2));
  const r = o.length - o.depth;
  const angle = (o.openAtStart * Math.PI) / 180;
  const dir = add(mul(u, Math.cos(angle)), mul(n, Math.sin(angle)));
  return {hinge, tip: add(hinge, mul(dir, r)), r, u, n};
}

function openingElement(doc, structure, wall, o) {
  const kind = KINDS[o.kind];
  const g = make(doc, 'g', [['trv-role', kind.role], ['trv-agent', kind.agent]]);
  if (o.kind === 'door') g.setAttribute('stroke', '#808080');
  const meta = [['nversion', '1'], ['nkey', String(o.key)], ['nparentWallKey', String(wall.key)],
                ['npositionPct', number(Number(o.pct.toFixed(4)))], ['nlength', number(o.length)]];
  if (o.kind === 'door') {
    meta.push(['ndepth', number(o.depth)], ['nopenAtStart', number(o.openAtStart)],
              ['nopenAtStop', number(o.openAtStop)]);
  }
  g.append('\n', make(doc, 'metadata', meta));
  const {s, e, u} = openingEnds(wall, o);
  const t = number(structure.thickness);
  if (o.kind === 'window') {
    g.append('\n', make(doc, 'path', [['trv-role', 'render'], ['trv-agent', 'polyArc'],
                                      ['d', `M${pt(s)} L${pt(e)} `], ['stroke', '#808080'],
                                      ['stroke-width', number(structure.thickness + 1)]]),
             '\n', make(doc, 'path', [['trv-role', 'opening'], ['trv-agent', 'polyArc'],
                                      ['d', `M${pt(add(s, mul(u, 0.5)))} L${pt(add(e, mul(u, -0.5)))} `],
                                      ['stroke', '#FFFFFF'], ['stroke-width', t]]), '\n');
    return g;
  }
  g.append('\n', make(doc, 'path', [['trv-role', 'opening'], ['d', `M${pt(s)} L${pt(e)} `],
                                    ['trv-agent', 'polyArc'], ['stroke-opacity', '0'],
                                    ['stroke-width', t]]));
  if (o.kind === 'door') {
    const {hinge, tip, r} = leafOf(structure, wall, o);
    g.append('\n', make(doc, 'path', [['trv-role', 'render'], ['d', `M${pt(hinge)} L${pt(tip)} `],
                                      ['trv-agent', 'polyArc'], ['stroke-width', number(o.depth)]]),
             '\n', make(doc, 'path', [['trv-role', 'sweep'], ['d', arcFrom(hinge, tip, add(hinge, mul(u, r)))],
                                      ['trv-agent', 'polyArc'], ['stroke-width', '0.5']]));
  }
  g.append('\n');
  return g;
}

// Lays the structure's walls and the openings the page knows again; others stay as they are.
export function writeStructure(doc, structure) {
  const core = structure.core;
  for (const w of structure.walls) {
    const next = wallElement(doc, structure, w);
    if (w.element) {
      w.element.replaceWith(next);
    } else {
      const lastWall = [...core.children].filter((e) => e.getAttribute('trv-role') === 'wall').pop();
      if (lastWall) lastWall.after('\n', next); else core.append(next, '\n');
    }
    w.element = next;
  }
  for (const o of structure.openings) {
    if (o.kind === null) continue;
    const wall = structure.walls.find((w) => w.key === o.wallKey);
    if (!wall) continue;
    const next = openingElement(doc, structure, wall, o);
    if (o.element) {
      o.element.replaceWith(next);
    } else {
      core.append(next, '\n');
    }
    o.element = next;
  }
  child(core, 'metadata')?.setAttribute('nnextKey', String(structure.nextKey));
}

export function newStructure(doc, points, closed, {thickness, colour}) {
  const g = make(doc, 'g', [['trv-agent', 'structure']]);
  g.append('\n', make(doc, 'metadata', [['nversion', '1']]), '\n');
  const core = make(doc, 'g', [['trv-role', 'core'], ['trv-agent', 'structureCore'],
                               ['stroke', colour], ['stroke-width', number(thickness)],
                               ['stroke-linecap', 'butt'], ['fill', 'none'],
                               ['transform', 'translate(0,0)']]);
  core.append('\n', make(doc, 'metadata', [['nversion', '1'], ['nnextKey', '1']]), '\n');
  g.append(core, '\n');
  const walls = [];
  const n = points.length;
  for (let i = 1; i < n; i++) walls.push({key: i, a: points[i - 1], b: points[i], element: null});
  if (closed) walls.push({key: n, a: points[n - 1], b: points[0], element: null});
  const structure = {element: g, core, walls, openings: [], thickness, colour,
                     nextKey: walls.length + 1};
  writeStructure(doc, structure);
  return g;
}

// --- the tools -----------------------------------------------------------------------------------

const featureOn = (editor) => Array.isArray(editor.options.features) &&
                              editor.options.features.includes('STRUCTURES');

class DrawTool {
  constructor(editor, bridge, name) {
    this.editor = editor;
    this.bridge = bridge;
    this.name = name;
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

  get layer() { return this.editor.selection.activeLayer; }
  get tolerance() { return this.editor.touchMode ? 2 * PLACE_TOLERANCE : PLACE_TOLERANCE; }

  point(event) {
    const p = this.editor.canvas.toDiagram(event.clientX, event.clientY);
    const q = this.editor.snap?.point(p, {exclude: this.shape ? [this.shape] : []}) ?? p;
    return {x: q.x, y: q.y};
  }

  screenDistance(a, b) {
    const p = this.editor.canvas.toScreen(a.x, a.y);
    const q = this.editor.canvas.toScreen(b.x, b.y);
    return Math.hypot(p.x - q.x, p.y - q.y);
  }

  showLength(a, b) {
    const uom = this.editor.options.userSettings?.uom;
    this.editor.showStatus(a && b ? formatLength(len(sub(b, a)), uom) : '');
  }

  // Shows the shape being drawn, the same element kept (a press keeps its target).
  show(shape) {
    if (shape === null) return;
    if (this.shape === null) {
      this.editor.history.begin(this.name);
      this.added = appendShape(this.layer.element, shape);
      this.shape = shape;
      return;
    }
    morph(this.shape, shape);
  }

  press() {}
  move() {}
  release() {}
  complete() {}
  key(event) {
    if (event.key === 'Enter' && !isTextEntry(event.target)) this.complete();
  }

  finish() {
    this.shape = null;
    this.editor.history.commit();
    this.stop();
  }

  stop() {
    if (this.editor.activeTool === this) this.editor.activeTool = null;
    this.editor.snap?.clear();
    this.editor.showStatus('');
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

class StructureTool extends DrawTool {
  build(cursor, closed = false) {
    const pts = [...this.points];
    if (cursor && this.screenDistance(cursor, pts[pts.length - 1]) >= this.tolerance) pts.push(cursor);
    if (pts.length < 2) return null;
    return newStructure(this.layer.element.ownerDocument, pts, closed,
                        {thickness: WALL_THICKNESS, colour: '#000000'});
  }

  press(event) {
    if (event.button !== 0 || this.layer === null) return;
    event.preventDefault();
    const p = this.point(event);
    this.pressed = {id: event.pointerId, x: event.clientX, y: event.clientY};
    if (this.points.length >= 3 && this.screenDistance(p, this.points[0]) < this.tolerance * 2) {
      this.show(this.build(null, true));
      this.finish();
      return;
    }
    if (this.points.length === 0 ||
        this.screenDistance(p, this.points[this.points.length - 1]) >= this.tolerance) {
      this.points.push(p);
    }
    this.show(this.build(null));
  }

  move(event) {
    if (this.points.length === 0) return;
    const p = this.point(event);
    this.showLength(this.points[this.points.length - 1], p);
    this.show(this.build(p));
  }

  release(event) {
    if (this.pressed === null || event.pointerId !== this.pressed.id) return;
    this.pressed = null;
  }

  key(event) {
    if (isTextEntry(event.target)) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      this.complete();
    } else if (event.key === 'Backspace' && this.points.length > 0) {
      event.preventDefault();
      this.points.pop();
      if (this.points.length < 2 && this.shape !== null) {
        for (const node of this.added) node.remove();
        this.shape = null;
        this.editor.history.cancel();
      }
      this.show(this.build(null));
    }
  }

  complete() {
    if (this.shape === null || this.points.length < 2) {
      this.abort();
      return;
    }
    this.show(this.build(null));
    this.finish();
  }
}

export function stairsElement(doc, from, to, options) {
  const u = unit(sub(to, from));
  const n = left(u);
  const run = len(sub(to, from));
  const h = STAIR_WIDTH / 2;
  const group = make(doc, 'g', [['trv-role', 'msw'],
                                ['stroke-width', String(strokeWidthOf(options, DEFAULT_STROKE_WIDTH))]]);
  group.append('\n', make(doc, 'metadata', [['nversion', '1'], ['sstrokePattern', 'solid']]));
  const corners = [add(from, mul(n, h)), add(to, mul(n, h)), add(to, mul(n, -h)),
                   add(from, mul(n, -h))];
  const outline = closedOutlineShape(doc, options);
  const d = `M${pt(corners[0])} ${corners.slice(1).map((c) => `L${pt(c)}`).join(' ')} ` +
            `L${pt(corners[0])} z`;
  for (const o of outline.outlines) o.setAttribute('d', d);
  group.append('\n', outline.group);
  for (let s = TREAD; s < run - 1e-6; s += TREAD) {
    const a = add(add(from, mul(u, s)), mul(n, h));
    const b = add(add(from, mul(u, s)), mul(n, -h));
    const tread = axialOutlineShape(doc, 'line', options);
    for (const line of tread.outlines) {
      line.setAttribute('x1', `${number(a.x)}px`);
      line.setAttribute('y1', `${number(a.y)}px`);
      line.setAttribute('x2', `${number(b.x)}px`);
      line.setAttribute('y2', `${number(b.y)}px`);
    }
    group.append('\n', tread.group);
  }
  group.append('\n');
  return group;
}

class StairsTool extends DrawTool {
  press(event) {
    if (event.button !== 0 || this.pressed !== null || this.layer === null) return;
    event.preventDefault();
    capturePointer(this.editor.canvas, event);
    this.pressed = {id: event.pointerId, at: this.point(event)};
  }

  build(to) {
    if (this.screenDistance(to, this.pressed.at) < this.tolerance) return null;
    return stairsElement(this.layer.element.ownerDocument, this.pressed.at, to, this.editor.options);
  }

  move(event) {
    if (this.pressed === null || event.pointerId !== this.pressed.id) return;
    const to = this.point(event);
    this.showLength(this.pressed.at, to);
    this.show(this.build(to));
  }

  release(event) {
    if (this.pressed === null || event.pointerId !== this.pressed.id) return;
    const to = this.point(event);
    const shape = this.build(to);
    this.pressed = null;
    if (shape === null) {
      this.abort();
      return;
    }
    this.show(shape);
    this.finish();
  }
}

// --- the panel, the placing of openings and their handles ------------------------------------

// The matrix from the structure core's space to the layer's (diagram) space.
function coreMatrix(structure) {
  const layer = structure.element.parentNode;
  const a = layer?.getCTM?.();
  const b = structure.core.getCTM?.();
  if (!a || !b) return new DOMMatrix();
  return DOMMatrix.fromMatrix(a).inverse().multiply(DOMMatrix.fromMatrix(b));
}
const through = (m, p) => {
  const q = m.transformPoint(new DOMPoint(p.x, p.y));
  return {x: q.x, y: q.y};
};

// The wall nearest to a diagram point within reach, with the position along it.
function wallAt(structure, p, reach) {
  const m = coreMatrix(structure);
  const q = through(m.inverse(), p);
  let best = null;
  for (const wall of structure.walls) {
    const v = sub(wall.b, wall.a);
    const l = len(v);
    if (l === 0) continue;
    const t = Math.max(0, Math.min(1, dot(sub(q, wall.a), v) / (l * l)));
    const d = len(sub(q, add(wall.a, mul(v, t))));
    if (d <= reach && (best === null || d < best.d)) best = {wall, t, d};
  }
  return best;
}

class Structures {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
    this.canvas = editor.canvas;
    this.drag = null;
    this.placing = null;
    const {box, svg} = overlayBox(editor.win.document, 'structure-handles', '3');
    this.svg = svg;
    this.canvas.container.append(box);
    this.section = null;
    editor.selection.onChange(() => this.refresh());
    this.canvas.onChange(() => this.draw());
    editor.history.onRestore(() => this.refresh());
    const container = this.canvas.container;
    container.addEventListener('pointerdown', (e) => this.press(e), true);
    // Moves and the release on the window: a drag may leave the canvas.
    editor.win.addEventListener('pointermove', (e) => this.move(e), true);
    editor.win.addEventListener('pointerup', (e) => this.release(e), true);
    editor.win.addEventListener('keydown', (e) => {
      if (e.key !== 'Escape') return;
      if (this.drag !== null) {
        e.preventDefault();
        e.stopPropagation();
        this.drag = null;
        editor.history.cancel();
        this.refresh();
      } else if (this.placing !== null) {
        e.preventDefault();
        e.stopPropagation();
        this.placing = null;
        this.refresh();
      }
    }, true);
  }

  get size() { return HANDLE * (this.editor.touchMode ? 2 : 1); }

  selected() {
    const list = this.editor.selection.elements ?? [];
    if (list.length !== 1 || !isStructure(list[0])) return null;
    return readStructure(list[0]);
  }

  get editing() { return this.editor.editable && this.editor.activeTool === null; }

  refresh() {
    this.panel();
    this.draw();
  }

  panel() {
    const structure = this.editing ? this.selected() : null;
    if (structure === null) {
      this.section?.remove();
      this.section = null;
      return;
    }
    if (this.section?.isConnected) {
      this.updateButtons();
      return;
    }
    const section = panelSection(this.editor.win, 'structure-panel', 'Structure');
    if (section === null) return;
    this.section = section;
    const doc = this.editor.win.document;
    const row = doc.createElement('div');
    row.className = 'panel-row';
    for (const [kind, label] of [['door', 'Door'], ['window', 'Window'], ['doorway', 'Doorway']]) {
      const button = doc.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.dataset.kind = kind;
      button.addEventListener('click', () => {
        this.placing = this.placing === kind ? null : kind;
        this.updateButtons();
      });
      row.append(button);
    }
    const hint = doc.createElement('p');
    hint.className = 'panel-hint';
    section.append(row, hint);
    this.updateButtons();
  }

  updateButtons() {
    if (!this.section) return;
    for (const b of this.section.querySelectorAll('button[data-kind]')) {
      b.setAttribute('aria-pressed', String(this.placing === b.dataset.kind));
    }
    const hint = this.section.querySelector('.panel-hint');
    if (hint) hint.textContent = this.placing ? 'Click a wall to place it.' : '';
  }

  // Handles: {kind: 'opening' | 'swing' | 'thickness', opening?, wall, at (diagram point)}.
  handles(structure) {
    const m = coreMatrix(structure);
    const out = [];
    for (const o of structure.openings.filter((x) => x.kind !== null)) {
      const wall = structure.walls.find((w) => w.key === o.wallKey);
      if (!wall) continue;
      out.push({kind: 'opening', opening: o, wall, at: through(m, openingEnds(wall, o).centre)});
      if (o.kind === 'door') {
        const leaf = leafOf(structure, wall, o);
        out.push({kind: 'swing', opening: o, wall, at: through(m, leaf.tip), pivot: through(m, leaf.hinge)});
      }
    }
    // A quarter along each wall, on its face away from the room.
    const side = -roomSide(structure);
    for (const wall of structure.walls) {
      const u = unit(sub(wall.b, wall.a));
      const at = add(add(wall.a, mul(sub(wall.b, wall.a), 0.25)), mul(left(u), side * structure.thickness / 2));
      out.push({kind: 'thickness', wall, at: through(m, at)});
    }
    return out;
  }

  draw() {
    this.svg.replaceChildren();
    const structure = this.editing || this.drag ? (this.drag?.structure ?? this.selected()) : null;
    if (structure === null) return;
    const origin = this.canvas.container.getBoundingClientRect();
    const size = this.size;
    for (const h of this.handles(structure)) {
      const p = this.canvas.toScreen(h.at.x, h.at.y);
      const x = p.x - origin.left;
      const y = p.y - origin.top;
      const e = this.editor.win.document.createElementNS(SVG_NS, h.kind === 'swing' ? 'circle' : 'rect');
      if (h.kind === 'swing') {
        e.setAttribute('cx', x);
        e.setAttribute('cy', y);
        e.setAttribute('r', size / 2);
      } else {
        e.setAttribute('x', x - size / 2);
        e.setAttribute('y', y - size / 2);
        e.setAttribute('width', size);
        e.setAttribute('height', size);
        if (h.kind === 'thickness') e.setAttribute('transform', `rotate(45 ${x} ${y})`);
      }
      e.setAttribute('class', `structure-handle structure-${h.kind}`);
      e.setAttribute('fill', h.kind === 'opening' ? '#ff8c00' : '#1e90ff');
      e.setAttribute('stroke', '#ffffff');
      this.svg.append(e);
    }
  }

  reach() {
    const a = this.canvas.toDiagram(0, 0);
    const b = this.canvas.toDiagram(100, 0);
    return (len(sub(b, a)) / 100) * WALL_HIT * (this.editor.touchMode ? 2 : 1);
  }

  press(event) {
    if (event.button !== 0 || this.drag !== null || !this.editing) return;
    const structure = this.selected();
    if (structure === null) return;
    const p = this.canvas.toDiagram(event.clientX, event.clientY);
    if (this.placing !== null) {
      const kind = this.placing;
      this.placing = null;
      const hit = wallAt(structure, p, this.reach());
      event.preventDefault();
      event.stopPropagation();
      if (hit !== null) this.addOpening(structure.element, kind, hit.wall.key, hit.t);
      this.refresh();
      return;
    }
    const hit = this.size * 1.5;
    const handle = this.handles(structure).find((h) => {
      const q = this.canvas.toScreen(h.at.x, h.at.y);
      return Math.hypot(q.x - event.clientX, q.y - event.clientY) <= hit;
    });
    if (!handle) return;
    event.preventDefault();
    event.stopPropagation();
    capturePointer(this.canvas, event);
    this.editor.history.begin({opening: 'structureOpening', swing: 'structureDoorSwing',
                               thickness: 'structureThickness'}[handle.kind]);
    this.drag = {id: event.pointerId, structure, kind: handle.kind, key: handle.opening?.key,
                 wallKey: handle.wall.key};
  }

  move(event) {
    const drag = this.drag;
    if (drag === null || event.pointerId !== drag.id) return;
    event.stopPropagation();
    const structure = drag.structure;
    const m = coreMatrix(structure);
    const q = through(m.inverse(), this.canvas.toDiagram(event.clientX, event.clientY));
    if (drag.kind === 'thickness') {
      // The wall's face follows the pointer: every wall of the structure takes the thickness.
      const wall = structure.walls.find((w) => w.key === drag.wallKey);
      const u = unit(sub(wall.b, wall.a));
      structure.thickness = Math.max(1, Math.round(2 * Math.abs(cross(u, sub(q, wall.a)))));
      structure.core.setAttribute('stroke-width', number(structure.thickness));
    } else {
      const opening = structure.openings.find((o) => o.key === drag.key);
      const wall = structure.walls.find((w) => w.key === opening.wallKey);
      if (drag.kind === 'swing') {
        // The leaf turns toward the pointer: whole degrees from the wall, 0 to 180.
        const {hinge, u, n} = leafOf(structure, wall, opening);
        const d = sub(q, hinge);
        const degrees = Math.round((Math.atan2(dot(d, n), dot(d, u)) * 180) / Math.PI);
        opening.openAtStart = degrees < -90 ? 180 : Math.max(0, degrees);
      } else {
        const v = sub(wall.b, wall.a);
        opening.pct = clampPct(wall, opening.length, dot(sub(q, wall.a), v) / dot(v, v));
      }
    }
    writeStructure(structure.element.ownerDocument, structure);
    this.draw();
  }

  release(event) {
    const drag = this.drag;
    if (drag === null || event.pointerId !== drag.id) return;
    event.stopPropagation();
    this.drag = null;
    this.editor.history.commit();
    this.refresh();
  }

  addOpening(g, kind, wallKey, pct) {
    const structure = readStructure(g);
    if (structure === null || !KINDS[kind] || !this.editor.editable) return false;
    const wall = structure.walls.find((w) => w.key === wallKey);
    if (!wall) return false;
    const length = Math.min(KINDS[kind].length, len(sub(wall.b, wall.a)));
    this.editor.history.record(`structure_${kind}`, () => {
      structure.openings.push({kind, element: null, key: structure.nextKey++, wallKey, length,
                               pct: clampPct(wall, length, pct), depth: DOOR_DEPTH,
                               openAtStart: 90, openAtStop: 0});
      writeStructure(g.ownerDocument, structure);
    });
    return true;
  }

  moveOpening(g, key, pct) {
    const structure = readStructure(g);
    const opening = structure?.openings.find((o) => o.key === key && o.kind !== null);
    if (!opening || !this.editor.editable) return false;
    const wall = structure.walls.find((w) => w.key === opening.wallKey);
    this.editor.history.record('structureOpening', () => {
      opening.pct = clampPct(wall, opening.length, pct);
      writeStructure(g.ownerDocument, structure);
    });
    return true;
  }
}

// A counter top along the points: they are its back edge (against the wall), the counter lies
// on their left, COUNTER_DEPTH deep, square at its corners.
export function counterTopElement(doc, points, options) {
  const n = points.length;
  const lines = [];
  for (let i = 1; i < n; i++) lines.push({a: points[i - 1], b: points[i]});
  const shift = (line, d) => {
    const off = mul(left(unit(sub(line.b, line.a))), d);
    return {a: add(line.a, off), b: add(line.b, off)};
  };
  const meet = (p, q) => {
    const u = sub(p.b, p.a);
    const v = sub(q.b, q.a);
    const den = cross(u, v);
    return Math.abs(den) < 1e-9 ? p.b : add(p.a, mul(u, cross(sub(q.a, p.a), v) / den));
  };
  // A chain of lines offset by d, joined where neighbours meet.
  const chain = (d) => {
    const shifted = lines.map((l) => shift(l, d));
    const pts = [shifted[0].a];
    for (let i = 1; i < shifted.length; i++) pts.push(meet(shifted[i - 1], shifted[i]));
    pts.push(shifted[shifted.length - 1].b);
    return pts;
  };
  const centre = chain(COUNTER_DEPTH / 2);
  const centreData = `M${pt(centre[0])} ${centre.slice(1).map((p) => `L${pt(p)}`).join(' ')}`;
  const outlineData = counterTopOutline(centre, lines.map(() => COUNTER_DEPTH), {});
  const g = make(doc, 'g', [['trv-agent', 'counterTop'],
                            ['stroke-width', number(strokeWidthOf(options, DEFAULT_STROKE_WIDTH))],
                            ['stroke', '#000000'], ['fill', 'transparent']]);
  const metadata = make(doc, 'metadata', [['nversion', '1'], ['sstrokePattern', 'solid']]);
  const segments = make(doc, 'counterSegments', [['type', 'array']]);
  segments.append('\n');
  for (let i = 0; i < lines.length; i++) {
    segments.append(make(doc, 'item', [['nwidth', COUNTER_DEPTH.toFixed(2)]]), '\n');
  }
  metadata.append('\n', segments, '\n');
  g.append('\n', metadata, '\n',
           make(doc, 'path', [['trv-role', 'core'], ['trv-agent', 'polyArc'], ['fill', 'none'],
                              ['stroke-width', '0'], ['stroke-opacity', '0'], ['d', centreData]]), '\n',
           make(doc, 'path', [['trv-role', 'riraPath'], ['trv-agent', 'polyArc'], ['d', outlineData]]), '\n',
           make(doc, 'path', [['trv-role', 'selectable'], ['trv-agent', 'polyArc'], ['d', centreData],
                              ['stroke-opacity', '0'], ['stroke-dasharray', 'none'],
                              ['class', 'trv-selection-line'], ['stroke-linecap', 'butt'],
                              ['fill', 'none']]), '\n');
  return g;
}

class CounterTopTool extends StructureTool {
  build(cursor) {
    const pts = [...this.points];
    if (cursor && this.screenDistance(cursor, pts[pts.length - 1]) >= this.tolerance) pts.push(cursor);
    if (pts.length < 2) return null;
    return counterTopElement(this.layer.element.ownerDocument, pts, this.editor.options);
  }

  press(event) {
    if (event.button !== 0 || this.layer === null) return;
    event.preventDefault();
    const p = this.point(event);
    this.pressed = {id: event.pointerId, x: event.clientX, y: event.clientY};
    if (this.points.length === 0 ||
        this.screenDistance(p, this.points[this.points.length - 1]) >= this.tolerance) {
      this.points.push(p);
    }
    this.show(this.build(null));
  }
}

const TOOLS = {rira_structure: StructureTool, rira_stairs: StairsTool,
               rira_counterTop: CounterTopTool};

export function installStructures(editor, bridge) {
  const enabled = () => featureOn(editor) && editor.editable &&
                        editor.selection.activeLayer !== null;
  for (const name of STRUCTURE_TOOLS) {
    bridge.registerCommand(name, {
      enabled,
      run: () => {
        editor.abortTool();
        editor.activeTool = new TOOLS[name](editor, bridge, name);
      },
    });
  }
  const structures = new Structures(editor, bridge);
  editor.counterTopCorners = installCounterTopCorners(editor);
  editor.structures = {
    read: readStructure,
    addOpening: (g, kind, wallKey, pct) => structures.addOpening(g, kind, wallKey, pct),
    moveOpening: (g, key, pct) => structures.moveOpening(g, key, pct),
    panel: structures,
  };
}
