// The diagram's and the case's locations: the location dialog, the location element of the
// diagram's metadata, and the location reported after a load.
//
// Contract:
//  - Operations "requestLocation" (the diagram's location) and "requestDravelinLocation" (the
//    case's) open `#location-dialog` between "modal-dialog-begin" and "-end": "Latitude",
//    "Longitude" (decimal degrees, "." as decimal mark, within ±90 and ±180) and "Description",
//    filled from the diagram's location or from the case's (setLocation). "OK" with a value out
//    of range or not a number keeps the dialog open and says why (`.location-error`); otherwise
//    it answers "onMapLocationSet" or "onDravelinLocationSet" with argument = the JSON text
//    {latitude, longitude, description} (numbers, a text). "Clear" answers with argument "";
//    "Cancel" or Escape answers nothing. The diagram's own location is also written (or, on
//    Clear, removed) as one history step; not in read-only mode (the dialog then only shows).
//  - setLocation({latitude, longitude, description}) (the case's location, which this diagram
//    follows) keeps it and writes `/svg/metadata/location` with "nlatitude", "nlongitude"
//    (decimal numbers) and "sdescription" as one history step (not in read-only mode); a record
//    without finite coordinates is neither kept nor written.
//  - After each load "onMapLocationSet" reports the diagram's location (argument "" without
//    one). Texts go into the dialog as values, never as markup.

import {dialogButton, dialogFrame} from './dialog.js';
import {SVG_NS} from './tools.js';

const DEGREES = /^\s*[-+]?(\d+(\.\d*)?|\.\d+)\s*$/;

// A coordinate text as a number within ±limit; null when it is none.
export function readDegrees(text, limit) {
  if (!DEGREES.test(text)) return null;
  const value = Number(text);
  return Number.isFinite(value) && Math.abs(value) <= limit ? value : null;
}

const metadataOf = (root) => [...root.children].find((c) => c.localName === 'metadata') ?? null;

function locationElement(root) {
  const metadata = metadataOf(root);
  return metadata === null ? null
                           : [...metadata.children].find((c) => c.localName === 'location') ?? null;
}

// The diagram's location {latitude, longitude, description}, or null.
export function diagramLocation(root) {
  const e = locationElement(root);
  if (e === null || e.attributes.length === 0) return null;
  const number = (name) => {
    const v = Number(e.getAttribute(name) ?? '0');
    return Number.isFinite(v) ? v : 0;
  };
  return {latitude: number('nlatitude'), longitude: number('nlongitude'),
          description: e.getAttribute('sdescription') ?? ''};
}

// Writes (or with null removes) the location element of the root's metadata.
export function writeLocation(root, location) {
  const old = locationElement(root);
  if (location === null) {
    old?.remove();
    return;
  }
  let metadata = metadataOf(root);
  if (metadata === null) {
    metadata = root.ownerDocument.createElementNS(SVG_NS, 'metadata');
    root.insertBefore(metadata, root.firstChild);
  }
  const e = old ?? root.ownerDocument.createElementNS(SVG_NS, 'location');
  e.setAttribute('nlatitude', String(location.latitude));
  e.setAttribute('nlongitude', String(location.longitude));
  e.setAttribute('sdescription', location.description);
  if (old === null) metadata.append(e);
}

class Locations {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
  }

  record(label, change) {
    if (this.editor.history) this.editor.history.record(label, change);
    else {
      change();
      this.editor.markChanged();
    }
  }

  setLocation(location) {
    const l = location && typeof location === 'object' ? location : null;
    const latitude = Number(l?.latitude);
    const longitude = Number(l?.longitude);
    if (l === null || !Number.isFinite(latitude) || !Number.isFinite(longitude)) return;
    const description = typeof l.description === 'string' ? l.description : '';
    this.editor.location = {latitude, longitude, description};
    if (!this.editor.editable) return;
    this.record('setLocation',
                () => writeLocation(this.editor.document.root, {latitude, longitude, description}));
  }

  // The dialog; kind "diagram" or "case".
  async request(kind) {
    const editor = this.editor;
    const current = kind === 'diagram' ? diagramLocation(editor.document.root) : editor.location;
    const answer = await this.bridge.withModalDialog(() => this.ask(current ?? null));
    if (answer === null) return;
    const event = kind === 'diagram' ? 'onMapLocationSet' : 'onDravelinLocationSet';
    if (kind === 'diagram' && editor.editable) {
      const next = answer === 'clear' ? null : answer;
      this.record('setDiagramLocation', () => writeLocation(editor.document.root, next));
    }
    void this.bridge.send(event, {argument: answer === 'clear' ? '' : JSON.stringify(answer)});
  }

  // Resolves to {latitude, longitude, description}, 'clear', or null (cancelled).
  ask(current) {
    const doc = this.editor.win.document;
    return new Promise((resolve) => {
      const field = (text, name, value) => {
        const label = doc.createElement('label');
        label.textContent = text;
        const input = doc.createElement('input');
        input.type = 'text';
        input.name = name;
        input.value = value;
        label.append(input);
        return label;
      };
      const text = (v) => (v === undefined || v === null ? '' : String(v));
      const error = doc.createElement('p');
      error.className = 'location-error';
      error.setAttribute('role', 'alert');
      const fields = [field('Latitude', 'latitude', text(current?.latitude)),
                      field('Longitude', 'longitude', text(current?.longitude)),
                      field('Description', 'description', text(current?.description))];
      const ok = dialogButton(doc, 'OK', {type: 'submit', value: 'ok'});
      const clear = dialogButton(doc, 'Clear', {value: 'clear'});
      const cancel = dialogButton(doc, 'Cancel', {value: 'cancel'});
      const {backdrop, box: form} = dialogFrame(doc, {
        backdropClass: 'dialog-backdrop', tag: 'form', boxClass: 'dialog',
        id: 'location-dialog', role: 'dialog', content: [...fields, error],
        buttonsClass: 'dialog-buttons', buttons: [ok, clear, cancel],
      });
      const close = (value) => {
        backdrop.remove();
        resolve(value);
      };
      form.addEventListener('submit', (event) => {
        event.preventDefault();
        const latitude = readDegrees(form.elements.latitude.value, 90);
        const longitude = readDegrees(form.elements.longitude.value, 180);
        if (latitude === null) {
          error.textContent = 'The latitude must be a number of degrees from -90 to 90.';
        } else if (longitude === null) {
          error.textContent = 'The longitude must be a number of degrees from -180 to 180.';
        } else {
          close({latitude, longitude, description: form.elements.description.value});
        }
      });
      form.addEventListener('input', () => { error.textContent = ''; });
      clear.addEventListener('click', () => close('clear'));
      cancel.addEventListener('click', () => close(null));
      form.addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Escape') close(null);
      });
      doc.body.append(backdrop);
      fields[0].querySelector('input').focus();
    });
  }

  reportAfterLoad() {
    const location = diagramLocation(this.editor.document.root);
    void this.bridge.send('onMapLocationSet',
                          {argument: location === null ? '' : JSON.stringify(location)});
  }
}

export function installLocations(editor, bridge) {
  const locations = new Locations(editor, bridge);
  editor.locations = locations;
  editor.setLocation = (location) => locations.setLocation(location);
  bridge.registerOperation('requestLocation', () => locations.request('diagram'));
  bridge.registerOperation('requestDravelinLocation', () => locations.request('case'));
  return locations;
}
