// The line tools: line, connected lines, closed shape and arc; and the command that reverses a
// linear shape's direction.
//
// Contract:
//  - installLineTools(editor, bridge) registers "rira_line", "rira_polyArc",
//    "rira_closedPolyArc" and "rira_arc", enabled when the diagram may be edited and has an
//    active layer, and "changeOrientation", enabled when it may be edited and the selection
//    holds a linear shape. A tool starts and ends as the figure tools do (tools.js): it ends the
//    tool in use, sends "onCommandBegin" and, when it ends, "onCommandEnd"; one shape is drawn,
//    as one history step, and the tool ends.
//  - Line: a left press puts the start, the drag the end, the release draws it (nothing when
//    the release is on the start).
//  - Connected lines and closed shape: each left press puts a vertex (a press on the last vertex,
//    within PLACE_TOLERANCE screen pixels, twice that in touch mode, puts none); a release that
//    far or farther from its press puts one too, so a drag draws a segment on a touch screen. The
//    segment to the pointer follows it.
//    A double click or Enter ends the shape: connected lines need two vertices, a closed shape
//    three (a last vertex on the first one is dropped, as the closing segment gets there),
//    else nothing is drawn. Backspace takes back the last vertex (the first one too: the tool
//    then waits for a new first vertex).
//  - Arc: a left press puts the start, the drag the end and the release leaves the arc as its
//    chord; from then on the pointer is a point the arc passes through (the circle through
//    start, end and that point), and the next release draws it. Points on the chord's line, or
//    a circle of a radius below 10/1440 unit, give the chord, as the writer's arcs do.
//  - Escape or "abortCurrentRira" (editor.abortTool()) ends a tool and takes back an unfinished
//    shape: nothing is drawn and no step is kept.
//  - Every point goes through editor.snap.point(p, {exclude: [the shape being drawn]}) when a
//    snap is installed; with Shift held the segment being drawn keeps 15° steps from its start
//    ({from, angle: true}; without a snap the tool holds the angle itself, the distance kept).
//  - Forms. Line, connected lines and arc are linear shapes in the writer's axial form: a "g"
//    with trv-agent "axial", stroke-linecap "butt", stroke-width and stroke; its metadata
//    (nversion 2, sterminatorType "none", ntxtPosition 1, bshowLength false, sstrokePattern
//    solid, bshowInterval false); the outline with trv-role "core" drawn as an invisible
//    selection line (stroke-opacity 0, stroke-dasharray none, class "trv-selection-line",
//    stroke-linecap butt, fill none); the outline again with trv-role "visibleCore". A line's
//    outline is a "line" (x1, y1, x2, y2 with "px"); the others are a "path" with trv-agent
//    "polyArc", fill none and "d" of "M x,y" then "L x,y" per straight segment or
//    "A r,r 0 large sweep x,y" for the arc. The closed shape is a figure group (trv-agent
//    "cluster", as tools.js writes one) around a "path" with trv-role "core", trv-agent
//    "closedPolyArc" and "d" M, L per vertex, L back to the first, "z". Numbers in diagram
//    units with up to six decimals; the stroke width from userSettings.strokeWidth (units.js),
//    else 0.5.
//  - changeOrientation (one history step) reverses each selected linear shape: its core and
//    visible core run from the end to the start (line ends swapped; path segments in reverse
//    order, each arc with its sweep flag flipped). Terminators and the label stay where they
//    are drawn: the end flags swap ("startOnly" and "stopOnly", the terminator groups' roles,
//    the start group first) and the label position code turns to the same place seen from the
//    other end. A path the page cannot read (not M, L and A with absolute points) is no
//    linear shape it reverses.

import {capturePointer} from './drag.js';
import {isTextEntry} from './keys.js';
import {
  appendShape, clusterGroup, DEFAULT_STROKE_WIDTH, FigureTool, length, number, registerTool, SVG_NS,
} from './tools.js';
import {strokeWidthOf} from './units.js';

export const LINE_TOOLS = Object.freeze(['rira_line', 'rira_polyArc', 'rira_closedPolyArc',
                                         'rira_arc']);
// Screen pixels within which a press repeats the last vertex; twice that in touch mode.
export const PLACE_TOLERANCE = 3;
export const ANGLE_STEP = 15;

