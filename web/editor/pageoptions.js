// The create options that shape the page itself: touch mode, right-to-left panels, read-only
// and template marks, and the hint over an empty diagram.
//
// Contract:
//  - applyPageOptions(editor, bridge) sets classes on <body>: "touch" when pointerDevice is
//    "touch" (larger buttons, rows and handles), "rtl" when layoutRTL is 1 or true (then #toolbar
//    and #panels get dir="rtl"; #workspace is flipped by the page's own style), "read-only" when
//    readOnlyMode is true, "template" when templateMode is true.
//  - With showEmptyDiagramInfo true, #canvas holds the hint element #empty-hint, shown exactly
//    while the document is empty (DiagramDocument.isEmpty) and hidden once it has content; it is
//    brought up to date after every report of the command states (each change, undo, redo and
//    load reports them). It never takes the pointer.
//  - installPageParts(editor, bridge) applies these and installs the views (views.js), the
//    drop and copy hand-offs (handoff.js) and the toolbar (toolbar.js); it needs the canvas and
//    the history.

import {installHandoff} from './handoff.js';
import {installToolbar} from './toolbar.js';
import {installViews} from './views.js';

export const EMPTY_HINT_TEXT = 'This diagram is empty. Choose a drawing tool and draw on the ' +
                               'canvas, or drop a file here.';

export function isRightToLeft(options) {
  return options.layoutRTL === 1 || options.layoutRTL === true || options.layoutRTL === '1';
}

export function applyPageOptions(editor, bridge) {
  const options = editor.options;
  const doc = editor.win.document;
  const body = doc.body;
  body.classList.toggle('touch', editor.touchMode);
  body.classList.toggle('read-only', !editor.editable);
  body.classList.toggle('template', options.templateMode === true);
  const rtl = isRightToLeft(options);
  body.classList.toggle('rtl', rtl);
  for (const id of ['toolbar', 'panels']) {
    const element = doc.getElementById(id);
    if (element !== null && rtl) element.setAttribute('dir', 'rtl');
  }
  if (options.showEmptyDiagramInfo !== true) return;
  const hint = doc.createElement('div');
  hint.id = 'empty-hint';
  hint.setAttribute('role', 'note');
  hint.textContent = EMPTY_HINT_TEXT;
  editor.canvas.container.append(hint);
  const update = () => {
    hint.hidden = !editor.document.isEmpty();
  };
  update();
  bridge.onCommandStates(update);
}

export function installPageParts(editor, bridge) {
  applyPageOptions(editor, bridge);
  installViews(editor, bridge);
  installHandoff(editor, bridge);
  installToolbar(editor, bridge);
}
