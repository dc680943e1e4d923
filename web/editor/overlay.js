// The overlays drawn over the canvas beside the document's root (selection frames, handles, the
// snap guide): never in the document, so never stored, and never hit by the pointer.
//
// Contract:
//  - overlayBox(doc, className, zIndex, style = {}) → {box, svg}: a div of that class
//    (aria-hidden, absolute over the whole container, pointer-events none, the z-index, then
//    `style`) holding an svg as large as it (display block). The caller fills the svg and puts
//    the box in the canvas's container.

const SVG_NS = 'http://www.w3.org/2000/svg';

export function overlayBox(doc, className, zIndex, style = {}) {
  const box = doc.createElement('div');
  box.className = className;
  box.setAttribute('aria-hidden', 'true');
  Object.assign(box.style, {position: 'absolute', inset: '0', pointerEvents: 'none', zIndex,
                            ...style});
  const svg = doc.createElementNS(SVG_NS, 'svg');
  svg.setAttribute('width', '100%');
  svg.setAttribute('height', '100%');
  svg.style.display = 'block';
  box.append(svg);
  return {box, svg};
}
