// The band tools: select rectangle and lasso zoom, each one press, drag and release.
//
// Contract:
//  - installSelectTools(editor, bridge) registers "rira_selectRectangle" (enabled with an active
//    layer, in read-only mode too: selecting changes nothing) and "rira_zoomToSelectRectangle"
//    (always enabled). Running one ends the tool in use, makes it editor.activeTool and sends
//    "onCommandBegin" with its name; "onCommandEnd" follows when it ends.
//  - A left press on the canvas, a drag and the release span a band, drawn as the select tool
//    draws its rubber band (editor.picker's overlay, never stored); the release ends the tool.
//  - Select rectangle: the shapes whose screen boxes lie wholly inside the band become the
//    selection, with Shift they are added (editor.picker.shapesInside, as the select tool's
//    rubber band). A band under MIN_BAND pixels on a side selects like a click on empty space:
//    it clears the selection (Shift: keeps it).
//  - Lasso zoom: the band's screen rectangle is zoomed to fill the canvas (the larger ratio
//    that still shows all of it, within the canvas's scale limits) and centred. A band under
//    MIN_BAND pixels on a side changes nothing.
//  - Escape or "abortCurrentRira" (editor.abortTool()) ends the tool without acting.

import {capturePointer} from './drag.js';
import {endTool, registerTool, startTool} from './tools.js';

export const BAND_TOOLS = Object.freeze(['rira_selectRectangle', 'rira_zoomToSelectRectangle']);
export const MIN_BAND = 3;

class BandTool {
  constructor(editor, bridge, name) {
    this.editor = editor;
    this.bridge = bridge;
    this.name = name;
    this.drag = null;
    startTool(this, (e) => {
      if (this.drag !== null && e.pointerId === this.drag.id) this.editor.abortTool();
    });
  }

  press(event) {
    if (event.button !== 0 || this.drag !== null) return;
    event.preventDefault();
    capturePointer(this.editor.canvas, event);
    this.drag = {id: event.pointerId, x: event.clientX, y: event.clientY};
  }

  bandTo(event) {
    const {x, y} = this.drag;
    return {left: Math.min(x, event.clientX), right: Math.max(x, event.clientX),
            top: Math.min(y, event.clientY), bottom: Math.max(y, event.clientY)};
  }

  move(event) {
    if (this.drag === null || event.pointerId !== this.drag.id) return;
    this.editor.picker?.drawBand(this.bandTo(event));
  }

  release(event) {
    if (this.drag === null || event.pointerId !== this.drag.id) return;
    const band = this.bandTo(event);
    this.drag = null;
    this.editor.picker?.drawBand(null);
    const large = band.right - band.left >= MIN_BAND && band.bottom - band.top >= MIN_BAND;
    if (this.editor.activeTool === this) this.editor.activeTool = null;
    this.end();
    this.act(band, large, event);
  }

  abort() {
    if (this.drag !== null) {
      this.drag = null;
      this.editor.picker?.drawBand(null);
    }
    if (this.editor.activeTool === this) this.editor.activeTool = null;
    this.end();
  }

  end() { endTool(this); }
}

class SelectRectangleTool extends BandTool {
  act(band, large, event) {
    const selection = this.editor.selection;
    const inside = large ? (this.editor.picker?.shapesInside(band) ?? []) : [];
    if (event.shiftKey) selection.add(inside);
    else selection.set(inside);
  }
}

class LassoZoomTool extends BandTool {
  act(band, large) {
    if (!large) return;
    const canvas = this.editor.canvas;
    const o = canvas.containerOrigin();
    const {width, height} = canvas.size();
    const w = band.right - band.left;
    const h = band.bottom - band.top;
    const cx = (band.left + band.right) / 2 - o.x;
    const cy = (band.top + band.bottom) / 2 - o.y;
    canvas.zoomAt(cx, cy, Math.min(width / w, height / h));
    canvas.panBy(width / 2 - cx, height / 2 - cy);
  }
}

const TOOLS = {rira_selectRectangle: SelectRectangleTool,
               rira_zoomToSelectRectangle: LassoZoomTool};

export function installSelectTools(editor, bridge) {
  const enabled = {
    rira_selectRectangle: () => editor.selection.activeLayer !== null,
    rira_zoomToSelectRectangle: () => true,
  };
  for (const name of BAND_TOOLS) registerTool(editor, bridge, name, enabled[name], TOOLS[name]);
}
