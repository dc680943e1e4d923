// The figure tools: rectangle, square, ellipse and circle, drawn by a press, drag and release.
//
// Contract:
//  - installTools(editor, bridge) registers "rira_rect", "rira_square", "rira_ellipse" and
//    "rira_circle", enabled when the diagram may be edited (not read-only) and has an active
//    layer. Running one ends the tool in use, makes it editor.activeTool and sends
//    "onCommandBegin" with its name; "onCommandEnd" follows when it ends.
//  - A left press on the canvas starts the figure at the pressed point, the drag sizes it from
//    that corner, the release puts it in the active layer as one history step and ends the
//    tool. Square and circle always have equal sides; Shift held gives the rectangle and the
//    ellipse equal sides too (the longer drag side wins). A release on the pressed point draws
//    nothing and ends the tool.
//  - The pressed and the dragged point go through editor.snap (the figure being drawn left out);
//    its guide goes on release, abort and end.
//  - Escape or "abortCurrentRira" (editor.abortTool()) ends the tool; a figure being dragged
//    is taken back, so nothing is drawn and no step is kept.
//  - A figure is written as the rendering library writes it: a group with trv-agent "cluster",
//    stroke-width, stroke and fill, its metadata (nversion, text alignment, bautoNumber,
//    sstrokePattern), and the core element: rect (x, y, width, height, rx, ry; the square adds
//    trv-agent "square"), ellipse (cx, cy, rx, ry) or circle (cx, cy, r). Lengths are in
//    diagram units (one inch) with the writer's "px" suffix, y upwards as the layer's space.
//    The stroke width is userSettings.strokeWidth of the create options (a length text such as
//    "1 in", units.js) when it is a positive length, else 0.5; the stroke is black and the fill transparent.
//  - The plumbing the pointer tools share: registerTool(editor, bridge, name, enabled, Tool)
//    registers a tool command as above (a run ends the tool in use and makes a new Tool
//    editor.activeTool); startTool(tool, cancel) adds the tool's listeners
//    (pointer events to tool.press/move/release, a lost pointer to cancel, Escape to
//    editor.abortTool()) and sends "onCommandBegin"; endTool(tool) removes them and sends
//    "onCommandEnd", once; stopListening(tool) only removes them. ShapeTool, the base of the
//    figure and text tools, starts a drag on a left press (beginDrag: the pointer captured,
//    the step opened), follows its pointer with update(event) and takes the shape being drawn
//    back (history.cancel). number(value) and length(value) write numbers and lengths as the
//    writers do.

import {capturePointer} from './drag.js';
import {strokeWidthOf} from './units.js';

export const SVG_NS = 'http://www.w3.org/2000/svg';

const FIGURES = Object.freeze({
  rira_rect: {element: 'rect', even: false, agent: null},
  rira_square: {element: 'rect', even: true, agent: 'square'},
  rira_ellipse: {element: 'ellipse', even: false, agent: null},
  rira_circle: {element: 'circle', even: true, agent: null},
});

export const FIGURE_TOOLS = Object.freeze(Object.keys(FIGURES));

export const DEFAULT_STROKE_WIDTH = 0.5;
const CLUSTER_METADATA = [
  ['nversion', '1'],
  ['stextHorizontalAlign', 'center'],
  ['stextVerticalAlign', 'middle'],
  ['bautoNumber', 'false'],
  ['sstrokePattern', 'solid'],
];

// A number as the writers write one: up to six decimals (toFixed's rounding), no "-0".
export function number(value) {
  const rounded = Number(value.toFixed(6));
  return String(rounded === 0 ? 0 : rounded);
}

// A length as the writers write one: number(value) and "px".
export function length(value) { return `${number(value)}px`; }


// The box from the pressed point to the current one; equal sides when even.
export function dragBox(from, to, even) {
  let dx = to.x - from.x;
  let dy = to.y - from.y;
  if (even) {
    const side = Math.max(Math.abs(dx), Math.abs(dy));
    dx = dx < 0 ? -side : side;
    dy = dy < 0 ? -side : side;
  }
  return {
    x: Math.min(from.x, from.x + dx),
    y: Math.min(from.y, from.y + dy),
    width: Math.abs(dx),
    height: Math.abs(dy),
  };
}

function setGeometry(core, kind, box) {
  const set = (name, value) => core.setAttribute(name, length(value));
  if (kind === 'rect') {
    set('x', box.x);
    set('y', box.y);
    set('width', box.width);
    set('height', box.height);
  } else {
    set('cx', box.x + box.width / 2);
    set('cy', box.y + box.height / 2);
    if (kind === 'circle') {
      set('r', box.width / 2);
    } else {
      set('rx', box.width / 2);
      set('ry', box.height / 2);
    }
  }
}

// A new figure group with its style and metadata, still without its core element.
export function clusterGroup(doc, options) {
  const group = doc.createElementNS(SVG_NS, 'g');
  group.setAttribute('trv-agent', 'cluster');
  group.setAttribute('stroke-width', String(strokeWidthOf(options, DEFAULT_STROKE_WIDTH)));
  group.setAttribute('stroke', '#000000');
  group.setAttribute('fill', 'transparent');
  const metadata = doc.createElementNS(SVG_NS, 'metadata');
  for (const [name, value] of CLUSTER_METADATA) metadata.setAttribute(name, value);
  group.append('\n', metadata, '\n');
  return group;
}

// A new figure group for the layer, with its core element; answers {group, core}.
function makeFigure(doc, figure, options) {
  const group = clusterGroup(doc, options);
  const core = doc.createElementNS(SVG_NS, figure.element);
  core.setAttribute('trv-role', 'core');
  setGeometry(core, figure.element, {x: 0, y: 0, width: 0, height: 0});
  if (figure.element === 'rect') {
    core.setAttribute('rx', '0.1px');
    core.setAttribute('ry', '0.1px');
  }
  if (figure.agent !== null) core.setAttribute('trv-agent', figure.agent);
  group.append(core, '\n');
  return {group, core};
}