const AXIAL_METADATA = [
  ['nversion', '2'],
  ['sterminatorType', 'none'],
  ['ntxtPosition', '1'],
  ['bshowLength', 'false'],
  ['sstrokePattern', 'solid'],
  ['bshowInterval', 'false'],
];
const SELECTION_LINE = [
  ['stroke-opacity', '0'],
  ['stroke-dasharray', 'none'],
  ['class', 'trv-selection-line'],
  ['stroke-linecap', 'butt'],
];
// The writer's arcs become their chords below this radius (10 logical units of 1/1440 inch).
const MIN_RADIUS = 10 / 1440;

const pointText = (p) => `${number(p.x)},${number(p.y)}`;

// The direction from `from` to p held to 15° steps, the distance kept.
export function holdAngle(from, p) {
  const dx = p.x - from.x;
  const dy = p.y - from.y;
  const distance = Math.hypot(dx, dy);
  if (distance === 0) return {x: p.x, y: p.y};
  const step = (ANGLE_STEP * Math.PI) / 180;
  const angle = Math.round(Math.atan2(dy, dx) / step) * step;
  return {x: from.x + distance * Math.cos(angle), y: from.y + distance * Math.sin(angle)};
}

const cross = (a, b) => a.x * b.y - a.y * b.x;
const minus = (a, b) => ({x: a.x - b.x, y: a.y - b.y});

// The arc from s to e through p as path data after the move: "A r,r 0 large sweep x,y", or the
// chord "L x,y" when no usable circle passes through the three points.
export function arcSegment(s, e, p) {
  const chord = minus(e, s);
  const toP = minus(p, s);
  const turn = cross(toP, chord);
  const d = 2 * turn;
  if (Math.abs(d) <= 1e-12 * (chord.x ** 2 + chord.y ** 2)) return `L${pointText(e)}`;
  // The circle through s, e and p, its centre relative to s.
  const a2 = toP.x ** 2 + toP.y ** 2;
  const b2 = chord.x ** 2 + chord.y ** 2;
  const centre = {x: (chord.y * a2 - toP.y * b2) / d, y: (toP.x * b2 - chord.x * a2) / d};
  const r = Math.hypot(centre.x, centre.y);
  if (!(r >= MIN_RADIUS) || r > 214748364.7 / 1440) return `L${pointText(e)}`;
  // Counter-clockwise (y up) when s, p, e turn left; the long way round when the centre lies
  // on p's side of the chord.
  const sweep = turn > 0 ? 1 : 0;
  const large = cross(chord, centre) * cross(chord, toP) > 0 ? 1 : 0;
  return `A${number(r)},${number(r)} 0 ${large} ${sweep} ${pointText(e)}`;
}

function element(doc, name, attributes) {
  const e = doc.createElementNS(SVG_NS, name);
  for (const [key, value] of attributes) e.setAttribute(key, value);
  return e;
}

// A new linear shape in the axial form around a "line" or a "path" outline; answers
// {group, outlines: [core, visibleCore]}.
function axialShape(doc, kind, options) {
  const group = element(doc, 'g', [
    ['trv-agent', 'axial'],
    ['stroke-linecap', 'butt'],
    ['stroke-width', String(strokeWidthOf(options, DEFAULT_STROKE_WIDTH))],
    ['stroke', '#000000'],
  ]);
  const metadata = element(doc, 'metadata', AXIAL_METADATA);
  const outline = (role) => {
    if (kind === 'line') {
      return element(doc, 'line', [['trv-role', role], ['x1', '0px'], ['y1', '0px'],
                                   ['x2', '0px'], ['y2', '0px']]);
    }
    return element(doc, 'path', [['trv-role', role], ['trv-agent', 'polyArc'], ['d', 'M0,0'],
                                 ['fill', 'none']]);
  };
  const core = outline('core');
  for (const [key, value] of SELECTION_LINE) core.setAttribute(key, value);
  core.setAttribute('fill', 'none');
  const visible = outline('visibleCore');
  group.append('\n', metadata, '\n', core, '\n', visible, '\n');
  return {group, outlines: [core, visible]};
}

function closedShape(doc, options) {
  const group = clusterGroup(doc, options);
  const core = element(doc, 'path', [['trv-role', 'core'], ['trv-agent', 'closedPolyArc'],
                                     ['d', 'M0,0']]);
  group.append(core, '\n');
  return {group, outlines: [core]};
}

const samePoint = (a, b) => a.x === b.x && a.y === b.y;

// The path data of connected lines through the points; closed: back to the first and "z".
function chainData(points, closed) {
  let d = `M${pointText(points[0])}`;
  for (const p of points.slice(1)) d += ` L${pointText(p)}`;
  if (closed) d += ` L${pointText(points[0])} z`;
  return d;
}

