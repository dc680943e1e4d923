// The symbol panel: the page's symbol index by collection and region, search, favourites, and
// placing symbols on the canvas in the placed symbol's form.
//
// Contract:
//  - installSymbols(editor, bridge) reads `symbols/index.json` (an array of {id, name, type,
//    collection, region, file}; entries without text id and name, or whose file is not a plain
//    SVG file name, are left out) and shows
//    the panel `#symbols-panel` ("Symbols"): a search field, a region choice ("All regions" and
//    each region), a "Favourites" section and one section per collection. Collections named in
//    "excludedSymbolCollections" and regions named in "excludedSymbolRegions" (setProperties
//    first, then "userSettings") are hidden. The search keeps the symbols whose name, type or
//    collection holds the text (any case). Names and texts are inserted as text, never markup.
//  - Each symbol has a place button (its name) and a favourite toggle (aria-pressed). A click on
//    the place button arms placing (editor.activeTool {name: "placeSymbol"}; Escape or
//    "abortCurrentRira" disarms it): the next left press on the canvas puts the symbol centred
//    there. A press on the place button dragged onto the canvas and released there puts it at
//    the release point. Either is one history step into the active layer, the symbol selected.
//    Nothing is placed in read-only mode (the place buttons are disabled).
//  - Placed form (the placed symbol writer's): `g` trv-agent "cluster" (stroke-width) with
//    metadata nversion 1, sstrokePattern "solid", ssource = the symbol's id, ntxtPosition 0,
//    sresizeHandleType "all", bshowResizeHandles "false"; `g` trv-role "core" with
//    "matrix(a,b,c,d,e,f)" (six significant digits) placing it; inside, the artwork (cleaned as
//    a loaded diagram is, its units inches, its y axis turned up) centred on the origin. With
//    "outlineOnly" true every fill of the artwork is white. A symbol of type "vehicle" put on a
//    street's lane is turned to face the lane's direction of travel ("dirOfTravel"). Turns and resizes of a placed symbol
//    (the selection's handles, the rotate and flip commands) go into the core's matrix.
//  - Favourites: setPreferences({favorites: [{id}, ...]}) makes them that list, each completed
//    from the index by its id (unknown ids are dropped and logged). Each toggle in the panel
//    sends "onFavoritesChange" with argument = the JSON text of [{id, name, type, filename}].
//  - editor.symbols: {ready (a promise of the index), index, favorites(), toggleFavorite(id),
//    place(id, point)} (place is one step; answers the shape or null).

import {cleanSvg} from './clean.js';
import {panelSection} from './sections.js';
import {laneDirectionAt, streetSettings} from './streets.js';
import {appendShape, DEFAULT_STROKE_WIDTH, SVG_NS} from './tools.js';
import {SHAPE_TAKERS, invert, multiply} from './transform.js';
import {strokeWidthOf} from './units.js';

const INDEX_URL = new URL('symbols/index.json', import.meta.url);
const DRAG_THRESHOLD = 3;

function readText(url) {
  return new Promise((resolve, reject) => {
    const request = new XMLHttpRequest();
    request.open('GET', url.href);
    request.onload = () => (request.status === 200 || request.status === 0
      ? resolve(request.responseText) : reject(new Error(`${url.pathname}: ${request.status}`)));
    request.onerror = () => reject(new Error(`${url.pathname}: not read`));
    request.send();
  });
}

const isText = (v) => typeof v === 'string' && v !== '';

export function readIndex(text) {
  const list = JSON.parse(text);
  if (!Array.isArray(list)) return [];
  // Artwork files are plain names in the symbols folder.
  return list.filter((e) => e && isText(e.id) && isText(e.name) && isText(e.file) &&
                            /^[\w][\w .-]*\.svg$/.test(e.file))
             .map((e) => ({id: e.id, name: e.name, type: String(e.type ?? ''),
                           collection: String(e.collection ?? ''), region: String(e.region ?? ''),
                           file: e.file}));
}

// Six significant digits, trailing zeros dropped, as the placed symbol writer writes them.
export function significant(value) {
  if (Math.abs(value) < 1e-12) return '0';
  const text = Number(value.toPrecision(6)).toString();
  return text === '-0' ? '0' : text;
}

const matrixText = (m) => `matrix(${m.map(significant).join(',')})`;

function parseMatrix(text) {
  const m = /^\s*matrix\(([^)]*)\)\s*$/.exec(text ?? '');
  if (m === null) return null;
  const values = m[1].split(/[\s,]+/).filter((v) => v !== '').map(Number);
  return values.length === 6 && values.every(Number.isFinite) ? values : null;
}

