// Arranging shapes: group, ungroup, bring to front, send to back, and erase and start over.
//
// Contract:
//  - installArrange(editor, bridge) registers "group", "ungroup", "bringToFront", "sendToBack"
//    and "eraseAndStartOver". None is enabled in read-only mode; each run is one history step.
//  - group (two or more selected): the selected shapes, in document order, go into a new group
//    written as the multi-shape wrapper writes one: `g` with trv-role "msw", "stroke-width" (the
//    width it inherits from its layer or the viewport, so no member draws differently) and its
//    metadata (nversion 1, sstrokePattern "solid"), then the members one per line. The group
//    stands where the topmost selected shape stood and becomes the selection.
//  - ungroup (enabled when a selected shape is such a group): each selected group is replaced by
//    its members, in their order, where it stood. The group's "transform" is put in front of each
//    member's own; any other presentation attribute of the group goes to the members that do not
//    set it themselves (its inherited "stroke-width" is dropped). The members become the
//    selection. Ungrouping a fresh group of adjacent shapes gives back the text from before.
//  - bringToFront / sendToBack (a selection): the selected shapes go, keeping their order, to the
//    end of their layer (drawn last) or to its start (right after the layer's metadata).
//  - eraseAndStartOver (the diagram has something drawn): asks in a page-drawn dialog between
//    "modal-dialog-begin" and "modal-dialog-end"; on "Erase" every layer loses its shapes (its
//    group, metadata, style and visibility stay) and whatever else the viewport draws goes; the
//    root, its metadata (views, template) and its viewBox stay. "Cancel" or Escape changes
//    nothing. The dialog answers the promise run() returns (true when erased).

import {dialogButton, dialogFrame} from './dialog.js';
import {usePanelStyles} from './sections.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
export const GROUP_ROLE = 'msw';
const GROUP_METADATA = [['nversion', '1'], ['sstrokePattern', 'solid']];

const isBlank = (node) => node !== null && node.nodeType === 3 && node.data.trim() === '';

// Removes the element and the blank text before it, so the lines around stay as they were.
function detach(element) {
  const before = element.previousSibling;
  if (isBlank(before)) before.remove();
  element.remove();
}

// Puts the elements after `anchor`, each on a line of its own.
function insertAfter(anchor, elements) {
  const doc = anchor.ownerDocument;
  let at = anchor;
  for (const element of elements) {
    const line = doc.createTextNode('\n');
    at.after(line, element);
    at = element;
  }
}

export function isGroup(element) {
  return element.localName === 'g' && element.getAttribute('trv-role') === GROUP_ROLE;
}

// The stroke width the element would take from its ancestors, or null.
function inheritedStrokeWidth(element) {
  for (let e = element; e !== null && e.nodeType === 1; e = e.parentElement) {
    const width = e.getAttribute('stroke-width');
    if (width !== null) return width;
  }
  return null;
}

function joinTransforms(outer, inner) {
  return [outer, inner].map((t) => (t ?? '').trim()).filter((t) => t !== '').join(' ');
}

export class Arranger {
  constructor(editor, bridge) {
    this.editor = editor;
    this.bridge = bridge;
    this.dialog = null;
  }

  get selection() { return this.editor.selection; }
  get editable() { return this.editor.editable; }

  canGroup() { return this.editable && this.selection.elements.length >= 2; }
  canUngroup() { return this.editable && this.selection.elements.some(isGroup); }
  canReorder() { return this.editable && !this.selection.isEmpty; }
  canErase() { return this.editable && this.dialog === null && !this.editor.document.isEmpty(); }

  group() {
    if (!this.canGroup()) return null;
    const members = this.selection.elements;
    const layer = members[0].parentElement;
    const doc = layer.ownerDocument;
    const group = doc.createElementNS(SVG_NS, 'g');
    group.setAttribute('trv-role', GROUP_ROLE);
    const width = inheritedStrokeWidth(layer);
    if (width !== null) group.setAttribute('stroke-width', width);
    const metadata = doc.createElementNS(SVG_NS, 'metadata');
    for (const [name, value] of GROUP_METADATA) metadata.setAttribute(name, value);
    this.editor.history.record('group', () => {
      insertAfter(members[members.length - 1], [group]);
      group.append('\n', metadata);
      for (const member of members) {
        detach(member);
        group.append('\n', member);
      }
      group.append('\n');
    });
    this.selection.set([group]);
    return group;
  }

  ungroup() {
    if (!this.canUngroup()) return [];
    const released = [];
    this.editor.history.record('ungroup', () => {
      for (const element of this.selection.elements) {
        if (!isGroup(element)) {
          released.push(element);
          continue;
        }
        const members = this.releaseMembers(element);
        insertAfter(element, members);
        detach(element);
        released.push(...members);
      }
    });
    this.selection.set(released);
    return released;
  }

