// Pointer bookkeeping shared by the drags on the canvas: the tools', the select tool's and the
// selection and vertex handles'.
//
// Contract:
//  - capturePointer(canvas, event): the canvas's container captures the event's pointer, so the
//    drag's moves and release reach it off the canvas too; a pointer already gone is passed over.
//  - endHandleDrag(owner, putBack): ends owner.drag ({started, ...}), if there is one, for an
//    owner with editor and draw(): owner.drag becomes null, the snap guide goes, putBack(drag)
//    runs when given, the history step the drag began (drag.started) is committed (a put-back
//    drag then changed nothing and the step is dropped), and owner.draw() redraws.
//  - releaseHandleDrag(owner, event): a release of owner.drag's pointer ({id}) goes no further
//    and ends the drag (endHandleDrag); any other release is left alone.

export function capturePointer(canvas, event) {
  try {
    canvas.container.setPointerCapture(event.pointerId);
  } catch {}
}

export function endHandleDrag(owner, putBack = null) {
  const drag = owner.drag;
  if (drag === null) return;
  owner.drag = null;
  owner.editor.snap?.clear?.();
  putBack?.(drag);
  if (drag.started) owner.editor.history.commit();
  owner.draw();
}

export function releaseHandleDrag(owner, event) {
  const drag = owner.drag;
  if (drag === null || event.pointerId !== drag.id) return;
  event.stopPropagation();
  endHandleDrag(owner);
}
