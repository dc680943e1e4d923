// Pictures of a diagram: its SVG text drawn by the browser into an image, then into a canvas.
// One user unit of the diagram is one inch.

const SVG_NS = 'http://www.w3.org/2000/svg';
const DEFAULT_PIXELS_PER_INCH = 96;
export const MAX_SIDE = 8192;

// The rectangle shown, in user units: the view's rectangle (its top is the y-up top edge, so
// the SVG's box starts at minus top) or the diagram's own viewBox.
export function pictureBox(root, viewRect) {
  if (viewRect && Number.isFinite(viewRect.left) && viewRect.width > 0 && viewRect.height > 0) {
    return {x: viewRect.left, y: -(viewRect.top ?? 0), width: viewRect.width,
            height: viewRect.height};
  }
  const box = (root.getAttribute('viewBox') ?? '').trim().split(/[\s,]+/).map(Number);
  if (box.length === 4 && box.every(Number.isFinite) && box[2] > 0 && box[3] > 0) {
    return {x: box[0], y: box[1], width: box[2], height: box[3]};
  }
  return {x: 0, y: 0, width: 1, height: 1};
}

// The picture's pixel size: "width" and "height" when both are given (the diagram fitted inside
// keeping its proportions), else the box at "resolutionPixels" per inch; "margin" pixels on
// each side are left clear.
export function pictureSize(box, {width, height, margin, resolutionPixels} = {}) {
  const clear = Number.isFinite(margin) && margin > 0 ? margin : 0;
  if (Number.isFinite(width) && Number.isFinite(height) && width > 0 && height > 0) {
    return {width: Math.round(width), height: Math.round(height), margin: clear};
  }
  const ppi = Number.isFinite(resolutionPixels) && resolutionPixels > 0 ? resolutionPixels
                                                                         : DEFAULT_PIXELS_PER_INCH;
  return {
    width: Math.max(1, Math.round(box.width * ppi + 2 * clear)),
    height: Math.max(1, Math.round(box.height * ppi + 2 * clear)),
    margin: clear,
  };
}

// The diagram's root framed on the box and sized in pixels, as the text of an image's source:
// a copy, or with inPlace the root itself (a tree that is the caller's alone).
export function framedSvg(root, box, width, height, inPlace = false) {
  const framed = inPlace ? root : root.cloneNode(true);
  framed.setAttribute('viewBox', `${box.x} ${box.y} ${box.width} ${box.height}`);
  framed.setAttribute('width', String(width));
  framed.setAttribute('height', String(height));
  framed.setAttribute('preserveAspectRatio', 'xMidYMid meet');
  return new XMLSerializer().serializeToString(framed);
}

// Loads an SVG text as an image.
export function loadSvgImage(svgText, doc = document) {
  return new Promise((resolve, reject) => {
    const image = new (doc.defaultView.Image)();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error('The diagram could not be drawn'));
    image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svgText);
  });
}

// A PNG data URL of the diagram (svgText) or of one rectangle of it.
export async function renderPng(svgText, {viewRect, ...sizing} = {}, doc = document) {
  const root = new DOMParser().parseFromString(svgText, 'image/svg+xml').documentElement;
  if (root.namespaceURI !== SVG_NS || root.localName !== 'svg') {
    throw new Error('The diagram is not SVG');
  }
  const box = pictureBox(root, viewRect);
  const size = pictureSize(box, sizing);
  if (size.width > MAX_SIDE || size.height > MAX_SIDE) {
    throw new Error(`The picture of ${size.width} x ${size.height} pixels is too large`);
  }
  const inner = {
    width: Math.max(1, size.width - 2 * size.margin),
    height: Math.max(1, size.height - 2 * size.margin),
  };
  const image = await loadSvgImage(framedSvg(root, box, inner.width, inner.height), doc);
  const canvas = doc.createElement('canvas');
  canvas.width = size.width;
  canvas.height = size.height;
  canvas.getContext('2d').drawImage(image, size.margin, size.margin, inner.width, inner.height);
  return canvas.toDataURL('image/png');
}
