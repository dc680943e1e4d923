// The canvas: shows the diagram document's own SVG root live in #canvas, with pan, zoom and a
// grid in real units.
//
// Contract:
//  - show(diagramDocument) puts the document's root element (the DOM the document holds, so an
//    edit shows at once) into the container and fits it. The canvas never writes an attribute,
//    child or style into the document: its display state lives in the container's CSS custom
//    properties (read by canvas.css) and in its own grid overlay, a sibling of the root. So an
//    unchanged document still stores byte for byte.
//  - Coordinates: diagram units are the user units inside the viewport group (one unit is one
//    inch, y upward, through the viewport's own transform as written); client points are those
//    of pointer events. toDiagram(clientX, clientY) → {x, y}; toScreen(x, y) → {x, y} client;
//    scale: screen pixels per unit; onChange(listener) calls listener(canvas) after every change
//    of the mapping or of the grid and answers a function that removes it.
//  - Fit: the root's viewBox (or, without one, its drawn content; an empty root a default area
//    of 600 × 400 units from the origin) centred in the container with FIT_MARGIN pixels free.
//  - Zoom: the wheel zooms at the pointer (the point under it stays put); zoomIn / zoomOut by
//    ZOOM_STEP at the container's centre; the scale stays within [MIN_SCALE, MAX_SCALE]. The
//    status strip shows the zoom as a percentage of real size (96 pixels per inch is 100%).
//  - Pan: drag with the middle button, or with the left button while Space is held.
//  - Touch: with two fingers down (pointer events of pointerType "touch") their midpoint pans
//    and the ratio of their distances zooms about it, so the diagram point under the midpoint
//    stays under the fingers. The second finger takes both from the tools: the first one's
//    action gets a pointercancel; neither finger reaches a tool again until it is lifted.
//  - Grid: enableGrid(true|false) (the host's operand may be the text "true"/"false"); a line
//    every foot (12 units), or every metre (39.37 units) when userSettings.uom names metres.
//    When the lines would come closer than MIN_GRID_PIXELS, every tenth one is drawn.

const SVG_NS = 'http://www.w3.org/2000/svg';
const FIT_MARGIN = 16;
const ZOOM_STEP = 1.25;
const WHEEL_RATE = 0.0015;
const MIN_SCALE = 1e-4;
const MAX_SCALE = 1e4;
const PIXELS_PER_INCH = 96;
const MIN_GRID_PIXELS = 6;
const FOOT = 12;
const METRE = 39.37;
const EMPTY_AREA = {x: 0, y: -400, width: 600, height: 400};

// The grid step in units for a linear unit name of the host ("meters", "metersAndHundredths",
// "feetAndInches", "feetAndTenths", or none: feet).
export function gridStepFor(uom) {
  return typeof uom === 'string' && uom.toLowerCase().startsWith('meter') ? METRE : FOOT;
}

function viewBoxOf(root) {
  const text = root.getAttribute('viewBox');
  if (text === null) return null;
  const n = text.trim().split(/[\s,]+/).map(Number);
  if (n.length !== 4 || !n.every(Number.isFinite) || n[2] <= 0 || n[3] <= 0) return null;
  return {x: n[0], y: n[1], width: n[2], height: n[3]};
}

function isTextEntry(target) {
  if (target === null || typeof target !== 'object') return false;
  if (target.isContentEditable) return true;
  const name = target.localName;
  return name === 'input' || name === 'textarea' || name === 'select';
}

export class Canvas {
  // container: the #canvas element; options: the create options; status: the element showing
  // the zoom (or null).
  constructor(win, container, options = {}, status = null) {
    this.win = win;
    this.container = container;
    this.options = options;
    this.status = status;
    this.listeners = new Set();
    this.root = null;
    this.viewBox = null;
    // The mapping of the root's user space to container pixels: px = ox + ux * scale.
    this.scale = 1;
    this.ox = 0;
    this.oy = 0;
    this.gridVisible = false;
    this.spaceHeld = false;
    this.pan = null;
    // Touch pointers down (id → client point), the two-finger gesture, and the pointers taken
    // from the tools by it.
    this.touches = new Map();
    this.pinch = null;
    this.taken = new Set();
    this.grid = this.makeGrid();
    container.classList.add('diagram-canvas');
    container.prepend(this.grid.svg);
    this.listen();
  }

  // --- mapping --------------------------------------------------------------------------------

