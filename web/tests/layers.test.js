// The layers panel on the converted scene, in headless Chromium: the layers listed, the active
// layer deciding what a click picks, visibility as one undo step in the writers' form, hidden
// layers kept hidden, and the dimming of inactive layers that never reaches the document.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {click, diagramPages, inPage, SCENE, screenOf, settledSteps, store, undoRedo}
    from './editing.js';

const openDiagram = diagramPages();

// The rows of the panel: [name, active, visible, visible box enabled].
const rows = (page) => page.evaluate(`[...document.querySelectorAll('#layers-panel .layer-row')]
  .map((row) => [row.querySelector('.layer-name').textContent,
                 row.querySelector('.layer-active').checked,
                 row.querySelector('.layer-visible').checked,
                 !row.querySelector('.layer-visible').disabled])`);

// Clicks a control of a layer's row as the user does.
const clickRow = (page, layer, control) => page.evaluate(
    `document.querySelector('#layers-panel [data-layer="${layer}"] .${control}').click()`);

// The agent and the text of the shape a click at the diagram point picks.
async function picked(page, point) {
  await click(page, await screenOf(page, point));
  return inPage(page, (editor) => editor.selection.elements.map(
      (e) => e.querySelector('metadata[stext]')?.getAttribute('stext') ??
             e.firstElementChild?.nextElementSibling?.localName));
}

// The opacity the canvas draws each layer with.
const opacities = (page) => inPage(page, (editor) => Object.fromEntries(
    editor.document.layers.map((l) => [l.id, getComputedStyle(l.element).opacity])));

const V1 = [141.73, 135];  // the "V1" box of the symbols layer, over the road of the base layer

describe('the list and the active layer', () => {
  test('every layer in drawing order, the first visible one active, hidden ones unchecked',
       async () => {
    const page = await openDiagram();
    assert.deepEqual(await rows(page), [
      ['base', true, true, true], ['map', false, true, true],
      ['measurement', false, false, true], ['symbols', false, true, true],
      ['mylayer2', false, true, true],
    ]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the active layer decides what a click picks', async () => {
    const page = await openDiagram();
    assert.deepEqual(await picked(page, V1), ['rect'], 'the road of the base layer');
    await clickRow(page, 'symbols', 'layer-active');
    assert.equal(await inPage(page, (editor) => editor.selection.activeLayer.id), 'symbols');
    assert.equal((await rows(page))[3][1], true);
    assert.deepEqual(await picked(page, V1), ['V1'], 'the box of the symbols layer');
    await clickRow(page, 'mylayer2', 'layer-active');
    assert.deepEqual(await picked(page, V1), [], 'nothing of mylayer2 there');
    assert.equal(await settledSteps(page), 0, 'choosing a layer is no edit');
    assert.equal(await store(page), SCENE);
    await page.close();
  });
});

describe('visibility', () => {
  const cases = [
    {name: 'hiding a layer writes display none on its group', layer: 'symbols',
     from: '<g trv-agent="layer">\r\n<metadata nversion="2" slayer="symbols"',
     to: '<g trv-agent="layer" display="none">\r\n<metadata nversion="2" slayer="symbols"',
     visible: false},
    {name: 'showing the hidden measurement layer removes its display', layer: 'measurement',
     from: '<g trv-agent="measurementLayer" display="none" stroke="#000000">',
     to: '<g trv-agent="measurementLayer" stroke="#000000">', visible: true},
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const page = await openDiagram();
      await clickRow(page, c.layer, 'layer-visible');
      assert.equal(await settledSteps(page), 1);
      const changed = await store(page);
      assert.equal(changed, SCENE.replace(c.from, c.to));
      const {undone, redone} = await undoRedo(page);
      assert.equal(undone, SCENE);
      assert.equal(redone, changed);
      const row = (await rows(page)).find((r) => r[0] === c.layer);
      assert.equal(row[2], c.visible, 'the box shows the layer as redone');
      await page.close();
    });
  }

  test('a hidden layer draws nothing and takes its shapes out of the selection', async () => {
    const page = await openDiagram();
    await clickRow(page, 'symbols', 'layer-active');
    assert.deepEqual(await picked(page, V1), ['V1']);
    await clickRow(page, 'symbols', 'layer-visible');
    assert.equal(await inPage(page, (editor) => editor.selection.elements.length), 0);
    assert.deepEqual(await picked(page, V1), [], 'a hidden layer is not hit');
    await page.close();

    // The default active layer hidden: the next visible one becomes the default.
    const other = await openDiagram();
    assert.deepEqual(await picked(other, V1), ['rect']);
    await clickRow(other, 'base', 'layer-visible');
    assert.deepEqual(await inPage(other, (editor) =>
      [editor.selection.elements.length, editor.selection.activeLayer.id]), [0, 'symbols']);
    assert.equal((await rows(other))[3][1], true, 'the panel shows it');
    await other.close();
  });

  test('read-only: the boxes are disabled and nothing changes; the active layer still moves',
       async () => {
    const page = await openDiagram({options: {readOnlyMode: true}});
    assert.ok((await rows(page)).every((r) => r[3] === false));
    await inPage(page, (editor) => editor.layersPanel.setVisible('base', false));
    await clickRow(page, 'symbols', 'layer-active');
    assert.equal(await inPage(page, (editor) => editor.selection.activeLayer.id), 'symbols');
    assert.equal(await settledSteps(page), 0);
    assert.equal(await store(page), SCENE);
    await page.close();
  });
});

describe('dimming', () => {
  test('with dimInactiveLayer the other layers fade on the canvas, never in the text',
       async () => {
    const page = await openDiagram({options: {userSettings: {dimInactiveLayer: true}}});
    assert.deepEqual(await opacities(page), {base: '1', map: '0.35', measurement: '0.35',
                                             symbols: '0.35', mylayer2: '0.35'});
    await clickRow(page, 'mylayer2', 'layer-active');
    assert.deepEqual(await opacities(page), {base: '0.35', map: '0.35', measurement: '0.35',
                                             symbols: '0.35', mylayer2: '1'});
    // The hidden measurement layer made active: undimmed, still hidden, stored as it was.
    await clickRow(page, 'measurement', 'layer-active');
    assert.equal((await opacities(page)).measurement, '1');
    assert.equal(await inPage(page, (editor) =>
      getComputedStyle(editor.selection.activeLayer.element).display), 'none');
    assert.equal(await store(page), SCENE, 'nothing of it stored');
    const rootText = await inPage(page, (editor) => editor.document.root.outerHTML);
    assert.ok(!rootText.includes('opacity: ') && !rootText.includes('dim-inactive'));
    // An undo brings another document: the dimming follows it.
    await clickRow(page, 'mylayer2', 'layer-active');
    await clickRow(page, 'base', 'layer-visible');
    await inPage(page, (editor) => editor.history.undo());
    assert.equal((await opacities(page)).base, '0.35');
    await page.close();
  });

  test('without the setting every layer draws as it is', async () => {
    const page = await openDiagram();
    assert.ok(Object.values(await opacities(page)).every((o) => o === '1'));
    await page.close();
  });
});
