// Converted streets, structures and markings in the editor page: they load and store as they
// were, move and delete as wholes, and the page's handles re-lay those whose metadata carries
// their parameters while keeping what it does not edit.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {editorPages, inCanvas, load, readGolden, run} from './session.js';

const openEditor = editorPages();

// Runs body(editor, layerName) with the layer of that name active.
const inLayer = (page, layerName, body, ...args) => inCanvas(page, (canvas, editor, name, source, rest) => {
  const layer = editor.document.layers.find((l) => l.name === name);
  editor.selection.setActiveLayer(layer.id);
  // eslint-disable-next-line no-new-func
  return new Function('editor', 'layer', 'args', `return (${source})(editor, layer, ...args);`)(
      editor, layer.element, rest);
}, layerName, body.toString(), args);

describe('converted scene shapes', () => {
  test('an edit beside converted streets leaves them, their surfaces and curb returns as they were',
       async () => {
    const page = await openEditor();
    await load(page, readGolden('convert_junctions.svg'));
    const same = await inLayer(page, 'base', (editor, layer) => {
      const text = () => [...layer.children].filter((e) => e.localName === 'g').map((e) => e.outerHTML).join('');
      const before = text();
      editor.history.record('edit', () => {
        const r = layer.ownerDocument.createElementNS('http://www.w3.org/2000/svg', 'rect');
        r.setAttribute('width', '5');
        layer.append(r);
      });
      return text() === before;
    });
    assert.equal(same, true);
    await page.close();
  });

  test('a converted street re-laid by its lanes keeps its name and other metadata', async () => {
    const page = await openEditor();
    await load(page, readGolden('convert_streets.svg'));
    const result = await inLayer(page, 'base', (editor, layer) => {
      const street = [...layer.children].find((e) => e.getAttribute('trv-agent') === 'street');
      const before = street.querySelector(':scope > metadata').getAttribute('ntxtPosnAxisPct');
      const text = street.querySelector(':scope > [trv-agent="text"]').outerHTML;
      editor.streets.setLanes(street, 2, 2);
      return {before, after: street.querySelector(':scope > metadata').getAttribute('ntxtPosnAxisPct'),
              text: street.querySelector(':scope > [trv-agent="text"]')?.outerHTML === text,
              lanes: street.querySelectorAll('components > lane').length,
              fill: layer.querySelectorAll('[trv-link="1"][trv-role="streetFill"]').length};
    });
    assert.deepEqual(result, {before: '0.3', after: '0.3', text: true, lanes: 4, fill: 1});
    await page.close();
  });

  test('a converted street moved takes the move into its geometry, its name follows',
       async () => {
    const page = await openEditor();
    await load(page, readGolden('convert_streets.svg'));
    const result = await inLayer(page, 'base', (editor, layer) => {
      const street = [...layer.children].find((e) => e.getAttribute('trv-agent') === 'street');
      const axis = () => street.querySelector('[trv-role="axis"]').getAttribute('d');
      const was = axis();
      editor.history.record('move', () => street.setAttribute('transform', 'translate(100,-20)'));
      return {was, now: axis(), transform: street.getAttribute('transform'),
              name: street.querySelector(':scope > [trv-agent="text"]').getAttribute('transform')};
    });
    assert.equal(result.was, 'M0,4724.41 L1889.76,4724.41');
    assert.equal(result.now, 'M100,4704.41 L1989.76,4704.41');
    assert.equal(result.transform, null);
    assert.equal(result.name, 'matrix(1 0 0 1 100 -20) scale(1,-1)');
    await run(page, 'undo');
    await page.close();
  });

  test('a converted structure\'s door slides along its wall; the kinds the page does not lay stay',
       async () => {
    const page = await openEditor();
    await load(page, readGolden('convert_plans.svg'));
    const result = await inLayer(page, 'plans', (editor, layer) => {
      const structure = [...layer.children].find((e) => e.getAttribute('trv-agent') === 'structure');
      const french = structure.querySelector('[trv-agent="structureDoorFrench"]').outerHTML;
      const sliding = structure.querySelector('[trv-agent="structureDoorSliding"]').outerHTML;
      const door = () => structure.querySelector('[trv-agent="structureDoorStandard"]');
      const key = Number(door().querySelector('metadata').getAttribute('nkey'));
      editor.structures.moveOpening(structure, key, 2);
      return {pct: door().querySelector('metadata').getAttribute('npositionPct'),
              opening: door().querySelector('[trv-role="opening"]').getAttribute('d'),
              french: structure.querySelector('[trv-agent="structureDoorFrench"]').outerHTML === french,
              sliding: structure.querySelector('[trv-agent="structureDoorSliding"]').outerHTML === sliding,
              wall: structure.querySelector('[trv-role="wall"] metadata[nkey="2"]')
                        .parentNode.querySelector('[trv-role="render"]').getAttribute('d')};
    });
    // The door stops at the wall's end (144 long, the door 36): its middle at 126.
    assert.equal(result.pct, '0.875');
    assert.equal(result.opening, 'M192,108 L192,144 ');
    assert.equal(result.wall, 'M192,0 L192,108');
    assert.ok(result.french && result.sliding);
    await page.close();
  });

  test('converted markings and symbols move and delete as wholes', async () => {
    const page = await openEditor();
    await load(page, readGolden('convert_markings.svg'));
    const result = await inLayer(page, 'markings', (editor, layer) => {
      const stripe = layer.querySelector(':scope > [trv-agent="freeStripe"]');
      const inner = stripe.innerHTML;
      editor.selection.set([stripe]);
      editor.history.record('move', () => stripe.setAttribute('transform', 'translate(5,5)'));
      const kept = stripe.innerHTML === inner;
      const stalls = layer.querySelectorAll(':scope > [trv-agent="parkingStalls"]').length;
      editor.selection.set([layer.querySelector(':scope > [trv-agent="parkingStalls"]')]);
      editor.selection.deleteSelected();
      return {kept, before: stalls,
              after: layer.querySelectorAll(':scope > [trv-agent="parkingStalls"]').length};
    });
    assert.deepEqual(result, {kept: true, before: 4, after: 3});
    await page.close();
  });
});
