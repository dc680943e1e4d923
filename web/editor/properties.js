// The properties panel: the style and the label of the selected shapes, shown and changed.
//
// Contract:
//  - installProperties(editor, bridge) registers "editProperties" (enabled with a selection,
//    read-only too: the panel then shows the values with every field disabled). Running it
//    opens the section #properties-panel in #panels for the selection; while open it follows
//    the selection and every change of the diagram (editor.markChanged). "Close" hides it.
//  - Fields (FIELDS): stroke colour ("#RRGGBB" or "none"), stroke width (a length, units.js),
//    stroke pattern (PATTERNS), fill colour ("#RRGGBB" or "none"), fill opacity (0 to 100 %),
//    text size (a length), text colour, label (lines). A field shows the value all selected
//    shapes share; a value that differs between them (mixed) shows blank and is left alone.
//    Only the fields the user changed are applied; "Apply" (or Enter in a one-line field) writes
//    them onto every selected shape as one history step. A value that does not read (a colour,
//    a length, an opacity outside 0..100) applies nothing and shows why.
//  - Where they are written, as the writers write them: stroke, fill and their attributes sit on
//    the shape's outer element (the "cluster" group of a figure): "stroke" "#RRGGBB" (no stroke:
//    no "stroke", "stroke-width" 0 and "stroke-opacity" 0), "stroke-width" the width in units,
//    "stroke-dasharray" the pattern's dash list in multiples of the width (none for solid) with
//    the metadata "sstrokePattern" (solid, dashes, dots, dashdot, dashdotdot) when the shape
//    has metadata, "fill-opacity" with two decimals below 1 and "fill" "#RRGGBB" or
//    "transparent"; on a figure the writer's attribute order is kept. Text size and colour are
//    "font-size" and "fill" of the shape's text group (trv-agent "text"); the label is its
//    metadata "stext" and one "text" line per line of it, laid out as the text writer lays
//    lines (writeLines); an emptied label removes the group; a figure without one gets a text
//    group centred on its core.
//  - A group (arrange.js) passes every change to its members. A shape the page does not model
//    (no figure metadata) is restyled as a whole: the attributes on its outer element (its
//    "style" loses the declarations of the properties written, as they would win).

import {isGroup} from './arrange.js';
import {formatNumber, panelSection} from './sections.js';
import {parseLength, strokeWidthOf} from './units.js';

const SVG_NS = 'http://www.w3.org/2000/svg';

// Dash lists in multiples of the stroke width.
export const PATTERNS = Object.freeze({
  solid: [],
  dashes: [8, 2],
  dots: [2, 2],
  dashdot: [8, 2, 2, 2],
  dashdotdot: [8, 2, 2, 2, 2, 2],
});

// The writers' order of the presentation attributes on a figure's group.
const STYLE_ORDER = ['stroke-width', 'stroke-opacity', 'stroke', 'stroke-dasharray',
                     'fill-opacity', 'fill'];
const DEFAULT_STROKE_WIDTH = 0.5;
const DEFAULT_TEXT_SIZE = 6;
// The line height to the font size where no two lines show it, and the drop from a line's top
// to its baseline, as the text writer lays lines out.
const LINE_RATIO = 1.1;
const ASCENT = 0.85;
const NO_BREAK_SPACE = '\u00A0';

// --- reading the document -------------------------------------------------------------------

function childElement(parent, test) {
  for (const child of parent.children) if (test(child)) return child;
  return null;
}

const metadataOf = (element) => childElement(element, (e) => e.localName === 'metadata');
const textGroupOf = (element) => childElement(element, (e) =>
  e.localName === 'g' && e.getAttribute('trv-agent') === 'text');
const coreOf = (element) => childElement(element, (e) => e.getAttribute('trv-role') === 'core');

// A figure the page models: a group with its writer metadata and a core element.
function isFigure(element) {
  return element.localName === 'g' && metadataOf(element) !== null && coreOf(element) !== null;
}

// The elements a change of the shape is written on.
export function styleTargets(shape) {
  if (!isGroup(shape)) return [shape];
  return [...shape.children].filter((e) => e.localName !== 'metadata').flatMap(styleTargets);
}

// The declarations of an element's "style" attribute: [[name, value text], ...].
function declarations(element) {
  return (element.getAttribute('style') ?? '').split(';').map((part) => {
    const colon = part.indexOf(':');
    return colon < 0 ? null : [part.slice(0, colon).trim().toLowerCase(), part.slice(colon + 1)];
  }).filter((d) => d !== null && d[0] !== '');
}