const child = (e, name) => [...e.children].find((c) => c.localName === name) ?? null;

export function isPlacedSymbol(shape) {
  if (shape?.localName !== 'g' || shape.getAttribute('trv-agent') !== 'cluster') return false;
  const metadata = child(shape, 'metadata');
  const core = [...shape.children].find((c) => c.localName === 'g' &&
                                              c.getAttribute('trv-role') === 'core');
  return metadata?.hasAttribute('ssource') === true && core !== undefined;
}

// The change m (in the shape's parent's units) taken into the core's matrix; false when the
// shape is no placed symbol or its own transform is more than a move.
function takeIntoCore(shape, m) {
  if (!isPlacedSymbol(shape)) return false;
  const core = [...shape.children].find((c) => c.getAttribute('trv-role') === 'core');
  const own = shape.getAttribute('transform');
  let ownMatrix = [1, 0, 0, 1, 0, 0];
  if (own !== null && own.trim() !== '') {
    const t = /^\s*translate\(\s*([-+\d.eE]+)[\s,]*([-+\d.eE]+)?\s*\)\s*$/.exec(own);
    if (t === null) return false;
    ownMatrix = [1, 0, 0, 1, Number(t[1]), Number(t[2] ?? 0)];
  }
  const coreText = core.getAttribute('transform');
  const coreMatrix = coreText === null ? [1, 0, 0, 1, 0, 0] : parseMatrix(coreText);
  if (coreMatrix === null) return false;
  const local = multiply(invert(ownMatrix), multiply(m, ownMatrix));
  core.setAttribute('transform', matrixText(multiply(local, coreMatrix)));
  return true;
}

