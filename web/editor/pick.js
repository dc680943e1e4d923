// The select tool: picking shapes on the canvas by pointer and keyboard, and moving them. It
// works while no other tool is active (editor.activeTool === null).
//
// Contract:
//  - A left press on a shape of the active layer picks the topmost such shape under the pointer
//    (document.elementsFromPoint, each hit walked up to its top-level shape; when nothing lies
//    under the point, the points HIT_TOLERANCE pixels around it are tried). Without Shift the
//    shape becomes the selection (a click on one member of a larger selection, without a drag,
//    keeps only that one); with Shift a click adds it or, when it was selected, takes it out.
//  - A left press on empty space and a drag draw a rubber band: on release the shapes whose
//    screen boxes (getBoundingClientRect) lie wholly inside it are selected (with Shift, added).
//    A click on empty space without Shift clears the selection. A press counts as a drag once
//    the pointer went DRAG_THRESHOLD pixels away.
//  - A drag that starts on a selected shape (or on the shape the press just picked) moves the
//    selection, one history step per drag. The move is a translate(dx,dy) in the units of the
//    shape's parent (diagram units, y upward: a drag down the screen is a negative dy) put first
//    in each element's "transform"; a translate already first there is added into, so repeated
//    moves do not pile up. Escape or a lost pointer during a drag puts the shapes back. The
//    pressed shape's snap point nearest the press goes through editor.snap (the selection left
//    out), so the drag lands it on another shape's point or a grid point.
//  - Arrow keys move the selection by ARROW_PIXELS screen pixels at the current zoom, converted
//    to units; with Shift ten times as far. Each press is one history step.
//  - Escape clears the selection. Nothing moves in read-only mode; selecting still works.
//  - The selection frames and the band are drawn in an overlay next to the document's root in
//    the canvas (pointer-events none), never in the document, so a store after selecting gives
//    the loaded text. Pans (middle button, Space) are taken by the canvas before this sees them.

import {capturePointer} from './drag.js';
import {isTextEntry} from './keys.js';
import {overlayBox} from './overlay.js';
import {number} from './transform.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
export const HIT_TOLERANCE = 3;
export const DRAG_THRESHOLD = 3;
export const ARROW_PIXELS = 1;
export const ARROW_SHIFT_FACTOR = 10;
const ARROWS = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};
const LEADING_TRANSLATE =
    /^\s*translate\(\s*([-+.\deE]+)(?:\s*,\s*|\s+)?([-+.\deE]+)?\s*\)\s*,?\s*/;

// The transform text with translate(dx,dy) put first (added into a leading translate).
export function prependTranslate(transform, dx, dy) {
  const text = transform ?? '';
  const match = LEADING_TRANSLATE.exec(text);
  if (match !== null) {
    dx += Number(match[1]);
    dy += Number(match[2] ?? 0);
  }
  const rest = (match !== null ? text.slice(match[0].length) : text).trim();
  const move = `translate(${number(dx)},${number(dy)})`;
  return rest === '' ? move : `${move} ${rest}`;
}

export class Picker {
  constructor(win, editor, canvas) {
    this.win = win;
    this.editor = editor;
    this.canvas = canvas;
    this.drag = null;
    this.overlay = this.makeOverlay();
    canvas.container.append(this.overlay.box);
    canvas.onChange(() => this.drawFrames());
    editor.selection.onChange(() => this.drawFrames());
    this.listen();
  }

  get selection() { return this.editor.selection; }
  get active() { return this.editor.activeTool === null || this.editor.activeTool === undefined; }
  get editable() { return this.editor.options.readOnlyMode !== true; }

  // --- hit testing ----------------------------------------------------------------------------

  // The top-level shape of the active layer an element belongs to, or null.
  shapeOf(element) {
    const layer = this.selection.activeLayer;
    if (layer === null) return null;
    for (let e = element; e !== null; e = e.parentElement) {
      if (e.parentElement === layer.element) return e.localName === 'metadata' ? null : e;
    }
    return null;
  }

  // The topmost shape of the active layer at the client point, or null.
  shapeAt(x, y) {
    const doc = this.win.document;
    const r = HIT_TOLERANCE;
    const points = [[0, 0], [-r, 0], [r, 0], [0, -r], [0, r], [-r, -r], [r, -r], [-r, r], [r, r]];
    for (const [dx, dy] of points) {
      for (const element of doc.elementsFromPoint(x + dx, y + dy)) {
        const shape = this.shapeOf(element);
        if (shape !== null) return shape;
      }
    }
    return null;
  }

  // The shapes whose screen boxes lie inside the client rectangle.
  shapesInside(band) {
    return this.selection.shapes().filter((shape) => {
      const b = shape.getBoundingClientRect();
      if (b.width === 0 && b.height === 0) return false;
      return b.left >= band.left && b.right <= band.right && b.top >= band.top &&
             b.bottom <= band.bottom;
    });
  }