// The element's own value of a presentation property: its "style" wins over its attribute.
function own(element, name) {
  const declared = declarations(element).find(([n]) => n === name);
  return declared !== undefined ? declared[1].trim() : element.getAttribute(name);
}

// The property as the element draws with it: its own or the nearest ancestor's.
function effective(element, name) {
  for (let e = element; e !== null && e.nodeType === 1; e = e.parentElement) {
    const value = own(e, name);
    if (value !== null) return value;
  }
  return null;
}

// Writes (or, for null, removes) a presentation attribute; a declaration of the same property
// in the element's "style" would win over it, so it goes.
function setPresentation(element, name, value) {
  const list = declarations(element);
  if (list.some(([n]) => n === name)) {
    const rest = list.filter(([n]) => n !== name);
    if (rest.length === 0) element.removeAttribute('style');
    else element.setAttribute('style', rest.map(([n, v]) => `${n}:${v}`).join(';'));
  }
  if (value === null) element.removeAttribute(name);
  else element.setAttribute(name, value);
}

function colourText(value) {
  if (value === null) return undefined;
  const v = value.trim();
  if (v === 'none' || v === 'transparent') return 'none';
  const parsed = parseColour(v);
  return parsed === null ? v : parsed;
}

// "#RGB", "#RRGGBB" (any case) as "#RRGGBB"; "none" and "transparent" as "none"; else null.
export function parseColour(text) {
  const v = String(text).trim();
  if (/^(none|transparent)$/i.test(v)) return 'none';
  let m = /^#([0-9a-f]{6})$/i.exec(v);
  if (m !== null) return '#' + m[1].toUpperCase();
  m = /^#([0-9a-f])([0-9a-f])([0-9a-f])$/i.exec(v);
  if (m !== null) return ('#' + m[1] + m[1] + m[2] + m[2] + m[3] + m[3]).toUpperCase();
  return null;
}

function strokeNone(element) {
  return effective(element, 'stroke-opacity') === '0' ||
         (effective(element, 'stroke') ?? 'none') === 'none';
}

function patternOf(element) {
  const metadata = isFigure(element) ? metadataOf(element) : null;
  const named = metadata?.getAttribute('sstrokePattern');
  if (named !== null && named !== undefined) return named;
  const dashes = own(element, 'stroke-dasharray');
  // Dashes of no named pattern show blank.
  return dashes === null || dashes.trim() === 'none' ? 'solid' : '';
}

function lengthText(value) {
  if (value === null) return undefined;
  const n = parseLength(value.replace(/px$/, ''));
  return Number.isNaN(n) ? value : formatNumber(n);
}

function labelOf(element) {
  const text = textGroupOf(element);
  if (text === null) return isFigure(element) ? '' : undefined;
  const stored = metadataOf(text)?.getAttribute('stext');
  if (stored !== null && stored !== undefined) return stored;
  return [...text.children].filter((e) => e.localName === 'text').map((e) => e.textContent)
      .join('\n');
}

function textAttribute(element, name) {
  const text = textGroupOf(element);
  return text === null ? undefined : own(text, name);
}

// --- writing ----------------------------------------------------------------------------------

// Puts the figure's presentation attributes into the writers' order, where the first of them
// stood.
function orderStyle(element) {
  const attributes = [...element.attributes];
  const isStyle = (a) => a.namespaceURI === null && STYLE_ORDER.includes(a.name);
  const first = attributes.findIndex(isStyle);
  if (first < 0) return;
  const style = attributes.filter(isStyle)
      .sort((a, b) => STYLE_ORDER.indexOf(a.name) - STYLE_ORDER.indexOf(b.name));
  const rest = attributes.filter((a) => !isStyle(a));
  const wanted = [...rest.slice(0, first), ...style, ...rest.slice(first)];
  if (wanted.every((a, i) => a === attributes[i])) return;
  for (const a of attributes) element.removeAttributeNode(a);
  for (const a of wanted) element.setAttributeNodeNS(a);
}

function writeDashes(element, pattern) {
  const list = PATTERNS[pattern];
  if (list === undefined) return;
  const width = parseLength((effective(element, 'stroke-width') ?? '0').replace(/px$/, ''));
  if (list.length === 0 || !(width > 0)) {
    setPresentation(element, 'stroke-dasharray', null);
  } else {
    setPresentation(element, 'stroke-dasharray',
                    list.map((k) => formatNumber(k * width)).join(','));
  }
}