  // The viewport's transform as written (diagram units to the root's user space); identity
  // without a viewport.
  get viewportMatrix() {
    const viewport = this.document?.viewport ?? null;
    const list = viewport?.transform?.baseVal;
    const consolidated = list && list.numberOfItems > 0 ? list.consolidate() : null;
    const m = consolidated ? consolidated.matrix : null;
    return m ? {a: m.a, b: m.b, c: m.c, d: m.d, e: m.e, f: m.f}
             : {a: 1, b: 0, c: 0, d: 1, e: 0, f: 0};
  }

  containerOrigin() {
    const rect = this.container.getBoundingClientRect();
    return {x: rect.left + this.container.clientLeft, y: rect.top + this.container.clientTop};
  }

  toDiagram(clientX, clientY) {
    const o = this.containerOrigin();
    const ux = (clientX - o.x - this.ox) / this.scale;
    const uy = (clientY - o.y - this.oy) / this.scale;
    const {a, b, c, d, e, f} = this.viewportMatrix;
    const det = a * d - b * c;
    return {x: (d * (ux - e) - c * (uy - f)) / det, y: (a * (uy - f) - b * (ux - e)) / det};
  }

  toScreen(x, y) {
    const o = this.containerOrigin();
    const {a, b, c, d, e, f} = this.viewportMatrix;
    const ux = a * x + c * y + e;
    const uy = b * x + d * y + f;
    return {x: o.x + this.ox + ux * this.scale, y: o.y + this.oy + uy * this.scale};
  }

