// Map sources: the services of the host's map configuration, the chosen one and the opacity of
// the diagram's "map" layer, and hiding that layer per view.
//
// Contract:
//  - The services are "mapSchemes" of setProperties' "gisConfiguration" ({schemeId,
//    displayName, ...}); service id = the index in that list. Each setProperties holding a
//    "gisConfiguration" sends "onMapServicesUpdate", argument = the JSON text of [{label "None",
//    value -1, data {hasConfigDialog false, selected}}, then per service {label = displayName,
//    value = id, data {hasConfigDialog false, selected}}].
//  - The diagram keeps its choice in the map layer's metadata: "smapScheme" (the schemeId) and
//    "nmapOpacity"; the opacity also as "opacity" on the layer group, so everything in the layer
//    (a converted map picture too) shows through.
//  - Operations: "setMapService", id (a number or its text): the service, -1 or an unknown id
//    none; one step; answers "onMapServiceChange" argument = the id (-1 for none), value = its
//    label. "setMapOpacity", value (0..1, the host writes "0.500000"): one step; answers
//    "onMapOpacityChange" with value written with a fraction ("1.0", "0.5"). "removeMap": the
//    map layer emptied (its metadata kept), one step, then "onMapUpdateEnd". "getMap",
//    "refreshMap", "configureMapService": the page loads nothing outside its origin: answers
//    "onMapServiceUnavailable" value = the chosen service's label (the stored schemeId when the
//    configuration lacks it, "" without one), then "onMapUpdateEnd" value "".
//  - After each load: "onMapServiceChange" and "onMapOpacityChange" for the diagram (1.0
//    without a stored opacity).
//  - "gisConfiguration" (enabled with services, not read-only) opens `#map-dialog`: the service
//    choice and the opacity (%); "OK" applies the changed ones as the operations do.
//  - "setViewSuppressMap" (enabled with an active view, not read-only) toggles the active view's
//    "suppressMap" (as viewSupressMap). While the active view suppresses the map, the canvas
//    hides the map layer (class `suppress-map` on #canvas); pictures and prints of such a view
//    leave the map layer's content out.

import {dialogButton, dialogFrame} from './dialog.js';

const OPACITY_DEFAULT = 1;

// A number with a fraction, as the host reads a double ("1.0", "0.5").
export function fractionText(value) {
  return Number.isInteger(value) ? value.toFixed(1) : String(value);
}

// The diagram's map layer group, or null.
export function mapLayer(root) {
  for (const g of root.querySelectorAll('g[trv-agent]')) {
    if (g.localName !== 'g' || !/layer$/i.test(g.getAttribute('trv-agent') ?? '')) continue;
    const meta = [...g.children].find((c) => c.localName === 'metadata');
    if (meta?.getAttribute('slayer') === 'map') return g;
  }
  return null;
}

const metaOf = (layer) => [...layer.children].find((c) => c.localName === 'metadata') ?? null;