function nodeAfterBlank(element) {
  const before = element.previousSibling;
  if (before !== null && before.nodeType === 3 && before.data.trim() === '') before.remove();
  element.remove();
}

// The block of the lines there, in the figure's units (y upward): x, anchor, top, height and
// the ratio of line height to font size. Null without lines.
function textBlock(text, size) {
  const lines = [...text.children].filter((e) => e.localName === 'text');
  if (lines.length === 0) return null;
  const number = (e, name) => parseFloat(e.getAttribute(name) ?? '0');
  const lineHeight = lines.length > 1 ? number(lines[1], 'y') - number(lines[0], 'y')
                                      : LINE_RATIO * size;
  return {
    x: number(lines[0], 'x'),
    anchor: lines[0].getAttribute('text-anchor'),
    top: -number(lines[0], 'y') + ASCENT * size,
    height: lines.length === 1 ? size : lineHeight * lines.length,
    ratio: lineHeight > 0 ? lineHeight / size : LINE_RATIO,
  };
}

// The block of a text centred on a point.
function blockAt(x, y, size) {
  return {x, anchor: 'middle', top: y + size / 2, height: size, ratio: LINE_RATIO};
}

// Writes the label's lines into the text group as the text writer does: the block keeps its
// top, middle or bottom (the figure's stextVerticalAlign), the first baseline 0.85 × the size
// under the top, spaces written as no-break spaces.
function writeLines(text, label, size, block, vertical) {
  const doc = text.ownerDocument;
  for (const line of [...text.children]) if (line.localName === 'text') nodeAfterBlank(line);
  const lines = label.split('\n');
  const lineHeight = block.ratio * size;
  const height = lines.length === 1 ? size : lineHeight * lines.length;
  let top = block.top - block.height / 2 + height / 2;
  if (vertical === 'top') top = block.top;
  if (vertical === 'bottom') top = block.top - block.height + height;
  let baseline = top - ASCENT * size;
  const anchor = block.anchor ?? text.getAttribute('text-anchor') ?? 'middle';
  const round = (value) => formatNumber(Math.round(value * 100) / 100);
  for (const line of lines) {
    const element = doc.createElementNS(SVG_NS, 'text');
    element.setAttribute('text-anchor', anchor);
    element.setAttribute('x', `${round(block.x)}px`);
    element.setAttribute('y', `${round(-baseline)}px`);
    element.textContent = line === '' ? NO_BREAK_SPACE : line.replace(/ /g, NO_BREAK_SPACE);
    const last = text.lastChild;
    if (last !== null && last.nodeType === 3 && last.data.trim() === '') {
      text.insertBefore(doc.createTextNode('\n'), last);
      text.insertBefore(element, last);
    } else {
      text.append('\n', element);
    }
    baseline -= lineHeight;
  }
}

function verticalAlignOf(figure) {
  return metadataOf(figure)?.getAttribute('stextVerticalAlign') ?? 'middle';
}

// The centre of the figure's core in the figure's units; (0, 0) when it cannot be measured.
function coreCentre(figure) {
  try {
    const core = coreOf(figure);
    const box = core.getBBox();
    const point = new DOMPoint(box.x + box.width / 2, box.y + box.height / 2);
    const matrix = core.transform?.baseVal?.consolidate()?.matrix;
    return matrix ? point.matrixTransform(matrix) : point;
  } catch {
    return {x: 0, y: 0};
  }
}

// A new text group for the figure, centred on its core, as the text box writer writes one.
function makeTextGroup(figure, size) {
  const doc = figure.ownerDocument;
  const centre = coreCentre(figure);
  const text = doc.createElementNS(SVG_NS, 'g');
  for (const [name, value] of [
    ['trv-agent', 'text'], ['trv-role', 'text'], ['text-anchor', 'middle'],
    ['transform', 'scale(1,-1)'], ['fill', '#000000'], ['stroke-width', '0'],
    ['stroke-opacity', '0'], ['font-size', formatNumber(size)], ['fill-opacity', '1'],
  ]) text.setAttribute(name, value);
  const metadata = doc.createElementNS(SVG_NS, 'metadata');
  for (const [name, value] of [['nversion', '2'], ['bautoWrap', 'true'], ['stxtAutoSize', 'no']]) {
    metadata.setAttribute(name, value);
  }
  text.append('\n', metadata, '\n');
  const last = figure.lastChild;
  if (last !== null && last.nodeType === 3 && last.data.trim() === '') {
    figure.insertBefore(doc.createTextNode('\n'), last);
    figure.insertBefore(text, last);
  } else {
    figure.append('\n', text);
  }
  return {text, block: blockAt(centre.x, centre.y, size)};
}

