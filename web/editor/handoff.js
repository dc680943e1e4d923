// What the page hands to the host to act on: files dropped on the canvas and a picture of the
// drawing for the clipboard.
//
// Contract:
//  - Files dropped on #canvas send "onDropOnCanvas" with the argument a JSON text (a string)
//    {"filenames": [the base name of each file, in the drop's order], "clientX", "clientY"}
//    (integers: the drop's client point). The host replaces each name by the full path of the
//    file it saw dragged. A drop without files sends nothing, as does any drop in read-only
//    mode (the host would add or replace content).
//  - "copyDrawing" (enabled whenever the page runs, read-only too) sends "onCopyDrawing" with
//    the argument a JSON text of image options, which the host hands back unchanged to
//    exportImage: {"image", "context" "copy", "format" "image/png", "width", "height",
//    "margin", "uom", "resolutionPixels", "resolutionUnit" "inch", "includePrefix" false,
//    "includeFieldMeasurements" true, "includeAttachments" true, "ignoreMapError" true} and
//    "viewKey" when a view is copied: the view of the key operand when the host gives one, else
//    the active view, else the whole diagram. The size is the box at 96 pixels per inch, scaled
//    down to COPY_MAX_SIDE pixels on its longer side, at least one pixel each way.

import {pictureBox} from './raster.js';

export const COPY_MAX_SIDE = 2048;
const COPY_PIXELS_PER_INCH = 96;

function hasFiles(event) {
  return [...(event.dataTransfer?.types ?? [])].includes('Files');
}

// The image options of a copy of the box (user units).
export function copyOptions(box, viewKey, uom) {
  const scale = Math.min(COPY_PIXELS_PER_INCH, COPY_MAX_SIDE / box.width,
                         COPY_MAX_SIDE / box.height);
  const options = {
    image: true,
    context: 'copy',
    format: 'image/png',
    width: Math.max(1, Math.round(box.width * scale)),
    height: Math.max(1, Math.round(box.height * scale)),
    margin: 0,
    uom: typeof uom === 'string' ? uom : '',
    resolutionPixels: COPY_PIXELS_PER_INCH,
    resolutionUnit: 'inch',
    includePrefix: false,
    includeFieldMeasurements: true,
    includeAttachments: true,
    ignoreMapError: true,
  };
  if (viewKey > 0) options.viewKey = viewKey;
  return options;
}

export function installHandoff(editor, bridge) {
  const container = editor.canvas.container;
  container.addEventListener('dragover', (event) => {
    if (!hasFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = editor.editable ? 'copy' : 'none';
  });
  container.addEventListener('drop', (event) => {
    if (!hasFiles(event)) return;
    event.preventDefault();
    const names = [...event.dataTransfer.files].map((file) => file.name);
    if (names.length === 0 || !editor.editable) return;
    const argument = JSON.stringify({
      filenames: names,
      clientX: Math.round(event.clientX),
      clientY: Math.round(event.clientY),
    });
    void bridge.send('onDropOnCanvas', {argument});
  });
  bridge.registerCommand('copyDrawing', {
    run: (operand) => {
      const named = Number(operand);
      const key = Number.isInteger(named) && named > 0 &&
                          (editor.document.views ?? []).some((v) => v.key === named)
                      ? named : editor.views?.active?.key ?? 0;
      const root = new DOMParser()
                       .parseFromString(editor.pictureSvg({}), 'image/svg+xml').documentElement;
      const box = pictureBox(root, key > 0 ? editor.viewRect(key) : undefined);
      const options = copyOptions(box, key, editor.options.userSettings?.uom);
      return bridge.send('onCopyDrawing', {argument: JSON.stringify(options)});
    },
  });
}