// The behaviour the line tools share with the figure tools (tools.js), and where points come
// from: the snap, or the tool's own 15° steps.
class LineTool extends FigureTool {
  constructor(editor, bridge, name) {
    super(editor, bridge, name);
    this.listen(editor.win, 'keydown', (e) => this.key(e));
    // A load replaces the document under an unfinished shape.
    this.offRestore = editor.history.onRestore((document, reason) => {
      if (reason === 'load' && editor.activeTool === this) editor.abortTool();
    });
  }

  listen(target, type, fn) {
    target.addEventListener(type, fn);
    this.listeners.push([target, type, fn]);
  }

  key() {}

  // The diagram point of the event through the snap; from: the start of the segment drawn.
  place(event, from = null) {
    const p = this.rawPoint(event);
    const angle = event.shiftKey === true && from !== null;
    const snap = this.editor.snap;
    if (snap) {
      const exclude = this.drag === null ? [] : [this.drag.group];
      const q = snap.point(p, {from, angle, exclude}) ?? p;
      return {x: q.x, y: q.y};
    }
    return angle ? holdAngle(from, p) : p;
  }

  // Screen pixels between two diagram points.
  screenDistance(a, b) {
    const canvas = this.editor.canvas;
    const p = canvas.toScreen(a.x, a.y);
    const q = canvas.toScreen(b.x, b.y);
    return Math.hypot(p.x - q.x, p.y - q.y);
  }

  // Starts the shape in the active layer as an open history step; false without a layer.
  start(event, make) {
    const layer = this.editor.selection.activeLayer;
    if (layer === null) return false;
    this.editor.history.begin(this.name);
    const {group, outlines} = make(layer.element.ownerDocument);
    const added = appendShape(layer.element, group);
    this.drag = {id: event.pointerId, group, outlines, added};
    return true;
  }

  // Keeps the shape as one step and ends the tool.
  finish() {
    this.drag = null;
    this.editor.history.commit();
    this.stop();
  }

  stop() {
    if (this.editor.activeTool === this) this.editor.activeTool = null;
    this.end();
  }

  takeBack() {
    super.takeBack();
    this.editor.snap?.clear();
  }

  end() {
    this.offRestore();
    this.editor.snap?.clear();
    super.end();
  }
}

class StraightLineTool extends LineTool {
  press(event) {
    if (event.button !== 0 || this.drag !== null) return;
    event.preventDefault();
    if (!this.start(event, (doc) => axialShape(doc, 'line', this.editor.options))) return;
    capturePointer(this.editor.canvas, event);
    this.drag.from = this.place(event);
    this.update(event);
  }

  update(event) {
    const drag = this.drag;
    drag.to = this.place(event, drag.from);
    for (const line of drag.outlines) {
      line.setAttribute('x1', length(drag.from.x));
      line.setAttribute('y1', length(drag.from.y));
      line.setAttribute('x2', length(drag.to.x));
      line.setAttribute('y2', length(drag.to.y));
    }
  }

  release(event) {
    if (this.drag === null || event.pointerId !== this.drag.id) return;
    this.update(event);
    if (samePoint(this.drag.from, this.drag.to)) {
      this.takeBack();
      this.stop();
    } else {
      this.finish();
    }
  }
}

class ChainTool extends LineTool {
  constructor(editor, bridge, name) {
    super(editor, bridge, name);
    this.closed = name === 'rira_closedPolyArc';
    this.listen(editor.canvas.container, 'dblclick', (e) => {
      e.preventDefault();
      this.complete();
    });
  }

  make(doc) {
    return this.closed ? closedShape(doc, this.editor.options)
                       : axialShape(doc, 'path', this.editor.options);
  }

  get last() { return this.drag.points[this.drag.points.length - 1]; }

  get tolerance() { return this.editor.touchMode ? 2 * PLACE_TOLERANCE : PLACE_TOLERANCE; }

  press(event) {
    if (event.button !== 0) return;
    event.preventDefault();
    if (this.drag === null) {
      if (!this.start(event, (doc) => this.make(doc))) return;
      this.drag.points = [this.place(event)];
      this.drag.cursor = null;
    } else {
      this.add(this.place(event, this.last));
    }
    this.drag.id = event.pointerId;
    this.drag.pressedAt = {x: event.clientX, y: event.clientY};
    this.redraw();
  }

  // Puts a vertex unless it repeats the last one on screen.
  add(p) {
    if (this.screenDistance(p, this.last) < this.tolerance) return;
    this.drag.points.push(p);
  }

  move(event) {
    if (this.drag === null) return;
    this.drag.cursor = this.place(event, this.last);
    this.redraw();
  }

