// Shape texts: their layout in the rendering library's text form, in-place editing by
// double-click, and the commands "textLarger" and "textSmaller".
//
// Contract:
//  - A shape's text is its text group, the child `g` with trv-agent "text": attributes
//    trv-agent, trv-role, text-anchor, transform ("scale(1,-1)", with ", rotate(-degrees)" for a
//    turned text), fill, stroke-width 0, stroke-opacity 0, font-size (diagram units), fill-opacity
//    1; a metadata child (nversion 2, bautoWrap, stxtAutoSize "no", stext = the whole text with
//    line feeds); an optional background rect; one `text` element per line (text-anchor, x, y),
//    whose blanks are no-break spaces and an empty line one no-break space. The text is plain
//    character data: markup characters stay characters.
//  - Lines are laid out as the writer lays them: line height 1.1 × the font size, the first
//    baseline 0.85 × the font size below the top of the block, the block centred in the shape's
//    text box unless the shape's stextVerticalAlign says top or bottom; x at the box's left,
//    centre or right by the text-anchor. A closed figure's text box is its core's box (in its
//    own turn) less half the stroke width on each side; a turned box turns the text group.
//    A callout's note frame is sized around its lines; a dimension line's label sits at the
//    line's middle on its left side with a white background. Shapes of other kinds keep the
//    first line's place and stack the lines below it.
//  - Double-click (left button, no tool active, not read-only) on a shape of the active layer
//    opens a textarea over its text: a text box, a closed figure (a figure without a text gets
//    one, role "text", in the writer's form), a callout, or any shape with a text group. A
//    dimension line's text is its length and is not edited. Enter adds a line; Ctrl+Enter (or
//    Cmd+Enter), a press outside the textarea, a blur or "abortCurrentRira" commits; Escape
//    cancels. A commit that changes the text is one history step; a blank text removes the text
//    group. While the textarea is open, editor.activeTool is the editing ({name: "textEdit"}).
//  - edit(shape, {fontSize, onCommit, onCancel}) opens the same editing for a tool's new shape:
//    onCommit(text) or onCancel() then replaces the history step of the plain editing.
//  - "textLarger" and "textSmaller" multiply (divide) the font size of every selected shape's
//    text by TEXT_SIZE_STEP and lay it out again, one history step; enabled when the selection
//    holds a text and the diagram may be edited.

import {length, number} from './tools.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const NBSP = '\u00a0';
export const LINE_HEIGHT = 1.1;
export const ASCENT = 0.85;
// A text's extent reaches this part of the font size beyond its ends.
const WIDEN = 0.15;
export const TEXT_SIZE_STEP = 1.2;
// A new text's font size in screen pixels at the zoom it is written at.
export const NEW_TEXT_PIXELS = 14;
// The text measured for the frame of a callout without text.
export const EMPTY_NOTE = '(new note)';
const CLOSED_CORES = new Set(['rect', 'ellipse', 'circle', 'path', 'polygon']);


const attr = (element, name) => parseFloat(element.getAttribute(name)) || 0;

