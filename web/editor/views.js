// Named views: rectangles of the diagram the user keeps under a name, listed in the views
// panel, shown on the canvas when activated.
//
// Contract:
//  - Views are available unless "viewAreasEnabled" is false or "templateMode" is true; without
//    them no panel is made and every view command reports disabled.
//  - The list lives in the document (editor.document.views / setViews, the view JSON: key,
//    viewRect {left, top, width, height} in diagram units with top the upper edge, y upward,
//    name, description, isPrimary, isExcluded, suppressMap, legend). The active view is the
//    page's state (activeKey, 0 for none), never stored.
//  - Every change of the list is one history step (not in read-only mode). After each step, undo,
//    redo or cancel the list is compared with the one the host last heard of and one event per
//    changed view is sent: "onViewDeleted", "onViewStateChanged", then "onViewAdded", in list
//    order; argument = the view's key (a JSON integer), value = the whole list, each view with
//    "isActive". Activating a view sends "onViewStateChanged" for it; deactivating sends it for
//    the view that was active (then no view is active). A load makes no view active (an active
//    one is reported inactive).
//  - Commands: "addView" (the canvas's visible area becomes a new view, made active), "rira_view"
//    (a tool: press, drag and release draw the new view's rectangle; Escape or
//    "abortCurrentRira" ends it without a view), "renameView" [key] (a page dialog between
//    "modal-dialog-begin" and "modal-dialog-end"), "resizeView" [key] (a tool over the view's
//    rectangle: a drag of one of its eight handles moves that side or corner, a drag elsewhere
//    draws the rectangle anew; the release ends it), "deleteActiveView" [key]. The key operand,
//    when given, names the view; otherwise the active view is meant. The host's operations
//    "activateView" key (0 or an unknown key: none), "setPrimaryView" key (the only primary view;
//    0: none) and "deleteView" key.
//  - In read-only mode views can be activated and shown; nothing else.
//  - A new view gets the next key above the largest one (from 1), the name "View <key>", empty
//    description and legend, and false flags.
//  - The active view's rectangle is drawn as a frame in an overlay beside the diagram's root,
//    never in the document.

import {dialogButton, dialogFrame} from './dialog.js';
import {capturePointer} from './drag.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const DRAG_MINIMUM = 3;
const HANDLES = ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w'];

// A number as kept in a view rectangle: at most six decimals, no "-0".
function round(value) {
  const rounded = Math.round(value * 1e6) / 1e6;
  return rounded === 0 ? 0 : rounded;
}

// The view rectangle of two diagram points (y upward).
export function rectOf(a, b) {
  return {
    left: round(Math.min(a.x, b.x)),
    top: round(Math.max(a.y, b.y)),
    width: round(Math.abs(a.x - b.x)),
    height: round(Math.abs(a.y - b.y)),
  };
}

function sameJson(a, b) { return JSON.stringify(a) === JSON.stringify(b); }

function isTextEntry(target) {
  const name = target?.localName;
  return target?.isContentEditable === true || name === 'input' || name === 'textarea';
}

// The rectangle after a drag of handle from point `from` to `to` (diagram units).
function resized(rect, handle, dx, dy) {
  let left = rect.left;
  let right = rect.left + rect.width;
  let top = rect.top;
  let bottom = rect.top - rect.height;
  if (handle.includes('w')) left += dx;
  if (handle.includes('e')) right += dx;
  if (handle.includes('n')) top += dy;
  if (handle.includes('s')) bottom += dy;
  return rectOf({x: left, y: top}, {x: right, y: bottom});
}

