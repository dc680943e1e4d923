// The symbol panel in headless Chromium: the index by collection and region, exclusions, search
// with names kept as text, placing by click and by drag in the placed symbol's form, turning
// and scaling into the core's matrix, outlineOnly, and favourites through setPreferences and
// "onFavoritesChange".
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {describe, test} from 'node:test';

import {click, hover} from './pointer.js';
import {WEB_ROOT} from './harness.js';
import {canvasPoint, editorPages, inCanvas, inMain, readGolden, run, settle, settledSteps,
        shotFile, store, toDiagram} from './session.js';

const openEditor = editorPages();
const golden = readGolden('convert_symbols.svg');
const INDEX = JSON.parse(fs.readFileSync(path.join(WEB_ROOT, 'editor/symbols/index.json'), 'utf8'));

async function ready(page) {
  await inMain(page, 'editor.symbols.ready');
  await settle();
}
const panelText = (page) => page.evaluate(`[...document.querySelectorAll('#symbols-panel .symbols-group')].map((g) => [g.querySelector('h3').textContent, [...g.querySelectorAll('.symbols-place')].map((b) => b.textContent)])`);
const placeButton = async (page, name) => {
  const box = await page.evaluate(`(() => { const b = [...document.querySelectorAll('#symbols-panel .symbols-place')].find((x) => x.textContent === ${JSON.stringify(name)}); const r = b.getBoundingClientRect(); return {x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2)}; })()`);
  return box;
};

function symbolsOf(text) {
  const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  const describe = (e) => ({name: e.localName, attrs: [...e.attributes].map((a) => [a.name, a.value]),
                            children: [...e.children].map(describe)});
  return [...root.querySelectorAll('g[trv-agent="layer"] > g[trv-agent="cluster"]')]
             .filter((g) => g.querySelector(':scope > metadata')?.hasAttribute('ssource')).map(describe);
}
const names = (attrs) => attrs.map(([n]) => n);
// The history's steps once they reach n (placing waits for the artwork to be read), or after 3 s.
async function stepsReach(page, n) {
  for (let i = 0; i < 60; i++) {
    const steps = await settledSteps(page);
    if (steps >= n) return steps;
    await settle();
  }
  return settledSteps(page);
}
const value = (e, name) => e.attrs.find(([n]) => n === name)?.[1];

