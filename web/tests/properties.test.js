// The properties panel on the converted scene, in headless Chromium: each property typed into
// the panel and applied gives the writers' attribute form on the figure's group, as one undo
// step whose undo and redo give the exact texts; shared and mixed values; groups and shapes the
// page does not model; refused values; read-only; and a picture of the open panel.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {shotFile} from './session.js';
import {diagramPages, inPage, reported, run, SCENE, select, settledSteps, store, undoRedo}
    from './editing.js';

const openDiagram = diagramPages();

const GREEN_TAG = '<g trv-agent="cluster" stroke-width="0.5" stroke="#208020" fill="#90EE90">';
const GREEN_META = '<metadata nversion="1" stextHorizontalAlign="center" ' +
    'stextVerticalAlign="middle" bautoNumber="false" sstrokePattern="solid"/>';
const V1_TEXT = '<g trv-agent="text" trv-role="text" text-anchor="middle" ' +
    'transform="scale(1,-1)" fill="#000000" stroke-width="0" stroke-opacity="0" ' +
    'font-size="6.3" fill-opacity="1">\r\n<metadata nversion="2" bautoWrap="true" ' +
    'stxtAutoSize="no" stext="V1"/>\r\n<text text-anchor="middle" x="141.73px" ' +
    'y="-133.23px">V1</text>\r\n</g>';

// Types the values into the panel's fields ({key: text}) and presses Apply.
const fill = (page, values, apply = true) => page.evaluate((values, apply) => {
  for (const [key, text] of Object.entries(values)) {
    const input = document.getElementById(`property-${key}`);
    input.value = text;
    input.dispatchEvent(new Event('input', {bubbles: true}));
    input.dispatchEvent(new Event('change', {bubbles: true}));
  }
  if (apply) document.querySelector('#properties-panel .panel-buttons button').click();
}, values, apply);

// What the panel shows: {key: [value, placeholder, enabled]}.
const shown = (page) => page.evaluate(() => Object.fromEntries(
    [...document.querySelectorAll('#properties-panel [data-field]')].map((input) =>
      [input.dataset.field, [input.value, input.placeholder ?? '', !input.disabled]])));

const panelError = (page) =>
  page.evaluate(() => document.querySelector('#properties-panel .property-error').textContent);

async function openOn(page, layer, indexes) {
  await select(page, layer, indexes);
  assert.equal(reported(page, 'editProperties'), true);
  await run(page, 'editProperties');
}