class Maps {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
  }

  get schemes() {
    const list = this.editor.properties?.gisConfiguration?.mapSchemes;
    return Array.isArray(list) ? list.filter((s) => s && typeof s === 'object') : [];
  }

  get layer() { return mapLayer(this.editor.document.root); }

  // The chosen service's id (-1 none) and the stored schemeId.
  chosen() {
    const layer = this.layer;
    const scheme = layer === null ? null : metaOf(layer)?.getAttribute('smapScheme') ?? null;
    const id = scheme === null ? -1 : this.schemes.findIndex((s) => s.schemeId === scheme);
    return {id, scheme};
  }

  labelOf(id) {
    const s = this.schemes[id];
    return typeof s?.displayName === 'string' ? s.displayName : String(s?.schemeId ?? '');
  }

  opacity() {
    const layer = this.layer;
    const v = Number(layer === null ? NaN : metaOf(layer)?.getAttribute('nmapOpacity') ?? NaN);
    return Number.isFinite(v) ? v : OPACITY_DEFAULT;
  }

  reportServices() {
    const {id} = this.chosen();
    const list = [{label: 'None', value: -1, data: {hasConfigDialog: false, selected: id === -1}},
                  ...this.schemes.map((s, i) => ({label: this.labelOf(i), value: i,
                                                  data: {hasConfigDialog: false, selected: id === i}}))];
    void this.bridge.send('onMapServicesUpdate', {argument: JSON.stringify(list)});
  }

  reportService() {
    const {id} = this.chosen();
    return this.bridge.send('onMapServiceChange', {argument: id, value: id < 0 ? '' : this.labelOf(id)});
  }

  reportOpacity() {
    return this.bridge.sendRaw('onMapOpacityChange', {}, fractionText(this.opacity()));
  }

  edit(label, change) {
    const layer = this.layer;
    if (!this.editor.editable || layer === null) return false;
    this.editor.history.record(label, () => change(layer, metaOf(layer)));
    return true;
  }

  setService(operand) {
    const n = Number(operand);
    const id = Number.isInteger(n) && n >= 0 && n < this.schemes.length ? n : -1;
    this.edit('setMapService', (_layer, meta) => {
      if (id < 0) meta?.removeAttribute('smapScheme');
      else meta?.setAttribute('smapScheme', String(this.schemes[id].schemeId ?? ''));
    });
    return this.reportService();
  }

  setOpacity(operand) {
    const n = Number(operand);
    if (!Number.isFinite(n)) return this.reportOpacity();
    const value = Math.round(Math.min(1, Math.max(0, n)) * 1000) / 1000;
    this.edit('setMapOpacity', (layer, meta) => {
      meta?.setAttribute('nmapOpacity', String(value));
      if (value === 1) layer.removeAttribute('opacity');
      else layer.setAttribute('opacity', String(value));
    });
    return this.reportOpacity();
  }

  remove() {
    this.edit('removeMap', (layer, meta) => {
      layer.replaceChildren(...(meta === null ? [] : ['\n', meta, '\n']));
    });
    return this.bridge.send('onMapUpdateEnd', {value: ''});
  }

  // The page fetches no map tiles: the chosen service is not available here.
  unavailable() {
    const {id, scheme} = this.chosen();
    const label = id >= 0 ? this.labelOf(id) : scheme ?? '';
    void this.bridge.send('onMapServiceUnavailable', {value: label});
    return this.bridge.send('onMapUpdateEnd', {value: ''});
  }

  reportAfterLoad() {
    void this.reportService();
    void this.reportOpacity();
    this.showSuppression();
  }

  // The canvas hides the map layer while the active view suppresses it.
  showSuppression() {
    const view = this.editor.views?.active ?? null;
    this.editor.canvas.container.classList.toggle('suppress-map', view?.suppressMap === true);
  }

  toggleViewSuppression() {
    const view = this.editor.views?.active ?? null;
    if (view === null) return;
    this.editor.suppressMap(view.key, view.suppressMap !== true);
    this.showSuppression();
  }

  // The map dialog of "gisConfiguration".
  configure() {
    const doc = this.editor.win.document;
    return this.bridge.withModalDialog(() => new Promise((resolve) => {
      const {id} = this.chosen();
      const serviceLabel = doc.createElement('label');
      serviceLabel.textContent = 'Map source';
      const select = doc.createElement('select');
      select.name = 'service';
      for (const [value, text] of [[-1, 'None'], ...this.schemes.map((_s, i) => [i, this.labelOf(i)])]) {
        const option = doc.createElement('option');
        option.value = String(value);
        option.textContent = text;
        select.append(option);
      }
      select.value = String(id);
      serviceLabel.append(select);
      const opacityLabel = doc.createElement('label');
      opacityLabel.textContent = 'Opacity (%)';
      const opacity = doc.createElement('input');
      opacity.type = 'number';
      opacity.name = 'opacity';
      opacity.min = '0';
      opacity.max = '100';
      opacity.value = String(Math.round(this.opacity() * 100));
      opacityLabel.append(opacity);
      const ok = dialogButton(doc, 'OK', {type: 'submit', value: 'ok'});
      const cancel = dialogButton(doc, 'Cancel', {value: 'cancel'});
      const {backdrop, box: form} = dialogFrame(doc, {
        backdropClass: 'dialog-backdrop', tag: 'form', boxClass: 'dialog', id: 'map-dialog',
        role: 'dialog', content: [serviceLabel, opacityLabel], buttonsClass: 'dialog-buttons',
        buttons: [ok, cancel],
      });
      const startOpacity = opacity.value;
      const close = () => {
        backdrop.remove();
        resolve();
      };
      form.addEventListener('submit', (event) => {
        event.preventDefault();
        if (select.value !== String(id)) void this.setService(select.value);
        if (opacity.value !== startOpacity && opacity.value.trim() !== '') {
          void this.setOpacity(Number(opacity.value) / 100);
        }
        close();
      });
      cancel.addEventListener('click', close);
      form.addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Escape') close();
      });
      doc.body.append(backdrop);
      select.focus();
    }));
  }
}

export function installMaps(editor, bridge) {
  const maps = new Maps(editor, bridge);
  editor.maps = maps;
  const setProperties = editor.setProperties.bind(editor);
  editor.setProperties = (properties) => {
    setProperties(properties);
    if (properties && typeof properties === 'object' && 'gisConfiguration' in properties) {
      maps.reportServices();
      bridge.reportCommands();
    }
  };
  bridge.registerOperation('setMapService', (id) => maps.setService(id));
  bridge.registerOperation('setMapOpacity', (value) => maps.setOpacity(value));
  bridge.registerOperation('removeMap', () => maps.remove());
  for (const name of ['getMap', 'refreshMap', 'configureMapService']) {
    bridge.registerOperation(name, () => maps.unavailable());
  }
  bridge.registerCommand('gisConfiguration', {
    run: () => maps.configure(),
    enabled: () => editor.editable && maps.schemes.length > 0,
  });
  bridge.registerCommand('setViewSuppressMap', {
    run: () => maps.toggleViewSuppression(),
    enabled: () => editor.editable && (editor.views?.active ?? null) !== null,
  });
  bridge.onCommandStates(() => maps.showSuppression());
  // Pictures and prints of a view that suppresses the map leave the map's content out.
  const pictureSvg = editor.pictureSvg.bind(editor);
  editor.pictureSvg = (request) => {
    const text = pictureSvg(request);
    const key = Number(request?.viewKey);
    const view = (editor.document.views ?? []).find((v) => v && v.key === key);
    if (view?.suppressMap !== true) return text;
    const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
    const layer = mapLayer(root);
    if (layer === null) return text;
    const meta = metaOf(layer);
    layer.replaceChildren(...(meta === null ? [] : [meta]));
    return new XMLSerializer().serializeToString(root);
  };
  const style = editor.win.document.createElement('style');
  style.id = 'map-suppression';
  style.textContent = '#canvas.suppress-map g[trv-agent="mapLayer"] { display: none; }';
  editor.win.document.head.append(style);
  return maps;
}
