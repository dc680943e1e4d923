// The text tools: text box, callout and dimension line, each drawn by a press, drag and release.
//
// Contract:
//  - installTextTools(editor, bridge) installs the text editing of textedit.js and registers
//    "rira_textBox", "rira_callout" and "rira_dimensionLine", enabled when the diagram may be
//    edited and has an active layer. Running one ends the tool in use, makes it
//    editor.activeTool and sends "onCommandBegin"; "onCommandEnd" follows when it ends. The
//    pressed and the dragged points go through editor.snap.point when snapping is there (Shift
//    holds the callout's leader and the dimension line to 15° steps).
//  - Text box: the drag spans the box from the pressed corner; on release the text editing
//    opens in it (textedit.js). Committing a text puts the box with its text in the active layer
//    as one history step; a blank text, Escape or a release on the pressed point leave nothing.
//  - Callout: the leader runs from the pressed point (its arrow) to the release point (the
//    note's centre); on release the text editing opens in the note. A commit keeps the callout
//    (a blank text keeps the empty note frame), one step; Escape takes it back.
//  - Dimension line: from the pressed to the released point, arrows at both ends, its length as
//    its text in the user's unit (userSettings.uom: metres when it names metres, else feet and
//    inches), one step on release.
//  - Escape or "abortCurrentRira" ends the tool; a shape being dragged is taken back. During the
//    text editing of a new shape, "abortCurrentRira" commits the text and Escape cancels.
//  - The forms are the rendering library's:
//    text box: `g` trv-agent "cluster" (stroke-width 0, stroke-opacity 0, fill transparent),
//      metadata (nversion, stextHorizontalAlign, stextVerticalAlign, bautoNumber,
//      sstrokePattern), `rect` trv-role "core" trv-agent "textBox", the text group;
//    callout: `g` trv-agent "callout" (stroke-width, stroke, fill), metadata (nversion,
//      scalloutType "box", sterminatorType "startOnly", sterminatorStyle "arrowSimple",
//      nterminatorWidth, sstrokePattern), `line` "visibleCore" (less the arrow), `line` "core"
//      (the invisible selection line), `rect` "calloutRect", `line` "calloutUnderline" (hidden),
//      the text group, `g` trv-agent "terminator" trv-role "startTerminator" with the arrow path;
//    dimension line: `g` trv-agent "axial" (stroke-linecap butt, stroke-width, stroke), metadata
//      (nversion 2, sterminatorType "both", sterminatorStyle "arrowSimple", nterminatorWidth,
//      ntxtPosition 1, bshowLength true, sstrokePattern, bshowInterval false), `line` "core"
//      (selection line), `line` "visibleCore" (less both arrows), the start and stop terminator
//      groups, the text group with its white background.
//    The stroke width is userSettings.strokeWidth (as for the figure tools), the arrow width
//    five times it (a dimension line's at most a quarter of its length, a callout's at most its
//    leader's), new texts NEW_TEXT_PIXELS high on screen at the zoom they are drawn at.

import {strokeWidthOf} from './units.js';
import {appendShape, dragBox, endTool, length, number, registerTool, ShapeTool, stopListening}
    from './tools.js';
import {installTextEditing, layoutCallout, layoutDimension, setShapeText, splitText, textGroupOf,
        textKind}
    from './textedit.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const DEFAULT_STROKE_WIDTH = 0.5;
const ARROW_FACTOR = 5;
const METRES_PER_INCH = 0.0254;

export const TEXT_TOOLS = Object.freeze(['rira_textBox', 'rira_callout', 'rira_dimensionLine']);

// Whether the user's unit of measure is metric.
export function isMetric(uom) {
  return typeof uom === 'string' && /^(met(er|re)|centimet|millimet|m$|cm$|mm$)/i.test(uom.trim());
}

const trimZeros = (text) =>
  (text.includes('.') ? text.replace(/0+$/, '').replace(/\.$/, '') : text);
const onlyZeros = (text) => /^[0.]*$/.test(text);
// Nearest whole number, an exact half toward zero.
const roundHalfIn = (v) => (Math.abs(v % 1) === 0.5 ? Math.trunc(v) : Math.round(v));

