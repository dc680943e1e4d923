// The template panel: the program's diagram templates by group, by search text and near the
// diagram's place, a cleaned preview, and starting the diagram from one.
//
// Contract:
//  - installTemplates(editor, bridge) (not in template mode) shows `#templates-panel`
//    ("Templates"): a group choice (`.templates-group`, "All templates" first), a search field
//    and "Search", "Near this place" (enabled while the diagram or the case has a location),
//    the list (`.templates-list`, one `.templates-item` per template), the preview
//    (`.templates-preview`) and a status line (`.templates-status`).
//  - Requests (XMLHttpRequest, GET) go to "<serviceUrl>/templates/<route>" beside the page:
//    "groups" (a JSON array of names), "allgroups" and "group/<name percent-encoded>" (the
//    listings [{templateId, name, description, keywords}]), the search "<listing>?t=<n>&s=<text
//    percent-encoded>" ("t=" always before "s=", one "s="), "location?latitude=<a>&longitude=<b>"
//    (both with a decimal point) and "template/<id>" (the SVG). A failed request or a text that
//    is not such JSON lists nothing and says "No templates available".
//  - A click on a template's name previews it: its SVG read as a loaded diagram is (cleaned),
//    shown as a picture. "Use" replaces the diagram with it as one history step, asking first
//    in a page dialog (inside "modal-dialog-begin"/"-end") unless the diagram is empty; the
//    template's metadata stays; then "onSelectTemplate". "Use" is disabled in read-only mode.
//  - "templateActions" of the create options {actionEdit, actionProperties, actionDelete}
//    (button captions) gives each template those buttons, sending
//    "onTemplateActionEditDiagram", "onTemplateActionEditProperties" and
//    "onTemplateActionDelete" with value = the template id as a string.
//  - executeCommand('refreshTemplateManager', true) reads the groups and the list again.
//  - Ids, names, descriptions and captions are inserted as text, never as markup.

import {dialogButton, dialogFrame} from './dialog.js';
import {DiagramDocument} from './document.js';
import {diagramLocation} from './locations.js';
import {panelSection} from './sections.js';

const ACTIONS = Object.freeze([
  ['actionEdit', 'onTemplateActionEditDiagram'],
  ['actionProperties', 'onTemplateActionEditProperties'],
  ['actionDelete', 'onTemplateActionDelete'],
]);

// A coordinate with a decimal point, as the location route needs ("40.0", "-74.25").
export function coordinateText(value) {
  const text = value.toFixed(6).replace(/0+$/, '');
  return text.endsWith('.') ? `${text}0` : text;
}

// The listing's templates [{id, name, description}]; null when it is no listing.
export function readListing(text) {
  let list;
  try {
    list = JSON.parse(text);
  } catch {
    return null;
  }
  if (!Array.isArray(list)) return null;
  const str = (v) => (typeof v === 'string' ? v : '');
  return list.filter((t) => t && typeof t === 'object' && str(t.templateId) !== '')
             .map((t) => ({id: t.templateId, name: str(t.name) || t.templateId,
                           description: str(t.description)}));
}