export class Views {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
    this.win = editor.win;
    this.activeKey = 0;
    this.reported = this.list();
    this.panel = null;
    this.asking = false;
    this.overlay = this.makeOverlay();
    editor.canvas.container.append(this.overlay.box);
    editor.canvas.onChange(() => this.drawOverlay());
    editor.history.onRestore((_document, reason) => this.restored(reason));
    this.register();
    if (this.available) this.panel = this.makePanel();
    this.refresh(false);
  }

  get available() {
    const options = this.editor.options;
    return options.viewAreasEnabled !== false && options.templateMode !== true;
  }

  get editable() { return this.available && this.editor.editable; }

  list() { return this.editor.document.views; }

  find(key) { return this.list().find((v) => v.key === key); }

  get active() { return this.activeKey === 0 ? undefined : this.find(this.activeKey); }

  // The key an operand names, or the active view's; 0 when neither is a view.
  keyFor(operand) {
    if (operand !== undefined && operand !== null && operand !== '') {
      const key = Number(operand);
      return Number.isInteger(key) && this.find(key) !== undefined ? key : 0;
    }
    return this.active !== undefined ? this.activeKey : 0;
  }

  // The list as the host gets it: each view with "isActive".
  hostList() {
    return this.list().map((v) => ({...v, isActive: v.key === this.activeKey}));
  }

  send(action, key) {
    void this.bridge.send(action, {argument: key, value: this.hostList()});
  }

  // --- commands --------------------------------------------------------------------------------

  register() {
    const bridge = this.bridge;
    const withView = () => this.editable && this.keyFor() !== 0;
    bridge.registerCommand('addView', {enabled: () => this.editable, run: () => this.addVisible()});
    bridge.registerCommand('rira_view', {
      enabled: () => this.editable,
      run: () => this.startTool(new ViewRectTool(this, 'rira_view', null)),
    });
    bridge.registerCommand('renameView', {enabled: withView, run: (key) => this.rename(key)});
    bridge.registerCommand('resizeView', {
      enabled: withView,
      run: (key) => {
        const view = this.find(this.keyFor(key));
        if (view !== undefined) this.startTool(new ViewRectTool(this, 'resizeView', view));
      },
    });
    bridge.registerCommand('deleteActiveView', {
      enabled: withView,
      run: (key) => this.remove(this.keyFor(key)),
    });
    bridge.registerOperation('activateView', (key) => this.activate(Number(key)));
    bridge.registerOperation('setPrimaryView', (key) => this.setPrimary(Number(key)));
    bridge.registerOperation('deleteView', (key) => this.remove(Number(key)));
  }

  startTool(tool) {
    this.editor.abortTool();
    this.editor.activeTool = tool;
    tool.begin();
  }

  // Changes the list as one history step: change(list) answers the new list.
  edit(label, change) {
    if (!this.editable) return;
    const before = this.list();
    const next = change(before.map((v) => ({...v})));
    if (sameJson(before, next)) return;
    this.editor.history.record(label, () => this.editor.document.setViews(next));
    this.sync();
  }

  nextKey() {
    return this.list().reduce((max, v) => (Number.isInteger(v.key) && v.key > max ? v.key : max),
                              0) + 1;
  }

  // Adds a view of the rectangle and makes it active.
  add(viewRect, label = 'addView') {
    if (!this.editable || !(viewRect.width > 0 && viewRect.height > 0)) return;
    const key = this.nextKey();
    const view = {
      key, viewRect, name: `View ${key}`, description: '', isPrimary: false, isExcluded: false,
      suppressMap: false, legend: '',
    };
    this.activeKey = key;
    this.edit(label, (list) => [...list, view]);
    this.show();
  }

  // The canvas's visible area as a view.
  addVisible() {
    const canvas = this.editor.canvas;
    const box = canvas.container.getBoundingClientRect();
    const inner = {
      left: box.left + canvas.container.clientLeft,
      top: box.top + canvas.container.clientTop,
    };
    const a = canvas.toDiagram(inner.left, inner.top);
    const b = canvas.toDiagram(inner.left + canvas.container.clientWidth,
                               inner.top + canvas.container.clientHeight);
    this.add(rectOf(a, b));
  }

  setRect(key, viewRect) {
    if (!(viewRect.width > 0 && viewRect.height > 0)) return;
    this.edit('resizeView', (list) => list.map((v) => (v.key === key ? {...v, viewRect} : v)));
    if (key === this.activeKey) this.show();
  }

  remove(key) {
    if (!this.editable || this.find(key) === undefined) return;
    if (key === this.activeKey) this.activeKey = 0;
    this.edit('deleteView', (list) => list.filter((v) => v.key !== key));
  }

  setPrimary(key) {
    if (!this.editable) return;
    if (key > 0 && this.find(key) === undefined) return;
    this.edit('setPrimaryView', (list) => list.map((v) => ({...v, isPrimary: v.key === key})));
  }

  async rename(operand) {
    const key = this.keyFor(operand);
    const view = this.find(key);
    if (!this.editable || view === undefined || this.asking) return;
    this.asking = true;
    let name;
    try {
      name = await this.bridge.withModalDialog(() => this.askName(view.name ?? ''));
    } finally {
      this.asking = false;
    }
    if (name === null || this.find(key) === undefined) return;
    this.edit('renameView', (list) => list.map((v) => (v.key === key ? {...v, name} : v)));
  }

  // Makes the view active and shows it; 0 or an unknown key leaves no view active.
  activate(key) {
    if (!this.available) return;
    const view = this.find(key);
    if (view === undefined) {
      if (this.activeKey !== 0) {
        const was = this.activeKey;
        this.activeKey = 0;
        this.send('onViewStateChanged', was);
        this.editor.canvas.zoomToFit();
      }
    } else if (key !== this.activeKey) {
      this.activeKey = key;
      this.send('onViewStateChanged', key);
      this.show();
    } else {
      this.show();
    }
    this.refresh();
  }

  // The canvas shows the active view's rectangle.
  show() {
    const view = this.active;
    if (view === undefined || !(view.viewRect?.width > 0 && view.viewRect?.height > 0)) return;
    const r = view.viewRect;
    this.editor.canvas.zoomToArea({x: r.left, y: -r.top, width: r.width, height: r.height});
  }

  // Tells the host of every view that changed since it last heard.
  sync() {
    const now = this.list();
    if (this.activeKey !== 0 && !now.some((v) => v.key === this.activeKey)) this.activeKey = 0;
    const before = new Map(this.reported.map((v) => [v.key, v]));
    const after = new Set(now.map((v) => v.key));
    this.reported = now;
    for (const old of before.values()) {
      if (!after.has(old.key)) this.send('onViewDeleted', old.key);
    }
    for (const view of now) {
      const old = before.get(view.key);
      if (old !== undefined && !sameJson(old, view)) this.send('onViewStateChanged', view.key);
    }
    for (const view of now) {
      if (!before.has(view.key)) this.send('onViewAdded', view.key);
    }
    this.refresh();
  }

  restored(reason) {
    if (reason === 'load') {
      const was = this.activeKey;
      this.activeKey = 0;
      this.reported = this.list();
      if (was !== 0) this.send('onViewStateChanged', was);
      this.refresh();
      return;
    }
    this.sync();
    // The canvas fits the restored document after this listener: show the view again after it.
    if (this.active !== undefined) queueMicrotask(() => this.show());
  }

  // --- the page's display ----------------------------------------------------------------------

  // Redraws the frame and the panel; report: the command states go to the host too (not while
  // the page is starting: the ready report sends them all).
  refresh(report = true) {
    this.drawOverlay();
    this.drawPanel();
    if (report) this.bridge.reportCommands();
  }

  makeOverlay() {
    const doc = this.win.document;
    const box = doc.createElement('div');
    box.className = 'views-overlay';
    box.setAttribute('aria-hidden', 'true');
    const svg = doc.createElementNS(SVG_NS, 'svg');
    svg.setAttribute('width', '100%');
    svg.setAttribute('height', '100%');
    const frame = doc.createElementNS(SVG_NS, 'rect');
    frame.setAttribute('class', 'view-frame');
    const drawn = doc.createElementNS(SVG_NS, 'rect');
    drawn.setAttribute('class', 'view-frame view-drawn');
    const handles = doc.createElementNS(SVG_NS, 'g');
    handles.setAttribute('class', 'view-handles');
    svg.append(frame, drawn, handles);
    box.append(svg);
    return {box, frame, drawn, handles};
  }

  // The client box of a view rectangle.
  screenBox(r) {
    const canvas = this.editor.canvas;
    const a = canvas.toScreen(r.left, r.top);
    const b = canvas.toScreen(r.left + r.width, r.top - r.height);
    const o = canvas.containerOrigin();
    return {x: Math.min(a.x, b.x) - o.x, y: Math.min(a.y, b.y) - o.y,
            width: Math.abs(b.x - a.x), height: Math.abs(b.y - a.y)};
  }

  placeRect(element, r) {
    if (r === undefined || r === null) {
      element.style.display = 'none';
      return;
    }
    const s = this.screenBox(r);
    element.setAttribute('x', String(s.x));
    element.setAttribute('y', String(s.y));
    element.setAttribute('width', String(s.width));
    element.setAttribute('height', String(s.height));
    element.style.display = '';
  }

  drawOverlay() {
    const tool = this.editor.activeTool instanceof ViewRectTool ? this.editor.activeTool : null;
    const shown = tool?.view ?? this.active;
    this.placeRect(this.overlay.frame, tool?.rect === null || tool === null ? shown?.viewRect
                                                                             : null);
    this.placeRect(this.overlay.drawn, tool?.rect ?? null);
    const doc = this.win.document;
    const handles = [];
    if (tool !== null && tool.view !== null && tool.rect === null) {
      const s = this.screenBox(tool.view.viewRect);
      const size = this.editor.touchMode ? 18 : 9;
      for (const name of HANDLES) {
        const fx = name.includes('w') ? 0 : name.includes('e') ? 1 : 0.5;
        const fy = name.includes('n') ? 0 : name.includes('s') ? 1 : 0.5;
        const handle = doc.createElementNS(SVG_NS, 'rect');
        handle.setAttribute('class', 'view-handle');
        handle.dataset.handle = name;
        handle.setAttribute('x', String(s.x + s.width * fx - size / 2));
        handle.setAttribute('y', String(s.y + s.height * fy - size / 2));
        handle.setAttribute('width', String(size));
        handle.setAttribute('height', String(size));
        handles.push(handle);
      }
    }
    this.overlay.handles.replaceChildren(...handles);
  }

  makePanel() {
    const doc = this.win.document;
    const host = doc.getElementById('panels');
    if (host === null) return null;
    const section = doc.createElement('section');
    section.id = 'views-panel';
    section.className = 'panel';
    const heading = doc.createElement('h2');
    heading.textContent = 'Views';
    const list = doc.createElement('ul');
    list.className = 'views-list';
    list.addEventListener('click', (event) => {
      const row = event.target.closest?.('[data-key]');
      if (row) this.activate(Number(row.dataset.key));
    });
    list.addEventListener('keydown', (event) => {
      const row = event.target.closest?.('[data-key]');
      if (!row || (event.key !== 'Enter' && event.key !== ' ')) return;
      event.preventDefault();
      event.stopPropagation();
      this.activate(Number(row.dataset.key));
    });
    const actions = doc.createElement('div');
    actions.className = 'panel-actions';
    const buttons = [
      ['addView', 'Add'], ['rira_view', 'Draw'], ['renameView', 'Rename'],
      ['resizeView', 'Resize'], ['deleteActiveView', 'Delete'],
    ].map(([command, text]) => {
      const button = doc.createElement('button');
      button.type = 'button';
      button.textContent = text;
      button.dataset.command = command;
      button.addEventListener('click', () => this.bridge.executeCommand(command, []));
      return button;
    });
    const primary = doc.createElement('button');
    primary.type = 'button';
    primary.textContent = 'Make primary';
    primary.dataset.action = 'setPrimaryView';
    primary.addEventListener('click', () => this.setPrimary(this.activeKey));
    const whole = doc.createElement('button');
    whole.type = 'button';
    whole.textContent = 'Whole diagram';
    whole.dataset.action = 'wholeDiagram';
    whole.addEventListener('click', () => this.activate(0));
    actions.append(...buttons, primary, whole);
    section.append(heading, list, actions);
    host.append(section);
    this.bridge.onCommandStates(() => this.drawButtons());
    return {section, list, buttons, primary, whole};
  }

  drawButtons() {
    const panel = this.panel;
    if (panel === null) return;
    for (const button of panel.buttons) {
      button.disabled = !this.bridge.isEnabled(button.dataset.command);
    }
    const active = this.active;
    panel.primary.disabled = !this.editable || active === undefined || active.isPrimary === true;
    panel.whole.disabled = this.activeKey === 0;
  }

  drawPanel() {
    const panel = this.panel;
    if (panel === null) return;
    const doc = this.win.document;
    const rows = this.list().map((view) => {
      const row = doc.createElement('li');
      row.dataset.key = String(view.key);
      row.className = 'view-row';
      row.tabIndex = 0;
      if (view.key === this.activeKey) row.classList.add('active');
      row.setAttribute('aria-selected', String(view.key === this.activeKey));
      const name = doc.createElement('span');
      name.className = 'view-name';
      name.textContent = typeof view.name === 'string' && view.name !== '' ? view.name
                                                                           : `View ${view.key}`;
      row.append(name);
      if (view.isPrimary === true) {
        const mark = doc.createElement('span');
        mark.className = 'view-primary';
        mark.textContent = 'primary';
        row.append(mark);
      }
      return row;
    });
    if (rows.length === 0) {
      const none = doc.createElement('li');
      none.className = 'views-none';
      none.textContent = 'No views';
      rows.push(none);
    }
    panel.list.replaceChildren(...rows);
    this.drawButtons();
  }

  // A page-drawn prompt for a view's name: resolves to the name, or null when cancelled.
  askName(current) {
    const doc = this.win.document;
    return new Promise((resolve) => {
      const label = doc.createElement('label');
      label.textContent = 'View name';
      const input = doc.createElement('input');
      input.type = 'text';
      input.name = 'name';
      input.value = current;
      label.append(input);
      const ok = dialogButton(doc, 'OK', {type: 'submit', value: 'ok'});
      const cancel = dialogButton(doc, 'Cancel', {value: 'cancel'});
      const {backdrop, box: form} = dialogFrame(doc, {
        backdropClass: 'dialog-backdrop', tag: 'form', boxClass: 'dialog',
        id: 'rename-view-dialog', role: 'dialog', content: [label], buttonsClass: 'dialog-buttons',
        buttons: [ok, cancel],
      });
      const close = (value) => {
        backdrop.remove();
        resolve(value);
      };
      form.addEventListener('submit', (event) => {
        event.preventDefault();
        close(input.value.trim() === '' ? null : input.value);
      });
      cancel.addEventListener('click', () => close(null));
      form.addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Escape') close(null);
      });
      doc.body.append(backdrop);
      input.focus();
      input.select();
    });
  }
}

