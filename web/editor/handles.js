// Selection handles and the transform commands: eight resize handles and a turn handle around
// the selection, flips, quarter turns, turns by degrees and the six alignments.
//
// Contract:
//  - While the diagram may be edited, no tool is active and something is selected, the
//    selection's common box (transform.js boxOfAll, diagram units) gets eight resize handles
//    (corners and side middles) and a turn handle TURN_OFFSET pixels above its top middle, drawn
//    in an overlay beside the root (.handles-overlay, never stored) and redrawn after every
//    change of the document, the selection or the view. Touch mode doubles their size and hit
//    area (HANDLE_SIZE, HANDLE_HIT).
//  - Dragging a resize handle scales the selection from the opposite handle (the side handles
//    along one axis); the handle follows the pointer's displacement since the press, passed
//    through editor.snap?.point; a single square or
//    circle scales evenly (a corner by the larger factor). A side never shrinks below one screen
//    pixel. Dragging the turn handle turns the selection about the box's centre by the angle the
//    pointer swept (counter-clockwise positive, y up); with Shift held the angle keeps 15° steps
//    (editor.snap?.angle, else rounded here). Each drag is one history step; Escape or a lost
//    pointer puts the shapes back with no step. Shapes take the change as transform.js writes
//    it (their own geometry where their form allows, else a transform in front of theirs).
//  - Commands (each one history step, disabled in read-only mode and without a selection):
//    "flipHorizontal" and "flipVertical" mirror the selection about the middle lines of its
//    common box; "rotateCounterClockwise" and "rotateClockwise" turn it a quarter left
//    or right about the box's centre; executeCommand("rotate", degrees) turns it by the angle
//    (a number or its text; positive turns left, 0 or a non-number does nothing; enabled as
//    "rotateCounterClockwise"). "align_Left", "align_Center", "align_Right" (horizontal) and
//    "align_Top", "align_Middle", "align_Bottom" (vertical) move each selected shape so its box's
//    edge or middle meets that of the selection's common box; they need two or more shapes. An
//    alignment moves as the select tool does: a translate put first in the shape's transform.
//  - installHandles(editor, bridge) also installs the vertex handles (vertices.js) and answers
//    editor.handles.

import {
  boxOf, boxOfAll, invert, mirror, multiply, parentMatrix, prependTransform, rotation, scaling,
  transformShape, translation,
} from './transform.js';
import {capturePointer, endHandleDrag, releaseHandleDrag} from './drag.js';
import {overlayBox} from './overlay.js';
import {refreshDimension} from './texttools.js';
import {installVertices} from './vertices.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
export const HANDLE_SIZE = 8;
export const HANDLE_HIT = 14;
export const TURN_OFFSET = 24;
export const TOUCH_FACTOR = 2;
const ANGLE_STEP = 15;

// Resize handles: name, position across the box (0 left … 1 right), down it (0 top … 1 bottom).
const RESIZE = [['nw', 0, 0], ['n', 0.5, 0], ['ne', 1, 0], ['e', 1, 0.5], ['se', 1, 1],
                ['s', 0.5, 1], ['sw', 0, 1], ['w', 0, 0.5]];
const CURSORS = {nw: 'nwse-resize', se: 'nwse-resize', ne: 'nesw-resize', sw: 'nesw-resize',
                 n: 'ns-resize', s: 'ns-resize', e: 'ew-resize', w: 'ew-resize'};

const ALIGNMENTS = {
  align_Left: (b, s) => [b.x - s.x, 0],
  align_Center: (b, s) => [b.x + b.width / 2 - (s.x + s.width / 2), 0],
  align_Right: (b, s) => [b.x + b.width - (s.x + s.width), 0],
  align_Top: (b, s) => [0, b.y + b.height - (s.y + s.height)],
  align_Middle: (b, s) => [0, b.y + b.height / 2 - (s.y + s.height / 2)],
  align_Bottom: (b, s) => [0, b.y - s.y],
};

// A point of the box by its place across and down (screen sense: y up inside the box).
function boxPoint(box, u, v) {
  return {x: box.x + u * box.width, y: box.y + (1 - v) * box.height};
}

// The shape as it was, put back in place (the element stays, so the selection keeps it).
function snapshotOf(shape) { return shape.cloneNode(true); }

