// The picture of one rasterize request: the diagram document (editor/document.js, cleaned on
// load) drawn through an image into a canvas (editor/raster.js), with its attachment markers'
// boxes. Drawing waits on image decoding only, never on an animation frame, so it runs in a
// hidden page.
//
// Contract of rasterize(request, doc) (request from request.js) → {url, width, height,
// attachmentPositions, removed}:
//  - The diagram: "viewKey" above 0 frames that view's rectangle (a key without a view with a
//    non-empty rectangle is an error); otherwise the diagram's viewBox. Field measurements: with
//    includeFieldMeasurements the measurement layers are drawn (their display="none" goes), else
//    they are emptied. Attachment markers (groups with trv-agent "imageAttachment" or
//    "documentAttachment") are drawn only with includeAttachments.
//  - Size: width and height both given: that many pixels, the diagram fitted inside keeping its
//    proportions, centred, the bands beside it left empty (what lies outside the framed rectangle
//    is never drawn); one given: the other follows the diagram's proportions; neither: the
//    diagram at the resolution. The margin (pixels, rounded) is kept clear on each side, inside
//    the given size or added around the diagram at the resolution. More than 8192 pixels on a
//    side is an error.
//  - trim: the picture is cut to the box of its drawn (not transparent) pixels, then the margin
//    is added around it again; a picture with nothing drawn is not cut.
//  - PNG keeps transparency; JPEG is drawn on white at the request's quality.
//  - attachmentPositions: with includeAttachments, one {id, label, left, top, right, bottom} per
//    marker shown, in document order: id the marker's "sattachmentId" metadata, label the text
//    of its label group (blanks collapsed), the box the marker's drawn extent in whole image
//    pixels (rounded outward), y down, after margin and trim, cut to the framed diagram.
//    Markers outside it (another view) or with an empty box (hidden layers) are left out.
//  - removed: how many things cleaning took out of the diagram text.

import { DiagramDocument, emptyMeasurementLayers } from '../editor/document.js';
import { framedSvg, loadSvgImage, MAX_SIDE, pictureBox, pictureSize } from '../editor/raster.js';

const MARKER_SELECTOR = 'g[trv-agent="imageAttachment"], g[trv-agent="documentAttachment"]';

function isMeasurementLayer(element) {
  return (element.getAttribute('trv-agent') ?? '').toLowerCase() === 'measurementlayer';
}

// The diagram's own root (parsed for this request alone) made ready to be drawn, and the
// rectangle of the view asked for.
function pictureRoot(request) {
  const diagram = DiagramDocument.parse(request.data);
  let viewRect;
  if (request.viewKey > 0) {
    const view = diagram.views.find((v) => v && v.key === request.viewKey);
    const r = view?.viewRect;
    if (!(r && Number.isFinite(r.left) && Number.isFinite(r.top) && r.width > 0 &&
          r.height > 0)) {
      throw new Error(`The diagram has no view with the key ${request.viewKey}`);
    }
    viewRect = r;
  }
  // No copy and no second parse: the tree is changed where it stands.
  const {root} = diagram;
  if (request.includeFieldMeasurements) {
    for (const layer of root.querySelectorAll('g[trv-agent]')) {
      if (isMeasurementLayer(layer)) layer.removeAttribute('display');
    }
  } else {
    emptyMeasurementLayers(root);
  }
  if (!request.includeAttachments) {
    for (const marker of [...root.querySelectorAll(MARKER_SELECTOR)]) marker.remove();
  }
  return {root, viewRect, removed: diagram.removedOnLoad};
}

// The pixel size: {width, height, margin} as pictureSize gives it, one given side completed.
function sizeOf(box, request) {
  const margin = Math.round(request.margin);
  let {width, height} = request;
  if ((width === undefined) !== (height === undefined)) {
    const aspect = box.height / box.width;
    if (width !== undefined) height = Math.max(1, width - 2 * margin) * aspect + 2 * margin;
    else width = Math.max(1, height - 2 * margin) / aspect + 2 * margin;
  }
  return pictureSize(box, {width, height, margin, resolutionPixels: request.resolution});
}

function labelOf(marker) {
  const text = marker.querySelector(':scope > g[trv-agent="text"]');
  return text === null ? '' : text.textContent.replace(/\s+/g, ' ').trim();
}

function attachmentIdOf(marker) {
  const metadata = marker.querySelector(':scope > metadata');
  return metadata?.getAttribute('sattachmentId') ?? '';
}

// Where the box lands in a picture of inner's size: fitted keeping its proportions, centred.
function fittedFrame(box, inner) {
  const scale = Math.min(inner.width / box.width, inner.height / box.height);
  const width = box.width * scale;
  const height = box.height * scale;
  return {x: (inner.width - width) / 2, y: (inner.height - height) / 2, width, height};
}