describe('each property in the writers form', () => {
  // On the green rectangle of the base layer (stroke 0.5, #208020, fill #90EE90).
  const base = [
    {name: 'stroke colour', values: {stroke: '#ff0000'},
     want: [[GREEN_TAG, GREEN_TAG.replace('#208020', '#FF0000')]]},
    {name: 'no stroke', values: {stroke: 'none'},
     want: [[GREEN_TAG, '<g trv-agent="cluster" stroke-width="0" stroke-opacity="0" ' +
                        'fill="#90EE90">']]},
    {name: 'stroke width as a length', values: {strokeWidth: '2 mm'},
     want: [[GREEN_TAG, GREEN_TAG.replace('"0.5"', '"0.07874"')]]},
    {name: 'dashes', values: {strokePattern: 'dashes'},
     want: [[GREEN_TAG, GREEN_TAG.replace('fill=', 'stroke-dasharray="4,1" fill=')],
            [GREEN_META, GREEN_META.replace('"solid"', '"dashes"')]]},
    {name: 'dots', values: {strokePattern: 'dots'},
     want: [[GREEN_TAG, GREEN_TAG.replace('fill=', 'stroke-dasharray="1,1" fill=')],
            [GREEN_META, GREEN_META.replace('"solid"', '"dots"')]]},
    {name: 'dash dot dot with a new width', values: {strokePattern: 'dashdotdot', strokeWidth: '1'},
     want: [[GREEN_TAG, '<g trv-agent="cluster" stroke-width="1" stroke="#208020" ' +
                        'stroke-dasharray="8,2,2,2,2,2" fill="#90EE90">'],
            [GREEN_META, GREEN_META.replace('"solid"', '"dashdotdot"')]]},
    {name: 'fill colour', values: {fill: '#00f'},
     want: [[GREEN_TAG, GREEN_TAG.replace('#90EE90', '#0000FF')]]},
    {name: 'no fill', values: {fill: 'none'},
     want: [[GREEN_TAG, GREEN_TAG.replace('#90EE90', 'transparent')]]},
    {name: 'fill opacity before the fill', values: {opacity: '40'},
     want: [[GREEN_TAG, GREEN_TAG.replace('fill=', 'fill-opacity="0.4" fill=')]]},
  ];
  for (const c of base) {
    test(c.name, async () => {
      const page = await openDiagram();
      await openOn(page, 'base', [0]);
      await fill(page, c.values);
      assert.equal(await panelError(page), '');
      assert.equal(await settledSteps(page), 1);
      const changed = await store(page);
      let expected = SCENE;
      for (const [from, to] of c.want) expected = expected.replace(from, to);
      assert.equal(changed, expected);
      const {undone, redone} = await undoRedo(page);
      assert.equal(undone, SCENE);
      assert.equal(redone, changed);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  // On the "V1" box of the symbols layer.
  const text = [
    {name: 'text colour', values: {textColour: '#C00000'},
     want: V1_TEXT.replace('fill="#000000"', 'fill="#C00000"')},
    {name: 'text size moves the line with it', values: {textSize: '9'},
     want: V1_TEXT.replace('font-size="6.3"', 'font-size="9"').replace('-133.23', '-132.28')},
    // Centred on the line there; spaces in the lines are no-break spaces, as the writer's.
    {name: 'a label of two lines', values: {label: 'V1\nfront door'},
     want: V1_TEXT.replace('stext="V1"', 'stext="V1&#10;front door"')
         .replace('<text text-anchor="middle" x="141.73px" y="-133.23px">V1</text>',
                  '<text text-anchor="middle" x="141.73px" y="-137.01px">V1</text>\r\n' +
                  '<text text-anchor="middle" x="141.73px" y="-130.08px">front\u00A0door</text>')},
    {name: 'an emptied label takes the text away', values: {label: '  '}, want: null},
  ];
  for (const c of text) {
    test(c.name, async () => {
      const page = await openDiagram();
      await openOn(page, 'symbols', [0]);
      await fill(page, c.values);
      const changed = await store(page);
      const expected = c.want === null ? SCENE.replace('\r\n' + V1_TEXT, '')
                                       : SCENE.replace(V1_TEXT, c.want);
      assert.equal(changed, expected);
      const {undone, redone} = await undoRedo(page);
      assert.equal(undone, SCENE);
      assert.equal(redone, changed);
      await page.close();
    });
  }

  test('a new label of as many lines keeps the lines where the writer put them', async () => {
    const page = await openDiagram();
    await openOn(page, 'symbols', [8]);
    assert.deepEqual((await shown(page)).label, ['Oak Avenue\nnorth of the park', '', true]);
    await fill(page, {label: 'Oak Avenue\nsouth of the park'});
    const nbsp = (text) => text.replace(/ /g, '\u00A0');
    assert.equal(await store(page), SCENE
        .replace('stext="Oak Avenue&#10;north of the park"',
                 'stext="Oak Avenue&#10;south of the park"')
        .replace(`>${nbsp('north of the park')}<`, `>${nbsp('south of the park')}<`));
    await page.close();
  });

  test('a label on a figure without text adds a text group at its centre', async () => {
    const page = await openDiagram();
    await openOn(page, 'base', [0]);
    await fill(page, {label: 'Lot'});
    const changed = await store(page);
    const added = '<rect trv-role="core" x="15.75px" y="173.23px" width="94.49px" ' +
        'height="62.99px" rx="0.1px" ry="0.1px"/>\r\n<g trv-agent="text" trv-role="text" ' +
        'text-anchor="middle" transform="scale(1,-1)" fill="#000000" stroke-width="0" ' +
        'stroke-opacity="0" font-size="6" fill-opacity="1">\r\n<metadata nversion="2" ' +
        'bautoWrap="true" stxtAutoSize="no" stext="Lot"/>\r\n<text text-anchor="middle" ' +
        'x="62.99px" y="-202.62px">Lot</text>\r\n</g>\r\n</g>';
    assert.ok(changed.includes(added), changed.slice(changed.indexOf('15.75px') - 200, 1400));
    assert.equal((await undoRedo(page)).undone, SCENE);
    await page.close();
  });
});

describe('stroke and width together', () => {
  test('a stroke given back to a text box takes the default width', async () => {
    const page = await openDiagram();
    await openOn(page, 'symbols', [7]);
    const before = '<g trv-agent="cluster" stroke-width="0" stroke-opacity="0" ' +
        'fill="transparent">\r\n' + GREEN_META + '\r\n<rect trv-role="core" x="148.03px"';
    assert.ok(SCENE.includes(before));
    assert.equal((await shown(page)).stroke[0], 'none');
    await fill(page, {stroke: '#000000'});
    assert.ok((await store(page)).includes(before.replace(
        'stroke-width="0" stroke-opacity="0"', 'stroke-width="0.5" stroke="#000000"')));
    await page.close();
  });

  test('a new width redraws the dashes of the pattern there', async () => {
    const page = await openDiagram();
    await openOn(page, 'base', [0]);
    await fill(page, {strokePattern: 'dashdot'});
    await fill(page, {strokeWidth: '0.25'});
    assert.ok((await store(page)).includes('<g trv-agent="cluster" stroke-width="0.25" ' +
        'stroke="#208020" stroke-dasharray="2,0.5,0.5,0.5" fill="#90EE90">'));
    assert.equal(await settledSteps(page), 2);
    await page.close();
  });
});

describe('the values shown', () => {
  test('one shape shows its values; mixed ones show blank and are left alone', async () => {
    const page = await openDiagram();
    await openOn(page, 'base', [0]);
    assert.deepEqual(await shown(page), {
      stroke: ['#208020', '', true], strokeWidth: ['0.5', '', true],
      strokePattern: ['solid', '', true], fill: ['#90EE90', '', true], opacity: ['100', '', true],
      textSize: ['', '', false], textColour: ['', '', false], label: ['', '', true],
    });
    // With the road (stroke 0.6, #404040, fill #909090): the shared pattern only.
    await select(page, 'base', [0, 2]);
    const both = await shown(page);
    assert.deepEqual([both.stroke, both.strokeWidth, both.fill, both.strokePattern],
                     [['', 'mixed', true], ['', 'mixed', true], ['', 'mixed', true],
                      ['solid', '', true]]);
    await fill(page, {fill: '#FFFFFF'});
    const changed = await store(page);
    assert.equal(changed, SCENE.replace('fill="#90EE90"', 'fill="#FFFFFF"')
                               .replace('fill="#909090"', 'fill="#FFFFFF"'));
    assert.equal(await settledSteps(page), 1, 'both shapes in one step');
    assert.deepEqual((await shown(page)).fill, ['#FFFFFF', '', true]);
    await page.close();
  });

  test('a group restyles its members; a shape the page does not model restyles whole',
       async () => {
    // Two paths, one styled by attributes, one by its "style" (which would win over them).
    const raw = '<path d="M0,0 L10,10" stroke="#123456" stroke-width="1"/>\r\n' +
                '<path d="M5,5 L9,9" style="stroke:#123456;stroke-width:1"/>';
    const text = SCENE.replace('<metadata nversion="2" slayer="base" sstrokePattern="solid"/>',
                               (m) => `${m}\r\n${raw}`);
    const page = await openDiagram({text});
    await openOn(page, 'base', [0, 1]);
    const values = await shown(page);
    assert.deepEqual([values.stroke[0], values.strokeWidth[0], values.label[2]],
                     ['#123456', '1', false]);
    await fill(page, {strokePattern: 'dashes', stroke: '#00AA00'});
    const restyled = await store(page);
    assert.ok(restyled.includes(
        '<path d="M0,0 L10,10" stroke="#00AA00" stroke-width="1" stroke-dasharray="8,2"/>'));
    assert.ok(restyled.includes('<path d="M5,5 L9,9" style="stroke-width:1" stroke="#00AA00" ' +
                                'stroke-dasharray="8,2"/>'), restyled.slice(0, 2000));
    await select(page, 'base', [2, 3]);
    await run(page, 'group');
    await run(page, 'editProperties');
    await fill(page, {stroke: '#0000FF'});
    const grouped = await store(page);
    assert.ok(grouped.includes('<g trv-role="msw" stroke-width="0.5">'), 'nothing on the group');
    assert.ok(grouped.includes(GREEN_TAG.replace('#208020', '#0000FF')));
    assert.ok(grouped.includes('<g trv-agent="cluster" stroke-width="0.5" stroke="#0000FF" ' +
                               'fill="#80C0E0">'));
    assert.equal(await settledSteps(page), 3);
    await page.close();
  });

  test('values that do not read apply nothing and say why', async () => {
    const page = await openDiagram();
    await openOn(page, 'base', [0]);
    for (const values of [{strokeWidth: 'wide'}, {stroke: 'red-ish'}, {opacity: '140'},
                          {fill: '#12345'}]) {
      await fill(page, {...values, fill: values.fill ?? '#FFFFFF'});
      assert.notEqual(await panelError(page), '', JSON.stringify(values));
    }
    assert.equal(await settledSteps(page), 0);
    assert.equal(await store(page), SCENE);
    await page.close();
  });

  test('read-only: the panel shows the values with every field disabled', async () => {
    const page = await openDiagram({options: {readOnlyMode: true}});
    await openOn(page, 'base', [0]);
    const values = await shown(page);
    assert.equal(values.stroke[0], '#208020');
    assert.ok(Object.values(values).every(([, , enabled]) => !enabled));
    assert.equal(await page.evaluate(() =>
      document.querySelector('#properties-panel .panel-buttons button').hidden), true);
    await inPage(page, (editor) => editor.propertiesPanel.apply({stroke: '#FF0000'}));
    await fill(page, {stroke: '#FF0000'});
    assert.equal(await settledSteps(page), 0);
    assert.equal(await store(page), SCENE);
    await page.close();
  });

  test('the panel follows the selection and the history', async () => {
    const page = await openDiagram();
    assert.equal(reported(page, 'editProperties'), false, 'nothing selected');
    await openOn(page, 'base', [0]);
    await fill(page, {stroke: '#FF0000'});
    assert.equal((await shown(page)).stroke[0], '#FF0000');
    await run(page, 'undo');
    assert.deepEqual((await shown(page)).stroke, ['', '', false], 'the undo emptied the selection');
    await select(page, 'base', [0]);
    assert.equal((await shown(page)).stroke[0], '#208020');
    // An edit made elsewhere shows at once.
    await inPage(page, (editor) => editor.history.record('restyle', () =>
      editor.selection.elements[0].setAttribute('stroke', '#0A0B0C')));
    assert.equal((await shown(page)).stroke[0], '#0A0B0C');
    await page.close();
  });
});

test('picture: the panel open on the green rectangle', async () => {
  const page = await openDiagram();
  await openOn(page, 'base', [0]);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  const file = shotFile('properties.png');
  await page.screenshot(file);
  await page.close();
});
