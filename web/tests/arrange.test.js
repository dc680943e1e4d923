// Group, ungroup, front, back and erase and start over on the converted scene, in headless
// Chromium: the forms written, one undo step each with undo and redo giving the exact texts, the
// confirmation dialog, the command states and read-only mode.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {diagramPages, inPage, reported, run, SCENE, select, settledSteps, states, store, undoRedo}
    from './editing.js';

const openDiagram = diagramPages();

// The scene's base layer: the green rectangle, the polyarc over it, the road, two crosswalks.
const GREEN = 0;
const POLYARC = 1;
const ROAD = 2;
const COMMANDS = ['group', 'ungroup', 'bringToFront', 'sendToBack', 'eraseAndStartOver'];

// The start tags of the active layer's shapes, in order.
const shapeTags = (page) => inPage(page, (editor) => editor.selection.shapes().map(
    (e) => e.outerHTML.slice(0, e.outerHTML.indexOf('>') + 1)));

// The screen boxes of the drawn parts of the active layer (each top-level shape, or each
// member of a group), by the first attribute text of their core.
const coreBoxes = (page) => inPage(page, (editor) => {
  const boxes = {};
  for (const core of editor.selection.activeLayer.element.querySelectorAll('[trv-role="core"]')) {
    const b = core.getBoundingClientRect();
    boxes[core.getAttribute('x') ?? core.getAttribute('d')] =
      [b.left, b.top, b.width, b.height].map((v) => Math.round(v * 1000) / 1000);
  }
  return boxes;
});