  // A release where the pointer was pressed puts nothing: the press placed its vertex.
  release(event) {
    const drag = this.drag;
    if (drag === null || drag.pressedAt === null || event.pointerId !== drag.id) return;
    const moved = Math.hypot(event.clientX - drag.pressedAt.x, event.clientY - drag.pressedAt.y);
    drag.pressedAt = null;
    if (moved >= this.tolerance) this.add(this.place(event, this.last));
    drag.cursor = null;
    this.redraw();
  }

  key(event) {
    if (this.drag === null || isTextEntry(event.target)) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      this.complete();
    } else if (event.key === 'Backspace') {
      event.preventDefault();
      this.drag.points.pop();
      if (this.drag.points.length === 0) {
        this.takeBack();
      } else {
        this.redraw();
      }
    }
  }

  // The vertices placed, with the pointer's point while it is away from the last one.
  redraw() {
    const drag = this.drag;
    const points = [...drag.points];
    if (drag.cursor !== null && !samePoint(drag.cursor, this.last)) points.push(drag.cursor);
    const d = chainData(points, this.closed);
    for (const outline of drag.outlines) outline.setAttribute('d', d);
  }

  // Ends the shape: drawn when it has enough vertices, else taken back; the tool ends.
  complete() {
    if (this.drag === null) {
      this.stop();
      return;
    }
    const points = this.drag.points;
    if (this.closed && points.length > 1 && samePoint(points[0], points[points.length - 1])) {
      points.pop();
    }
    if (points.length < (this.closed ? 3 : 2)) {
      this.takeBack();
      this.stop();
      return;
    }
    this.drag.cursor = null;
    this.redraw();
    this.finish();
  }
}

class ArcTool extends LineTool {
  press(event) {
    if (event.button !== 0) return;
    event.preventDefault();
    if (this.drag === null) {
      if (!this.start(event, (doc) => axialShape(doc, 'path', this.editor.options))) return;
      this.drag.from = this.place(event);
      this.drag.through = null;
      this.drag.bending = false;
    }
    capturePointer(this.editor.canvas, event);
    this.drag.id = event.pointerId;
    this.drag.pressed = true;
    this.update(event);
  }

  update(event) {
    const drag = this.drag;
    if (drag.bending) {
      drag.through = this.place(event);
    } else {
      drag.to = this.place(event, drag.from);
    }
    const piece = drag.through === null ? `L${pointText(drag.to)}`
                                        : arcSegment(drag.from, drag.to, drag.through);
    const d = `M${pointText(drag.from)} ${piece}`;
    for (const outline of drag.outlines) outline.setAttribute('d', d);
  }

  move(event) {
    if (this.drag === null) return;
    if (!this.drag.bending && !this.drag.pressed) return;
    this.update(event);
  }

  release(event) {
    if (this.drag === null || !this.drag.pressed || event.pointerId !== this.drag.id) return;
    this.drag.pressed = false;
    this.update(event);
    if (this.drag.bending) {
      this.finish();
    } else if (samePoint(this.drag.from, this.drag.to)) {
      this.takeBack();
      this.stop();
    } else {
      this.drag.bending = true;
      this.editor.snap?.clear();
    }
  }
}

const TOOL_CLASSES = Object.freeze({
  rira_line: StraightLineTool,
  rira_polyArc: ChainTool,
  rira_closedPolyArc: ChainTool,
  rira_arc: ArcTool,
});

// ---- Change orientation ----

const NUMBER = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$/;