// The lines of a text: line breaks of any kind, blanks at the line ends and empty lines at the
// end dropped.
export function splitText(text) {
  const lines = String(text ?? '').replace(/\r\n?/g, '\n').split('\n')
                    .map((line) => line.replace(/[ \t\u00a0]+$/, ''));
  while (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

export const textGroupOf = (shape) => shape.querySelector(':scope > g[trv-agent="text"]');

// The text a shape shows: its text group's stext, else its lines; '' without a text.
export function shapeText(shape) {
  const group = textGroupOf(shape);
  if (group === null) return '';
  const meta = group.querySelector(':scope > metadata');
  if (meta?.hasAttribute('stext')) return meta.getAttribute('stext');
  return [...group.querySelectorAll(':scope > text')]
      .map((t) => t.textContent.replaceAll(NBSP, ' ')).join('\n');
}

function metaOf(element) {
  let meta = element.querySelector(':scope > metadata');
  if (meta === null) {
    meta = element.ownerDocument.createElementNS(SVG_NS, 'metadata');
    meta.setAttribute('nversion', '0');
    element.prepend('\n', meta);
  }
  return meta;
}

const strokeWidthOf = (shape) => attr(shape, 'stroke-width');

// The text group's transform for a turn in degrees (counterclockwise, y up): the flip, and the
// turn reversed by it, two decimals.
export function rotationTransform(degrees) {
  const turn = (-degrees).toFixed(2);
  if (Number(turn) === 0) return 'scale(1,-1)';
  return `scale(1,-1), rotate(${Math.abs(Number(turn)) === 360 ? '0.00' : turn})`;
}

// The turn of a text group in degrees, counterclockwise in the layer's y-up space.
function groupRotation(group) {
  const match = /rotate\(\s*([-+.\deE]+)/.exec(group.getAttribute('transform') ?? '');
  return match === null ? 0 : -Number(match[1]);
}

// A new text group for a shape: {role, anchor, rotation (degrees), fontSize, autoWrap}.
export function newTextGroup(doc, {role = 'text', anchor = 'middle', rotation = 0, fontSize,
                                   autoWrap = true}) {
  const group = doc.createElementNS(SVG_NS, 'g');
  group.setAttribute('trv-agent', 'text');
  group.setAttribute('trv-role', role);
  group.setAttribute('text-anchor', anchor);
  group.setAttribute('transform', rotationTransform(rotation));
  group.setAttribute('fill', '#000000');
  group.setAttribute('stroke-width', '0');
  group.setAttribute('stroke-opacity', '0');
  group.setAttribute('font-size', number(fontSize));
  group.setAttribute('fill-opacity', '1');
  const meta = doc.createElementNS(SVG_NS, 'metadata');
  meta.setAttribute('nversion', '2');
  meta.setAttribute('bautoWrap', autoWrap ? 'true' : 'false');
  meta.setAttribute('stxtAutoSize', 'no');
  meta.setAttribute('stext', '');
  group.append('\n', meta, '\n');
  return group;
}

// The width of a line at a font size, in the units of the parent it is measured in.
export function measure(parent, line, fontSize) {
  const probe = parent.ownerDocument.createElementNS(SVG_NS, 'text');
  probe.setAttribute('font-size', number(fontSize));
  probe.textContent = line.replaceAll(' ', NBSP);
  parent.append(probe);
  let width = 0;
  try {
    width = probe.getComputedTextLength();
  } catch {}
  probe.remove();
  return width;
}

const shown = (line) => (line === '' ? NBSP : line.replaceAll(' ', NBSP));

// Writes the lines into the group at x with the first line's block top at top; a background
// rect already there (or asked for by background) is sized to the lines' extent.
function writeLines(group, lines, {x, top, anchor, background = null}) {
  const doc = group.ownerDocument;
  const fontSize = attr(group, 'font-size');
  const lineHeight = LINE_HEIGHT * fontSize;
  const meta = metaOf(group);
  let rect = group.querySelector(':scope > rect');
  if (rect === null && background !== null) {
    rect = doc.createElementNS(SVG_NS, 'rect');
    for (const [name, value] of [['x', '0'], ['y', '0'], ['width', '0'], ['height', '0'],
                                 ['fill', background], ['stroke-width', '0'],
                                 ['stroke-opacity', '0']]) {
      rect.setAttribute(name, value);
    }
  }
  const children = ['\n', meta, '\n'];
  if (rect !== null) children.push(rect, '\n');
  let left = Infinity;
  let right = -Infinity;
  let baseline = top - ASCENT * fontSize;
  for (const line of lines) {
    const text = doc.createElementNS(SVG_NS, 'text');
    text.setAttribute('text-anchor', anchor);
    text.setAttribute('x', length(x));
    text.setAttribute('y', length(-baseline));
    text.textContent = shown(line);
    children.push(text, '\n');
    baseline -= lineHeight;
  }
  group.replaceChildren(...children);
  if (rect !== null) {
    const widen = WIDEN * fontSize;
    for (const text of group.querySelectorAll(':scope > text')) {
      let width = 0;
      try {
        width = text.getComputedTextLength();
      } catch {}
      const from = anchor === 'start' ? x : anchor === 'end' ? x - width : x - width / 2;
      left = Math.min(left, from - widen);
      right = Math.max(right, from + width + widen);
    }
    rect.setAttribute('x', length(left));
    rect.setAttribute('y', length(-top));
    rect.setAttribute('width', length(right - left));
    rect.setAttribute('height', length(lines.length * lineHeight));
  }
  meta.setAttribute('stext', lines.join('\n'));
}

// x and the block top for lines in a box (y up) turned by rotation degrees about the origin.
function placeInBox(box, rotation, anchor, vAlign, fontSize, count) {
  const turn = -rotation * Math.PI / 180;
  const cx = (box.left + box.right) / 2;
  const cy = (box.top + box.bottom) / 2;
  const dx = cx * Math.cos(turn) - cy * Math.sin(turn) - cx;
  const dy = cx * Math.sin(turn) + cy * Math.cos(turn) - cy;
  const rect = {left: box.left + dx, right: box.right + dx, top: box.top + dy,
                bottom: box.bottom + dy};
  let x = (rect.left + rect.right) / 2;
  if (anchor === 'start') x = rect.left;
  if (anchor === 'end') x = rect.right;
  const height = count === 1 ? fontSize : LINE_HEIGHT * fontSize * count;
  let top = (rect.top + rect.bottom + height) / 2;
  if (vAlign === 'top') top = rect.top;
  if (vAlign === 'bottom') top = rect.bottom + height;
  return {x, top};
}

// The text box of a closed figure's shape: its core's box turned as the core is, less half
// the stroke width; null when the shape has no closed core.
export function figureTextBox(shape) {
  const core = shape.querySelector(':scope > [trv-role="core"]');
  if (core === null || !CLOSED_CORES.has(core.localName)) return null;
  let b;
  if (core.localName === 'rect') {
    b = {x: attr(core, 'x'), y: attr(core, 'y'), w: attr(core, 'width'), h: attr(core, 'height')};
  } else if (core.localName === 'ellipse') {
    b = {x: attr(core, 'cx') - attr(core, 'rx'), y: attr(core, 'cy') - attr(core, 'ry'),
         w: 2 * attr(core, 'rx'), h: 2 * attr(core, 'ry')};
  } else if (core.localName === 'circle') {
    b = {x: attr(core, 'cx') - attr(core, 'r'), y: attr(core, 'cy') - attr(core, 'r'),
         w: 2 * attr(core, 'r'), h: 2 * attr(core, 'r')};
  } else {
    try {
      const box = core.getBBox();
      b = {x: box.x, y: box.y, w: box.width, h: box.height};
    } catch {
      return null;
    }
  }
  let m = {a: 1, b: 0, c: 0, d: 1, e: 0, f: 0};
  try {
    m = core.transform.baseVal.consolidate()?.matrix ?? m;
  } catch {}
  const x0 = b.x + b.w / 2;
  const y0 = b.y + b.h / 2;
  const cx = m.a * x0 + m.c * y0 + m.e;
  const cy = m.b * x0 + m.d * y0 + m.f;
  let hw = b.w / 2;
  let hh = b.h / 2;
  const half = strokeWidthOf(shape) / 2;
  if (b.w > 2 * half && b.h > 2 * half) {
    hw -= half;
    hh -= half;
  }
  return {box: {left: cx - hw, right: cx + hw, top: cy + hh, bottom: cy - hh},
          rotation: Math.atan2(m.b, m.a) * 180 / Math.PI};
}

function insertTextGroup(shape, group, before = null) {
  if (before !== null) {
    shape.insertBefore(group, before);
    shape.insertBefore(shape.ownerDocument.createTextNode('\n'), before);
    return;
  }
  const last = shape.lastChild;
  if (last === null || last.nodeType !== 3) shape.append('\n');
  shape.append(group, '\n');
}

function removeTextGroup(group) {
  const next = group.nextSibling;
  if (next !== null && next.nodeType === 3 && next.data === '\n') next.remove();
  group.remove();
}

// --- the kinds of texts ------------------------------------------------------------------------

// A closed figure's or a text box's text laid out in its text box; a new group takes fontSize.
function layoutFigureText(shape, lines, fontSize) {
  const frame = figureTextBox(shape);
  let group = textGroupOf(shape);
  if (lines.length === 0) {
    if (group !== null) removeTextGroup(group);
    return;
  }
  if (group === null) {
    group = newTextGroup(shape.ownerDocument, {rotation: frame.rotation, fontSize});
    insertTextGroup(shape, group);
  } else if (fontSize !== undefined) {
    group.setAttribute('font-size', number(fontSize));
  }
  const size = attr(group, 'font-size');
  const anchor = group.getAttribute('text-anchor') ?? 'middle';
  const vAlign = shape.querySelector(':scope > metadata')?.getAttribute('stextVerticalAlign');
  const {x, top} = placeInBox(frame.box, groupRotation(group), anchor, vAlign, size, lines.length);
  writeLines(group, lines, {x, top, anchor});
}

// A text of another kind of shape: the first line stays where it is.
function layoutFreeText(shape, lines, fontSize) {
  const group = textGroupOf(shape);
  if (group === null) return;
  if (lines.length === 0) {
    removeTextGroup(group);
    return;
  }
  const old = attr(group, 'font-size');
  const first = group.querySelector(':scope > text');
  const x = first === null ? 0 : attr(first, 'x');
  const top = first === null ? 0 : -attr(first, 'y') + ASCENT * old;
  if (fontSize !== undefined) group.setAttribute('font-size', number(fontSize));
  writeLines(group, lines, {x, top, anchor: group.getAttribute('text-anchor') ?? 'middle'});
}

// A callout: the note frame around the lines at the leader's end, the lines left-aligned in
// it; without text the frame holds EMPTY_NOTE and there is no text group.
export function layoutCallout(shape, lines, fontSize) {
  const core = shape.querySelector(':scope > line[trv-role="core"]');
  const rect = shape.querySelector(':scope > rect[trv-role="calloutRect"]');
  const underline = shape.querySelector(':scope > line[trv-role="calloutUnderline"]');
  let group = textGroupOf(shape);
  const half = strokeWidthOf(shape) / 2;
  // The frame of an empty note is one line of the font, so its height gives the size back.
  const emptySize = (attr(rect, 'height') - 2 * half) / (LINE_HEIGHT * 4 / 3);
  const size = fontSize ?? (group !== null ? attr(group, 'font-size') : emptySize);
  const lineHeight = LINE_HEIGHT * size;
  const spacing = lineHeight / 6;
  const px = attr(core, 'x2');
  const py = attr(core, 'y2');
  const measured = lines.length === 0 ? [EMPTY_NOTE] : lines;
  const widest = Math.max(...measured.map((line) => measure(shape, line, size)));
  const count = measured.length;
  const width = widest + 4 * spacing + 2 * half;
  const height = count * lineHeight + 2 * spacing + 2 * half;
  const box = {left: px - width / 2, right: px + width / 2, top: py + height / 2,
               bottom: py - height / 2};
  rect.setAttribute('x', length(box.left));
  rect.setAttribute('y', length(box.bottom));
  rect.setAttribute('width', length(width));
  rect.setAttribute('height', length(height));
  rect.setAttribute('rx', length(height / 4));
  rect.setAttribute('ry', length(height / 4));
  underline.setAttribute('x1', length(box.left));
  underline.setAttribute('y1', length(box.bottom));
  underline.setAttribute('x2', length(box.right));
  underline.setAttribute('y2', length(box.bottom));
  if (lines.length === 0) {
    if (group !== null) removeTextGroup(group);
    return;
  }
  if (group === null) {
    group = newTextGroup(shape.ownerDocument, {anchor: 'start', fontSize: size, autoWrap: false});
    insertTextGroup(shape, group, shape.querySelector(':scope > g[trv-agent="terminator"]'));
  } else {
    group.setAttribute('font-size', number(size));
  }
  const blockHeight = count === 1 ? size : lineHeight * count;
  writeLines(group, lines, {x: px - widest / 2, top: (box.top + box.bottom + blockHeight) / 2,
                            anchor: 'start'});
}

// The label of a dimension line: the text at the middle of the line on its left side (pushed
// out by half the arrows' allowance on a short line), turned with it but never upside down, on
// a white background.
export function layoutDimension(shape, text, fontSize) {
  const core = shape.querySelector(':scope > line[trv-role="core"]');
  const x1 = attr(core, 'x1');
  const y1 = attr(core, 'y1');
  const dx = attr(core, 'x2') - x1;
  const dy = attr(core, 'y2') - y1;
  const lineLength = Math.hypot(dx, dy);
  let group = textGroupOf(shape);
  const size = fontSize ?? attr(group, 'font-size');
  const weight = strokeWidthOf(shape);
  const arrow = attr(shape.querySelector(':scope > metadata'), 'nterminatorWidth');
  const w = [...text].length * size / 2 + 0.4 * size;
  const k = 1.3 * size / 2;
  const d = k + weight / 2;
  const allowance = 0.25 * lineLength <= arrow ? 0.25 * lineLength : arrow;
  const offset = lineLength <= 2 * 1.5 * arrow + w ? d + allowance / 2 : d;
  const direction = Math.atan2(dy, dx);
  const ux = lineLength > 0 ? dx / lineLength : 1;
  const uy = lineLength > 0 ? dy / lineLength : 0;
  const p = {x: x1 + ux * lineLength / 2 - uy * offset, y: y1 + uy * lineLength / 2 + ux * offset};
  let angle = direction < 0 ? direction + 2 * Math.PI : direction;
  const tolerance = 0.0087266465;
  if (angle < tolerance || angle > 2 * Math.PI - tolerance) angle = 0;
  if (angle > Math.PI / 2 && angle < 3 * Math.PI / 2) angle -= Math.PI;
  const degrees = angle * 180 / Math.PI;
  if (group === null) {
    group = newTextGroup(shape.ownerDocument, {rotation: degrees, fontSize: size, autoWrap: false});
    insertTextGroup(shape, group);
  } else {
    group.setAttribute('font-size', number(size));
    group.setAttribute('transform', rotationTransform(degrees));
  }
  const box = {left: p.x - w / 2, right: p.x + w / 2, top: p.y + k, bottom: p.y - k};
  const {x, top} = placeInBox(box, degrees, 'middle', 'middle', size, 1);
  writeLines(group, [text], {x, top, anchor: 'middle', background: '#FFFFFF'});
}

// What kind of text a shape has: "callout", "dimension" (not edited), "figure", "free" or null.
export function textKind(shape) {
  const agent = shape.getAttribute('trv-agent');
  if (agent === 'callout') return 'callout';
  if (agent === 'axial') {
    const meta = shape.querySelector(':scope > metadata');
    if (meta?.getAttribute('bshowLength') === 'true') return 'dimension';
  }
  if (figureTextBox(shape) !== null) return 'figure';
  return textGroupOf(shape) !== null ? 'free' : null;
}

// Writes the text into the shape in its kind's form; fontSize for a new text group (or a new
// size).
export function setShapeText(shape, text, fontSize) {
  const lines = splitText(text);
  switch (textKind(shape)) {
    case 'callout': layoutCallout(shape, lines, fontSize); break;
    case 'dimension': layoutDimension(shape, lines.join(' '), fontSize); break;
    case 'figure': layoutFigureText(shape, lines, fontSize); break;
    case 'free': layoutFreeText(shape, lines, fontSize); break;
    default: break;
  }
}

// --- in-place editing ----------------------------------------------------------------------------

function isEditableTarget(target) {
  return target !== null && typeof target === 'object' && target.localName === 'textarea';
}

class TextEditSession {
  constructor(owner, shape, {fontSize, onCommit, onCancel}) {
    this.owner = owner;
    this.editor = owner.editor;
    this.shape = shape;
    this.name = 'textEdit';
    this.fontSize = fontSize;
    this.onCommit = onCommit;
    this.onCancel = onCancel;
    this.closed = false;
    const win = this.editor.win;
    const area = win.document.createElement('textarea');
    area.className = 'text-edit';
    area.spellcheck = false;
    area.value = shapeText(shape);
    area.setAttribute('aria-label', 'Text');
    this.area = area;
    const stop = (event) => event.stopPropagation();
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'dblclick', 'click', 'keyup',
                        'wheel']) {
      area.addEventListener(type, stop);
    }
    area.addEventListener('keydown', (event) => {
      event.stopPropagation();
      if (event.key === 'Escape') {
        event.preventDefault();
        this.cancel();
      } else if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        this.commit();
      }
    });
    area.addEventListener('blur', () => this.commit());
    area.addEventListener('input', () => this.place());
    // A press anywhere else commits before the canvas and the picker see it.
    this.outside = (event) => {
      if (event.target !== area) this.commit();
    };
    win.addEventListener('pointerdown', this.outside, true);
    this.removeCanvasListener = this.editor.canvas.onChange(() => this.place());
    this.removeRestoreListener = this.editor.history.onRestore(() => this.cancel());
    this.editor.canvas.container.append(area);
    this.place();
    area.focus();
    area.select();
  }

  // The textarea over the text's screen box: the text box's, the note's, or the text's own.
  place() {
    const shape = this.shape;
    const target = shape.querySelector(':scope > [trv-role="core"]:not(line)') ??
                   shape.querySelector(':scope > rect[trv-role="calloutRect"]') ??
                   textGroupOf(shape) ?? shape;
    const box = target.getBoundingClientRect();
    const origin = this.editor.canvas.container.getBoundingClientRect();
    const group = textGroupOf(shape);
    const size = group !== null ? attr(group, 'font-size') : this.fontSize ?? 0;
    const pixels = Math.max(8, size * this.editor.canvas.scale);
    const anchor = group?.getAttribute('text-anchor') ??
                   (shape.getAttribute('trv-agent') === 'callout' ? 'start' : 'middle');
    const lines = Math.max(1, this.area.value.split('\n').length);
    const width = Math.max(box.width, 4 * pixels);
    const block = lines * LINE_HEIGHT * pixels;
    const height = Math.max(box.height, block + 4);
    Object.assign(this.area.style, {
      position: 'absolute',
      left: `${box.left - origin.left + (box.width - width) / 2}px`,
      top: `${box.top - origin.top + (box.height - height) / 2}px`,
      width: `${width}px`,
      height: `${height}px`,
      boxSizing: 'border-box',
      margin: '0',
      padding: `${Math.max(2, (height - block) / 2 - 1)}px 2px 0`,
      border: '1px dashed #2f6fdf',
      outline: 'none',
      resize: 'none',
      overflow: 'hidden',
      whiteSpace: 'pre',
      background: 'rgba(255, 255, 255, 0.95)',
      color: '#000',
      font: `${pixels}px Arial, sans-serif`,
      lineHeight: String(LINE_HEIGHT),
      textAlign: anchor === 'start' ? 'left' : anchor === 'end' ? 'right' : 'center',
      zIndex: '10',
    });
  }

  close() {
    if (this.closed) return false;
    this.closed = true;
    this.editor.win.removeEventListener('pointerdown', this.outside, true);
    this.removeCanvasListener();
    this.removeRestoreListener();
    if (this.editor.activeTool === this) this.editor.activeTool = null;
    this.owner.session = null;
    this.area.remove();
    return true;
  }

  commit() {
    const text = this.area.value;
    if (!this.close()) return;
    this.onCommit(text);
  }

  cancel() {
    if (!this.close()) return;
    this.onCancel();
  }

  // "abortCurrentRira" keeps what was typed.
  abort() { this.commit(); }
}