// A length in inches as the program writes a dimension: metres and centimetres, or feet and
// inches (1' 6", 6", 12').
export function formatLength(inches, uom) {
  if (isMetric(uom)) {
    const value = inches * METRES_PER_INCH;
    const l = Math.abs(value);
    const negative = value < 0;
    const m = (l - Math.floor(l)) * 100;
    const o = roundHalfIn(m);
    const small = l < 0.01;
    let text = '';
    if (l < 1) {
      const tolerance = small ? 0.05 : 0.5;
      if (tolerance > Math.abs(o - m)) {
        if (o >= 1 && o <= 99) text = String(negative ? -o : o);
      } else if (!small) {
        text = String(negative ? -o : o);
      } else {
        text = (negative ? -m : m).toFixed(1);
      }
      if (onlyZeros(text)) text = '';
      if (text !== '') text += ' cm';
    }
    if (text === '') text = `${trimZeros(value.toFixed(small ? 3 : 2))} m`;
    return text;
  }
  const value = inches / 12;
  const l = Math.abs(value);
  const negative = value < 0;
  const m = (l - Math.floor(l)) * 12;
  const o = roundHalfIn(m);
  let inchText = '';
  if (o === 0) {
    if (0.067 <= Math.abs(m)) inchText = m.toFixed(1);
  } else if (o >= 1 && o <= 11) {
    inchText = String(o);
  }
  if (onlyZeros(inchText)) inchText = '';
  if (inchText !== '') inchText += '"';
  if (inchText === '') return `${roundHalfIn(value)}'`;
  if (l < 1) return negative ? `-${inchText}` : inchText;
  const feet = Math.floor(l);
  return `${negative ? -feet : feet}' ${inchText}`;
}

function element(doc, name, attributes) {
  const e = doc.createElementNS(SVG_NS, name);
  for (const [key, value] of attributes) e.setAttribute(key, value);
  return e;
}

// A group with its metadata and children, one per line as the writer lays them out.
function group(doc, attributes, metadata, children) {
  const g = element(doc, 'g', attributes);
  g.append('\n', element(doc, 'metadata', metadata));
  for (const child of children) g.append('\n', child);
  g.append('\n');
  return g;
}

const setLine = (line, a, b) => {
  line.setAttribute('x1', length(a.x));
  line.setAttribute('y1', length(a.y));
  line.setAttribute('x2', length(b.x));
  line.setAttribute('y2', length(b.y));
};

// The invisible line that selects the shape.
function selectionLine(doc) {
  return element(doc, 'line', [['trv-role', 'core'], ['x1', '0px'], ['y1', '0px'], ['x2', '0px'],
                               ['y2', '0px'], ['stroke-opacity', '0'],
                               ['stroke-dasharray', 'none'], ['class', 'trv-selection-line'],
                               ['stroke-linecap', 'butt']]);
}

function terminator(doc, role, strokeWidth) {
  const g = element(doc, 'g', [['trv-agent', 'terminator'], ['trv-role', role],
                               ['stroke', '#000000'], ['fill', '#000000'],
                               ['stroke-width', number(Math.max(strokeWidth / 5, 1))]]);
  g.append('\n', element(doc, 'path', [['d', ''], ['stroke-width', '0']]), '\n');
  return g;
}

// The arrow with its tip at tip pointing against the unit direction u: the simple arrow,
// 1.5 widths long and one width across.
function setArrow(terminatorGroup, tip, u, width) {
  const base = {x: tip.x + 1.5 * width * u.x, y: tip.y + 1.5 * width * u.y};
  const n = {x: -u.y * width / 2, y: u.x * width / 2};
  const p = (q) => `${number(q.x)},${number(q.y)}`;
  terminatorGroup.querySelector(':scope > path').setAttribute(
      'd', `M${p(tip)} L${p({x: base.x + n.x, y: base.y + n.y})} ` +
           `L${p({x: base.x - n.x, y: base.y - n.y})} z`);
}

function direction(a, b) {
  const d = Math.hypot(b.x - a.x, b.y - a.y);
  return d > 0 ? {x: (b.x - a.x) / d, y: (b.y - a.y) / d, d} : {x: 1, y: 0, d: 0};
}

