// Attachment and evidence markers in headless Chromium: placed at the drop point in the link
// symbol form, labelled from the lists, relabelled and removed by the "AndStore" calls with one
// store each, evidence placed from the symbol panel, and a double-click showing the attachment.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {click, doubleClick} from './pointer.js';
import {canvasPoint, editorPages, inCanvas, inMain, near, settle, shotFile, steps, store,
        toDiagram} from './session.js';

const openEditor = editorPages();
const ATTACHMENTS = [{id: 'photo-1', label: 'Front <b>view</b>'}, {id: 'clip-2', label: 'Dash cam'},
                     {id: 'doc-3', label: 'Report'}];
const EVIDENCE = [
  {id: 'L1-0', listId: 'L1', itemId: '', code: 'EV', type: 'list', selected: false,
   name: 'Evidence items', desc: '', hasChildren: true},
  {id: 'L1-7', listId: '', itemId: '7', code: 'K7', type: 'Item', selected: false,
   name: 'Knife', desc: '', parent: 'L1-0', parentListId: 'L1', hasChildren: false},
  {id: 'L1-8', listId: '', itemId: '8', code: 'S8', type: 'Item', selected: false,
   name: 'Shell casing', desc: '', parent: 'L1-0', parentListId: 'L1', hasChildren: false},
];

// Each marker of the stored text, read in the page: {agent, id, type, position, label, centre:
// [x, y] of its placement, meta: its metadata's attributes, sameMatrix}.
const markersOf = (page, text) => page.evaluate((text) => {
  const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  return [...root.querySelectorAll('g[trv-agent$="Attachment"]')].map((g) => {
    const meta = g.querySelector(':scope > metadata');
    const core = g.querySelector(':scope > g[trv-agent="articulatingCore"]');
    const node = g.querySelector('g[trv-agent="articulatingNode"]');
    const m = core.getAttribute('transform').match(/[-+\d.eE]+/g).map(Number);
    return {agent: g.getAttribute('trv-agent'), id: meta.getAttribute('sattachmentId'),
            type: meta.getAttribute('smarkerType'), position: meta.getAttribute('ntxtPosition'),
            label: g.querySelector(':scope > g[trv-agent="text"] text')?.textContent ?? null,
            centre: [m[4], m[5]],
            sameMatrix: node.getAttribute('transform') === core.getAttribute('transform'),
            meta: Object.fromEntries([...meta.attributes].map((a) => [a.name, a.value]))};
  });
}, text);

async function withLists(page) {
  await page.callBridge('setAvailableAttachments', ATTACHMENTS);
  await page.callBridge('setAvailableEvidence', EVIDENCE);
}

let storeNumber = 0;
// An "AndStore" call: its answer's value, and the count of "store" answers it gave.
async function andStore(page, name, list) {
  const id = `req-and-${++storeNumber}`;
  const before = page.messages.filter((m) => m.action === 'store').length;
  await page.callBridge(name, list, id);
  const answer = await page.waitForMessage((m) => m.action === 'store' && m.requestId === id);
  await settle();
  const stores = page.messages.filter((m) => m.action === 'store').length - before;
  return {text: answer.value, stores};
}