export function restoreShape(shape, copy) {
  for (const a of [...shape.attributes]) shape.removeAttributeNS(a.namespaceURI, a.localName);
  for (const a of copy.attributes) shape.setAttributeNS(a.namespaceURI, a.name, a.value);
  shape.replaceChildren(...copy.cloneNode(true).childNodes);
}

// A single square or circle keeps its proportions.
function keepsProportions(shapes) {
  if (shapes.length !== 1) return false;
  const core = [...shapes[0].children].find((e) => e.getAttribute('trv-role') === 'core');
  if (core === undefined) return false;
  return core.localName === 'circle' || core.getAttribute('trv-agent') === 'square';
}

export class Handles {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
    this.canvas = editor.canvas;
    this.win = editor.win;
    this.drag = null;
    this.overlay = this.makeOverlay();
    this.canvas.container.append(this.overlay.box);
    this.observer = new MutationObserver(() => this.draw());
    this.observed = null;
    this.canvas.onChange(() => this.draw());
    editor.selection.onChange(() => this.draw());
    this.listen();
    this.observe();
  }

  get selection() { return this.editor.selection; }
  get touch() { return this.editor.touchMode === true; }
  get size() { return HANDLE_SIZE * (this.touch ? TOUCH_FACTOR : 1); }
  get hit() { return HANDLE_HIT * (this.touch ? TOUCH_FACTOR : 1); }

  // Whether edits may run now.
  get editing() {
    return this.editor.editable && (this.editor.activeTool ?? null) === null;
  }

  // --- the overlay ------------------------------------------------------------------------------

  makeOverlay() {
    const doc = this.win.document;
    const {box, svg} = overlayBox(doc, 'handles-overlay', '2');
    svg.style.overflow = 'visible';
    const handles = doc.createElementNS(SVG_NS, 'g');
    const vertices = doc.createElementNS(SVG_NS, 'g');
    svg.append(handles, vertices);
    return {box, svg, handles, vertices};
  }

  // Watches the shown document, so any edit (a move, an undo) redraws the handles.
  observe() {
    const root = this.editor.document?.root ?? null;
    if (root === this.observed) return;
    this.observer.disconnect();
    this.observed = root;
    if (root !== null) {
      this.observer.observe(root, {attributes: true, childList: true, subtree: true,
                                   characterData: true});
    }
  }

  origin() {
    const rect = this.canvas.container.getBoundingClientRect();
    return {x: rect.left + this.canvas.container.clientLeft,
            y: rect.top + this.canvas.container.clientTop};
  }

  // The box's corners on the overlay (container pixels): {left, top, right, bottom}.
  screenBox(box) {
    const o = this.origin();
    const a = this.canvas.toScreen(box.x, box.y);
    const b = this.canvas.toScreen(box.x + box.width, box.y + box.height);
    return {left: Math.min(a.x, b.x) - o.x, right: Math.max(a.x, b.x) - o.x,
            top: Math.min(a.y, b.y) - o.y, bottom: Math.max(a.y, b.y) - o.y};
  }

  draw() {
    this.observe();
    const doc = this.win.document;
    const group = this.overlay.handles;
    const shapes = this.selection.elements;
    const box = this.editing && shapes.length > 0 ? boxOfAll(shapes) : null;
    this.box = box;
    if (box === null) {
      group.replaceChildren();
      this.editor.vertices?.draw();
      return;
    }
    const s = this.screenBox(box);
    const size = this.size;
    const hit = this.hit;
    const parts = [];
    const cx = (s.left + s.right) / 2;
    const stem = doc.createElementNS(SVG_NS, 'line');
    const turnY = s.top - TURN_OFFSET * (this.touch ? TOUCH_FACTOR : 1);
    for (const [name, value] of [['x1', cx], ['y1', s.top], ['x2', cx], ['y2', turnY],
                                 ['stroke', '#1a73e8'], ['stroke-width', '1']]) {
      stem.setAttribute(name, String(value));
    }
    parts.push(stem);
    const make = (name, x, y, round) => {
      const g = doc.createElementNS(SVG_NS, 'g');
      g.setAttribute('class', 'handle');
      g.dataset.handle = name;
      g.style.pointerEvents = 'all';
      g.style.cursor = round ? 'grab' : CURSORS[name];
      const area = doc.createElementNS(SVG_NS, 'rect');
      area.setAttribute('x', String(x - hit / 2));
      area.setAttribute('y', String(y - hit / 2));
      area.setAttribute('width', String(hit));
      area.setAttribute('height', String(hit));
      area.setAttribute('fill', 'transparent');
      const mark = doc.createElementNS(SVG_NS, round ? 'circle' : 'rect');
      if (round) {
        mark.setAttribute('cx', String(x));
        mark.setAttribute('cy', String(y));
        mark.setAttribute('r', String(size / 2));
      } else {
        mark.setAttribute('x', String(x - size / 2));
        mark.setAttribute('y', String(y - size / 2));
        mark.setAttribute('width', String(size));
        mark.setAttribute('height', String(size));
      }
      mark.setAttribute('class', 'handle-mark');
      mark.setAttribute('fill', '#ffffff');
      mark.setAttribute('stroke', '#1a73e8');
      mark.setAttribute('stroke-width', '1');
      g.append(area, mark);
      return g;
    };
    for (const [name, u, v] of RESIZE) {
      const x = s.left + u * (s.right - s.left);
      parts.push(make(name, x, s.top + v * (s.bottom - s.top), false));
    }
    parts.push(make('turn', cx, turnY, true));
    group.replaceChildren(...parts);
    this.editor.vertices?.draw();
  }

  // --- dragging ---------------------------------------------------------------------------------

  listen() {
    this.overlay.svg.addEventListener('pointerdown', (event) => this.down(event));
    // During a drag the window hears the pointer first: the handles are redrawn as the shapes
    // change, so the pressed one does not last.
    const win = this.win;
    win.addEventListener('pointermove', (event) => this.move(event), true);
    win.addEventListener('pointerup', (event) => this.up(event), true);
    win.addEventListener('pointercancel', (event) => {
      if (this.drag !== null && event.pointerId === this.drag.id) this.abort();
    }, true);
    this.win.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && this.drag !== null) {
        event.preventDefault();
        event.stopImmediatePropagation();
        this.abort();
      }
    }, true);
  }

  down(event) {
    const target = event.target.closest?.('.handle');
    if (!target || !this.overlay.handles.contains(target)) return;
    event.stopPropagation();
    event.preventDefault();
    if (event.button !== 0 || this.drag !== null || !this.editing || this.box === null) return;
    const shapes = this.selection.elements;
    const name = target.dataset.handle;
    const box = this.box;
    const drag = {id: event.pointerId, name, box, shapes, started: false,
                  copies: new Map(shapes.map((s) => [s, snapshotOf(s)])),
                  from: this.canvas.toDiagram(event.clientX, event.clientY)};
    this.drag = drag;
    capturePointer(this.canvas, event);
  }

  move(event) {
    const drag = this.drag;
    if (drag === null || event.pointerId !== drag.id) return;
    event.stopPropagation();
    if (!drag.started) {
      drag.started = true;
      this.editor.history.begin(drag.name === 'turn' ? 'rotate' : 'resize');
    }
    const raw = this.canvas.toDiagram(event.clientX, event.clientY);
    const matrix = drag.name === 'turn' ? this.turnMatrix(drag, raw, event.shiftKey)
                                        : this.resizeMatrix(drag, raw);
    for (const shape of drag.shapes) {
      restoreShape(shape, drag.copies.get(shape));
      transformShape(shape, matrix);
      refreshDimension(shape, this.editor.options);
    }
  }

  up(event) { releaseHandleDrag(this, event); }

  // Puts the dragged shapes back; the open step then changed nothing and is dropped.
  abort() {
    endHandleDrag(this, (drag) => {
      for (const shape of drag.shapes) restoreShape(shape, drag.copies.get(shape));
    });
  }

  resizeMatrix(drag, raw) {
    const [, u, v] = RESIZE.find(([n]) => n === drag.name);
    const box = drag.box;
    const handle = boxPoint(box, u, v);
    const anchor = boxPoint(box, 1 - u, 1 - v);
    // The handle follows the pointer from where it was pressed.
    const moved = {x: handle.x + raw.x - drag.from.x, y: handle.y + raw.y - drag.from.y};
    const snapped = this.editor.snap?.point(moved, {exclude: drag.shapes}) ?? moved;
    const least = 1 / this.canvas.scale;
    const factor = (p, h, a, extent) => {
      if (extent <= 0) return 1;
      return Math.max((p - a) / (h - a), least / extent);
    };
    let sx = u === 0.5 ? 1 : factor(snapped.x, handle.x, anchor.x, box.width);
    let sy = v === 0.5 ? 1 : factor(snapped.y, handle.y, anchor.y, box.height);
    if (keepsProportions(drag.shapes)) {
      const even = u === 0.5 ? sy : v === 0.5 ? sx : Math.max(sx, sy);
      sx = even;
      sy = even;
    }
    return scaling(sx, sy, anchor.x, anchor.y);
  }

  turnMatrix(drag, raw, held) {
    const box = drag.box;
    const c = {x: box.x + box.width / 2, y: box.y + box.height / 2};
    const swept = Math.atan2(raw.y - c.y, raw.x - c.x) - Math.atan2(drag.from.y - c.y,
                                                                     drag.from.x - c.x);
    let degrees = (swept * 180) / Math.PI;
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    degrees = this.editor.snap?.angle?.(degrees, held) ??
              (held ? Math.round(degrees / ANGLE_STEP) * ANGLE_STEP : degrees);
    return rotation(degrees, c.x, c.y);
  }

  // --- commands ---------------------------------------------------------------------------------

  // Applies m to every selected shape as one step.
  transformSelection(label, m) {
    const shapes = this.selection.elements;
    if (shapes.length === 0 || !this.editor.editable) return;
    this.editor.history.record(label, () => {
      for (const shape of shapes) {
        transformShape(shape, m);
        refreshDimension(shape, this.editor.options);
      }
    });
  }

  centre() {
    const box = boxOfAll(this.selection.elements);
    return box === null ? null : {x: box.x + box.width / 2, y: box.y + box.height / 2};
  }

  rotate(degrees) {
    const angle = typeof degrees === 'number' ? degrees : Number(String(degrees ?? '').trim());
    if (!Number.isFinite(angle) || angle === 0) return;
    const c = this.centre();
    if (c !== null) this.transformSelection('rotate', rotation(angle, c.x, c.y));
  }

  flip(direction) {
    const c = this.centre();
    if (c === null) return;
    this.transformSelection('flip', mirror(direction, direction === 'horizontal' ? c.x : c.y));
  }

  align(name) {
    const shapes = this.selection.elements;
    if (shapes.length < 2 || !this.editor.editable) return;
    const all = boxOfAll(shapes);
    if (all === null) return;
    this.editor.history.record('align', () => {
      for (const shape of shapes) {
        const box = boxOf(shape);
        if (box === null) continue;
        const [dx, dy] = ALIGNMENTS[name](all, box);
        if (dx === 0 && dy === 0) continue;
        // A move in the parent's units, written as the select tool writes one.
        const toParent = parentMatrix(shape);
        const m = multiply(invert(toParent), multiply(translation(dx, dy), toParent));
        const text = prependTransform(shape.getAttribute('transform'), translation(m[4], m[5]));
        if (text === '') shape.removeAttribute('transform');
        else shape.setAttribute('transform', text);
      }
    });
  }

  registerCommands() {
    const bridge = this.bridge;
    const some = () => this.editor.editable && !this.selection.isEmpty;
    const several = () => this.editor.editable && this.selection.elements.length >= 2;
    bridge.registerCommand('flipHorizontal', {run: () => this.flip('horizontal'), enabled: some});
    bridge.registerCommand('flipVertical', {run: () => this.flip('vertical'), enabled: some});
    bridge.registerCommand('rotateCounterClockwise', {run: () => this.rotate(90), enabled: some});
    bridge.registerCommand('rotateClockwise', {run: () => this.rotate(-90), enabled: some});
    bridge.registerPageCommand('rotate', {run: (angle) => this.rotate(angle), enabled: some});
    for (const name of Object.keys(ALIGNMENTS)) {
      bridge.registerCommand(name, {run: () => this.align(name), enabled: several});
    }
  }
}

// Gives the editor its handles (editor.handles), the vertex handles (editor.vertices) and the
// transform commands. Needs editor.canvas, editor.selection and editor.history.
export function installHandles(editor, bridge) {
  const handles = new Handles(editor, bridge);
  editor.handles = handles;
  handles.registerCommands();
  installVertices(editor, handles);
  editor.history.onRestore(() => handles.draw());
  handles.draw();
  return handles;
}