const SHAPES = {
  rira_textBox: {
    make(doc) {
      const core = element(doc, 'rect', [['trv-role', 'core'], ['x', '0px'], ['y', '0px'],
                                         ['width', '0px'], ['height', '0px'], ['rx', '0.1px'],
                                         ['ry', '0.1px'], ['trv-agent', 'textBox']]);
      return group(doc, [['trv-agent', 'cluster'], ['stroke-width', '0'],
                         ['stroke-opacity', '0'], ['fill', 'transparent']],
                   [['nversion', '1'], ['stextHorizontalAlign', 'center'],
                    ['stextVerticalAlign', 'middle'], ['bautoNumber', 'false'],
                    ['sstrokePattern', 'solid']], [core]);
    },
    update(shape, from, to) {
      const box = dragBox(from, to, false);
      const core = shape.querySelector(':scope > rect');
      core.setAttribute('x', length(box.x));
      core.setAttribute('y', length(box.y));
      core.setAttribute('width', length(box.width));
      core.setAttribute('height', length(box.height));
      return box.width > 0 && box.height > 0;
    },
    edits: true,
  },

  rira_callout: {
    make(doc, strokeWidth) {
      const arrow = ARROW_FACTOR * strokeWidth;
      const g = group(doc, [['trv-agent', 'callout'], ['stroke-width', number(strokeWidth)],
                            ['stroke', '#000000'], ['fill', '#FFFFFF']],
                      [['nversion', '1'], ['scalloutType', 'box'],
                       ['sterminatorType', 'startOnly'], ['sterminatorStyle', 'arrowSimple'],
                       ['nterminatorWidth', number(arrow)], ['sstrokePattern', 'solid']],
                      [element(doc, 'line', [['trv-role', 'visibleCore'], ['x1', '0px'],
                                             ['y1', '0px'], ['x2', '0px'], ['y2', '0px']]),
                       selectionLine(doc),
                       element(doc, 'rect', [['trv-role', 'calloutRect'], ['x', '0px'],
                                             ['y', '0px'], ['width', '0px'], ['height', '0px'],
                                             ['rx', '0px'], ['ry', '0px'], ['fill', '#FFFFFF']]),
                       element(doc, 'line', [['trv-role', 'calloutUnderline'], ['x1', '0px'],
                                             ['y1', '0px'], ['x2', '0px'], ['y2', '0px'],
                                             ['stroke-width', '0'], ['stroke-opacity', '0']]),
                       terminator(doc, 'startTerminator', strokeWidth)]);
      return g;
    },
    update(shape, from, to, {strokeWidth, fontSize}) {
      const u = direction(from, to);
      const arrow = Math.min(ARROW_FACTOR * strokeWidth, u.d);
      shape.querySelector(':scope > metadata').setAttribute('nterminatorWidth', number(arrow));
      const visible = shape.querySelector(':scope > line[trv-role="visibleCore"]');
      const trimmed = u.d > arrow ? {x: from.x + u.x * arrow, y: from.y + u.y * arrow} : from;
      setLine(visible, trimmed, to);
      setLine(shape.querySelector(':scope > line[trv-role="core"]'), from, to);
      setArrow(shape.querySelector(':scope > g[trv-agent="terminator"]'), from, u, arrow);
      layoutCallout(shape, [], fontSize);
      return u.d > 0;
    },
    edits: true,
  },

  rira_dimensionLine: {
    make(doc, strokeWidth) {
      const visible = element(doc, 'line', [['trv-role', 'visibleCore'], ['x1', '0px'],
                                            ['y1', '0px'], ['x2', '0px'], ['y2', '0px']]);
      const core = selectionLine(doc);
      core.setAttribute('fill', 'none');
      const g = group(doc, [['trv-agent', 'axial'], ['stroke-linecap', 'butt'],
                            ['stroke-width', number(strokeWidth)], ['stroke', '#000000']],
                      [['nversion', '2'], ['sterminatorType', 'both'],
                       ['sterminatorStyle', 'arrowSimple'], ['nterminatorWidth', '0'],
                       ['ntxtPosition', '1'], ['bshowLength', 'true'],
                       ['sstrokePattern', 'solid'], ['bshowInterval', 'false']],
                      [core, visible, terminator(doc, 'startTerminator', strokeWidth),
                       terminator(doc, 'stopTerminator', strokeWidth)]);
      return g;
    },
    update(shape, from, to, {strokeWidth, fontSize, uom}) {
      const u = direction(from, to);
      const arrow = Math.min(ARROW_FACTOR * strokeWidth, u.d / 4);
      shape.querySelector(':scope > metadata').setAttribute('nterminatorWidth', number(arrow));
      setLine(shape.querySelector(':scope > line[trv-role="core"]'), from, to);
      setLine(shape.querySelector(':scope > line[trv-role="visibleCore"]'),
              {x: from.x + u.x * arrow, y: from.y + u.y * arrow},
              {x: to.x - u.x * arrow, y: to.y - u.y * arrow});
      const [start, stop] = shape.querySelectorAll(':scope > g[trv-agent="terminator"]');
      setArrow(start, from, u, arrow);
      setArrow(stop, to, {x: -u.x, y: -u.y}, arrow);
      if (u.d === 0) return false;
      layoutDimension(shape, formatLength(u.d, uom), fontSize);
      return true;
    },
    edits: false,
  },
};