// Appends the shape to the layer's group, one per line as the writer lays them out; answers the
// nodes added.
export function appendShape(layerElement, shape) {
  const doc = layerElement.ownerDocument;
  const added = [];
  const last = layerElement.lastChild;
  if (last === null || last.nodeType !== 3 || last.data.trim() !== '') {
    added.push(doc.createTextNode('\n'));
  }
  added.push(shape, doc.createTextNode('\n'));
  layerElement.append(...added);
  return added;
}

// The start of a pointer tool (one with editor, bridge, name, press, move and release): its
// listeners go on as tool.listeners, the canvas's pointer events to press, move and release, a
// lost pointer to cancel(event), Escape to editor.abortTool(); then "onCommandBegin" is sent.
export function startTool(tool, cancel) {
  const editor = tool.editor;
  const container = editor.canvas.container;
  tool.ended = false;
  tool.listeners = [
    [container, 'pointerdown', (e) => tool.press(e)],
    [container, 'pointermove', (e) => tool.move(e)],
    [container, 'pointerup', (e) => tool.release(e)],
    [container, 'pointercancel', cancel],
    [editor.win, 'keydown', (e) => {
      if (e.key === 'Escape') {
        e.preventDefault();
        editor.abortTool();
      }
    }],
  ];
  for (const [target, type, fn] of tool.listeners) target.addEventListener(type, fn);
  void tool.bridge.commandBegin(tool.name);
}

// Takes the tool's listeners off.
export function stopListening(tool) {
  for (const [target, type, fn] of tool.listeners) target.removeEventListener(type, fn);
  tool.listeners = [];
}

// The end of a tool started by startTool, once: its listeners go and "onCommandEnd" is sent.
export function endTool(tool) {
  if (tool.ended) return;
  tool.ended = true;
  stopListening(tool);
  void tool.bridge.commandEnd(tool.name);
}

// What the tools that draw a shape by a drag share: started by startTool (a lost pointer
// aborts), the drag of one pointer ({id, added, ...}) followed by update(event), and the shape
// being drawn taken back.
export class ShapeTool {
  constructor(editor, bridge, name) {
    this.editor = editor;
    this.bridge = bridge;
    this.name = name;
    this.drag = null;
    startTool(this, () => this.abort());
  }

  // A left press that starts the shape (no drag under way, an active layer): the pointer is
  // captured and the step opened. Answers the layer and the pressed point (this.point), else
  // null.
  beginDrag(event) {
    if (event.button !== 0 || this.drag !== null) return null;
    const layer = this.editor.selection.activeLayer;
    if (layer === null) return null;
    event.preventDefault();
    capturePointer(this.editor.canvas, event);
    const from = this.point(event);
    this.editor.history.begin(this.name);
    return {layer, from};
  }

  move(event) {
    if (this.drag === null || event.pointerId !== this.drag.id) return;
    this.update(event);
  }

  // Removes the shape being drawn; the document is then as it was before the press, so the
  // open step ends without replacing it.
  takeBack() {
    if (this.drag === null) return;
    for (const node of this.drag.added) node.remove();
    this.drag = null;
    this.editor.history.cancel();
  }
}

export class FigureTool extends ShapeTool {
  constructor(editor, bridge, name) {
    super(editor, bridge, name);
    this.figure = FIGURES[name];
  }

  // The event's diagram point as it lies, for tools that snap it themselves.
  rawPoint(event) { return this.editor.canvas.toDiagram(event.clientX, event.clientY); }

  point(event, exclude = []) {
    const p = this.rawPoint(event);
    return this.editor.snap?.point(p, {exclude}) ?? p;
  }

  press(event) {
    const start = this.beginDrag(event);
    if (start === null) return;
    const {layer, from} = start;
    const {group, core} = makeFigure(layer.element.ownerDocument, this.figure, this.editor.options);
    const added = appendShape(layer.element, group);
    this.drag = {id: event.pointerId, from, group, core, added, box: null};
    this.update(event);
  }

  update(event) {
    const drag = this.drag;
    drag.box = dragBox(drag.from, this.point(event, [drag.group]),
                       this.figure.even || event.shiftKey);
    setGeometry(drag.core, this.figure.element, drag.box);
  }

  release(event) {
    if (this.drag === null || event.pointerId !== this.drag.id) return;
    this.update(event);
    if (this.drag.box.width > 0 && this.drag.box.height > 0) {
      this.drag = null;
      this.editor.history.commit();
    } else {
      this.takeBack();
    }
    if (this.editor.activeTool === this) this.editor.activeTool = null;
    this.end();
  }

  // Ends the tool; a figure being dragged is taken back.
  abort() {
    if (this.drag !== null) this.takeBack();
    if (this.editor.activeTool === this) this.editor.activeTool = null;
    this.end();
  }

  end() {
    if (!this.ended) this.editor.snap?.clear();
    endTool(this);
  }
}

// Registers the tool command `name` with its enabled state: running it ends the tool in use and
// makes new Tool(editor, bridge, name) editor.activeTool.
export function registerTool(editor, bridge, name, enabled, Tool) {
  bridge.registerCommand(name, {
    enabled,
    run: () => {
      editor.abortTool();
      editor.activeTool = new Tool(editor, bridge, name);
    },
  });
}

export function installTools(editor, bridge) {
  const enabled = () => editor.options.readOnlyMode !== true &&
                        editor.selection.activeLayer !== null;
  for (const name of FIGURE_TOOLS) registerTool(editor, bridge, name, enabled, FigureTool);
}
