// The selection: which top-level shapes of the active layer are selected. No pointer handling
// here; tools and the canvas set it.
//
// Contract:
//  - The active layer is a layer of editor.document.layers, by id. By default (after a load,
//    and whenever the chosen one is gone) it is the first visible layer that is not the map
//    layer; null when there is none. setActiveLayer(id) throws on an unknown id and clears the
//    selection when the layer changes.
//  - A shape is a child element of the active layer's group other than its "metadata".
//    set(list) and add(elementOrList) keep only such elements, without repeats, in document
//    order; clear() empties the selection. elements is a copy of the selected list.
//  - onChange(fn): fn(elements) runs after every change of the selection or of the active
//    layer; answers a function that removes the listener. Command states are resent then.
//  - Undo, redo and a load replace the document, so the selection is cleared then.
//  - Commands: "selectAll" selects every shape of the active layer (enabled when it has one);
//    "delete" removes the selected shapes as one history step (enabled with a selection, not in
//    read-only mode; deleteSelected() does nothing in read-only mode).

const MAP_AGENT = 'maplayer';

export class Selection {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
    this.activeLayerId = null;
    this.selected = [];
    this.listeners = new Set();
  }

  get activeLayer() {
    const layers = this.editor.document.layers;
    const chosen = layers.find((layer) => layer.id === this.activeLayerId);
    if (chosen !== undefined) return chosen;
    return layers.find((layer) => !layer.hidden &&
                                  (layer.agent || '').toLowerCase() !== MAP_AGENT) ?? null;
  }

  setActiveLayer(id) {
    const layer = this.editor.document.layers.find((l) => l.id === id);
    if (layer === undefined) throw new Error(`No layer with the id ${id}`);
    const changed = this.activeLayer?.id !== id;
    this.activeLayerId = id;
    if (changed) {
      this.selected = [];
      this.notify();
    }
  }

  // The shapes of the active layer in document order.
  shapes() {
    const layer = this.activeLayer;
    if (layer === null) return [];
    return [...layer.element.children].filter((e) => e.localName !== 'metadata');
  }

  get elements() { return [...this.selected]; }
  get isEmpty() { return this.selected.length === 0; }
  has(element) { return this.selected.includes(element); }

  set(list) {
    const wanted = new Set(list);
    const next = this.shapes().filter((e) => wanted.has(e));
    if (next.length === this.selected.length && next.every((e, i) => e === this.selected[i])) {
      return;
    }
    this.selected = next;
    this.notify();
  }

  add(elements) {
    const more = Array.isArray(elements) ? elements : [elements];
    this.set([...this.selected, ...more]);
  }

  clear() { this.set([]); }

  selectAll() { this.set(this.shapes()); }

  // Removes the selected shapes (one history step) with the blank text before each, so the
  // lines around stay as they were.
  deleteSelected() {
    const doomed = this.elements;
    if (doomed.length === 0 || this.editor.options.readOnlyMode === true) return;
    this.editor.history.record('delete', () => {
      for (const element of doomed) {
        const before = element.previousSibling;
        if (before !== null && before.nodeType === 3 && before.data.trim() === '') before.remove();
        element.remove();
      }
      this.selected = [];
    });
    this.notify();
  }

  onChange(fn) {
    this.listeners.add(fn);
    return () => this.listeners.delete(fn);
  }

  notify() {
    const elements = this.elements;
    for (const fn of [...this.listeners]) fn(elements);
    this.bridge.reportCommands();
  }

  // The document was replaced: the old elements are gone. A load also goes back to the default
  // layer.
  reset(loaded = false) {
    if (loaded || (this.activeLayerId !== null &&
                   !this.editor.document.layers.some((l) => l.id === this.activeLayerId))) {
      this.activeLayerId = null;
    }
    this.selected = [];
    this.notify();
  }
}

// Gives the editor its selection (editor.selection) and the commands "selectAll" and "delete".
// Needs editor.history.
export function installSelection(editor, bridge) {
  const selection = new Selection(editor, bridge);
  editor.selection = selection;
  editor.history.onRestore((document, reason) => selection.reset(reason === 'load'));
  bridge.registerCommand('selectAll', {
    run: () => selection.selectAll(),
    enabled: () => selection.shapes().length > 0,
  });
  bridge.registerCommand('delete', {
    run: () => selection.deleteSelected(),
    enabled: () => editor.options.readOnlyMode !== true && !selection.isEmpty,
  });
  return selection;
}