function textSizeOf(text) {
  const size = parseLength((text.getAttribute('font-size') ?? '').replace(/px$/, ''));
  return size > 0 ? size : DEFAULT_TEXT_SIZE;
}

// --- the fields -------------------------------------------------------------------------------

// read(target) answers the shown text, or undefined where the field does not apply; parse(text)
// answers the value to write or throws the reason; write(target, value, changes, editor).
export const FIELDS = Object.freeze([
  {
    key: 'stroke', label: 'Stroke', kind: 'colour',
    read: (t) => (strokeNone(t) ? 'none' : colourText(effective(t, 'stroke'))),
    parse: parseColourField,
    write(t, value, changes, editor) {
      if (value === 'none') {
        setPresentation(t, 'stroke', null);
        setPresentation(t, 'stroke-width', '0');
        setPresentation(t, 'stroke-opacity', '0');
        setPresentation(t, 'stroke-dasharray', null);
        return;
      }
      if (own(t, 'stroke-opacity') === '0') setPresentation(t, 'stroke-opacity', null);
      setPresentation(t, 'stroke', value);
      if (changes.strokeWidth === undefined && own(t, 'stroke-width') === '0') {
        setPresentation(t, 'stroke-width',
                       formatNumber(strokeWidthOf(editor.options, DEFAULT_STROKE_WIDTH)));
        const pattern = patternOf(t);
        if (pattern !== undefined) writeDashes(t, pattern);
      }
    },
  },
  {
    key: 'strokeWidth', label: 'Stroke width', kind: 'length',
    read: (t) => lengthText(effective(t, 'stroke-width')),
    parse: (text) => parseLengthField(text, 'stroke width'),
    write(t, value) {
      if (strokeNone(t)) return;
      setPresentation(t, 'stroke-width', formatNumber(value));
      const pattern = patternOf(t);
      if (pattern !== undefined) writeDashes(t, pattern);
    },
  },
  {
    key: 'strokePattern', label: 'Pattern', kind: 'select', options: Object.keys(PATTERNS),
    read: patternOf,
    parse(text) {
      if (!Object.hasOwn(PATTERNS, text)) throw new Error(`Unknown stroke pattern "${text}"`);
      return text;
    },
    write(t, value) {
      if (isFigure(t)) metadataOf(t).setAttribute('sstrokePattern', value);
      if (!strokeNone(t)) writeDashes(t, value);
    },
  },
  {
    key: 'fill', label: 'Fill', kind: 'colour',
    read: (t) => colourText(effective(t, 'fill')),
    parse: parseColourField,
    write: (t, value) => setPresentation(t, 'fill', value === 'none' ? 'transparent' : value),
  },
  {
    key: 'opacity', label: 'Fill opacity (%)', kind: 'percent',
    read(t) {
      const value = parseFloat(effective(t, 'fill-opacity') ?? '1');
      return Number.isFinite(value) ? formatNumber(Math.round(value * 100)) : undefined;
    },
    parse(text) {
      const value = Number(text.trim().replace(/%$/, ''));
      if (text.trim() === '' || !Number.isFinite(value) || value < 0 || value > 100) {
        throw new Error('The opacity is a number from 0 to 100');
      }
      return Math.round(value) / 100;
    },
    write(t, value) {
      if (value >= 1) setPresentation(t, 'fill-opacity', null);
      else setPresentation(t, 'fill-opacity', formatNumber(Number(value.toFixed(2))));
    },
  },
  {
    key: 'textSize', label: 'Text size', kind: 'length',
    read(t) {
      const size = textAttribute(t, 'font-size');
      return size === undefined ? size : lengthText(size);
    },
    parse: (text) => {
      const size = parseLengthField(text, 'text size');
      if (!(size > 0)) throw new Error('The text size must be above 0');
      return size;
    },
    write(t, value, changes) {
      const text = textGroupOf(t);
      if (text === null) return;
      const block = textBlock(text, textSizeOf(text));
      setPresentation(text, 'font-size', formatNumber(value));
      if (block !== null && changes.label === undefined) {
        writeLines(text, labelOf(t), value, block, verticalAlignOf(t));
      }
    },
  },
  {
    key: 'textColour', label: 'Text colour', kind: 'colour',
    read(t) {
      const colour = textAttribute(t, 'fill');
      return colour === undefined ? colour : colourText(colour);
    },
    parse: parseColourField,
    write(t, value) {
      const text = textGroupOf(t);
      if (text !== null) setPresentation(text, 'fill', value === 'none' ? 'transparent' : value);
    },
  },
  {
    key: 'label', label: 'Label', kind: 'lines',
    read: labelOf,
    parse: (text) => text.replace(/\r\n?/g, '\n').replace(/\s+$/, ''),
    write(t, value, changes) {
      let text = textGroupOf(t);
      if (value === '') {
        if (text !== null) nodeAfterBlank(text);
        return;
      }
      let block;
      if (text === null) {
        if (!isFigure(t)) return;
        ({text, block} = makeTextGroup(t, changes.textSize ?? DEFAULT_TEXT_SIZE));
      } else {
        const size = textSizeOf(text);
        block = textBlock(text, size);
        if (block === null) {
          const centre = coreCentre(t);
          block = blockAt(centre.x, centre.y, size);
        }
      }
      const metadata = metadataOf(text) ?? text.insertBefore(
          text.ownerDocument.createElementNS(SVG_NS, 'metadata'), text.firstChild);
      metadata.setAttribute('stext', value);
      writeLines(text, value, textSizeOf(text), block, verticalAlignOf(t));
    },
  },
]);