// The markers' boxes in the framed picture (framed: its root), laid out (not shown) in the page;
// offset: where the framed picture's corner lies in the image; frame: the drawn rectangle within
// it.
function markerBoxes(framed, offset, frame, doc) {
  const holder = doc.createElement('div');
  holder.style.cssText = 'position:absolute;left:0;top:0;visibility:hidden;pointer-events:none;' +
                         'overflow:hidden;width:0;height:0';
  const svg = doc.importNode(framed, true);
  holder.appendChild(svg);
  doc.body.appendChild(holder);
  try {
    const corner = svg.getBoundingClientRect();
    const cut = {
      left: corner.left + frame.x,
      top: corner.top + frame.y,
      right: corner.left + frame.x + frame.width,
      bottom: corner.top + frame.y + frame.height,
    };
    const boxes = [];
    for (const marker of svg.querySelectorAll(MARKER_SELECTOR)) {
      const r = marker.getBoundingClientRect();
      if (!(r.width > 0 || r.height > 0)) continue;
      // Only what is drawn: the part inside the framed rectangle.
      const left = Math.max(r.left, cut.left) - corner.left;
      const top = Math.max(r.top, cut.top) - corner.top;
      const right = Math.min(r.right, cut.right) - corner.left;
      const bottom = Math.min(r.bottom, cut.bottom) - corner.top;
      if (!(right > left && bottom > top)) continue;
      boxes.push({
        id: attachmentIdOf(marker),
        label: labelOf(marker),
        left: Math.floor(left + offset.x),
        top: Math.floor(top + offset.y),
        right: Math.ceil(right + offset.x),
        bottom: Math.ceil(bottom + offset.y),
      });
    }
    return boxes;
  } finally {
    holder.remove();
  }
}

// The box of the drawn pixels of a canvas, or null when none is drawn.
function drawnBox(canvas) {
  const {width, height} = canvas;
  const alpha = canvas.getContext('2d').getImageData(0, 0, width, height).data;
  let left = width, right = -1, top = height, bottom = -1;
  for (let y = 0; y < height; y++) {
    const row = y * width * 4;
    for (let x = 0; x < width; x++) {
      if (alpha[row + x * 4 + 3] === 0) continue;
      if (x < left) left = x;
      if (x > right) right = x;
      if (y < top) top = y;
      bottom = y;
    }
  }
  return right < 0 ? null : {x: left, y: top, width: right - left + 1, height: bottom - top + 1};
}

function newCanvas(doc, width, height) {
  const canvas = doc.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  return canvas;
}

export async function rasterize(request, doc = document) {
  const {root, viewRect, removed} = pictureRoot(request);
  const box = pictureBox(root, viewRect);
  const size = sizeOf(box, request);
  if (size.width > MAX_SIDE || size.height > MAX_SIDE) {
    throw new Error(`The picture of ${size.width} x ${size.height} pixels is too large`);
  }
  const margin = size.margin;
  const inner = {
    width: Math.max(1, size.width - 2 * margin),
    height: Math.max(1, size.height - 2 * margin),
  };
  const framed = framedSvg(root, box, inner.width, inner.height, true);
  const frame = fittedFrame(box, inner);
  const image = await loadSvgImage(framed, doc);
  let canvas = newCanvas(doc, size.width, size.height);
  const context = canvas.getContext('2d');
  // The image's viewport is the whole inner picture: what the diagram has beside the box would
  // show in the bands.
  context.beginPath();
  context.rect(margin + frame.x, margin + frame.y, frame.width, frame.height);
  context.clip();
  context.drawImage(image, margin, margin, inner.width, inner.height);
  let shift = {x: margin, y: margin};
  if (request.trim) {
    const drawn = drawnBox(canvas);
    if (drawn !== null) {
      const cut = newCanvas(doc, drawn.width + 2 * margin, drawn.height + 2 * margin);
      cut.getContext('2d').drawImage(canvas, drawn.x, drawn.y, drawn.width, drawn.height,
                                     margin, margin, drawn.width, drawn.height);
      shift = {x: margin - drawn.x + margin, y: margin - drawn.y + margin};
      canvas = cut;
    }
  }
  let url;
  if (request.format === 'image/jpeg') {
    const flat = newCanvas(doc, canvas.width, canvas.height);
    const context = flat.getContext('2d');
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, flat.width, flat.height);
    context.drawImage(canvas, 0, 0);
    url = flat.toDataURL('image/jpeg', request.quality);
  } else {
    url = canvas.toDataURL('image/png');
  }
  const attachmentPositions =
      request.includeAttachments ? markerBoxes(root, shift, frame, doc) : [];
  return {url, width: canvas.width, height: canvas.height, attachmentPositions, removed};
}