export class TextEditor {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
    this.session = null;
    editor.canvas.container.addEventListener('dblclick', (event) => this.doubleClick(event));
    const enabled = () => editor.editable && this.textShapes().length > 0;
    bridge.registerCommand('textLarger', {enabled, run: () => this.resize(TEXT_SIZE_STEP)});
    bridge.registerCommand('textSmaller', {enabled, run: () => this.resize(1 / TEXT_SIZE_STEP)});
  }

  get editing() { return this.session !== null; }

  // The font size of a new text: NEW_TEXT_PIXELS on screen at the current zoom.
  newFontSize() { return Number((NEW_TEXT_PIXELS / this.editor.canvas.scale).toPrecision(3)); }

  shapeAt(x, y) {
    const picker = this.editor.picker;
    if (picker) return picker.shapeAt(x, y);
    const layer = this.editor.selection.activeLayer;
    for (const element of this.editor.win.document.elementsFromPoint(x, y)) {
      for (let e = element; e !== null; e = e.parentElement) {
        if (e.parentElement === layer?.element) return e.localName === 'metadata' ? null : e;
      }
    }
    return null;
  }

  doubleClick(event) {
    if (event.button !== 0 || event.defaultPrevented || !this.editor.editable ||
        this.editor.activeTool !== null || isEditableTarget(event.target)) {
      return;
    }
    const shape = this.shapeAt(event.clientX, event.clientY);
    if (shape === null) return;
    const kind = textKind(shape);
    if (kind === null || kind === 'dimension') return;
    event.preventDefault();
    this.edit(shape);
  }

  // Opens the editing of a shape's text. Without callbacks a commit is one history step and
  // the editing is the active tool; with them the calling tool stays the active one.
  edit(shape, {fontSize, onCommit, onCancel} = {}) {
    if (!this.editor.editable) return null;
    this.session?.commit();
    const byTool = onCommit !== undefined;
    if (!byTool) this.editor.abortTool();
    const size = fontSize ?? (textGroupOf(shape) === null ? this.newFontSize() : undefined);
    const commit = onCommit ?? ((text) => {
      if (!shape.isConnected || text.replace(/\r\n?/g, '\n') === shapeText(shape)) return;
      this.editor.history.record('textEdit', () => setShapeText(shape, text, size));
    });
    const session = new TextEditSession(this, shape, {
      fontSize: size, onCommit: commit, onCancel: onCancel ?? (() => {}),
    });
    this.session = session;
    if (!byTool) this.editor.activeTool = session;
    return session;
  }

  // The selected shapes that have a text.
  textShapes() {
    return this.editor.selection.elements.filter((shape) => textGroupOf(shape) !== null);
  }

  resize(factor) {
    const shapes = this.textShapes();
    if (!this.editor.editable || shapes.length === 0) return;
    this.editor.history.record(factor > 1 ? 'textLarger' : 'textSmaller', () => {
      for (const shape of shapes) {
        const size = attr(textGroupOf(shape), 'font-size') * factor;
        setShapeText(shape, shapeText(shape), size);
      }
    });
  }
}

export function installTextEditing(editor, bridge) {
  const textEditor = new TextEditor(editor, bridge);
  editor.textEditor = textEditor;
  return textEditor;
}
