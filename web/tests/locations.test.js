// Locations and map sources in headless Chromium: the location dialog (range checks, the answer
// records, clearing), setLocation's metadata, the report after a load, the map operations and
// their events, and the map hidden per view.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {click} from './pointer.js';
import {editorPages, inMain, load, run, settle, shotFile, steps, store} from './session.js';

const openEditor = editorPages();
const GIS = {gisConfiguration: {geoCodeScheme: {schemeId: 'ESRI'}, mapSchemes: [
  {schemeId: 'ESRI Base Layer', displayName: 'ESRI Base Layer'},
  {schemeId: 'NearMap', displayName: 'NearMap', options: {key: 'k', region: 'us'}},
]}};

// The raw request texts the page sends from now on.
const recordRaw = (page) => page.evaluate(() => {
  window.rawRequests = [];
  const query = window.cefQuery;
  window.cefQuery = (q) => {
    window.rawRequests.push(q.request);
    return query(q);
  };
});
const raw = (page) => page.evaluate(() => window.rawRequests);

async function fill(page, values) {
  await page.evaluate((values) => {
    const form = document.getElementById('location-dialog');
    for (const [name, value] of Object.entries(values)) form.elements[name].value = value;
  }, values);
}
const press = async (page, text) => {
  const p = await page.evaluate((text) => {
    const b = [...document.querySelectorAll('#location-dialog button, #map-dialog button')]
                  .find((x) => x.textContent === text);
    const r = b.getBoundingClientRect();
    return {x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2)};
  }, text);
  await click(page, p);
  await settle();
};
const dialogOpen = (page) => page.evaluate(() => document.getElementById('location-dialog') !== null);
const locationOf = (page, text) => page.evaluate((text) => {
  const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  const e = root.querySelector(':scope > metadata > location');
  return e === null ? null : Object.fromEntries([...e.attributes].map((a) => [a.name, a.value]));
}, text);

