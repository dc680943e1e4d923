// Pointer input of the editor page's tests, sent at client points {x, y} (page.pointer).
//
// - hover(page, p, modifiers): a move without a button.
// - click(page, p, modifiers): a left press and release.
// - doubleClick(page, p): a move there, then two presses and releases (click counts 1 and 2).
// - drag(page, from, to, {shiftKey, release}): a move to `from`, a press, moves to the rounded
//   mid point and to `to`, and the release unless release is false; Shift held throughout when
//   shiftKey.
// - dragSteps(page, a, b, modifiers, {hover, steps, release}): a press at a (after a move there
//   when hover), `steps` even moves to b and the release unless release is false, the modifiers
//   held throughout.

export const hover = (page, p, modifiers = {}) => page.pointer('move', p.x, p.y, modifiers);

export async function click(page, p, modifiers = {}) {
  await page.pointer('down', p.x, p.y, {button: 'left', buttons: 1, ...modifiers});
  await page.pointer('up', p.x, p.y, {button: 'left', ...modifiers});
}

export async function doubleClick(page, p) {
  await page.pointer('move', p.x, p.y);
  for (const clickCount of [1, 2]) {
    await page.pointer('down', p.x, p.y, {button: 'left', buttons: 1, clickCount});
    await page.pointer('up', p.x, p.y, {button: 'left', buttons: 0, clickCount});
  }
}

export async function drag(page, from, to, {shiftKey = false, release = true} = {}) {
  await page.pointer('move', from.x, from.y, {shiftKey});
  await page.pointer('down', from.x, from.y, {button: 'left', buttons: 1, shiftKey});
  const mid = {x: Math.round((from.x + to.x) / 2), y: Math.round((from.y + to.y) / 2)};
  await page.pointer('move', mid.x, mid.y, {buttons: 1, shiftKey});
  await page.pointer('move', to.x, to.y, {buttons: 1, shiftKey});
  if (release) await page.pointer('up', to.x, to.y, {button: 'left', buttons: 0, shiftKey});
}

export async function dragSteps(page, a, b, modifiers = {},
                                {hover = false, steps = 4, release = true} = {}) {
  if (hover) await page.pointer('move', a.x, a.y);
  await page.pointer('down', a.x, a.y, {button: 'left', buttons: 1, ...modifiers});
  for (let k = 1; k <= steps; k++) {
    const t = k / steps;
    await page.pointer('move', a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                       {buttons: 1, ...modifiers});
  }
  if (release) await page.pointer('up', b.x, b.y, {button: 'left', ...modifiers});
}