  // --- moving ---------------------------------------------------------------------------------

  // Moves each element of `from` (element → its transform text before the move, or null) by the
  // screen displacement (sx, sy), measured from where it was then.
  applyMove(from, sx, sy) {
    const origin = this.canvas.toDiagram(0, 0);
    const moved = this.canvas.toDiagram(sx, sy);
    this.shiftBy(from, moved.x - origin.x, moved.y - origin.y);
  }

  // Moves each element of `from` by (dx, dy) diagram units from where it was then.
  shiftBy(from, dx, dy) {
    for (const [element, transform] of from) {
      const [ux, uy] = this.inParent(element, dx, dy);
      element.setAttribute('transform', prependTranslate(transform, ux, uy));
    }
    this.drawFrames();
  }

  // A displacement in diagram units (inside the viewport group) in the element's parent's own
  // units: the transforms between the viewport and the parent are undone.
  inParent(element, dx, dy) {
    const viewport = this.editor.document.viewport ?? null;
    let a = 1, b = 0, c = 0, d = 1;
    for (let e = element.parentElement; e !== null && e !== viewport; e = e.parentElement) {
      const list = e.transform?.baseVal;
      const m = list && list.numberOfItems > 0 ? list.consolidate()?.matrix : null;
      if (m) [a, b, c, d] = [m.a * a + m.c * b, m.b * a + m.d * b, m.a * c + m.c * d,
                             m.b * c + m.d * d];
    }
    const det = a * d - b * c;
    if (det === 0) return [dx, dy];
    return [(d * dx - c * dy) / det, (a * dy - b * dx) / det];
  }

  transformsOf(elements) {
    return new Map(elements.map((e) => [e, e.getAttribute('transform')]));
  }

  restore(from) {
    for (const [element, transform] of from) {
      if (transform === null) element.removeAttribute('transform');
      else element.setAttribute('transform', transform);
    }
    this.drawFrames();
  }

  // One arrow press: the selection moved by a screen step, one history step.
  nudge(key, shift) {
    const elements = this.selection.elements;
    if (elements.length === 0 || !this.editable) return;
    const [ux, uy] = ARROWS[key];
    const step = ARROW_PIXELS * (shift ? ARROW_SHIFT_FACTOR : 1);
    this.editor.history.record('move', () => {
      this.applyMove(this.transformsOf(elements), ux * step, uy * step);
    });
  }

  // --- pointer and keys -----------------------------------------------------------------------

  listen() {
    const c = this.canvas.container;
    c.addEventListener('pointerdown', (event) => this.down(event));
    c.addEventListener('pointermove', (event) => this.move(event));
    c.addEventListener('pointerup', (event) => this.up(event));
    c.addEventListener('pointercancel', (event) => {
      if (this.drag !== null && event.pointerId === this.drag.id) this.abortDrag();
    });
    this.win.addEventListener('keydown', (event) => this.keyDown(event));
  }

  down(event) {
    if (event.button !== 0 || this.drag !== null || !this.active) return;
    event.preventDefault();
    const shape = this.shapeAt(event.clientX, event.clientY);
    const drag = {id: event.pointerId, x: event.clientX, y: event.clientY, shape,
                  shift: event.shiftKey, dragging: false, from: null, picked: false};
    if (shape !== null && !this.selection.has(shape)) {
      if (event.shiftKey) this.selection.add(shape);
      else this.selection.set([shape]);
      drag.picked = true;
    }
    this.drag = drag;
    capturePointer(this.canvas, event);
  }

  move(event) {
    const drag = this.drag;
    if (drag === null || event.pointerId !== drag.id) return;
    const sx = event.clientX - drag.x;
    const sy = event.clientY - drag.y;
    if (!drag.dragging) {
      if (Math.hypot(sx, sy) < DRAG_THRESHOLD) return;
      drag.dragging = true;
      if (drag.shape !== null) {
        if (!this.editable || !this.selection.has(drag.shape)) {
          drag.shape = null;
          drag.inert = true;
          return;
        }
        this.editor.history.begin('move');
        drag.from = this.transformsOf(this.selection.elements);
        drag.pressed = this.canvas.toDiagram(drag.x, drag.y);
        drag.anchor = this.editor.snap?.nearestOf(drag.shape, drag.pressed) ?? null;
      }
    }
    if (drag.inert) return;
    if (drag.from !== null && drag.anchor !== null) {
      const p = this.canvas.toDiagram(event.clientX, event.clientY);
      const target = {x: drag.anchor.x + p.x - drag.pressed.x,
                      y: drag.anchor.y + p.y - drag.pressed.y};
      const to = this.editor.snap.point(target, {exclude: [...drag.from.keys()]});
      this.shiftBy(drag.from, to.x - drag.anchor.x, to.y - drag.anchor.y);
    } else if (drag.from !== null) {
      this.applyMove(drag.from, sx, sy);
    } else {
      this.drawBand(this.bandOf(drag, event));
    }
  }