describe('locations', () => {
  test('the dialog refuses out-of-range degrees, then sends the record', async () => {
    const page = await openEditor();
    await run(page, 'requestLocation');
    await settle();
    assert.ok(await dialogOpen(page));
    assert.equal(page.messages.filter((m) => m.action === 'modal-dialog-begin').length, 1);
    const refused = [
      [{latitude: '91', longitude: '10'}, /latitude/],
      [{latitude: '-90.5', longitude: '10'}, /latitude/],
      [{latitude: '40', longitude: '181'}, /longitude/],
      [{latitude: '40', longitude: '12,5'}, /longitude/],
      [{latitude: 'abc', longitude: '10'}, /latitude/],
      [{latitude: '', longitude: '10'}, /latitude/],
    ];
    for (const [values, why] of refused) {
      await fill(page, values);
      await press(page, 'OK');
      assert.ok(await dialogOpen(page), JSON.stringify(values));
      assert.match(await page.evaluate(() => document.querySelector('.location-error').textContent), why);
    }
    assert.equal(page.messages.filter((m) => m.action === 'onMapLocationSet').length, 0);
    await fill(page, {latitude: '90', longitude: '-180', description: '<b>Main & 5th</b>'});
    await page.screenshot(shotFile('location-dialog.png'));
    await press(page, 'OK');
    assert.ok(!(await dialogOpen(page)));
    const sent = await page.waitForMessage('onMapLocationSet');
    assert.deepEqual(JSON.parse(sent.argument), {latitude: 90, longitude: -180, description: '<b>Main & 5th</b>'});
    assert.equal(page.messages.filter((m) => m.action === 'modal-dialog-end').length, 1);
    // The diagram keeps it, one step; the dialog opens filled with it.
    assert.deepEqual(await locationOf(page, await store(page)),
                     {nlatitude: '90', nlongitude: '-180', sdescription: '<b>Main & 5th</b>'});
    assert.equal(await steps(page), 1);
    await run(page, 'requestLocation');
    await settle();
    assert.equal(await page.evaluate(() => document.getElementById('location-dialog').elements.description.value),
                 '<b>Main & 5th</b>');
    // Clear answers "" and removes it; Cancel answers nothing.
    await press(page, 'Clear');
    assert.equal(page.messages.filter((m) => m.action === 'onMapLocationSet').at(-1).argument, '');
    assert.equal(await locationOf(page, await store(page)), null);
    await run(page, 'requestLocation');
    await settle();
    await press(page, 'Cancel');
    assert.equal(page.messages.filter((m) => m.action === 'onMapLocationSet').length, 2);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the case location: setLocation writes it, the dialog answers onDravelinLocationSet',
       async () => {
    const page = await openEditor();
    await page.callBridge('setLocation', {latitude: 40.5, longitude: -74.25, description: 'Elm St'});
    assert.deepEqual(await locationOf(page, await store(page)),
                     {nlatitude: '40.5', nlongitude: '-74.25', sdescription: 'Elm St'});
    // A record without coordinates writes nothing.
    await page.callBridge('setLocation', {description: 'x'});
    assert.equal((await locationOf(page, await store(page))).sdescription, 'Elm St');
    await run(page, 'requestDravelinLocation');
    await settle();
    assert.equal(await page.evaluate(() => document.getElementById('location-dialog').elements.latitude.value), '40.5');
    await fill(page, {latitude: '1.5', longitude: '-2'});
    await press(page, 'OK');
    const sent = await page.waitForMessage('onDravelinLocationSet');
    assert.deepEqual(JSON.parse(sent.argument), {latitude: 1.5, longitude: -2, description: 'Elm St'});
    // The case's answer leaves the diagram's location to the host's setLocation.
    assert.equal((await locationOf(page, await store(page))).nlatitude, '40.5');
    await page.close();
  });

  test('a load reports the location, the map service and the opacity', async () => {
    const page = await openEditor();
    await page.callBridge('setProperties', GIS);
    await recordRaw(page);
    const text = `<svg diagramVersion="11" xmlns="http://www.w3.org/2000/svg" viewBox="0 -10 10 10"><metadata><location nlatitude="12.5" nlongitude="-3" sdescription="Here"/></metadata><g><g data-dojo-attach-point="viewport" transform="matrix(1 0 0 -1 0 0)"><g trv-agent="mapLayer" opacity="0.5"><metadata nversion="2" slayer="map" sstrokePattern="solid" smapScheme="NearMap" nmapOpacity="0.5"/></g><g trv-agent="layer"><metadata nversion="2" slayer="base"/></g></g></g></svg>`;
    await load(page, text);
    const located = await page.waitForMessage('onMapLocationSet');
    assert.deepEqual(JSON.parse(located.argument), {latitude: 12.5, longitude: -3, description: 'Here'});
    const service = await page.waitForMessage('onMapServiceChange');
    assert.deepEqual([service.argument, service.value], [1, 'NearMap']);
    await settle();
    assert.ok((await raw(page)).some((r) => r.includes('"onMapOpacityChange","value":0.5}')));
    await load(page, '');
    await settle();
    const last = (action) => page.messages.filter((m) => m.action === action).at(-1);
    assert.equal(last('onMapLocationSet').argument, '');
    assert.equal(last('onMapServiceChange').argument, -1);
    assert.ok((await raw(page)).some((r) => r.includes('"onMapOpacityChange","value":1.0}')));
    await page.close();
  });
});

describe('map sources', () => {
  test('the map operations act on the map layer and answer their events', async () => {
    const page = await openEditor();
    await page.callBridge('setProperties', GIS);
    const services = await page.waitForMessage('onMapServicesUpdate');
    assert.deepEqual(JSON.parse(services.argument), [
      {label: 'None', value: -1, data: {hasConfigDialog: false, selected: true}},
      {label: 'ESRI Base Layer', value: 0, data: {hasConfigDialog: false, selected: false}},
      {label: 'NearMap', value: 1, data: {hasConfigDialog: false, selected: false}},
    ]);
    // A converted map picture in the map layer.
    await inMain(page, `(() => {
      const layer = editor.document.root.querySelector('g[trv-agent="mapLayer"]');
      layer.insertAdjacentHTML('beforeend', '<g trv-agent="cluster"><rect width="5" height="5" fill="#00ff00"/></g>');
    })()`);
    await recordRaw(page);
    const cases = [
      ['setMapService', '1', 'onMapServiceChange', (m) => [m.argument, m.value], [1, 'NearMap']],
      ['setMapService', 7, 'onMapServiceChange', (m) => [m.argument, m.value], [-1, '']],
      ['setMapService', 0, 'onMapServiceChange', (m) => [m.argument, m.value], [0, 'ESRI Base Layer']],
      ['setMapOpacity', '0.500000', 'onMapOpacityChange', (m) => m.value, 0.5],
      ['getMap', undefined, 'onMapServiceUnavailable', (m) => m.value, 'ESRI Base Layer'],
      ['refreshMap', undefined, 'onMapServiceUnavailable', (m) => m.value, 'ESRI Base Layer'],
      ['configureMapService', undefined, 'onMapServiceUnavailable', (m) => m.value, 'ESRI Base Layer'],
    ];
    for (const [name, operand, event, read, expected] of cases) {
      const before = page.messages.length;
      await run(page, name, ...(operand === undefined ? [] : [operand]));
      await settle();
      const answer = page.messages.slice(before).find((m) => m.action === event);
      assert.deepEqual(read(answer), expected, name);
      if (event === 'onMapServiceUnavailable') {
        assert.ok(page.messages.slice(before).some((m) => m.action === 'onMapUpdateEnd'), name);
      }
    }
    assert.ok((await raw(page)).some((r) => r.endsWith('"action":"onMapOpacityChange","value":0.5}')));
    let text = await store(page);
    assert.match(text, /<g trv-agent="mapLayer" opacity="0.5">\s*<metadata [^>]*smapScheme="ESRI Base Layer" nmapOpacity="0.5"\/>/);
    assert.match(text, /#00ff00/);
    await run(page, 'setMapOpacity', '1.000000');
    await settle();
    assert.ok((await raw(page)).some((r) => r.endsWith('"value":1.0}')));
    await run(page, 'removeMap');
    await page.waitForMessage('onMapUpdateEnd');
    text = await store(page);
    assert.doesNotMatch(text, /#00ff00/);
    assert.match(text, /slayer="map"/);
    await page.close();
  });

  test('gisConfiguration and setViewSuppressMap are enabled as they apply', async () => {
    const page = await openEditor();
    const state = (name) => page.messages.filter((m) => m.action === 'onCommandEnable' && m.argument === name).at(-1)?.value;
    assert.equal(state('gisConfiguration'), false);
    assert.equal(state('setViewSuppressMap'), false);
    await page.callBridge('setProperties', GIS);
    await settle();
    assert.equal(state('gisConfiguration'), true);
    // The dialog changes the service and the opacity.
    await run(page, 'gisConfiguration');
    await settle();
    await page.evaluate(() => {
      const form = document.getElementById('map-dialog');
      form.elements.service.value = '1';
      form.elements.opacity.value = '40';
    });
    await press(page, 'OK');
    assert.match(await store(page), /opacity="0.4"/);
    assert.equal(page.messages.filter((m) => m.action === 'onMapServiceChange').at(-1).argument, 1);
    // A view hides the map on the canvas and in its pictures.
    await inMain(page, `(() => {
      const layer = editor.document.root.querySelector('g[trv-agent="mapLayer"]');
      layer.insertAdjacentHTML('beforeend', '<rect width="5" height="5" fill="#00ff00"/>');
    })()`);
    await run(page, 'addView');
    await settle();
    assert.equal(state('setViewSuppressMap'), true);
    await run(page, 'setViewSuppressMap');
    await settle();
    assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('#canvas g[trv-agent="mapLayer"]')).display), 'none');
    assert.equal(await inMain(page, 'editor.pictureSvg({viewKey: 1}).includes("#00ff00")'), false);
    assert.equal(await inMain(page, 'editor.pictureSvg({}).includes("#00ff00")'), true);
    await run(page, 'setViewSuppressMap');
    await settle();
    assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('#canvas g[trv-agent="mapLayer"]')).display), 'inline');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
