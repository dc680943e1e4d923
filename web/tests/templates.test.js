// The template panel in headless Chromium against recorded answers of the program's template
// routes: groups, a group's listing, the search and the place queries as the routes read them,
// the cleaned preview, "Use" (asking first on a drawn diagram), the template actions, a
// refresh, and the panel without routes.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {click} from './pointer.js';
import {editorPages, inMain, load, run, settle, shotFile, steps, store} from './session.js';

const openEditor = editorPages();
const pretty = (value) => JSON.stringify(value, null, 4);
const CURVE = {templateId: '12', name: 'curve', description: '', keywords: ''};
const CROSSING = {templateId: '7', name: 'intrsect <i>4-way</i>', description: 'Four ways', keywords: ''};
const TEMPLATE_SVG = `<svg diagramVersion="11" xmlns="http://www.w3.org/2000/svg" viewBox="0 -10 20 10" onload="alert(1)"><metadata><template sgroup="curve" sname="curve" sdescription="A bend"/></metadata><script>window.hacked = true</script><g><g data-dojo-attach-point="viewport" transform="matrix(1 0 0 -1 0 0)"><g trv-agent="layer"><metadata nversion="2" slayer="base" sstrokePattern="solid"/><rect x="1" y="1" width="18" height="8" fill="#2060c0" onclick="alert(2)"/></g></g></g></svg>`;
// Route (after no-server/templates/) and query to the recorded answer.
const ROUTES = {
  'groups': pretty(['curve', 'intrsect']),
  'allgroups': pretty([CURVE, CROSSING]),
  'group/curve': pretty([CURVE]),
  'group/intrsect': pretty([CROSSING]),
  'location?latitude=40.0&longitude=-74.25': pretty([CROSSING]),
  'template/12': TEMPLATE_SVG,
  'template/7': TEMPLATE_SVG.replace('#2060c0', '#c02020'),
};
const SEARCH = /^(allgroups|group\/[^?]+)\?t=\d+&s=(.*)$/;

// Puts a recording XMLHttpRequest in the page answering ROUTES (searches keep the templates whose
// name holds the text), then refreshes the panel.
async function withRoutes(page, routes = ROUTES) {
  await page.evaluate((routes, search) => {
    window.requested = [];
    const pattern = new RegExp(search);
    window.XMLHttpRequest = class {
      open(method, url) { this.url = new URL(url); }
      send() {
        const route = this.url.pathname.replace(/^\/no-server\/templates\//, '') + this.url.search;
        window.requested.push(route);
        let body = routes[route];
        const m = pattern.exec(route);
        if (m !== null) {
          const text = decodeURIComponent(m[2]);
          const listing = JSON.parse(routes[m[1]] ?? '[]');
          body = JSON.stringify(listing.filter((t) => t.name.includes(text)));
        }
        setTimeout(() => {
          this.status = body === undefined ? 404 : 200;
          this.responseText = body ?? '';
          this.onload?.();
        }, 0);
      }
    };
  }, routes, SEARCH.source);
  await run(page, 'refreshTemplateManager', true);
  await settle();
}

const listed = (page) => page.evaluate(() => [...document.querySelectorAll('#templates-panel .templates-item')].map((r) => [r.dataset.id, r.querySelector('.templates-name').textContent]));
const requested = (page) => page.evaluate(() => window.requested);
const status = (page) => page.evaluate(() => document.querySelector('#templates-panel .templates-status').textContent);
async function press(page, selector) {
  const p = await page.evaluate((selector) => {
    const b = document.querySelector(selector);
    b.scrollIntoView();
    const r = b.getBoundingClientRect();
    return {x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2)};
  }, selector);
  await click(page, p);
  await settle();
}