  onChange(listener) {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  // --- the document -----------------------------------------------------------------------------

  show(diagramDocument) {
    const root = diagramDocument.root;
    // The container's size read before the root goes in (placed absolutely, the root cannot
    // change it): read after, it would lay the whole new diagram out at once.
    const size = this.size();
    // The root shown already stays where it is: moving it would lay the whole diagram out again.
    if (this.root !== root || root.parentNode !== this.container) {
      if (this.root !== null && this.root !== root) this.root.remove();
      this.container.append(root);
    }
    this.document = diagramDocument;
    this.root = root;
    this.viewBox = viewBoxOf(this.root);
    this.zoomToArea(this.fitArea(), size);
  }

  // The area the fit shows, in the root's user space.
  fitArea() {
    if (this.viewBox !== null) return this.viewBox;
    if (this.root !== null) {
      try {
        const box = this.root.getBBox();
        if (box.width > 0 && box.height > 0) {
          return {x: box.x, y: box.y, width: box.width, height: box.height};
        }
      } catch {}
    }
    return EMPTY_AREA;
  }

  // --- zoom and pan -----------------------------------------------------------------------------

  size() {
    return {width: this.container.clientWidth, height: this.container.clientHeight};
  }

  zoomToFit() { this.zoomToArea(this.fitArea()); }

  // Shows the area {x, y, width, height} of the root's user space centred, as large as fits
  // (in the container's size, read now unless given).
  zoomToArea(area, size = this.size()) {
    const {width, height} = size;
    const free = (extent) => Math.max(extent - 2 * FIT_MARGIN, 1);
    const scale = clampScale(Math.min(free(width) / area.width, free(height) / area.height));
    this.scale = scale;
    this.ox = width / 2 - (area.x + area.width / 2) * scale;
    this.oy = height / 2 - (area.y + area.height / 2) * scale;
    this.changed();
  }

  // Multiplies the scale by factor keeping the container point (px, py) where it is.
  zoomAt(px, py, factor) {
    const scale = clampScale(this.scale * factor);
    const ux = (px - this.ox) / this.scale;
    const uy = (py - this.oy) / this.scale;
    this.scale = scale;
    this.ox = px - ux * scale;
    this.oy = py - uy * scale;
    this.changed();
  }

  zoomIn() {
    const {width, height} = this.size();
    this.zoomAt(width / 2, height / 2, ZOOM_STEP);
  }

  zoomOut() {
    const {width, height} = this.size();
    this.zoomAt(width / 2, height / 2, 1 / ZOOM_STEP);
  }

  panBy(dx, dy) {
    this.ox += dx;
    this.oy += dy;
    this.changed();
  }

  // --- grid -----------------------------------------------------------------------------------

  // The step of the grid lines in units, as the options ask.
  get gridStep() {
    return gridStepFor(this.options?.userSettings?.uom);
  }

  enableGrid(on) {
    const visible = on === undefined ? !this.gridVisible : on === true || on === 'true';
    if (visible === this.gridVisible) return;
    this.gridVisible = visible;
    this.changed();
  }

  makeGrid() {
    const doc = this.win.document;
    const svg = doc.createElementNS(SVG_NS, 'svg');
    svg.setAttribute('class', 'canvas-grid');
    svg.setAttribute('aria-hidden', 'true');
    const pattern = doc.createElementNS(SVG_NS, 'pattern');
    pattern.setAttribute('id', 'canvas-grid-pattern');
    pattern.setAttribute('patternUnits', 'userSpaceOnUse');
    const lines = doc.createElementNS(SVG_NS, 'path');
    lines.setAttribute('class', 'canvas-grid-line');
    pattern.append(lines);
    const defs = doc.createElementNS(SVG_NS, 'defs');
    defs.append(pattern);
    const fill = doc.createElementNS(SVG_NS, 'rect');
    fill.setAttribute('width', '100%');
    fill.setAttribute('height', '100%');
    fill.setAttribute('fill', 'url(#canvas-grid-pattern)');
    svg.append(defs, fill);
    return {svg, pattern, lines};
  }

  drawGrid() {
    const {svg, pattern, lines} = this.grid;
    svg.style.display = this.gridVisible ? '' : 'none';
    if (!this.gridVisible) return;
    let step = this.gridStep;
    while (step * this.scale < MIN_GRID_PIXELS) step *= 10;
    const pixels = step * this.scale;
    // A grid line through the diagram's origin (in container pixels, so no layout is read).
    const {e, f} = this.viewportMatrix;
    const mod = (v) => ((v % pixels) + pixels) % pixels;
    pattern.setAttribute('width', String(pixels));
    pattern.setAttribute('height', String(pixels));
    pattern.setAttribute('x', String(mod(this.ox + e * this.scale)));
    pattern.setAttribute('y', String(mod(this.oy + f * this.scale)));
    // Half a pixel in, so a one-pixel line is not cut by the tile's edge.
    lines.setAttribute('d', `M0,0.5 H${pixels} M0.5,0 V${pixels}`);
  }

  // --- display --------------------------------------------------------------------------------

  changed() {
    this.render();
    for (const listener of [...this.listeners]) listener(this);
  }

  render() {
    const style = this.container.style;
    const px = (v) => `${v}px`;
    if (this.viewBox !== null) {
      const box = this.viewBox;
      style.setProperty('--canvas-left', px(this.ox + box.x * this.scale));
      style.setProperty('--canvas-top', px(this.oy + box.y * this.scale));
      style.setProperty('--canvas-width', px(box.width * this.scale));
      style.setProperty('--canvas-height', px(box.height * this.scale));
      style.setProperty('--canvas-transform', 'none');
    } else {
      // Without a viewBox one unit is one pixel of the root's box: the scale is a transform.
      style.setProperty('--canvas-left', '0px');
      style.setProperty('--canvas-top', '0px');
      style.setProperty('--canvas-width', '1px');
      style.setProperty('--canvas-height', '1px');
      style.setProperty('--canvas-transform',
                        `matrix(${this.scale},0,0,${this.scale},${this.ox},${this.oy})`);
    }
    this.drawGrid();
    if (this.status !== null) this.status.textContent = zoomText(this.scale);
  }

  // --- input ----------------------------------------------------------------------------------

  listen() {
    const c = this.container;
    const win = this.win;
    c.addEventListener('wheel', (event) => {
      event.preventDefault();
      const o = this.containerOrigin();
      const delta = event.deltaMode === 1 ? event.deltaY * 16 : event.deltaY;
      this.zoomAt(event.clientX - o.x, event.clientY - o.y, Math.exp(-delta * WHEEL_RATE));
    }, {passive: false});
    this.listenTouch();
    // Pans take the pointer before any tool sees it (capture phase).
    c.addEventListener('pointerdown', (event) => {
      const middle = event.button === 1;
      const spaced = event.button === 0 && this.spaceHeld;
      if (this.pan !== null || !(middle || spaced)) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      this.pan = {id: event.pointerId, x: event.clientX, y: event.clientY};
      try {
        c.setPointerCapture(event.pointerId);
      } catch {}
      c.classList.add('panning');
    }, true);
    c.addEventListener('pointermove', (event) => {
      if (this.pan === null || event.pointerId !== this.pan.id) return;
      event.stopImmediatePropagation();
      const dx = event.clientX - this.pan.x;
      const dy = event.clientY - this.pan.y;
      this.pan.x = event.clientX;
      this.pan.y = event.clientY;
      if (dx !== 0 || dy !== 0) this.panBy(dx, dy);
    }, true);
    const endPan = (event) => {
      if (this.pan === null || event.pointerId !== this.pan.id) return;
      event.stopImmediatePropagation();
      this.pan = null;
      c.classList.remove('panning');
    };
    c.addEventListener('pointerup', endPan, true);
    c.addEventListener('pointercancel', endPan, true);
    // No autoscroll or paste on the middle button.
    c.addEventListener('mousedown', (event) => {
      if (event.button === 1) event.preventDefault();
    });
    c.addEventListener('auxclick', (event) => {
      if (event.button === 1) event.preventDefault();
    });
    win.addEventListener('keydown', (event) => {
      if (event.key !== ' ' || isTextEntry(event.target)) return;
      event.preventDefault();
      if (!this.spaceHeld) {
        this.spaceHeld = true;
        c.classList.add('pan-ready');
      }
    });
    const release = () => {
      this.spaceHeld = false;
      c.classList.remove('pan-ready');
    };
    win.addEventListener('keyup', (event) => {
      if (event.key === ' ') release();
    });
    win.addEventListener('blur', release);
  }

  // Two-finger pan and pinch zoom, ahead of the tools (capture phase).
  listenTouch() {
    const c = this.container;
    let cancelling = false;
    const mine = (event) => event.pointerType === 'touch' && !cancelling;
    const measure = () => {
      const [a, b] = [...this.touches.values()];
      const o = this.containerOrigin();
      return {x: (a.x + b.x) / 2 - o.x, y: (a.y + b.y) / 2 - o.y,
              distance: Math.hypot(b.x - a.x, b.y - a.y)};
    };
    c.addEventListener('pointerdown', (event) => {
      if (!mine(event)) return;
      this.touches.set(event.pointerId, {x: event.clientX, y: event.clientY});
      if (this.touches.size < 2 && !this.taken.has(event.pointerId)) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      if (this.touches.size !== 2 || this.pinch !== null) {
        this.taken.add(event.pointerId);
        return;
      }
      for (const id of this.touches.keys()) {
        if (id === event.pointerId || this.taken.has(id)) continue;
        // The first finger's tool action ends as for a lost pointer.
        cancelling = true;
        try {
          c.dispatchEvent(new PointerEvent('pointercancel', {
            pointerId: id, pointerType: 'touch', bubbles: true, isPrimary: true,
          }));
        } finally {
          cancelling = false;
        }
      }
      for (const id of this.touches.keys()) this.taken.add(id);
      this.pinch = {ids: [...this.touches.keys()], ...measure()};
    }, true);
    c.addEventListener('pointermove', (event) => {
      if (!mine(event) || !this.touches.has(event.pointerId)) return;
      this.touches.set(event.pointerId, {x: event.clientX, y: event.clientY});
      if (!this.taken.has(event.pointerId)) return;
      event.stopImmediatePropagation();
      const pinch = this.pinch;
      if (pinch === null || !pinch.ids.includes(event.pointerId)) return;
      const now = measure();
      if (pinch.distance > 0 && now.distance > 0 && now.distance !== pinch.distance) {
        this.zoomAt(pinch.x, pinch.y, now.distance / pinch.distance);
      }
      if (now.x !== pinch.x || now.y !== pinch.y) this.panBy(now.x - pinch.x, now.y - pinch.y);
      Object.assign(pinch, now);
    }, true);
    const lift = (event) => {
      if (!mine(event)) return;
      this.touches.delete(event.pointerId);
      if (!this.taken.delete(event.pointerId)) return;
      event.stopImmediatePropagation();
      if (this.pinch !== null && this.pinch.ids.includes(event.pointerId)) this.pinch = null;
    };
    c.addEventListener('pointerup', lift, true);
    c.addEventListener('pointercancel', lift, true);
  }

  // The canvas's commands, always available (read-only diagrams zoom too).
  registerCommands(bridge) {
    bridge.registerCommand('zoomIn', {run: () => this.zoomIn()});
    bridge.registerCommand('zoomOut', {run: () => this.zoomOut()});
    bridge.registerCommand('zoomToFit', {run: () => this.zoomToFit()});
    bridge.registerCommand('enableGrid', {run: (on) => this.enableGrid(on)});
  }
}

function clampScale(scale) {
  return Math.min(Math.max(scale, MIN_SCALE), MAX_SCALE);
}

// The zoom as a percentage of real size: whole numbers from 10%, one decimal below.
export function zoomText(scale) {
  const percent = (scale / PIXELS_PER_INCH) * 100;
  const digits = percent >= 10 ? 0 : percent >= 0.1 ? 1 : 3;
  return `${percent.toFixed(digits)}%`;
}
