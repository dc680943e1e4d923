// The harness itself over its fixture page tests/pages/echo.html.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { encodeOptions, launchBrowser, WEB_ROOT } from './harness.js';
import { startServer } from './server.js';

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// A raw GET of the path as written (no normalisation of "..").
function get(base, rawPath) {
  const { port } = new URL(base);
  return new Promise((resolve, reject) => {
    const target = { host: '127.0.0.1', port, path: rawPath, method: 'GET' };
    const request = http.request(target, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => {
        const type = response.headers['content-type'];
        resolve({ status: response.statusCode, type, body: Buffer.concat(chunks) });
      });
    });
    request.on('error', reject);
    request.setTimeout(5000, () => request.destroy(new Error(`GET ${rawPath}: timed out`)));
    request.end();
  });
}

describe('server', () => {
  let server;
  before(async () => {
    server = await startServer(WEB_ROOT);
  });
  after(() => server.close());

  test('serves files of web/ with their types', async () => {
    const page = await get(server.url, '/tests/pages/echo.html');
    assert.equal(page.status, 200);
    assert.equal(page.type, 'text/html; charset=utf-8');
    assert.deepEqual(page.body, fs.readFileSync(path.join(WEB_ROOT, 'tests/pages/echo.html')));
    const script = await get(server.url, '/tests/pages/echo.js?c=abc');
    assert.equal(script.status, 200);
    assert.equal(script.type, 'text/javascript; charset=utf-8');
  });

  test('answers the type of each known extension and 404 for the others', async () => {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'harness-root-'));
    const outside = fs.mkdtempSync(path.join(os.tmpdir(), 'harness-outside-'));
    const other = await startServer(root);
    try {
      const cases = [
        ['a.css', 200, 'text/css; charset=utf-8'],
        ['a.svg', 200, 'image/svg+xml'],
        ['a.PNG', 200, 'image/png'],
        ['a.woff2', 200, 'font/woff2'],
        ['a.wasm', 200, 'application/wasm'],
        ['a.mjs', 200, 'text/javascript; charset=utf-8'],
        ['a.xyz', 404],
        ['noextension', 404],
      ];
      for (const [name] of cases) fs.writeFileSync(path.join(root, name), name);
      for (const [name, status, type] of cases) {
        const answer = await get(other.url, `/${name}`);
        assert.equal(answer.status, status, name);
        if (type) assert.deepEqual([answer.type, answer.body.toString()], [type, name], name);
      }
      // A link that leads out of the folder is refused; one that stays in it is served.
      fs.writeFileSync(path.join(outside, 'secret.txt'), 'secret');
      fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(root, 'out.txt'));
      fs.symlinkSync(path.join(root, 'a.css'), path.join(root, 'in.css'));
      assert.equal((await get(other.url, '/out.txt')).status, 403);
      assert.equal((await get(other.url, '/in.css')).status, 200);
    } finally {
      await other.close();
      fs.rmSync(root, { recursive: true, force: true });
      fs.rmSync(outside, { recursive: true, force: true });
    }
  });

  test('refuses paths out of web/ and answers 404 for what it does not serve', async () => {
    const cases = [
      ['/../CMakeLists.txt', 403],
      ['/tests/../../CMakeLists.txt', 403],
      ['/%2e%2e/CMakeLists.txt', 403],
      ['/tests/%2E%2E/%2e%2e/CMakeLists.txt', 403],
      ['/tests/..%2f..%2fCMakeLists.txt', 403],
      ['/tests/pages%5c..%5c..%5cpackage.json', 403],
      ['/tests/pages/echo.html%00.txt', 403],
      ['/tests/pages/missing.html', 404],
      ['/tests/pages/', 404],
      ['/tests', 404],
      ['/tests/README.md', 404],
      ['/%zz', 400],
    ];
    for (const [rawPath, status] of cases) {
      assert.equal((await get(server.url, rawPath)).status, status, rawPath);
    }
  });
});