describe('symbol panel', () => {
  test('the index shows by collection; exclusions hide; the search keeps names as text',
       async () => {
    const page = await openEditor({userSettings: {excludedSymbolCollections: ['People'],
                                                  excludedSymbolRegions: ['Europe']}});
    await ready(page);
    const groups = await panelText(page);
    assert.deepEqual(groups.map(([h]) => h), ['Favourites', 'Vehicles', 'Arrows', 'Signs']);
    const all = groups.flatMap(([, items]) => items);
    assert.ok(!all.includes('Pedestrian') && !all.includes('Yield sign') && all.includes('Stop sign'));
    // Search by name or type, any case; markup typed in stays text.
    await page.evaluate(`(() => { const f = document.querySelector('.symbols-search'); f.value = 'VEHICLE'; f.dispatchEvent(new Event('input')); })()`);
    assert.deepEqual((await panelText(page)).slice(1), [['Vehicles', ['Car', 'Truck']]]);
    await page.evaluate(`(() => { const f = document.querySelector('.symbols-search'); f.value = '<img src=x onerror=alert(1)>'; f.dispatchEvent(new Event('input')); })()`);
    assert.equal(await page.evaluate('document.querySelectorAll("#symbols-panel img").length'), 0);
    // The region choice.
    await page.evaluate(`(() => { const f = document.querySelector('.symbols-search'); f.value = ''; f.dispatchEvent(new Event('input')); const r = document.querySelector('.symbols-region'); r.value = 'North America'; r.dispatchEvent(new Event('change')); })()`);
    assert.deepEqual((await panelText(page)).slice(1), [['Signs', ['Stop sign']]]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('right-to-left panels and touch mode reach the symbol panel', async () => {
    const page = await openEditor({layoutRTL: true, pointerDevice: 'touch'});
    await ready(page);
    const [direction, height] = await page.evaluate(`(() => {
      const b = document.querySelector('#symbols-panel .symbols-place');
      return [getComputedStyle(b).direction, b.getBoundingClientRect().height];
    })()`);
    assert.equal(direction, 'rtl');
    assert.ok(height >= 36, String(height));
    await page.close();
  });

  test('index names are inserted as text', async () => {
    const page = await openEditor();
    await ready(page);
    const text = await inCanvas(page, (_c, editor) => {
      editor.symbols.panel.index.push({id: 'X\\Y', name: '<b>bold</b>', type: 't', collection: '<i>c</i>',
                                       region: '', file: 'car.svg'});
      editor.symbols.panel.render();
      const panel = document.getElementById('symbols-panel');
      return [panel.querySelectorAll('b, i').length,
              [...panel.querySelectorAll('.symbols-place')].map((b) => b.textContent).includes('<b>bold</b>')];
    });
    assert.deepEqual(text, [0, true]);
    await page.close();
  });

  test('a click then a press places a symbol in the placed symbol form; a drag places too',
       async () => {
    const page = await openEditor();
    await ready(page);
    await click(page, await placeButton(page, 'Car'));
    assert.equal(await inMain(page, 'editor.activeTool?.name'), 'placeSymbol');
    const at = await canvasPoint(page, 0.4, 0.5);
    await click(page, at);
    assert.equal(await stepsReach(page, 1), 1);
    const where = await toDiagram(page, at);
    const [mine] = await page.evaluate(symbolsOf, await store(page));
    const [theirs] = await page.evaluate(symbolsOf, golden);
    assert.deepEqual(names(mine.attrs), names(theirs.attrs));
    assert.deepEqual(names(mine.children[0].attrs), names(theirs.children[0].attrs));
    assert.equal(value(mine.children[0], 'ssource'), 'Vehicles\\Car');
    const core = mine.children[1];
    assert.deepEqual(names(core.attrs), names(theirs.children[1].attrs));
    const m = value(core, 'transform').match(/^matrix\(([^)]*)\)$/)[1].split(',').map(Number);
    assert.deepEqual(m.slice(0, 4), [1, 0, 0, 1]);
    assert.ok(Math.abs(m[4] - where.x) < 1e-3 && Math.abs(m[5] - where.y) < 1e-3);
    // The artwork inside, cleaned, its y axis turned up and centred.
    assert.equal(value(core.children[0], 'transform'), 'matrix(1,0,0,-1,-90,36)');
    assert.equal(core.children[0].children.length, 8);
    // Dragged from the panel onto the canvas.
    const button = await placeButton(page, 'Truck');
    const drop = await canvasPoint(page, 0.6, 0.3);
    await page.pointer('move', button.x, button.y);
    await page.pointer('down', button.x, button.y, {button: 'left', buttons: 1});
    await page.pointer('move', drop.x - 50, drop.y, {buttons: 1});
    await page.pointer('move', drop.x, drop.y, {buttons: 1});
    await page.pointer('up', drop.x, drop.y, {button: 'left'});
    assert.equal(await stepsReach(page, 2), 2);
    const placed = await page.evaluate(symbolsOf, await store(page));
    assert.deepEqual(placed.map((s) => value(s.children[0], 'ssource')), ['Vehicles\\Car', 'Vehicles\\Truck']);
    // A turn of the selection goes into the core's matrix; the outer group keeps no transform.
    await run(page, 'rotateCounterClockwise');
    await settle();
    const turned = (await page.evaluate(symbolsOf, await store(page)))[1];
    assert.equal(value(turned, 'transform'), undefined);
    const t = value(turned.children[1], 'transform').match(/^matrix\(([^)]*)\)$/)[1].split(',').map(Number);
    assert.ok(Math.abs(t[0]) < 1e-6 && Math.abs(t[1] - 1) < 1e-6 && Math.abs(t[2] + 1) < 1e-6, String(t));
    await page.close();
  });

  test('artwork is cleaned as a loaded diagram is; a resize goes into the core matrix', async () => {
    const page = await openEditor();
    await ready(page);
    const result = await inCanvas(page, async (_c, editor) => {
      const panel = editor.symbols.panel;
      const art = new DOMParser().parseFromString(
          '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><script>alert(1)</script>' +
          '<rect width="10" height="10" onclick="alert(2)" fill="#FF0000"/>' +
          '<a href="javascript:alert(3)"><circle r="2"/></a></svg>', 'image/svg+xml').documentElement;
      panel.artwork.set('car.svg', Promise.resolve(art));
      const g = await editor.symbols.place('Vehicles\\Car', {x: 10, y: 20});
      const T = await import('./editor/transform.js');
      T.scaleShape(g, 2, 3, {x: 10, y: 20});
      return {text: g.outerHTML,
              core: g.querySelector('[trv-role="core"]').getAttribute('transform')};
    });
    assert.doesNotMatch(result.text, /script|onclick|javascript/i);
    assert.match(result.text, /<rect[^>]*fill="#FF0000"/);
    assert.equal(result.core, 'matrix(2,0,0,3,10,20)');
    await page.close();
  });

  test('a vehicle put on a lane faces its direction of travel, by dirOfTravel', async () => {
    for (const [dirOfTravel, right, left] of [['normal', 0, 180], ['notNormal', 180, 0]]) {
      const page = await openEditor({userSettings: {dirOfTravel}});
      await ready(page);
      const angles = await inCanvas(page, async (_c, editor) => {
        const S = await import('./editor/streets.js');
        const layer = editor.selection.activeLayer.element;
        const settings = S.streetSettings(editor);
        editor.history.record('street', () => {
          const street = S.newStreet([{type: 'L', a: {x: 0, y: 0}, b: {x: 2000, y: 0}}], false,
                                     {left: 1, right: 1, laneWidth: 120, shoulder: 48, divider: null,
                                      patterns: {edge: 'singlesolid', lane: 'singledash', centre: 'doublesolid'}},
                                     settings);
          street.key = 1;
          street.element = S.streetElement(layer.ownerDocument, street);
          layer.append(street.element);
          S.writeStreet(layer.ownerDocument, street, [], settings);
        });
        const angleOf = (g) => {
          const m = g.querySelector('[trv-role="core"]').getAttribute('transform').match(/[-\d.e]+/g).map(Number);
          return Math.round(Math.atan2(m[1], m[0]) * 180 / Math.PI);
        };
        const onRight = await editor.symbols.place('Vehicles\\Car', {x: 1000, y: -60});
        const onLeft = await editor.symbols.place('Vehicles\\Car', {x: 1000, y: 60});
        const off = await editor.symbols.place('Vehicles\\Car', {x: 1000, y: 600});
        const sign = await editor.symbols.place('Signs\\Stop sign', {x: 1000, y: 60});
        return [onRight, onLeft, off, sign].map(angleOf);
      });
      assert.deepEqual(angles.map(Math.abs), [right, left, 0, 0], dirOfTravel);
      await page.close();
    }
  });

  test('outlineOnly fills the artwork white; read-only places nothing', async () => {
    const page = await openEditor({userSettings: {outlineOnly: true}});
    await ready(page);
    await inMain(page, 'editor.symbols.place("Signs\\\\Stop sign", {x: 10, y: 10})');
    const [sign] = await page.evaluate(symbolsOf, await store(page));
    const fills = JSON.stringify(sign).match(/"fill","[^"]*"/g);
    assert.ok(fills.every((f) => f === '"fill","#FFFFFF"' || f === '"fill","none"'), String(fills));
    const readOnly = await openEditor({readOnlyMode: true});
    await ready(readOnly);
    assert.equal(await readOnly.evaluate('[...document.querySelectorAll(".symbols-place")].every((b) => b.disabled)'), true);
    assert.equal(await inMain(readOnly, 'editor.symbols.place("Vehicles\\\\Car", {x: 0, y: 0})'), null);
    await page.close();
    await readOnly.close();
  });

  test('favourites round trip through setPreferences and onFavoritesChange', async () => {
    const page = await openEditor();
    await page.callBridge('setPreferences', {favorites: [{id: 'Signs\\Stop sign'}, {id: 'Nope\\Gone'},
                                                          {id: 'Vehicles\\Car'}]});
    await ready(page);
    const groups = await panelText(page);
    assert.deepEqual(groups[0], ['Favourites', ['Stop sign', 'Car']]);
    assert.ok((page.console ?? []).some((c) => c.text.includes('Nope\\\\Gone') || c.text.includes('Nope\\Gone')));
    // The truck's star: one change, the whole list with names, types and file names.
    await page.evaluate(`document.querySelector('.symbols-collection .symbols-item[data-id="Vehicles\\\\\\\\Truck"] .symbols-favorite, .symbols-item[data-id="Vehicles\\\\\\\\Truck"] .symbols-favorite').click()`);
    const change = await page.waitForMessage('onFavoritesChange');
    const list = JSON.parse(change.argument);
    const entry = (id) => INDEX.find((e) => e.id === id);
    assert.deepEqual(list, ['Signs\\Stop sign', 'Vehicles\\Car', 'Vehicles\\Truck'].map((id) => (
      {id, name: entry(id).name, type: entry(id).type, filename: entry(id).file})));
    assert.deepEqual((await panelText(page))[0], ['Favourites', ['Stop sign', 'Car', 'Truck']]);
    // Taking one out again; a new setPreferences replaces the list without a change message.
    await page.evaluate(`document.querySelector('.symbols-favorites .symbols-item[data-id="Vehicles\\\\\\\\Car"] .symbols-favorite').click()`);
    await settle();
    const changes = page.messages.filter((m) => m.action === 'onFavoritesChange');
    assert.equal(changes.length, 2);
    assert.deepEqual(JSON.parse(changes[1].argument).map((e) => e.id), ['Signs\\Stop sign', 'Vehicles\\Truck']);
    await page.callBridge('setPreferences', {favorites: [{id: 'Arrows\\North arrow'}]});
    await settle();
    assert.deepEqual((await panelText(page))[0], ['Favourites', ['North arrow']]);
    assert.equal(page.messages.filter((m) => m.action === 'onFavoritesChange').length, 2);
    await page.screenshot(shotFile('symbols-panel.png'));
    await page.close();
  });
});