describe('group and ungroup', () => {
  test('adjacent shapes become one multi-shape group; ungroup gives the text back', async () => {
    const page = await openDiagram();
    const before = await shapeTags(page);
    await select(page, 'base', [GREEN, POLYARC]);
    assert.equal(reported(page, 'group'), true);
    assert.equal(reported(page, 'ungroup'), false);
    await run(page, 'group');
    assert.equal(await settledSteps(page), 1);
    const grouped = await store(page);
    const group = await inPage(page, (editor) => {
      const [g] = editor.selection.elements;
      return {
        tag: g.outerHTML.slice(0, g.outerHTML.indexOf('>') + 1),
        children: [...g.children].map((e) => `${e.localName}:${e.getAttribute('trv-agent') ?? ''}`),
        index: editor.selection.shapes().indexOf(g),
        count: editor.selection.shapes().length,
      };
    });
    assert.deepEqual(group, {
      // The width the members would inherit from their layer (the street layer's line weight).
      tag: '<g trv-role="msw" stroke-width="0.5">',
      children: ['metadata:', 'g:cluster', 'g:cluster'],
      index: 0,
      count: before.length - 1,
    });
    assert.ok(grouped.includes('\r\n<g trv-role="msw" stroke-width="0.5">\r\n' +
                               '<metadata nversion="1" sstrokePattern="solid"/>\r\n' +
                               '<g trv-agent="cluster"'), 'one element a line');
    // The members inside, written as they were.
    const greenText = /<g trv-agent="cluster" stroke-width="0.5" stroke="#208020"[\s\S]*?<\/g>/
                          .exec(SCENE)[0];
    assert.ok(grouped.includes(greenText));
    assert.deepEqual(states(page, ['group', 'ungroup']), {group: false, ungroup: true});

    const {undone, redone} = await undoRedo(page);
    assert.equal(undone, SCENE);
    assert.equal(redone, grouped);

    await inPage(page, (editor) => editor.selection.set([editor.selection.shapes()[0]]));
    await run(page, 'ungroup');
    assert.equal(await store(page), SCENE, 'a fresh group ungroups into the text from before');
    assert.deepEqual(await inPage(page, (editor) => editor.selection.elements.length), 2);
    const again = await undoRedo(page);
    assert.equal(again.undone, grouped);
    assert.equal(again.redone, SCENE);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('shapes apart: the group stands at the topmost; ungroup keeps every geometry', async () => {
    const page = await openDiagram();
    const boxes = await coreBoxes(page);
    const before = await shapeTags(page);
    await select(page, 'base', [GREEN, ROAD]);
    await run(page, 'group');
    const tags = await shapeTags(page);
    assert.equal(tags[0], before[POLYARC], 'the polyarc is now first');
    assert.ok(tags[1].startsWith('<g trv-role="msw"'));
    assert.deepEqual(await coreBoxes(page), boxes, 'grouping moves nothing');
    await inPage(page, (editor) => editor.selection.set([editor.selection.shapes()[1]]));
    await run(page, 'ungroup');
    assert.deepEqual(await coreBoxes(page), boxes, 'ungrouping moves nothing');
    await page.close();
  });

  test('a moved group carries its move into its members', async () => {
    const page = await openDiagram();
    const boxes = await coreBoxes(page);
    await select(page, 'base', [GREEN, POLYARC]);
    await run(page, 'group');
    await inPage(page, (editor) => {
      const [g] = editor.selection.elements;
      editor.history.record('move', () => g.setAttribute('transform', 'translate(12,-6)'));
    });
    const moved = await coreBoxes(page);
    assert.notDeepEqual(moved, boxes);
    await run(page, 'ungroup');
    const members = await inPage(page, (editor) =>
      editor.selection.elements.map((e) => e.getAttribute('transform')));
    assert.deepEqual(members, ['translate(12,-6)', 'translate(12,-6)']);
    assert.deepEqual(await coreBoxes(page), moved);
    assert.equal(await settledSteps(page), 3);
    await page.close();
  });
});

describe('front and back', () => {
  const cases = [
    {name: 'the green rectangle to the front', pick: [GREEN], command: 'bringToFront',
     order: [1, 2, 3, 4, 0]},
    {name: 'two shapes to the front keep their order', pick: [GREEN, ROAD],
     command: 'bringToFront', order: [1, 3, 4, 0, 2]},
    {name: 'the last crosswalk to the back', pick: [4], command: 'sendToBack',
     order: [4, 0, 1, 2, 3]},
    {name: 'two shapes to the back keep their order', pick: [2, 4], command: 'sendToBack',
     order: [2, 4, 0, 1, 3]},
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const page = await openDiagram();
      const before = await shapeTags(page);
      await select(page, 'base', c.pick);
      await run(page, c.command);
      assert.deepEqual(await shapeTags(page), c.order.map((i) => before[i]));
      assert.equal(await settledSteps(page), 1);
      const after = await store(page);
      assert.ok(!after.includes('\r\n\r\n'), 'one shape a line, no blank lines');
      const {undone, redone} = await undoRedo(page);
      assert.equal(undone, SCENE);
      assert.equal(redone, after);
      await page.close();
    });
  }

  test('a shape already in front stays: no step', async () => {
    const page = await openDiagram();
    await select(page, 'base', [4]);
    await run(page, 'bringToFront');
    assert.equal(await settledSteps(page), 0);
    assert.equal(await store(page), SCENE);
    await page.close();
  });
});

// The page's confirmation dialog and the host's modal messages.
const dialogShown = (page) => page.evaluate(
    `document.querySelector('.page-dialog') !== null`);
const press = (page, selector) => page.evaluate(`document.querySelector('${selector}').click()`);
const modalMessages = (page) => page.messages.filter((m) => m.action.startsWith('modal-dialog'))
                                    .map((m) => m.action);