// The view rectangle tool: draws a new view (view null) or resizes one.
class ViewRectTool {
  constructor(views, name, view) {
    this.views = views;
    this.editor = views.editor;
    this.name = name;
    this.view = view;
    this.rect = null;
    this.drag = null;
    this.ended = false;
    const container = this.editor.canvas.container;
    this.listeners = [
      [container, 'pointerdown', (e) => this.press(e)],
      // A drag may leave the canvas: its moves and release are heard on the window.
      [this.editor.win, 'pointermove', (e) => this.move(e)],
      [this.editor.win, 'pointerup', (e) => this.release(e)],
      [container, 'pointercancel', () => this.editor.abortTool()],
      [this.editor.win, 'keydown', (e) => {
        if (e.key === 'Escape' && !isTextEntry(e.target)) {
          e.preventDefault();
          this.editor.abortTool();
        }
      }],
    ];
  }

  begin() {
    for (const [target, type, fn] of this.listeners) target.addEventListener(type, fn);
    void this.views.bridge.commandBegin(this.name);
    this.views.drawOverlay();
  }

  point(event) { return this.editor.canvas.toDiagram(event.clientX, event.clientY); }

  press(event) {
    if (event.button !== 0 || this.drag !== null) return;
    event.preventDefault();
    event.stopPropagation();
    capturePointer(this.editor.canvas, event);
    const handle = this.view !== null ? event.target?.dataset?.handle ?? null : null;
    this.drag = {id: event.pointerId, from: this.point(event), handle,
                 x: event.clientX, y: event.clientY, moved: false};
  }