class TemplatePanel {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
    this.base = new URL(`${String(editor.options.serviceUrl ?? 'no-server')}/templates/`,
                        editor.win.location.href);
    this.group = '';
    this.requestCount = 0;
    this.generation = 0;
    this.build();
  }

  read(route) {
    const url = new URL(route, this.base).href;
    return new Promise((resolve) => {
      const request = new this.editor.win.XMLHttpRequest();
      request.open('GET', url);
      request.onload = () => resolve(request.status === 200 || request.status === 0
                                         ? request.responseText : null);
      request.onerror = () => resolve(null);
      try {
        request.send();
      } catch {
        resolve(null);
      }
    });
  }

  build() {
    const doc = this.editor.win.document;
    this.section = panelSection(this.editor.win, 'templates-panel', 'Templates');
    const make = (tag, className, text) => {
      const e = doc.createElement(tag);
      if (className) e.className = className;
      if (text !== undefined) e.textContent = text;
      return e;
    };
    this.groupSelect = make('select', 'templates-group');
    this.groupSelect.setAttribute('aria-label', 'Template group');
    this.groupSelect.addEventListener('change', () => {
      this.group = this.groupSelect.value;
      void this.list();
    });
    this.searchField = make('input', 'templates-search');
    this.searchField.type = 'search';
    this.searchField.placeholder = 'Search templates';
    this.searchField.setAttribute('aria-label', 'Search templates');
    this.searchField.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') void this.search();
    });
    const searchButton = make('button', 'templates-search-button', 'Search');
    searchButton.type = 'button';
    searchButton.addEventListener('click', () => void this.search());
    this.nearButton = make('button', 'templates-near', 'Near this place');
    this.nearButton.type = 'button';
    this.nearButton.addEventListener('click', () => void this.near());
    this.status = make('p', 'templates-status');
    this.listBox = make('div', 'templates-list');
    this.preview = make('div', 'templates-preview');
    this.section.append(this.groupSelect, this.searchField, searchButton, this.nearButton,
                        this.status, this.listBox, this.preview);
    this.updateNear();
  }

  place() {
    return diagramLocation(this.editor.document.root) ?? this.editor.location ?? null;
  }

  updateNear() { this.nearButton.disabled = this.place() === null; }

  async refresh() {
    const generation = ++this.generation;
    const text = await this.read('groups');
    if (generation !== this.generation) return;
    let groups = null;
    try {
      const parsed = JSON.parse(text ?? '');
      if (Array.isArray(parsed)) groups = parsed.filter((g) => typeof g === 'string');
    } catch {
      groups = null;
    }
    const doc = this.editor.win.document;
    const option = (value, label) => {
      const o = doc.createElement('option');
      o.value = value;
      o.textContent = label;
      return o;
    };
    this.groupSelect.replaceChildren(option('', 'All templates'),
                                     ...(groups ?? []).map((g) => option(g, g)));
    if (!(groups ?? []).includes(this.group)) this.group = '';
    this.groupSelect.value = this.group;
    if (groups === null) {
      this.show(null);
      return;
    }
    await this.list();
  }

  listingRoute() {
    return this.group === '' ? 'allgroups' : `group/${encodeURIComponent(this.group)}`;
  }

  list() { return this.load(this.listingRoute()); }

  search() {
    const text = this.searchField.value.trim();
    if (text === '') return this.list();
    return this.load(`${this.listingRoute()}?t=${++this.requestCount}&s=${encodeURIComponent(text)}`);
  }

  near() {
    const place = this.place();
    if (place === null) return Promise.resolve();
    return this.load(`location?latitude=${coordinateText(Number(place.latitude))}` +
                     `&longitude=${coordinateText(Number(place.longitude))}`);
  }

  async load(route) {
    const generation = ++this.generation;
    const text = await this.read(route);
    if (generation !== this.generation) return;
    this.show(text === null ? null : readListing(text));
  }

  // The list of templates, or null when the routes answered nothing usable.
  show(templates) {
    const doc = this.editor.win.document;
    this.templates = templates ?? [];
    this.status.textContent = templates === null ? 'No templates available'
                            : templates.length === 0 ? 'No templates found' : '';
    const actions = this.editor.options.templateActions;
    this.listBox.replaceChildren(...this.templates.map((t) => {
      const row = doc.createElement('div');
      row.className = 'templates-item';
      row.dataset.id = t.id;
      const name = doc.createElement('button');
      name.type = 'button';
      name.className = 'templates-name';
      name.textContent = t.name;
      name.title = t.description;
      name.addEventListener('click', () => void this.showPreview(t));
      const use = doc.createElement('button');
      use.type = 'button';
      use.className = 'templates-use';
      use.textContent = 'Use';
      use.disabled = !this.editor.editable;
      use.addEventListener('click', () => void this.use(t));
      row.append(name, use);
      for (const [key, event] of ACTIONS) {
        const caption = actions && typeof actions === 'object' ? actions[key] : undefined;
        if (typeof caption !== 'string' || caption === '') continue;
        const b = doc.createElement('button');
        b.type = 'button';
        b.className = `templates-action templates-${key}`;
        b.textContent = caption;
        b.addEventListener('click', () => void this.bridge.send(event, {value: String(t.id)}));
        row.append(b);
      }
      return row;
    }));
  }

  // The template's diagram, read and cleaned as a load reads one.
  async diagram(template) {
    const text = await this.read(`template/${encodeURIComponent(template.id)}`);
    if (text === null) throw new Error(`The template ${template.id} could not be read`);
    return DiagramDocument.parse(text);
  }

  async showPreview(template) {
    const doc = this.editor.win.document;
    let picture;
    try {
      const diagram = await this.diagram(template);
      picture = doc.createElement('img');
      picture.alt = template.name;
      picture.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(
          diagram.serialize({includeViews: false, ignoreMapError: true}));
    } catch (error) {
      picture = doc.createElement('p');
      picture.className = 'templates-status';
      picture.textContent = 'The template could not be shown';
      console.warn(String(error));
    }
    const title = doc.createElement('h3');
    title.textContent = template.name;
    this.preview.replaceChildren(title, picture);
  }

  async use(template) {
    const editor = this.editor;
    if (!editor.editable) return false;
    const next = await this.diagram(template);
    if (!editor.document.isEmpty() &&
        !(await this.bridge.withModalDialog(() => this.confirm(template.name)))) return false;
    editor.abortTool();
    editor.history.record('useTemplate', () => {
      editor.document = next;
      editor.canvas.show(next);
    });
    // The panels, the selection and the views take the new diagram as they take a loaded one.
    editor.history.notifyRestore('load');
    void this.bridge.send('onSelectTemplate');
    this.updateNear();
    return true;
  }

  confirm(name) {
    const doc = this.editor.win.document;
    return new Promise((resolve) => {
      const question = doc.createElement('p');
      question.textContent = `Replace the diagram with the template "${name}"?`;
      const ok = dialogButton(doc, 'Replace', {value: 'ok'});
      const cancel = dialogButton(doc, 'Cancel', {value: 'cancel'});
      const {backdrop, box} = dialogFrame(doc, {
        backdropClass: 'dialog-backdrop', boxClass: 'dialog', id: 'template-dialog',
        role: 'alertdialog', content: [question], buttonsClass: 'dialog-buttons',
        buttons: [ok, cancel],
      });
      const close = (value) => {
        backdrop.remove();
        resolve(value);
      };
      ok.addEventListener('click', () => close(true));
      cancel.addEventListener('click', () => close(false));
      box.addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Escape') close(false);
      });
      doc.body.append(backdrop);
      ok.focus();
    });
  }
}

export function installTemplates(editor, bridge) {
  if (editor.options.templateMode === true) return null;
  const panel = new TemplatePanel(editor, bridge);
  editor.templates = panel;
  bridge.registerOperation('refreshTemplateManager', () => panel.refresh());
  bridge.onCommandStates(() => panel.updateNear());
  const setLocation = editor.setLocation;
  editor.setLocation = (location) => {
    setLocation(location);
    panel.updateNear();
  };
  panel.ready = panel.refresh();
  return panel;
}
