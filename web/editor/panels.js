// The editor's panels and arranging commands: the layers panel (layers.js), the properties panel
// (properties.js), and group, ungroup, front, back and erase (arrange.js).
//
// Contract: installPanels(editor, bridge) installs the three; it needs editor.canvas,
// editor.history and editor.selection. They are then editor.layersPanel,
// editor.propertiesPanel and editor.arranger.

import {installArrange} from './arrange.js';
import {installLayers} from './layers.js';
import {installProperties} from './properties.js';

export function installPanels(editor, bridge) {
  installArrange(editor, bridge);
  installLayers(editor, bridge);
  installProperties(editor, bridge);
  // The panels took their room from the canvas: the diagram shown is fitted again.
  editor.canvas.zoomToFit();
}