  move(event) {
    const drag = this.drag;
    if (drag === null || event.pointerId !== drag.id) return;
    if (!drag.moved && Math.hypot(event.clientX - drag.x, event.clientY - drag.y) < DRAG_MINIMUM) {
      return;
    }
    drag.moved = true;
    const to = this.point(event);
    this.rect = drag.handle !== null
                    ? resized(this.view.viewRect, drag.handle, to.x - drag.from.x,
                              to.y - drag.from.y)
                    : rectOf(drag.from, to);
    this.views.drawOverlay();
  }

  release(event) {
    const drag = this.drag;
    if (drag === null || event.pointerId !== drag.id) return;
    this.move(event);
    const rect = drag.moved ? this.rect : null;
    this.finish();
    if (rect === null) return;
    if (this.view === null) {
      this.views.add(rect, 'rira_view');
    } else {
      this.views.setRect(this.view.key, rect);
    }
  }

  abort() { this.end(); }

  finish() {
    if (this.editor.activeTool === this) this.editor.activeTool = null;
    this.end();
  }

  end() {
    if (this.ended) return;
    this.ended = true;
    this.drag = null;
    this.rect = null;
    for (const [target, type, fn] of this.listeners) target.removeEventListener(type, fn);
    void this.views.bridge.commandEnd(this.name);
    this.views.drawOverlay();
  }
}

// Gives the editor its views (editor.views), their commands and the views panel.
export function installViews(editor, bridge) {
  const views = new Views(editor, bridge);
  editor.views = views;
  return views;
}