// The subpaths of path data made of absolute M, L and A commands: [{start, segments}] with each
// segment {command, args (the arc's first five texts), end}, numbers kept as written; null for
// anything else.
export function parseOutline(d) {
  const tokens = d.match(/[A-Za-z]|[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?|[^\s,]/g) ?? [];
  const paths = [];
  let i = 0;
  let command = null;
  const take = (n) => {
    const out = tokens.slice(i, i + n);
    if (out.length < n || !out.every((t) => NUMBER.test(t))) return null;
    i += n;
    return out;
  };
  while (i < tokens.length) {
    if (/^[A-Za-z]$/.test(tokens[i])) {
      command = tokens[i++];
      if (!['M', 'L', 'A'].includes(command)) return null;
    } else if (command === null) {
      return null;
    }
    if (command === 'M') {
      const p = take(2);
      if (p === null) return null;
      paths.push({start: p, segments: []});
      command = 'L';
    } else if (paths.length === 0) {
      return null;
    } else if (command === 'L') {
      const p = take(2);
      if (p === null) return null;
      paths[paths.length - 1].segments.push({command, args: [], end: p});
    } else {
      const a = take(7);
      if (a === null || !['0', '1'].includes(a[3]) || !['0', '1'].includes(a[4])) return null;
      paths[paths.length - 1].segments.push({command, args: a.slice(0, 5), end: a.slice(5)});
    }
  }
  return paths.length === 0 ? null : paths;
}

// The same outline from its end to its start, as the writer writes path data.
export function reversedOutline(paths) {
  const parts = [];
  for (const path of [...paths].reverse()) {
    const points = [path.start, ...path.segments.map((s) => s.end)];
    parts.push(`M${points[points.length - 1].join(',')}`);
    for (let k = path.segments.length - 1; k >= 0; --k) {
      const segment = path.segments[k];
      const to = points[k].join(',');
      if (segment.command === 'L') {
        parts.push(`L${to}`);
      } else {
        const [rx, ry, turn, large, sweep] = segment.args;
        parts.push(`A${rx},${ry} ${turn} ${large} ${sweep === '1' ? '0' : '1'} ${to}`);
      }
    }
  }
  return parts.join(' ');
}

// The outlines of a linear shape (its core and visible core), or null when it is none the page
// can reverse.
function outlinesOf(shape) {
  if (shape.localName !== 'g' || shape.getAttribute('trv-agent') !== 'axial') return null;
  const outlines = [...shape.children].filter((c) => ['core', 'visibleCore']
                                                         .includes(c.getAttribute('trv-role')));
  if (!outlines.some((c) => c.getAttribute('trv-role') === 'core')) return null;
  for (const outline of outlines) {
    if (outline.localName === 'line') continue;
    if (outline.localName !== 'path' || parseOutline(outline.getAttribute('d') ?? '') === null) {
      return null;
    }
  }
  return outlines;
}

export const isLinearShape = (shape) => outlinesOf(shape) !== null;

const OTHER_END = Object.freeze({startOnly: 'stopOnly', stopOnly: 'startOnly'});
const OTHER_ROLE = Object.freeze({startTerminator: 'stopTerminator',
                                  stopTerminator: 'startTerminator'});

function reverseShape(shape) {
  for (const outline of outlinesOf(shape)) {
    if (outline.localName === 'line') {
      const [x1, y1, x2, y2] = ['x1', 'y1', 'x2', 'y2'].map((n) => outline.getAttribute(n));
      if (x1 !== null && x2 !== null) {
        outline.setAttribute('x1', x2);
        outline.setAttribute('x2', x1);
      }
      if (y1 !== null && y2 !== null) {
        outline.setAttribute('y1', y2);
        outline.setAttribute('y2', y1);
      }
    } else {
      outline.setAttribute('d', reversedOutline(parseOutline(outline.getAttribute('d'))));
    }
  }
  const metadata = [...shape.children].find((c) => c.localName === 'metadata');
  if (metadata !== undefined) {
    const ends = metadata.getAttribute('sterminatorType');
    if (ends in OTHER_END) metadata.setAttribute('sterminatorType', OTHER_END[ends]);
    const position = metadata.getAttribute('ntxtPosition');
    if (position !== null && /^[0-5]$/.test(position)) {
      metadata.setAttribute('ntxtPosition', String((Number(position) + 3) % 6));
    }
  }
  const terminators = [...shape.children].filter(
      (c) => c.getAttribute('trv-agent') === 'terminator' &&
             c.getAttribute('trv-role') in OTHER_ROLE);
  for (const group of terminators) {
    group.setAttribute('trv-role', OTHER_ROLE[group.getAttribute('trv-role')]);
  }
  // The start end's group comes first.
  if (terminators.length === 2) {
    const [a, b] = terminators;
    const mark = shape.ownerDocument.createTextNode('');
    b.replaceWith(mark);
    a.replaceWith(b);
    mark.replaceWith(a);
  }
}

export function installLineTools(editor, bridge) {
  const canDraw = () => editor.editable && editor.selection.activeLayer !== null;
  for (const name of LINE_TOOLS) registerTool(editor, bridge, name, canDraw, TOOL_CLASSES[name]);
  const reversible = () => editor.selection.elements.filter(isLinearShape);
  bridge.registerCommand('changeOrientation', {
    enabled: () => editor.editable && reversible().length > 0,
    run: () => {
      const shapes = reversible();
      editor.history.record('changeOrientation', () => shapes.forEach(reverseShape));
    },
  });
}

// The line and closed-shape forms, for the shapes made of them (stairs, structures.js).
export const axialOutlineShape = axialShape;
export const closedOutlineShape = closedShape;