// Draws a dimension line again from its core line's ends after they moved (a vertex dragged,
// a resize, turn or flip): the arrows, the visible line and the measured length, upright.
// Answers false for any other shape, which is left alone.
export function refreshDimension(shape, options) {
  if (shape?.localName !== 'g' || textKind(shape) !== 'dimension') return false;
  const core = shape.querySelector(':scope > line[trv-role="core"]');
  if (core === null) return false;
  const at = (name) => parseFloat(core.getAttribute(name)) || 0;
  const from = {x: at('x1'), y: at('y1')};
  const to = {x: at('x2'), y: at('y2')};
  const strokeWidth = parseFloat(shape.getAttribute('stroke-width')) || DEFAULT_STROKE_WIDTH;
  const fontSize = parseFloat(textGroupOf(shape)?.getAttribute('font-size') ?? '') || undefined;
  SHAPES.rira_dimensionLine.update(shape, from, to,
                                   {strokeWidth, fontSize, uom: options?.userSettings?.uom});
  return true;
}

class TextTool extends ShapeTool {
  constructor(editor, bridge, name) {
    super(editor, bridge, name);
    this.shape = SHAPES[name];
    this.session = null;
  }

  point(event, from = null) {
    const p = this.editor.canvas.toDiagram(event.clientX, event.clientY);
    const exclude = this.drag !== null ? [this.drag.element] : [];
    const snapped = this.editor.snap?.point(p, {from, angle: from !== null && event.shiftKey,
                                                exclude}) ?? p;
    return {x: snapped.x, y: snapped.y};
  }

  press(event) {
    if (this.session !== null) return;
    const start = this.beginDrag(event);
    if (start === null) return;
    const {layer, from} = start;
    const options = {
      strokeWidth: strokeWidthOf(this.editor.options, DEFAULT_STROKE_WIDTH),
      fontSize: this.editor.textEditor.newFontSize(),
      uom: this.editor.options?.userSettings?.uom,
    };
    const element = this.shape.make(layer.element.ownerDocument, options.strokeWidth);
    const added = appendShape(layer.element, element);
    this.drag = {id: event.pointerId, from, element, added, options, drawn: false};
    this.update(event);
  }

  update(event) {
    const drag = this.drag;
    drag.drawn = this.shape.update(drag.element, drag.from, this.point(event, drag.from),
                                   drag.options);
  }

  release(event) {
    if (this.drag === null || event.pointerId !== this.drag.id) return;
    this.update(event);
    this.editor.snap?.clear();
    if (!this.drag.drawn) {
      this.takeBack();
      this.finish();
      return;
    }
    if (!this.shape.edits) {
      this.drag = null;
      this.editor.history.commit();
      this.finish();
      return;
    }
    stopListening(this);
    const {element, options} = this.drag;
    this.session = this.editor.textEditor.edit(element, {
      fontSize: options.fontSize,
      onCommit: (text) => {
        this.session = null;
        if (this.name === 'rira_textBox' && splitText(text).length === 0) {
          this.takeBack();
        } else {
          setShapeText(element, text, options.fontSize);
          this.drag = null;
          this.editor.history.commit();
        }
        this.finish();
      },
      onCancel: () => {
        this.session = null;
        this.takeBack();
        this.finish();
      },
    });
  }

  // Ends the tool; a shape being dragged is taken back, a text being typed is kept.
  abort() {
    if (this.session !== null) {
      this.session.commit();
      return;
    }
    if (this.drag !== null) this.takeBack();
    this.editor.snap?.clear();
    this.finish();
  }

  finish() {
    if (this.editor.activeTool === this) this.editor.activeTool = null;
    endTool(this);
  }
}

// The text editing (textedit.js) and the text tools.
export function installTextTools(editor, bridge) {
  installTextEditing(editor, bridge);
  const enabled = () => editor.editable && editor.selection.activeLayer !== null;
  for (const name of TEXT_TOOLS) registerTool(editor, bridge, name, enabled, TextTool);
}
