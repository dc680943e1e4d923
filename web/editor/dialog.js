// The frame of the page-drawn dialogs (the confirmations and prompts the page asks in place of
// the host's dialogs).
//
// Contract:
//  - dialogFrame(doc, {backdropClass, tag = 'div', boxClass, id, role, content, buttonsClass,
//    buttons}) builds a backdrop (a div of class backdropClass) holding the dialog box: a `tag`
//    element of class boxClass, with the id when given, the role and aria-modal "true", holding
//    the content nodes and then a div of class buttonsClass with the buttons. Returns
//    {backdrop, box}, not yet in the page; the caller wires the answers, appends the backdrop to
//    the body and removes it to close the dialog.
//  - dialogButton(doc, text, {type = 'button', className, value}): a button with that text;
//    className and value are set only when given.

export function dialogFrame(doc, {backdropClass, tag = 'div', boxClass, id, role, content,
                                  buttonsClass, buttons}) {
  const backdrop = doc.createElement('div');
  backdrop.className = backdropClass;
  const box = doc.createElement(tag);
  box.className = boxClass;
  if (id !== undefined) box.id = id;
  box.setAttribute('role', role);
  box.setAttribute('aria-modal', 'true');
  const row = doc.createElement('div');
  row.className = buttonsClass;
  row.append(...buttons);
  box.append(...content, row);
  backdrop.append(box);
  return {backdrop, box};
}

export function dialogButton(doc, text, {type = 'button', className, value} = {}) {
  const button = doc.createElement('button');
  button.type = type;
  if (className !== undefined) button.className = className;
  button.textContent = text;
  if (value !== undefined) button.value = value;
  return button;
}