  up(event) {
    const drag = this.drag;
    if (drag === null || event.pointerId !== drag.id) return;
    this.drag = null;
    if (drag.from !== null) {
      this.editor.snap?.clear();
      this.editor.history.commit();
      return;
    }
    if (drag.inert) return;
    if (drag.dragging) {
      this.drawBand(null);
      const inside = this.shapesInside(this.bandOf(drag, event));
      if (drag.shift) this.selection.add(inside);
      else this.selection.set(inside);
      return;
    }
    // A click.
    if (drag.shape === null) {
      if (!drag.shift) this.selection.clear();
    } else if (!drag.picked) {
      if (drag.shift) this.selection.set(this.selection.elements.filter((e) => e !== drag.shape));
      else this.selection.set([drag.shape]);
    }
  }

  bandOf(drag, event) {
    return {left: Math.min(drag.x, event.clientX), right: Math.max(drag.x, event.clientX),
            top: Math.min(drag.y, event.clientY), bottom: Math.max(drag.y, event.clientY)};
  }

  // Ends the drag under way, putting moved shapes back and dropping the band.
  abortDrag() {
    const drag = this.drag;
    if (drag === null) return;
    this.drag = null;
    if (drag.from !== null) {
      this.editor.snap?.clear();
      this.restore(drag.from);
      this.editor.history.commit();
    }
    this.drawBand(null);
  }

  keyDown(event) {
    if (!this.active || isTextEntry(event.target) || event.ctrlKey || event.altKey ||
        event.metaKey) {
      return;
    }
    if (event.key === 'Escape') {
      if (this.drag !== null) this.abortDrag();
      else this.selection.clear();
      return;
    }
    if (ARROWS[event.key] !== undefined && this.drag === null && !this.selection.isEmpty) {
      event.preventDefault();
      this.nudge(event.key, event.shiftKey);
    }
  }

  // --- overlay --------------------------------------------------------------------------------

  makeOverlay() {
    const doc = this.win.document;
    const {box, svg} = overlayBox(doc, 'pick-overlay', '1');
    const frames = doc.createElementNS(SVG_NS, 'g');
    frames.setAttribute('fill', 'none');
    frames.setAttribute('stroke', '#1a73e8');
    frames.setAttribute('stroke-width', '1');
    frames.setAttribute('stroke-dasharray', '4 3');
    const band = doc.createElementNS(SVG_NS, 'rect');
    band.setAttribute('fill', 'rgba(26, 115, 232, 0.08)');
    band.setAttribute('stroke', '#1a73e8');
    band.setAttribute('stroke-width', '1');
    band.style.display = 'none';
    svg.append(frames, band);
    return {box, frames, band};
  }

  origin() {
    const rect = this.canvas.container.getBoundingClientRect();
    return {x: rect.left + this.canvas.container.clientLeft,
            y: rect.top + this.canvas.container.clientTop};
  }

  // A frame around each selected shape's screen box.
  drawFrames() {
    const {frames} = this.overlay;
    const shapes = this.selection.elements;
    // Nothing selected: no layout to read.
    if (shapes.length === 0) {
      frames.replaceChildren();
      return;
    }
    const o = this.origin();
    const doc = this.win.document;
    const rects = shapes.map((shape) => {
      const b = shape.getBoundingClientRect();
      const rect = doc.createElementNS(SVG_NS, 'rect');
      rect.setAttribute('class', 'pick-frame');
      rect.setAttribute('x', String(b.left - o.x - 0.5));
      rect.setAttribute('y', String(b.top - o.y - 0.5));
      rect.setAttribute('width', String(b.width + 1));
      rect.setAttribute('height', String(b.height + 1));
      return rect;
    });
    frames.replaceChildren(...rects);
  }

  drawBand(band) {
    const rect = this.overlay.band;
    if (band === null) {
      rect.style.display = 'none';
      return;
    }
    const o = this.origin();
    rect.setAttribute('x', String(band.left - o.x));
    rect.setAttribute('y', String(band.top - o.y));
    rect.setAttribute('width', String(band.right - band.left));
    rect.setAttribute('height', String(band.bottom - band.top));
    rect.style.display = '';
  }
}

// Gives the canvas the select tool (editor.picker). Needs editor.selection and editor.history.
export function installPicker(win, editor, canvas) {
  const picker = new Picker(win, editor, canvas);
  editor.picker = picker;
  return picker;
}