function parseColourField(text) {
  const colour = parseColour(text);
  if (colour === null) throw new Error(`"${text}" is not a colour: write #RRGGBB or none`);
  return colour;
}

function parseLengthField(text, what) {
  const value = parseLength(text);
  if (Number.isNaN(value)) throw new Error(`"${text}" is not a ${what}: write e.g. 0.5 or 2 mm`);
  return value;
}

// What the selected shapes share per field: the text, null for mixed, undefined where it
// applies to none.
export function sharedValues(shapes) {
  const targets = shapes.flatMap(styleTargets);
  const values = {};
  for (const field of FIELDS) {
    const seen = new Set();
    for (const target of targets) {
      const value = field.read(target);
      if (value !== undefined) seen.add(value);
    }
    values[field.key] = seen.size === 0 ? undefined : seen.size === 1 ? [...seen][0] : null;
  }
  return values;
}

// Writes the parsed changes ({key: value}) onto the shapes; no history of its own.
export function applyChanges(shapes, changes, editor) {
  for (const target of shapes.flatMap(styleTargets)) {
    for (const field of FIELDS) {
      const value = changes[field.key];
      if (value !== undefined) field.write(target, value, changes, editor);
    }
    if (isFigure(target)) orderStyle(target);
  }
}

// --- the panel --------------------------------------------------------------------------------