describe('template panel', () => {
  test('without routes the panel lists none and says so', async () => {
    const page = await openEditor();
    await inMain(page, 'editor.templates.ready');
    assert.deepEqual(await listed(page), []);
    assert.equal(await status(page), 'No templates available');
    assert.deepEqual(page.errors, []);
    await page.close();
    const template = await openEditor({templateMode: true});
    assert.equal(await template.evaluate(() => document.getElementById('templates-panel')), null);
    await template.close();
  });

  test('groups, a group, the search and the place queries', async () => {
    const page = await openEditor();
    await withRoutes(page);
    assert.deepEqual(await requested(page), ['groups', 'allgroups']);
    assert.deepEqual(await listed(page), [['12', 'curve'], ['7', 'intrsect <i>4-way</i>']]);
    assert.equal(await page.evaluate(() => document.querySelectorAll('#templates-panel i').length), 0);
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('.templates-group option')].map((o) => o.textContent)),
                     ['All templates', 'curve', 'intrsect']);
    await page.evaluate(() => {
      const s = document.querySelector('.templates-group');
      s.value = 'intrsect';
      s.dispatchEvent(new Event('change'));
    });
    await settle();
    assert.deepEqual(await listed(page), [['7', 'intrsect <i>4-way</i>']]);
    // The search: "t=" before one "s=", the text encoded, within the group.
    await page.evaluate(() => {
      document.querySelector('.templates-search').value = '4-way & more';
      document.querySelector('.templates-search-button').click();
    });
    await settle();
    const search = (await requested(page)).at(-1);
    assert.match(search, /^group\/intrsect\?t=\d+&s=4-way%20%26%20more$/);
    assert.equal(search.split('s=').length, 2);
    assert.equal(await status(page), 'No templates found');
    // Near this place: enabled by a location, both coordinates with a decimal point.
    assert.equal(await page.evaluate(() => document.querySelector('.templates-near').disabled), true);
    await page.callBridge('setLocation', {latitude: 40, longitude: -74.25, description: 'x'});
    await settle();
    await press(page, '.templates-near');
    assert.equal((await requested(page)).at(-1), 'location?latitude=40.0&longitude=-74.25');
    assert.deepEqual(await listed(page), [['7', 'intrsect <i>4-way</i>']]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a cleaned preview; Use replaces the diagram, asking first when it is drawn', async () => {
    const page = await openEditor({templateActions: {actionEdit: 'Edit', actionProperties: 'Properties', actionDelete: '<b>Delete</b>'}});
    await withRoutes(page);
    await press(page, '.templates-item[data-id="12"] .templates-name');
    const preview = await page.evaluate(() => {
      const img = document.querySelector('.templates-preview img');
      return {src: decodeURIComponent(img.src), complete: img.complete};
    });
    assert.match(preview.src, /#2060c0/);
    assert.doesNotMatch(preview.src, /<script|onload=|onclick=|alert\(/);
    await page.screenshot(shotFile('templates.png'));
    // An empty diagram: no question.
    await press(page, '.templates-item[data-id="12"] .templates-use');
    await page.waitForMessage('onSelectTemplate');
    assert.equal(page.messages.filter((m) => m.action === 'modal-dialog-begin').length, 0);
    let text = await store(page);
    assert.match(text, /<template sgroup="curve" sname="curve" sdescription="A bend"\/>/);
    assert.match(text, /#2060c0/);
    assert.doesNotMatch(text, /<script|onload=|onclick=/);
    assert.equal(await page.evaluate(() => window.hacked), undefined);
    assert.equal(await steps(page), 1);
    // The layers panel shows the template's layers.
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#layers-panel .layer-name, #layers-panel label')].map((e) => e.textContent).filter((t) => t !== 'Visible')),
                     ['base']);
    // A drawn diagram: Cancel keeps it, Replace takes the template.
    await press(page, '.templates-item[data-id="7"] .templates-use');
    assert.equal(await page.evaluate(() => document.querySelector('#template-dialog p').textContent),
                 'Replace the diagram with the template "intrsect <i>4-way</i>"?');
    await press(page, '#template-dialog button[value="cancel"]');
    assert.match(await store(page), /#2060c0/);
    await press(page, '.templates-item[data-id="7"] .templates-use');
    await press(page, '#template-dialog button[value="ok"]');
    text = await store(page);
    assert.match(text, /#c02020/);
    assert.equal(page.messages.filter((m) => m.action === 'onSelectTemplate').length, 2);
    assert.equal(page.messages.filter((m) => m.action === 'modal-dialog-end').length, 2);
    await run(page, 'undo');
    assert.match(await store(page), /#2060c0/);
    // The template actions send the id as a string; captions stay text.
    for (const [key, event] of [['actionEdit', 'onTemplateActionEditDiagram'],
                                ['actionProperties', 'onTemplateActionEditProperties'],
                                ['actionDelete', 'onTemplateActionDelete']]) {
      await press(page, `.templates-item[data-id="7"] .templates-${key}`);
      assert.equal(page.messages.filter((m) => m.action === event).at(-1)?.value, '7', event);
    }
    assert.equal(await page.evaluate(() => document.querySelector('.templates-actionDelete').textContent), '<b>Delete</b>');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a refresh reads the groups again; read-only mode cannot use one', async () => {
    const page = await openEditor({readOnlyMode: true});
    await withRoutes(page, {...ROUTES, 'allgroups': pretty([CURVE])});
    assert.deepEqual(await listed(page), [['12', 'curve']]);
    await withRoutes(page);
    assert.deepEqual(await listed(page), [['12', 'curve'], ['7', 'intrsect <i>4-way</i>']]);
    assert.equal(await page.evaluate(() => document.querySelector('.templates-use').disabled), true);
    // A listing that is not JSON lists nothing.
    await withRoutes(page, {...ROUTES, 'allgroups': '<html>'});
    assert.equal(await status(page), 'No templates available');
    await load(page, '');
    await page.close();
  });
});
