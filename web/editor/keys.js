// Keys on the canvas: what the editor's key handlers leave alone.
//
// Contract:
//  - isTextEntry(target): whether the event target takes typed text (input, textarea, select or
//    contenteditable); the canvas's keys (Escape, arrows, Delete, Enter) are not theirs there.

export function isTextEntry(target) {
  if (target === null || typeof target !== 'object') return false;
  if (target.isContentEditable) return true;
  const name = target.localName;
  return name === 'input' || name === 'textarea' || name === 'select';
}