describe('browser', () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(() => browser?.close());

  test('records the requests in order and delivers the answers of onQuery', async () => {
    // "ÿÿ>" makes the base64 text hold both "+" and "/".
    const options = {
      userId: 'ÿÿ>',
      editorType: 'editor',
      computerId: '漢字 🙂 &=',
      requestTimeout: 15000,
    };
    assert.match(encodeOptions(options), /\+.*\/|\/.*\+/);
    const asked = [];
    const page = await browser.openPage('tests/pages/echo.html', {
      options,
      onQuery(message) {
        asked.push(message);
        if (message.action === 'clipboard-get-content') return 'from the clipboard';
        if (message.action === 'later') {
          return new Promise((resolve) => setTimeout(() => resolve('late'), 50));
        }
        if (message.action === 'refused') {
          throw Object.assign(new Error('no such thing'), { code: 7 });
        }
        return undefined;
      },
    });
    try {
      // The page's first message, sent by its module on load, carries the decoded options.
      const loaded = { editorType: 'editor', action: 'loaded', value: options };
      assert.deepEqual(page.messages[0], loaded);

      const argument = { n: 1, text: 'a\u0000"b' };
      assert.equal(await page.callBridge('echo', argument, 'req-1'), 'sent');
      await page.callBridge('raw', 'not json {');
      await page.callBridge('ask', 'clipboard-get-content');
      await page.callBridge('ask', 'later');
      await page.callBridge('ask', 'refused');
      await page.callBridge('ask', 'info');
      assert.deepEqual(page.messages.slice(1), [
        { editorType: 'editor', action: 'echo', requestId: 'req-1', argument },
        'not json {',
        { editorType: 'editor', action: 'clipboard-get-content' },
        { editorType: 'editor', action: 'later' },
        { editorType: 'editor', action: 'refused' },
        { editorType: 'editor', action: 'info' },
      ]);
      assert.deepEqual(asked, page.messages);

      const echoed = await page.waitForMessage((m) => m.requestId === 'req-1');
      assert.deepEqual(echoed.argument, argument);
      assert.equal((await page.waitForMessage('info')).action, 'info');
      await assert.rejects(page.waitForMessage('never', 200), /no such message within 200 ms/);
      await assert.rejects(page.waitForMessage((m) => m.argument.n === 1), TypeError);

      // Answers arrive asynchronously, "later" after the others.
      const replies = await page.evaluate(async () => {
        for (let i = 0; i < 100 && window.replies.length < 4; ++i) {
          await new Promise((r) => setTimeout(r, 20));
        }
        return window.replies;
      });
      assert.deepEqual(replies, [
        { action: 'clipboard-get-content', reply: 'from the clipboard' },
        { action: 'refused', failure: [7, 'no such thing'] },
        { action: 'info', reply: '' },
        { action: 'later', reply: 'late' },
      ]);
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
    }
  });

  test('waitForMessage waits for messages still to come', async () => {
    const page = await browser.openPage('tests/pages/echo.html');
    try {
      assert.equal(page.messages[0].value, null);
      const waited = page.waitForMessage((m) => m.requestId === 'req-9', 5000);
      await page.evaluate("setTimeout(() => window.tarvon.cef.echo('x', 'req-9'), 100)");
      assert.equal((await waited).argument, 'x');
    } finally {
      await page.close();
    }
  });

  test('evaluate answers values and throws the page exceptions', async () => {
    const page = await browser.openPage('tests/pages/echo.html');
    try {
      assert.equal(await page.evaluate('1 + 2'), 3);
      assert.deepEqual(await page.evaluate((a, b) => ({ sum: a + b }), 2, 5), { sum: 7 });
      assert.equal(await page.evaluate('Promise.resolve("done")'), 'done');
      await assert.rejects(page.evaluate('missingName.x'), /ReferenceError: missingName is not/);
      await assert.rejects(page.callBridge('absent'), /TypeError/);
      // Uncaught exceptions and console output of the page are kept.
      await page.evaluate(`console.warn('careful', 3);
        setTimeout(() => { throw new Error('boom'); });`);
      await page.evaluate('new Promise((resolve) => setTimeout(resolve, 50))');
      assert.deepEqual(page.console, [{ type: 'warning', text: 'careful 3' }]);
      assert.equal(page.errors.length, 1);
      assert.match(page.errors[0], /Error: boom/);
      // So are the files it could not load.
      await page.evaluate(`new Promise((resolve) => {
        const image = new Image();
        image.onerror = resolve;
        image.src = 'missing.png';
      })`);
      assert.equal(page.errors.length, 2);
      assert.match(page.errors[1], /404.*tests\/pages\/missing\.png/);
    } finally {
      await page.close();
    }
  });

  test('pointer and key events reach the page', async () => {
    const page = await browser.openPage('tests/pages/echo.html');
    try {
      await page.pointer('move', 150, 120);
      await page.pointer('down', 150, 120, { shiftKey: true });
      await page.pointer('move', 160, 130, { buttons: 1 });
      await page.pointer('up', 160, 130);
      await page.key('a', { ctrlKey: true });
      await page.key('Delete');
      const events = await page.evaluate('window.events');
      assert.deepEqual(events, [
        { type: 'pointermove', x: 150, y: 120, buttons: 0, shiftKey: false },
        { type: 'pointerdown', x: 150, y: 120, buttons: 1, shiftKey: true },
        { type: 'pointermove', x: 160, y: 130, buttons: 1, shiftKey: false },
        { type: 'pointerup', x: 160, y: 130, buttons: 0, shiftKey: false },
        { type: 'keydown', key: 'a', code: 'KeyA', ctrlKey: true },
        { type: 'keydown', key: 'Delete', code: 'Delete', ctrlKey: false },
      ]);
    } finally {
      await page.close();
    }
  });

  test('a screenshot is a PNG of the viewport', async () => {
    const page = await browser.openPage('tests/pages/echo.html');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'harness-shot-'));
    try {
      const file = await page.screenshot(path.join(folder, 'sub', 'page.png'));
      const bytes = fs.readFileSync(file);
      assert.deepEqual(bytes.subarray(0, 8), PNG_SIGNATURE);
      // IHDR: width and height.
      assert.deepEqual([bytes.readUInt32BE(16), bytes.readUInt32BE(20)], [1024, 768]);
    } finally {
      await page.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  test('a page that does not load is an error', async () => {
    await assert.rejects(browser.openPage('tests/pages/missing.html'), /missing.html: HTTP 404/);
    const opening = browser.openPage('tests/pages/echo.html', { timeoutMs: 1 });
    await assert.rejects(opening, /within 1 ms/);
  });
});

test('closing the browser leaves none of its processes nor its profile', async () => {
  const browser = await launchBrowser();
  const page = await browser.openPage('tests/pages/echo.html');
  assert.ok(browser.processes().length > 1, 'the browser and its renderer run');
  await page.close();
  await browser.close();
  // Zombies do not count: where the container's first process does not reap orphans, ended
  // helper processes stay in the table.
  assert.deepEqual(browser.processes(), []);
  assert.equal(fs.existsSync(browser.profile), false);
});