describe('attachment markers', () => {
  test('each command places its marker at the drop point, labelled as text', async () => {
    const page = await openEditor();
    await withLists(page);
    const cases = [
      [{id: 'photo-1', command: 'addImageAttachmentSymbol'}, 'imageAttachment', 'image', [0.3, 0.3]],
      [{id: 'clip-2', command: 'addVideoAttachmentSymbol'}, 'imageAttachment', 'video', [0.6, 0.3]],
      [{id: 'doc-3', command: 'addDocumentAttachmentSymbol'}, 'documentAttachment', 'document', [0.3, 0.6]],
      [{id: 'doc-3'}, 'documentAttachment', 'document', [0.6, 0.6]],
      [{id: 'L1-7'}, 'documentAttachment', 'evidence', [0.45, 0.75]],
    ];
    const expected = [];
    for (const [attachment, agent, type, [fx, fy]] of cases) {
      const p = await canvasPoint(page, fx, fy);
      await page.callBridge('addAttachment', {...attachment, dropPt: {x: p.x, y: p.y}});
      expected.push({agent, type, id: attachment.id, centre: await toDiagram(page, p)});
    }
    assert.equal(await steps(page), cases.length);
    const text = await store(page);
    const found = await markersOf(page, text);
    assert.equal(found.length, cases.length);
    const labels = ['Front <b>view</b>', 'Dash cam', 'Report', 'Report', 'Knife'];
    found.forEach((m, i) => {
      assert.deepEqual([m.agent, m.type, m.id], [expected[i].agent, expected[i].type, expected[i].id]);
      near(m.centre[0], expected[i].centre.x, 0.01, `x of ${m.id}`);
      near(m.centre[1], expected[i].centre.y, 0.01, `y of ${m.id}`);
      assert.equal(m.label, labels[i].replaceAll(' ', '\u00a0'));
      assert.equal(m.position, '4');
      assert.ok(m.sameMatrix);
      for (const [k, v] of [['stxtRotRule', 'noInvert'], ['sresizeHandleType', 'proportional'],
                            ['sstretchLimits', 'fixed'], ['bshowResizeHandles', 'false']]) {
        assert.equal(m.meta[k], v);
      }
    });
    // The markup in the label stayed text.
    assert.equal(await page.evaluate('document.querySelectorAll("#canvas svg b").length'), 0);
    await page.screenshot(shotFile('markers.png'));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('bad attachments and read-only mode place nothing', async () => {
    const page = await openEditor();
    await page.callBridge('addAttachment', {id: 'x', command: 'addNothing', dropPt: {x: 1, y: 1}});
    await page.callBridge('addAttachment', {id: 'x', command: 'addImageAttachmentSymbol'});
    await settle();
    assert.equal(await steps(page), 0);
    assert.equal(page.messages.filter((m) => m.action === 'onException').length, 2);
    await page.close();
    const readOnly = await openEditor({readOnlyMode: true});
    await readOnly.callBridge('addAttachment', {id: 'x', command: 'addImageAttachmentSymbol',
                                                dropPt: {x: 300, y: 300}});
    assert.equal((await markersOf(readOnly, await store(readOnly))).length, 0);
    await readOnly.close();
  });

  test('the AndStore calls relabel and remove in one step, with one store', async () => {
    const page = await openEditor();
    await withLists(page);
    for (const [id, command, f] of [['photo-1', 'addImageAttachmentSymbol', 0.3],
                                    ['doc-3', 'addDocumentAttachmentSymbol', 0.5],
                                    ['L1-7', undefined, 0.7], ['L1-8', undefined, 0.8]]) {
      const p = await canvasPoint(page, f, 0.5);
      await page.callBridge('addAttachment', {id, command, dropPt: p});
    }
    // A converted link marker without an id stays whatever the lists say.
    await inCanvas(page, (_c, editor) => {
      const layer = editor.selection.activeLayer.element;
      const text = '<g xmlns="http://www.w3.org/2000/svg" trv-agent="documentAttachment"><metadata nversion="1" sattachmentId="" ntxtPosition="0"/><g trv-role="core" trv-agent="articulatingCore" transform="matrix(1,0,0,1,0,0)"><rect width="1" height="1"/></g><g trv-role="content" trv-agent="articulatingContent"><g trv-agent="articulatingNode" transform="matrix(1,0,0,1,0,0)"/></g></g>';
      const g = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
      editor.history.record('fixture', () => layer.append(layer.ownerDocument.importNode(g, true)));
    });
    const placed = await steps(page);
    // photo-1 relabelled, doc-3 gone; evidence markers untouched.
    let answer = await andStore(page, 'setAvailableAttachmentsAndStore',
                                [{id: 'photo-1', label: 'Rear'}, {id: 'clip-2', label: 'Dash cam'}]);
    assert.equal(answer.stores, 1);
    assert.deepEqual((await markersOf(page, answer.text)).map((m) => [m.id, m.label]),
                     [['photo-1', 'Rear'], ['L1-7', 'Knife'], ['L1-8', 'Shell\u00a0casing'], ['', null]]);
    assert.equal(await steps(page), placed + 1);
    // The evidence call: one item renamed, one gone.
    answer = await andStore(page, 'setAvailableEvidenceAndStore',
                            [EVIDENCE[0], {...EVIDENCE[1], name: 'Blade'}]);
    assert.equal(answer.stores, 1);
    assert.deepEqual((await markersOf(page, answer.text)).map((m) => [m.id, m.label]),
                     [['photo-1', 'Rear'], ['L1-7', 'Blade'], ['', null]]);
    // An empty label takes the text group away.
    answer = await andStore(page, 'setAvailableAttachmentsAndStore', [{id: 'photo-1', label: ''}]);
    const [photo] = await markersOf(page, answer.text);
    assert.deepEqual([photo.label, photo.position], [null, '0']);
    // Nothing changed: no step, still one store; a list that is no array removes nothing.
    const before = await steps(page);
    answer = await andStore(page, 'setAvailableAttachmentsAndStore', [{id: 'photo-1', label: ''}]);
    assert.equal(answer.stores, 1);
    answer = await andStore(page, 'setAvailableAttachmentsAndStore', 'not a list');
    assert.equal((await markersOf(page, answer.text)).length, 3);
    assert.equal(await steps(page), before);
    // One undo gives the removed marker back.
    await page.callBridge('executeCommand', 'undo');
    await page.callBridge('executeCommand', 'undo');
    assert.deepEqual((await markersOf(page, await store(page))).map((m) => m.id), ['photo-1', 'L1-7', 'L1-8', '']);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('evidence from the symbol panel; a double-click shows the attachment', async () => {
    const page = await openEditor();
    await inMain(page, 'editor.symbols.ready');
    await withLists(page);
    await settle();
    const section = await page.evaluate(`[...document.querySelectorAll('#symbols-panel #evidence-section .evidence-place')].map((b) => b.textContent)`);
    assert.deepEqual(section, ['Knife', 'Shell casing']);
    const box = await page.evaluate(`(() => { const b = document.querySelector('.evidence-place[data-id="L1-8"]'); b.scrollIntoView(); const r = b.getBoundingClientRect(); return {x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2)}; })()`);
    await click(page, box);
    assert.equal(await inMain(page, 'editor.activeTool?.name'), 'placeEvidence');
    const p = await canvasPoint(page, 0.4, 0.4);
    await click(page, p);
    await settle();
    const [marker] = await markersOf(page, await store(page));
    assert.deepEqual([marker.id, marker.type, marker.agent], ['L1-8', 'evidence', 'documentAttachment']);
    const at = await toDiagram(page, p);
    near(marker.centre[0], at.x, 0.01, 'x');
    await inCanvas(page, (_c, editor) => editor.selection.clear());
    await doubleClick(page, p);
    const shown = await page.waitForMessage('onShowAttachment');
    assert.equal(shown.argument, 'L1-8');
    // A double-click on empty canvas shows nothing.
    await doubleClick(page, await canvasPoint(page, 0.9, 0.1));
    await settle();
    assert.equal(page.messages.filter((m) => m.action === 'onShowAttachment').length, 1);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