class SymbolPanel {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
    this.index = [];
    this.favoriteIds = [];
    this.pendingFavorites = null;
    this.artwork = new Map();
    this.search = '';
    this.region = '';
    this.section = null;
    this.press = null;
    this.ready = readText(INDEX_URL).then((text) => {
      this.index = readIndex(text);
      if (this.pendingFavorites !== null) this.setFavorites(this.pendingFavorites);
      this.render();
      return this.index;
    }).catch((error) => {
      this.bridge.reportException(error);
      return [];
    });
    const win = editor.win;
    win.addEventListener('pointermove', (e) => this.dragMove(e), true);
    win.addEventListener('pointerup', (e) => this.dragEnd(e), true);
  }

  setting(name) {
    for (const source of [this.editor.properties, this.editor.options.userSettings]) {
      if (source && typeof source === 'object' && source[name] !== undefined) return source[name];
    }
    return undefined;
  }

  excluded(name) {
    const list = this.setting(name);
    return new Set(Array.isArray(list) ? list.filter((v) => typeof v === 'string') : []);
  }

  visible() {
    const collections = this.excluded('excludedSymbolCollections');
    const regions = this.excluded('excludedSymbolRegions');
    return this.index.filter((e) => !collections.has(e.collection) && !regions.has(e.region));
  }

  matches(e) {
    const text = this.search.trim().toLowerCase();
    if (this.region !== '' && e.region !== this.region) return false;
    if (text === '') return true;
    return [e.name, e.type, e.collection].some((t) => t.toLowerCase().includes(text));
  }

  favorites() {
    return this.favoriteIds.map((id) => this.index.find((e) => e.id === id)).filter(Boolean);
  }

  setFavorites(list) {
    if (!Array.isArray(list)) return;
    if (this.index.length === 0) {
      this.pendingFavorites = list;
      return;
    }
    this.pendingFavorites = null;
    const ids = [];
    for (const item of list) {
      const id = item?.id;
      if (typeof id === 'string' && this.index.some((e) => e.id === id)) {
        if (!ids.includes(id)) ids.push(id);
      } else {
        console.warn(`Favourite symbol left out, not in the index: ${JSON.stringify(id ?? null)}`);
      }
    }
    this.favoriteIds = ids;
    this.render();
  }

  toggleFavorite(id) {
    if (!this.index.some((e) => e.id === id)) return false;
    const at = this.favoriteIds.indexOf(id);
    if (at >= 0) this.favoriteIds.splice(at, 1); else this.favoriteIds.push(id);
    const record = this.favorites().map((e) => ({id: e.id, name: e.name, type: e.type,
                                                 filename: e.file}));
    void this.bridge.send('onFavoritesChange', {argument: JSON.stringify(record)});
    this.render();
    return true;
  }

  // --- the panel --------------------------------------------------------------------------------

  render() {
    const doc = this.editor.win.document;
    if (this.section === null || !this.section.isConnected) {
      this.section = panelSection(this.editor.win, 'symbols-panel', 'Symbols');
      if (this.section === null) return;
      const field = doc.createElement('input');
      field.type = 'search';
      field.className = 'symbols-search';
      field.placeholder = 'Search symbols';
      field.setAttribute('aria-label', 'Search symbols');
      field.addEventListener('input', () => {
        this.search = field.value;
        this.renderList();
      });
      const region = doc.createElement('select');
      region.className = 'symbols-region';
      region.setAttribute('aria-label', 'Region');
      region.addEventListener('change', () => {
        this.region = region.value;
        this.renderList();
      });
      const list = doc.createElement('div');
      list.className = 'symbols-list';
      this.section.append(field, region, list);
    }
    const select = this.section.querySelector('.symbols-region');
    const regions = [...new Set(this.visible().map((e) => e.region).filter((r) => r !== ''))];
    const options = [['', 'All regions'], ...regions.filter((r) => r !== 'All regions').map((r) => [r, r])];
    select.replaceChildren(...options.map(([value, label]) => {
      const o = doc.createElement('option');
      o.value = value;
      o.textContent = label;
      return o;
    }));
    if (!options.some(([v]) => v === this.region)) this.region = '';
    select.value = this.region;
    this.renderList();
  }

  renderList() {
    const doc = this.editor.win.document;
    const list = this.section?.querySelector('.symbols-list');
    if (!list) return;
    const shown = this.visible().filter((e) => this.matches(e));
    const group = (title, entries, className) => {
      const box = doc.createElement('div');
      box.className = `symbols-group ${className}`;
      const heading = doc.createElement('h3');
      heading.textContent = title;
      box.append(heading);
      if (entries.length === 0) {
        const empty = doc.createElement('p');
        empty.className = 'symbols-empty';
        empty.textContent = 'None';
        box.append(empty);
      }
      for (const e of entries) box.append(this.item(e));
      return box;
    };
    const visibleIds = new Set(this.visible().map((e) => e.id));
    const favorites = this.favorites().filter((e) => visibleIds.has(e.id) && this.matches(e));
    const parts = [group('Favourites', favorites, 'symbols-favorites')];
    const collections = [...new Set(shown.map((e) => e.collection))];
    for (const c of collections) {
      parts.push(group(c || 'Other', shown.filter((e) => e.collection === c), 'symbols-collection'));
    }
    list.replaceChildren(...parts);
  }

  item(entry) {
    const doc = this.editor.win.document;
    const row = doc.createElement('div');
    row.className = 'symbols-item';
    row.dataset.id = entry.id;
    const place = doc.createElement('button');
    place.type = 'button';
    place.className = 'symbols-place';
    const thumb = doc.createElement('img');
    thumb.className = 'symbols-thumb';
    thumb.alt = '';
    thumb.draggable = false;
    thumb.src = new URL(`symbols/${entry.file}`, import.meta.url).href;
    place.append(thumb, doc.createTextNode(entry.name));
    place.title = `${entry.name} (${entry.collection})`;
    place.disabled = !this.editor.editable;
    place.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || !this.editor.editable) return;
      this.press = {id: e.pointerId, entry, x: e.clientX, y: e.clientY, moved: false};
    });
    const star = doc.createElement('button');
    star.type = 'button';
    star.className = 'symbols-favorite';
    const on = this.favoriteIds.includes(entry.id);
    star.textContent = on ? '\u2605' : '\u2606';
    star.setAttribute('aria-pressed', String(on));
    star.setAttribute('aria-label', `Favourite: ${entry.name}`);
    star.addEventListener('click', () => this.toggleFavorite(entry.id));
    row.append(place, star);
    return row;
  }

  // --- placing ----------------------------------------------------------------------------------

  dragMove(event) {
    const press = this.press;
    if (press === null || event.pointerId !== press.id) return;
    if (Math.hypot(event.clientX - press.x, event.clientY - press.y) >= DRAG_THRESHOLD) press.moved = true;
  }

  dragEnd(event) {
    const press = this.press;
    if (press === null || event.pointerId !== press.id) return;
    this.press = null;
    const container = this.editor.canvas.container;
    if (!press.moved) {
      this.arm(press.entry);
      return;
    }
    const over = this.editor.win.document.elementFromPoint(event.clientX, event.clientY);
    if (over === null || !container.contains(over)) return;
    event.stopPropagation();
    void this.place(press.entry.id, this.editor.canvas.toDiagram(event.clientX, event.clientY));
  }

  arm(entry) {
    const editor = this.editor;
    editor.abortTool();
    const container = editor.canvas.container;
    const tool = {
      name: 'placeSymbol',
      abort: () => {
        container.removeEventListener('pointerdown', onPress, true);
        editor.win.removeEventListener('keydown', onKey, true);
        if (editor.activeTool === tool) editor.activeTool = null;
      },
    };
    const onPress = (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      event.stopPropagation();
      const p = editor.canvas.toDiagram(event.clientX, event.clientY);
      tool.abort();
      void this.place(entry.id, p);
    };
    const onKey = (event) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      tool.abort();
    };
    container.addEventListener('pointerdown', onPress, true);
    editor.win.addEventListener('keydown', onKey, true);
    editor.activeTool = tool;
  }

  async artworkOf(entry) {
    if (!this.artwork.has(entry.file)) {
      this.artwork.set(entry.file, readText(new URL(`symbols/${entry.file}`, import.meta.url))
        .then((text) => {
          const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
          if (root.localName !== 'svg' || root.namespaceURI !== SVG_NS) {
            throw new Error(`${entry.file}: not an SVG picture`);
          }
          return root;
        }));
    }
    return this.artwork.get(entry.file);
  }

  async place(id, point) {
    const entry = this.index.find((e) => e.id === id);
    const layer = this.editor.selection.activeLayer;
    if (!entry || layer === null || !this.editor.editable) return null;
    const art = await this.artworkOf(entry);
    const doc = layer.element.ownerDocument;
    const box = (art.getAttribute('viewBox') ?? '0 0 24 24').split(/[\s,]+/).map(Number);
    const [vx, vy, vw, vh] = box.length === 4 && box.every(Number.isFinite) ? box : [0, 0, 24, 24];
    const g = doc.createElementNS(SVG_NS, 'g');
    g.setAttribute('trv-agent', 'cluster');
    g.setAttribute('stroke-width', String(strokeWidthOf(this.editor.options, DEFAULT_STROKE_WIDTH)));
    const metadata = doc.createElementNS(SVG_NS, 'metadata');
    for (const [k, v] of [['nversion', '1'], ['sstrokePattern', 'solid'], ['ssource', entry.id],
                          ['ntxtPosition', '0'], ['sresizeHandleType', 'all'],
                          ['bshowResizeHandles', 'false']]) metadata.setAttribute(k, v);
    const core = doc.createElementNS(SVG_NS, 'g');
    core.setAttribute('trv-role', 'core');
    // A vehicle put on a street's lane faces that lane's direction of travel.
    const turn = entry.type === 'vehicle'
      ? laneDirectionAt(layer.element, point, streetSettings(this.editor).dirOfTravel) : null;
    const [cos, sin] = turn === null ? [1, 0] : [Math.cos(turn), Math.sin(turn)];
    core.setAttribute('transform', matrixText([cos, sin, -sin, cos, point.x, point.y]));
    const art2 = doc.createElementNS(SVG_NS, 'g');
    art2.setAttribute('transform', matrixText([1, 0, 0, -1, -(vx + vw / 2), vy + vh / 2]));
    for (const node of art.childNodes) art2.append(doc.importNode(node, true));
    // The artwork goes in as a loaded diagram would: cleaned of anything unsafe.
    cleanSvg(art2);
    if (this.setting('outlineOnly') === true) {
      for (const e of [art2, ...art2.querySelectorAll('*')]) {
        const fill = e.getAttribute('fill');
        if (fill !== null && !['none', 'transparent'].includes(fill)) e.setAttribute('fill', '#FFFFFF');
      }
    }
    core.append('\n', art2, '\n');
    g.append('\n', metadata, '\n', core, '\n');
    this.editor.history.record('placeSymbol', () => appendShape(layer.element, g));
    this.editor.selection.set([g]);
    return g;
  }
}

export function installSymbols(editor, bridge) {
  SHAPE_TAKERS.push(takeIntoCore);
  const panel = new SymbolPanel(editor, bridge);
  const setPreferences = editor.setPreferences.bind(editor);
  editor.setPreferences = (preferences) => {
    setPreferences(preferences);
    if (preferences && typeof preferences === 'object' && 'favorites' in preferences) {
      panel.setFavorites(preferences.favorites);
    }
  };
  editor.symbols = {
    ready: panel.ready,
    get index() { return panel.index; },
    favorites: () => panel.favorites(),
    toggleFavorite: (id) => panel.toggleFavorite(id),
    place: (id, point) => panel.place(id, point),
    panel,
  };
}
