// Undo and redo over snapshots of the diagram document.
//
// Contract:
//  - A step is one user action: begin(label) before the first change and commit() after the
//    last (a drag begins on the press and commits on the release), or record(label, fn) around
//    a function that edits. begin/commit pairs nest; only the outermost pair makes a step. A
//    step whose document text did not change is not kept. commit() of a kept step calls
//    editor.markChanged(), so the modules need not.
//  - cancel() ends the open action and puts the document back as it was at begin(); record()
//    does that when fn throws, and throws on.
//  - A snapshot is the XMLSerializer text of the document's root. Undo and redo parse it into a
//    new DiagramDocument (editor.document is replaced) that keeps the line break and trailer of
//    the one it replaces, so its serialize() gives, for any store options, exactly the text the
//    document gave at that snapshot.
//  - At most `limit` (100) steps are kept; the oldest go first. A new step drops the redo steps.
//  - A load clears the history. The commands "undo" and "redo" are enabled while a step is there
//    to take back or repeat (never during an open action, never in read-only mode); each change
//    of the history sends the changed command states (bridge.reportCommands()).
//  - onRestore(fn): fn(document, reason) runs after "undo", "redo", "cancel" or a "load"
//    replaced the document; answers a function that removes the listener.

import {DiagramDocument} from './document.js';

export const HISTORY_LIMIT = 100;

function snapshot(document) {
  return new XMLSerializer().serializeToString(document.root);
}

export class History {
  constructor(editor, bridge, limit = HISTORY_LIMIT) {
    this.editor = editor;
    this.bridge = bridge;
    this.limit = limit;
    this.done = [];
    this.undone = [];
    this.depth = 0;
    this.pending = null;
    this.listeners = new Set();
  }

  get canUndo() { return this.depth === 0 && this.done.length > 0; }
  get canRedo() { return this.depth === 0 && this.undone.length > 0; }
  get steps() { return this.done.length; }
  // The label of the step undo would take back, or null.
  get undoLabel() { return this.canUndo ? this.done[this.done.length - 1].label : null; }
  get redoLabel() { return this.canRedo ? this.undone[this.undone.length - 1].label : null; }

  begin(label) {
    if (this.depth++ === 0) {
      this.pending = {label: String(label), before: snapshot(this.editor.document)};
      this.bridge.reportCommands();
    }
  }

  commit() {
    if (this.depth === 0) throw new Error('commit without begin');
    if (--this.depth > 0) return;
    const step = this.pending;
    this.pending = null;
    step.after = snapshot(this.editor.document);
    if (step.after === step.before) {
      this.bridge.reportCommands();
      return;
    }
    this.done.push(step);
    if (this.done.length > this.limit) this.done.splice(0, this.done.length - this.limit);
    this.undone = [];
    this.editor.markChanged();
  }

  // Ends the open action (all nested levels) and restores the document of its begin().
  cancel() {
    if (this.depth === 0) return;
    const step = this.pending;
    this.depth = 0;
    this.pending = null;
    if (snapshot(this.editor.document) !== step.before) this.restore(step.before, 'cancel');
    this.bridge.reportCommands();
  }

  record(label, fn) {
    this.begin(label);
    let result;
    try {
      result = fn();
    } catch (error) {
      this.cancel();
      throw error;
    }
    this.commit();
    return result;
  }

  undo() {
    if (!this.canUndo) return false;
    const step = this.done.pop();
    this.undone.push(step);
    this.restore(step.before, 'undo');
    this.editor.markChanged();
    return true;
  }

  redo() {
    if (!this.canRedo) return false;
    const step = this.undone.pop();
    this.done.push(step);
    this.restore(step.after, 'redo');
    this.editor.markChanged();
    return true;
  }

  clear() {
    this.done = [];
    this.undone = [];
    this.depth = 0;
    this.pending = null;
    this.bridge.reportCommands();
  }

  onRestore(fn) {
    this.listeners.add(fn);
    return () => this.listeners.delete(fn);
  }

  notifyRestore(reason) {
    for (const fn of [...this.listeners]) fn(this.editor.document, reason);
  }

  restore(text, reason) {
    const current = this.editor.document;
    const next = DiagramDocument.parse(text);
    next.lineBreak = current.lineBreak;
    next.trailer = current.trailer;
    next.removedOnLoad = current.removedOnLoad;
    this.editor.document = next;
    this.notifyRestore(reason);
  }
}

// Gives the editor its history (editor.history) and the commands "undo" and "redo"; a load
// clears the history.
export function installHistory(editor, bridge) {
  const history = new History(editor, bridge);
  editor.history = history;
  const editable = () => editor.options.readOnlyMode !== true;
  bridge.registerCommand('undo', {
    run: () => history.undo(),
    enabled: () => editable() && history.canUndo,
  });
  bridge.registerCommand('redo', {
    run: () => history.redo(),
    enabled: () => editable() && history.canRedo,
  });
  const load = editor.load.bind(editor);
  editor.load = (text) => {
    load(text);
    history.clear();
    history.notifyRestore('load');
  };
  return history;
}
