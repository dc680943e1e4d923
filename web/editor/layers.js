// The layers panel: the diagram's layers, which one is active, which are shown, and the dimming
// of the inactive ones on the canvas.
//
// Contract:
//  - installLayers(editor, bridge) puts the section #layers-panel into #panels: one row per layer
//    of editor.document.layers in drawing order (the first is drawn first), each with a radio
//    button choosing the active layer (selection.setActiveLayer: only its shapes are picked),
//    the layer's name and a "Visible" check box. The panel is rebuilt after every load, undo,
//    redo and change of the active layer.
//  - setVisible(id, visible) shows or hides a layer as one history step, written as the writers
//    mark a hidden layer: "display" "none" on the layer's group; showing removes it (and a
//    "display: none" in its "style"). Hidden layers that were loaded stay hidden and are stored
//    as they were. The selection leaves a layer that gets hidden. In read-only mode the check
//    boxes are disabled and setVisible does nothing; choosing the active layer still works.
//  - With userSettings.dimInactiveLayer true in the create options, the layers other than the
//    active one are drawn faded (DIM_OPACITY) on the canvas: a rule in a style element of the
//    page (#layer-dimming) and the class "dim-inactive-layers" on the canvas's container; the
//    document itself is never touched, so nothing of it is stored.

import {panelSection} from './sections.js';

export const DIM_OPACITY = 0.35;
const DIM_CLASS = 'dim-inactive-layers';
const DIM_STYLE_ID = 'layer-dimming';

function hiddenByStyle(style) {
  return /(^|;)\s*display\s*:\s*none\s*(;|$)/i.test(style ?? '');
}

export class LayersPanel {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
    this.win = editor.win;
    this.section = panelSection(this.win, 'layers-panel', 'Layers');
    this.list = this.win.document.createElement('ul');
    this.list.className = 'layer-list';
    this.section.append(this.list);
    this.dims = editor.options.userSettings?.dimInactiveLayer === true;
    if (this.dims) editor.canvas.container.classList.add(DIM_CLASS);
    editor.history.onRestore(() => this.refresh());
    editor.selection.onChange(() => this.refresh());
    this.refresh();
  }

  get layers() { return this.editor.document.layers; }

  setActive(id) {
    this.editor.selection.setActiveLayer(id);
    this.refresh();
  }

  setVisible(id, visible) {
    if (!this.editor.editable) return;
    const layer = this.layers.find((l) => l.id === id);
    if (layer === undefined || layer.hidden === !visible) return;
    const element = layer.element;
    const selection = this.editor.selection;
    // Read before: hiding the default active layer makes another one the default.
    const wasActive = selection.activeLayer?.id === id;
    this.editor.history.record(visible ? 'showLayer' : 'hideLayer', () => {
      if (visible) {
        element.removeAttribute('display');
        const style = element.getAttribute('style');
        if (hiddenByStyle(style)) {
          const rest = style.split(';').filter((part) => part.trim() !== '' &&
                                               !/^\s*display\s*:\s*none\s*$/i.test(part));
          if (rest.length === 0) element.removeAttribute('style');
          else element.setAttribute('style', rest.join(';'));
        }
      } else {
        element.setAttribute('display', 'none');
      }
    });
    if (!visible && wasActive) selection.clear();
    this.refresh();
  }

  refresh() {
    const page = this.win.document;
    const active = this.editor.selection.activeLayer;
    const editable = this.editor.editable;
    const rows = this.layers.map((layer) => {
      const row = page.createElement('li');
      row.className = 'layer-row';
      row.dataset.layer = layer.id;
      if (active !== null && layer.id === active.id) row.classList.add('active');
      const choose = page.createElement('input');
      choose.type = 'radio';
      choose.name = 'active-layer';
      choose.className = 'layer-active';
      choose.checked = active !== null && layer.id === active.id;
      choose.title = 'Active layer';
      choose.addEventListener('change', () => this.setActive(layer.id));
      const name = page.createElement('span');
      name.className = 'layer-name';
      name.textContent = layer.name;
      const visible = page.createElement('input');
      visible.type = 'checkbox';
      visible.className = 'layer-visible';
      visible.checked = !layer.hidden;
      visible.disabled = !editable;
      visible.title = 'Visible';
      visible.addEventListener('change', () => this.setVisible(layer.id, visible.checked));
      const label = page.createElement('label');
      label.append(visible, 'Visible');
      row.append(choose, name, label);
      return row;
    });
    this.list.replaceChildren(...rows);
    this.updateDimming(active);
  }

  // The rule fading every layer but the active one, by its place among the viewport's children.
  updateDimming(active) {
    if (!this.dims) return;
    const page = this.win.document;
    let style = page.getElementById(DIM_STYLE_ID);
    if (style === null) {
      style = page.createElement('style');
      style.id = DIM_STYLE_ID;
      page.head.append(style);
    }
    const viewport = this.editor.document.viewport;
    if (active === null || viewport === null) {
      style.textContent = '';
      return;
    }
    const place = [...viewport.children].indexOf(active.element) + 1;
    const layerGroups = `.${DIM_CLASS} g[data-dojo-attach-point="viewport" i] > g[trv-agent]`;
    style.textContent = `${layerGroups}:not(:nth-child(${place})) { opacity: ${DIM_OPACITY}; }`;
  }
}

export function installLayers(editor, bridge) {
  const panel = new LayersPanel(editor, bridge);
  editor.layersPanel = panel;
  return panel;
}