export class PropertiesPanel {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
    this.win = editor.win;
    this.section = null;
    this.inputs = new Map();
    this.dirty = new Set();
    editor.selection.onChange(() => this.refresh());
    editor.history.onRestore(() => this.refresh());
  }

  get isOpen() { return this.section !== null && !this.section.hidden; }

  open() {
    this.build();
    this.section.hidden = false;
    this.refresh();
    const first = [...this.inputs.values()].find((input) => !input.disabled);
    first?.focus();
  }

  close() {
    if (this.section !== null) this.section.hidden = true;
  }

  build() {
    if (this.section !== null) return;
    const page = this.win.document;
    const section = panelSection(this.win, 'properties-panel', 'Properties');
    section.hidden = true;
    this.note = page.createElement('p');
    this.note.className = 'panel-note';
    const grid = page.createElement('div');
    grid.className = 'property-grid';
    for (const field of FIELDS) {
      const id = `property-${field.key}`;
      const label = page.createElement('label');
      label.htmlFor = id;
      label.textContent = field.label;
      let input;
      let cell;
      if (field.kind === 'select') {
        input = page.createElement('select');
        const blank = page.createElement('option');
        blank.value = '';
        blank.textContent = '';
        input.append(blank, ...field.options.map((name) => {
          const option = page.createElement('option');
          option.value = name;
          option.textContent = name;
          return option;
        }));
        input.addEventListener('change', () => this.dirty.add(field.key));
        cell = input;
      } else if (field.kind === 'lines') {
        input = page.createElement('textarea');
        input.rows = 2;
        cell = input;
      } else {
        input = page.createElement('input');
        input.type = 'text';
        input.spellcheck = false;
        input.addEventListener('keydown', (event) => {
          if (event.key === 'Enter') {
            event.preventDefault();
            this.applyFields();
          }
        });
        cell = input;
        if (field.kind === 'colour') {
          cell = page.createElement('span');
          cell.className = 'colour-field';
          const swatch = page.createElement('input');
          swatch.type = 'color';
          swatch.tabIndex = -1;
          swatch.title = `${field.label}: pick a colour`;
          swatch.addEventListener('input', () => {
            input.value = swatch.value.toUpperCase();
            this.dirty.add(field.key);
          });
          cell.append(input, swatch);
          input.swatch = swatch;
          input.addEventListener('input', () => this.syncSwatch(input));
        }
      }
      input.id = id;
      input.dataset.field = field.key;
      input.addEventListener('input', () => this.dirty.add(field.key));
      // Fields do not pass their keys to the canvas tools.
      input.addEventListener('keydown', (event) => event.stopPropagation());
      this.inputs.set(field.key, input);
      grid.append(label, cell);
    }
    this.error = page.createElement('p');
    this.error.className = 'property-error';
    this.error.setAttribute('role', 'alert');
    const buttons = page.createElement('div');
    buttons.className = 'panel-buttons';
    this.applyButton = page.createElement('button');
    this.applyButton.type = 'button';
    this.applyButton.textContent = 'Apply';
    this.applyButton.addEventListener('click', () => this.applyFields());
    const close = page.createElement('button');
    close.type = 'button';
    close.textContent = 'Close';
    close.addEventListener('click', () => this.close());
    buttons.append(this.applyButton, close);
    section.append(this.note, grid, this.error, buttons);
    this.section = section;
  }

  syncSwatch(input) {
    const colour = parseColour(input.value);
    if (!input.swatch) return;
    input.swatch.value = colour !== null && colour !== 'none' ? colour : '#000000';
  }

  // Shows the values of the current selection; unsaved edits are dropped.
  refresh() {
    if (!this.isOpen) return;
    const shapes = this.editor.selection.elements;
    const values = sharedValues(shapes);
    const editable = this.editor.editable;
    this.dirty.clear();
    this.error.textContent = '';
    this.note.textContent = shapes.length === 0 ? 'Nothing selected'
        : shapes.length === 1 ? 'One shape' : `${shapes.length} shapes`;
    if (!editable) this.note.textContent += ' (read-only)';
    for (const field of FIELDS) {
      const input = this.inputs.get(field.key);
      const value = values[field.key];
      input.value = value ?? '';
      input.placeholder = value === null ? 'mixed' : '';
      input.disabled = !editable || value === undefined;
      if (input.swatch) {
        input.swatch.disabled = input.disabled;
        this.syncSwatch(input);
      }
    }
    this.applyButton.hidden = !editable;
    this.applyButton.disabled = !editable || shapes.length === 0;
  }

  // The changes of the edited fields, parsed; throws the first reason a field does not read.
  changes() {
    const changes = {};
    for (const field of FIELDS) {
      if (!this.dirty.has(field.key)) continue;
      const text = this.inputs.get(field.key).value;
      // A mixed field left blank, or one emptied, changes nothing; an emptied label clears it.
      if (text.trim() === '' && field.kind !== 'lines') continue;
      changes[field.key] = field.parse(text);
    }
    return changes;
  }

  applyFields() {
    if (!this.editor.editable) return false;
    let changes;
    try {
      changes = this.changes();
    } catch (error) {
      this.error.textContent = error.message;
      return false;
    }
    this.apply(changes);
    this.refresh();
    return true;
  }

  // Writes parsed changes onto the selection as one step.
  apply(changes) {
    const shapes = this.editor.selection.elements;
    if (!this.editor.editable || shapes.length === 0 || Object.keys(changes).length === 0) return;
    this.editor.history.record('editProperties', () => applyChanges(shapes, changes, this.editor));
  }
}

export function installProperties(editor, bridge) {
  const panel = new PropertiesPanel(editor, bridge);
  editor.propertiesPanel = panel;
  // Every kept edit passes here: the open panel shows what it left.
  const markChanged = editor.markChanged.bind(editor);
  editor.markChanged = () => {
    markChanged();
    panel.refresh();
  };
  bridge.registerCommand('editProperties', {
    run: () => panel.open(),
    enabled: () => !editor.selection.isEmpty,
  });
  return panel;
}