  // The group's members taken out of it, with the group's transform and presentation carried
  // into them.
  releaseMembers(group) {
    const inherited = inheritedStrokeWidth(group.parentElement);
    const carried = [...group.attributes].filter((a) =>
      a.name !== 'trv-role' && a.name !== 'transform' &&
      !(a.name === 'stroke-width' && a.value === inherited));
    const transform = group.getAttribute('transform');
    const members = [...group.children].filter((e) => e.localName !== 'metadata');
    for (const member of members) {
      detach(member);
      const joined = joinTransforms(transform, member.getAttribute('transform'));
      if (joined !== '') member.setAttribute('transform', joined);
      for (const attribute of carried) {
        if (!member.hasAttributeNS(attribute.namespaceURI, attribute.localName)) {
          member.setAttributeNS(attribute.namespaceURI, attribute.name, attribute.value);
        }
      }
    }
    return members;
  }

  bringToFront() { this.reorder('bringToFront', true); }

  sendToBack() { this.reorder('sendToBack', false); }

  reorder(label, toFront) {
    if (!this.canReorder()) return;
    const shapes = this.selection.elements;
    const layer = shapes[0].parentElement;
    this.editor.history.record(label, () => {
      for (const shape of shapes) detach(shape);
      const anchor = toFront ? layer.lastElementChild
                             : [...layer.children].find((e) => e.localName === 'metadata');
      if (anchor !== null && anchor !== undefined) {
        insertAfter(anchor, shapes);
      } else {
        const lines = shapes.flatMap((shape) => ['\n', shape]);
        if (toFront) layer.append(...lines); else layer.prepend(...lines);
      }
    });
    this.selection.set(shapes);
  }

  // Asks, then erases. Answers whether the diagram was erased.
  async eraseAndStartOver() {
    if (!this.canErase()) return false;
    const confirmed = await this.bridge.withModalDialog(() => this.confirm());
    if (!confirmed || !this.editable) return false;
    this.erase();
    return true;
  }

  erase() {
    const document = this.editor.document;
    const viewport = document.viewport;
    if (viewport === null) return;
    const layers = new Set(document.layers.map((layer) => layer.element));
    this.editor.history.record('eraseAndStartOver', () => {
      for (const child of [...viewport.children]) {
        if (child.localName === 'metadata') continue;
        if (!layers.has(child)) {
          detach(child);
          continue;
        }
        for (const shape of [...child.children]) {
          if (shape.localName !== 'metadata') detach(shape);
        }
      }
    });
    this.selection.clear();
  }

  // The confirmation: resolves true for "Erase", false for "Cancel" or Escape.
  confirm() {
    const page = this.editor.win.document;
    usePanelStyles(this.editor.win);
    return new Promise((resolve) => {
      const text = page.createElement('p');
      text.id = 'erase-dialog-text';
      text.textContent =
          'Erase the whole diagram and start over? Its layers stay, every shape goes.';
      const erase = dialogButton(page, 'Erase', {className: 'dialog-confirm'});
      const cancel = dialogButton(page, 'Cancel', {className: 'dialog-cancel'});
      const {backdrop, box} = dialogFrame(page, {
        backdropClass: 'page-dialog-backdrop', boxClass: 'page-dialog', role: 'alertdialog',
        content: [text], buttonsClass: 'page-dialog-buttons', buttons: [erase, cancel],
      });
      box.setAttribute('aria-describedby', text.id);
      const win = this.editor.win;
      // While the dialog is up, keys are its own: the canvas tools never see them.
      const keys = (event) => {
        event.stopImmediatePropagation();
        if (event.key === 'Escape') {
          event.preventDefault();
          finish(false);
        }
      };
      const finish = (answer) => {
        if (this.dialog === null) return;
        win.removeEventListener('keydown', keys, true);
        backdrop.remove();
        this.dialog = null;
        this.bridge.reportCommands();
        resolve(answer);
      };
      erase.addEventListener('click', () => finish(true));
      cancel.addEventListener('click', () => finish(false));
      win.addEventListener('keydown', keys, true);
      this.dialog = {finish};
      page.body.append(backdrop);
      this.bridge.reportCommands();
      cancel.focus();
    });
  }
}

export function installArrange(editor, bridge) {
  const arranger = new Arranger(editor, bridge);
  editor.arranger = arranger;
  bridge.registerCommand('group', {
    run: () => arranger.group(),
    enabled: () => arranger.canGroup(),
  });
  bridge.registerCommand('ungroup', {
    run: () => arranger.ungroup(),
    enabled: () => arranger.canUngroup(),
  });
  bridge.registerCommand('bringToFront', {
    run: () => arranger.bringToFront(),
    enabled: () => arranger.canReorder(),
  });
  bridge.registerCommand('sendToBack', {
    run: () => arranger.sendToBack(),
    enabled: () => arranger.canReorder(),
  });
  bridge.registerCommand('eraseAndStartOver', {
    run: () => arranger.eraseAndStartOver(),
    enabled: () => arranger.canErase(),
  });
  return arranger;
}