async function until(page, predicate, timeoutMs = 5000) {
  const end = Date.now() + timeoutMs;
  while (!(await predicate())) {
    if (Date.now() > end) throw new Error('timed out');
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

describe('erase and start over', () => {
  for (const [name, answer] of [['Cancel', (p) => press(p, '.dialog-cancel')],
                                ['Escape', (p) => p.key('Escape')]]) {
    test(`${name} in the dialog changes nothing`, async () => {
      const page = await openDiagram();
      await select(page, 'base', [GREEN]);
      await run(page, 'eraseAndStartOver');
      await until(page, () => dialogShown(page));
      assert.deepEqual(modalMessages(page), ['modal-dialog-begin']);
      assert.equal(reported(page, 'eraseAndStartOver'), false, 'not again while asking');
      await answer(page);
      await until(page, async () => !(await dialogShown(page)));
      await until(page, async () => modalMessages(page).length === 2);
      assert.deepEqual(modalMessages(page), ['modal-dialog-begin', 'modal-dialog-end']);
      assert.equal(await settledSteps(page), 0);
      assert.equal(await store(page), SCENE);
      assert.equal(await inPage(page, (e) => e.selection.elements.length), 1,
                   'Escape closed the dialog only');
      assert.equal(reported(page, 'eraseAndStartOver'), true);
      await page.close();
    });
  }

  test('Erase empties every layer and keeps the layers, root and views; one step', async () => {
    const page = await openDiagram();
    await run(page, 'eraseAndStartOver');
    await until(page, () => dialogShown(page));
    await press(page, '.dialog-confirm');
    await until(page, async () => (await settledSteps(page)) === 1);
    const erased = await store(page);
    const layers = await inPage(page, (editor) => editor.document.layers.map((l) =>
      [l.name, l.hidden, [...l.element.children].map((e) => e.localName)]));
    assert.deepEqual(layers, [
      ['base', false, ['metadata']], ['map', false, ['metadata']],
      ['measurement', true, ['metadata']], ['symbols', false, ['metadata']],
      ['mylayer2', false, ['metadata']],
    ]);
    const head = SCENE.slice(0, SCENE.indexOf('<g trv-agent="layer"'));
    assert.ok(erased.startsWith(head), 'root, metadata, viewBox and viewport as they were');
    assert.ok(erased.includes('<g trv-agent="measurementLayer" display="none" stroke="#000000">'));
    assert.equal(await inPage(page, (editor) => editor.document.isEmpty()), true);
    assert.equal(reported(page, 'eraseAndStartOver'), false, 'nothing left to erase');
    const {undone, redone} = await undoRedo(page);
    assert.equal(undone, SCENE);
    assert.equal(redone, erased);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('states', () => {
  test('the commands follow the selection; read-only and an empty diagram refuse', async () => {
    const page = await openDiagram();
    assert.deepEqual(states(page, COMMANDS), {group: false, ungroup: false, bringToFront: false,
                                              sendToBack: false, eraseAndStartOver: true});
    await select(page, 'base', [GREEN]);
    assert.deepEqual(states(page, COMMANDS), {group: false, ungroup: false, bringToFront: true,
                                              sendToBack: true, eraseAndStartOver: true});
    await select(page, 'base', [GREEN, ROAD]);
    assert.equal(reported(page, 'group'), true);
    await page.close();

    const empty = await openDiagram({text: ''});
    assert.equal(reported(empty, 'eraseAndStartOver'), false);
    await empty.close();

    const readOnly = await openDiagram({options: {readOnlyMode: true}});
    await select(readOnly, 'base', [GREEN, ROAD]);
    assert.deepEqual(states(readOnly, COMMANDS), {group: false, ungroup: false,
                                                  bringToFront: false, sendToBack: false,
                                                  eraseAndStartOver: false});
    for (const name of COMMANDS) await run(readOnly, name);
    await inPage(readOnly, (editor) => {
      editor.arranger.group();
      editor.arranger.bringToFront();
      return editor.arranger.eraseAndStartOver();
    });
    assert.equal(await readOnly.evaluate(`document.querySelector('.page-dialog') === null`), true);
    assert.equal(await settledSteps(readOnly), 0);
    assert.equal(await store(readOnly), SCENE);
    await readOnly.close();
  });
});
