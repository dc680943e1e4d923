// Printing the diagram or one of its views through the browser's print dialog.
//
// Contract:
//  - installPrinting(editor) replaces editor.print(request) (printDiagram, printView): the
//    sheet `#print` gets `.print-sheet`: for a view (request "viewKey" above 0) its name
//    (`.print-name`) and description (`.print-description`) when not empty, the picture
//    (`.print-picture`, the diagram's or the view's rectangle fitted to the page, its proportions
//    kept) and the view's legend (`.print-legend`) when not empty; names and texts as text.
//    Field measurements are drawn only with "includeFieldMeasurements" true, attachment markers
//    only with "includeAttachments" true. Once the picture is decoded window.print() runs inside
//    "modal-dialog-begin"/"-end"; the sheet is emptied afterwards, under a host that prints later
//    (window.__embrixPrintsLater) once it dispatched "embrixprinted". An unknown view key fails.

import {MARKER_AGENTS} from './markers.js';
import {framedSvg, pictureBox} from './raster.js';

export function installPrinting(editor) {
  editor.print = async (request) => {
    const win = editor.win;
    const doc = win.document;
    const viewKey = Number(request.viewKey);
    const view = viewKey > 0 ? (editor.document.views ?? []).find((v) => v && v.key === viewKey)
                             : undefined;
    const root = new DOMParser().parseFromString(editor.pictureSvg(request), 'image/svg+xml')
                     .documentElement;
    if (request.includeAttachments !== true) {
      for (const marker of root.querySelectorAll(MARKER_AGENTS.map((a) => `g[trv-agent="${a}"]`).join(','))) {
        marker.remove();
      }
    }
    const box = pictureBox(root, editor.viewRect(request.viewKey));
    const sheet = doc.getElementById('print');
    const page = doc.createElement('div');
    page.className = 'print-sheet';
    const text = (className, tag, value) => {
      if (typeof value !== 'string' || value.trim() === '') return;
      const e = doc.createElement(tag);
      e.className = className;
      e.textContent = value;
      page.append(e);
    };
    text('print-name', 'h1', view?.name);
    text('print-description', 'p', view?.description);
    const image = doc.createElement('img');
    image.className = 'print-picture';
    image.alt = '';
    image.src = 'data:image/svg+xml;charset=utf-8,' +
                encodeURIComponent(framedSvg(root, box, `${box.width}in`, `${box.height}in`));
    page.append(image);
    text('print-legend', 'p', view?.legend);
    sheet.replaceChildren(page);
    try {
      await image.decode();
      await editor.bridge.withModalDialog(() => {
        // A host that prints after window.print() returns says when it has.
        if (win.__embrixPrintsLater !== true) return win.print();
        const printed = new Promise((resolve) =>
          win.addEventListener('embrixprinted', resolve, {once: true}));
        win.print();
        return printed;
      });
    } finally {
      sheet.replaceChildren();
    }
  };
}
