// Pictures: an image imported by the host or pasted from the clipboard, placed at the centre of
// the view in the image writer's form.
//
// Contract:
//  - PICTURE_DATA_URL accepts only base64 data URLs of image/png, image/jpeg and image/gif.
//  - pictureShape(doc, {value, width, height}, box) builds the image writer's form: `g` trv-agent
//    "cluster" (metadata nversion 1, sstrokePattern "solid", ntxtPosition 2) > `g` trv-role
//    "core" trv-agent "image" with "matrix(sx,0,0,sy,left,top)" (six significant digits; y up,
//    top the upper edge) and metadata nversion 2 > `g` "scale(1, -1), translate(0,0)" > `svg`
//    width, height, viewBox "0 0 W H" > `image` width, height, xlink:href = the data URL.
//    Answers null for another data URL or sizes that are not positive integers.
//  - viewFit(editor, width, height): the box, in diagram units, of that aspect fitted inside
//    half the visible width and half the visible height, centred on the view's centre.
//  - installPictures(editor, bridge): registers "imageImport" (enabled unless read-only, with an
//    active layer): executeCommand('imageImport', dataURL, width, height) places the picture
//    fitted by viewFit into the active layer, one step, selected; its decoding starts at once. editor.pictures.place(record)
//    does the same for an image record {value, width, height} (the clipboard's paste).

import {SVG_NS} from './tools.js';

const XLINK_NS = 'http://www.w3.org/1999/xlink';
export const PICTURE_DATA_URL = /^data:image\/(png|jpeg|gif);base64,[A-Za-z0-9+/]+={0,2}$/;

const number = (value) => {
  const text = String(Number(value.toPrecision(6)));
  return text === '-0' ? '0' : text;
};

// A positive whole pixel count from the host's number or text; NaN otherwise.
function pixels(value) {
  const n = typeof value === 'string' && /^\s*\d+\s*$/.test(value) ? Number(value) : value;
  return Number.isInteger(n) && n > 0 ? n : NaN;
}

export function pictureShape(doc, {value, width, height}, box) {
  const w = pixels(width);
  const h = pixels(height);
  if (!Number.isFinite(w) || !Number.isFinite(h) || typeof value !== 'string' ||
      !PICTURE_DATA_URL.test(value)) return null;
  const make = (parent, name, attributes) => {
    const element = doc.createElementNS(SVG_NS, name);
    for (const [key, text] of Object.entries(attributes)) element.setAttribute(key, text);
    if (parent !== null) parent.appendChild(element);
    return element;
  };
  const cluster = make(null, 'g', {'trv-agent': 'cluster'});
  make(cluster, 'metadata', {nversion: '1', sstrokePattern: 'solid', ntxtPosition: '2'});
  const core = make(cluster, 'g', {
    'trv-role': 'core',
    'trv-agent': 'image',
    transform: `matrix(${[box.width / w, 0, 0, box.height / h, box.x, box.y + box.height]
                             .map(number).join(',')})`,
  });
  make(core, 'metadata', {nversion: '2'});
  const flip = make(core, 'g', {transform: 'scale(1, -1), translate(0,0)'});
  const frame = make(flip, 'svg', {width: String(w), height: String(h), viewBox: `0 0 ${w} ${h}`});
  const image = make(frame, 'image', {width: String(w), height: String(h)});
  image.setAttributeNS(XLINK_NS, 'xlink:href', value);
  return cluster;
}

// {x, y, width, height} in diagram units (y up, y the lower edge).
export function viewFit(editor, width, height) {
  const r = editor.canvas.container.getBoundingClientRect();
  const a = editor.canvas.toDiagram(r.left, r.top);
  const b = editor.canvas.toDiagram(r.right, r.bottom);
  const visibleW = Math.abs(b.x - a.x);
  const visibleH = Math.abs(a.y - b.y);
  const cx = (a.x + b.x) / 2;
  const cy = (a.y + b.y) / 2;
  const scale = Math.min(visibleW / 2 / width, visibleH / 2 / height);
  const w = width * scale;
  const h = height * scale;
  return {x: cx - w / 2, y: cy - h / 2, width: w, height: h};
}

// Places an image record {value, width, height} at the view's centre: the shape, or null.
function place(editor, record) {
  const layer = editor.selection.activeLayer;
  if (!editor.editable || layer === null || record === null || typeof record !== 'object') return null;
  const w = pixels(record.width);
  const h = pixels(record.height);
  if (!Number.isFinite(w) || !Number.isFinite(h)) return null;
  const shape = pictureShape(layer.element.ownerDocument, record, viewFit(editor, w, h));
  if (shape === null) return null;
  // Decoding starts at once beside the canvas's own load of the URL; the two share the decoded
  // picture, so it shows sooner.
  const early = new editor.win.Image();
  early.src = record.value;
  early.decode().catch(() => {});
  editor.history.record('imageImport', () => {
    const last = layer.element.lastChild;
    if (last === null || last.nodeType !== 3) layer.element.append('\n');
    layer.element.append(shape, '\n');
  });
  editor.selection.set([shape]);
  return shape;
}

export function installPictures(editor, bridge) {
  editor.pictures = {place: (record) => place(editor, record)};
  bridge.registerCommand('imageImport', {
    run: (value, width, height) => {
      if (place(editor, {value, width, height}) === null) {
        console.warn('imageImport: not a PNG, JPEG or GIF data URL with its pixel size');
      }
    },
    enabled: () => editor.editable && editor.selection.activeLayer !== null,
  });
}
