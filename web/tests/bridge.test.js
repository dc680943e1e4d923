// The page's side of the bridge, driven in headless Chromium: options, the ready sequence,
// waited calls with their request ids, the exported picture, exceptions, the changed state and
// the requests the host answers.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {fileBrowser, imageSize, pause, readGolden} from './session.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const golden = readGolden('convert_plain.svg');

// The host's command table and the page functions it calls, read from the host's sources.
function hostCommandNames() {
  const source = fs.readFileSync(path.join(repo, 'src/svgeditor/EditorCommands.cpp'), 'utf8');
  const table = source.slice(source.indexOf('kNames[]'), source.indexOf('};'));
  return [...table.matchAll(/L"([^"]+)"/g)].map((m) => m[1]);
}

function hostPageFunctions() {
  const source = fs.readFileSync(path.join(repo, 'src/svgeditor/SvgEditorProxyCalls.cpp'), 'utf8');
  const names = new Set();
  for (const m of source.matchAll(/(?:callPage|callPageAndWait|waitedStore)\(L"(\w+)"/g)) {
    names.add(m[1]);
  }
  return [...names];
}

const main = `import('./editor/main.js')`;
const isReady = (m) => m.action === 'onEditorReady';

const browser = fileBrowser();

async function openEditor(options = {}, onQuery = undefined) {
  const page = await browser().openPage('cef_editor.html', {options, onQuery});
  await page.waitForMessage((m) => m.action === (options.ready ?? 'onEditorReady'), 10000);
  return page;
}

describe('create options', () => {
  test('decodes base64 of UTF-16LE JSON and refuses anything else', async () => {
    const page = await openEditor();
    const encode = (text) => Buffer.from(text, 'utf16le').toString('base64');
    // "\u{1F697}" is a surrogate pair; "?>" gives "+" and "/" digits the page must keep.
    const car = {userId: 'driver \u{1F697}', note: '??>>>', n: 20, nested: {a: [1, 2]}};
    assert.match(encode(JSON.stringify(car)), /[+/]/);
    const cases = [
      {search: `?c=${encode(JSON.stringify(car))}`, want: car},
      {search: `?x=1&c=${encode('{"ready":"go"}')}&c=zz`, want: {ready: 'go'}},
      {search: '', want: {}},
      {search: '?c=', want: {}},
      {search: '?c=***', want: {}},
      {search: `?c=${Buffer.from('{}').toString('base64')}`, want: {}},  // not UTF-16
      {search: `?c=${Buffer.from('{"a":1}', 'latin1').toString('base64')}`, want: {}},  // odd bytes
      {search: `?c=${encode('[1,2]')}`, want: {}},
      {search: `?c=${encode('null')}`, want: {}},
      {search: `?c=${encode('{"a":')}`, want: {}},
    ];
    const got = await page.evaluate(`import('./editor/options.js').then((m) =>
        ${JSON.stringify(cases.map((c) => c.search))}.map((s) => m.readOptions(s)))`);
    cases.forEach((c, i) => assert.deepEqual(got[i], c.want, c.search));
    await page.close();
  });

  test('the page reads its own address', async () => {
    const sent = {userId: 'u \u{1F697}', note: '??>>>'};
    assert.match(Buffer.from(JSON.stringify(sent), 'utf16le').toString('base64'), /[+/]/);
    const page = await openEditor(sent);
    assert.deepEqual(await page.evaluate(`${main}.then((m) => m.options)`), sent);
    await page.close();
  });
});

describe('ready', () => {
  test('every command reports its state, in the host order, before the ready event', async () => {
    const page = await openEditor();
    const names = hostCommandNames();
    assert.equal(names.length, 65);
    const readyAt = page.messages.findIndex(isReady);
    const enables = page.messages.slice(0, readyAt).filter((m) => m.action === 'onCommandEnable');
    assert.deepEqual(enables.map((m) => m.argument), names);
    assert.ok(enables.every((m) => typeof m.value === 'boolean' && m.editorType === 'editor'));
    // Registered commands report their state; the others report disabled.
    const registered = await page.evaluate(`${main}.then((m) => ${JSON.stringify(names)}.filter(
        (name) => m.bridge.commands.has(name) && m.bridge.isEnabled(name)))`);
    assert.deepEqual(enables.filter((m) => m.value).map((m) => m.argument), registered);
    assert.equal(page.messages.filter(isReady).length, 1);
    await page.close();
  });

  test('the ready event and editorType follow the options', async () => {
    const page = await openEditor({ready: 'pageIsUp', editorType: 'second'});
    const ready = page.messages.filter((m) => m.action === 'pageIsUp');
    assert.equal(ready.length, 1);
    assert.equal(page.messages.filter(isReady).length, 0);
    assert.ok(page.messages.every((m) => m.editorType === 'second'));
    await page.close();
  });

  test('every page function the host calls exists', async () => {
    const page = await openEditor();
    const functions = hostPageFunctions();
    assert.deepEqual(functions.toSorted(), [
      'addAttachment', 'clipboardContentChanged', 'executeCommand', 'exportImage', 'loadDiagram',
      'printDiagram', 'printView', 'setAvailableAttachments', 'setAvailableAttachmentsAndStore',
      'setAvailableEvidence', 'setAvailableEvidenceAndStore', 'setLocation', 'setPreferences',
      'setProperties', 'storeDiagram', 'viewSupressMap',
    ]);
    const missing = await page.evaluate(`${JSON.stringify(functions)}.filter(
        (name) => typeof window.tarvon.cef[name] !== 'function')`);
    assert.deepEqual(missing, []);
    await page.close();
  });
});

describe('waited calls', () => {
  test('load then store answer with their request ids', async () => {
    const page = await openEditor();
    await page.callBridge('loadDiagram', {diagram: golden}, 'req-7');
    const loaded = await page.waitForMessage((m) => m.action === 'loadComplete');
    assert.equal(loaded.requestId, 'req-7');
    assert.equal(loaded.editorType, 'editor');

    await page.callBridge('storeDiagram', {ignoreMapError: true, includeViews: true,
                                           height: 300, width: 400}, 'req-8');
    const stored = await page.waitForMessage((m) => m.action === 'store');
    assert.equal(stored.requestId, 'req-8');
    // An unchanged diagram stores as it was loaded; width and height change nothing.
    assert.equal(stored.value, golden);
    await page.close();
  });

  test('a store without options, a load without an id and the two storing calls', async () => {
    const page = await openEditor();
    await page.evaluate(`window.tarvon.cef.storeDiagram(undefined, 'req-1')`);
    const first = await page.waitForMessage((m) => m.action === 'store');
    assert.equal(first.requestId, 'req-1');
    assert.match(first.value, /^<svg/);

    await page.callBridge('loadDiagram', {diagram: golden});
    const loaded = await page.waitForMessage((m) => m.action === 'loadComplete');
    assert.equal(loaded.requestId, undefined);

    for (const [name, id] of [['setAvailableAttachmentsAndStore', 'req-2'],
                              ['setAvailableEvidenceAndStore', 'req-3']]) {
      await page.callBridge(name, {items: [{id: 1}]}, id);
      const stored = await page.waitForMessage((m) => m.action === 'store' && m.requestId === id);
      assert.match(stored.value, /slayer="symbols"/, name);
    }
    await page.close();
  });

  test('the storing calls keep the views of a diagram, not of a template', async () => {
    for (const [options, kept] of [[{}, true], [{templateMode: true}, false]]) {
      const page = await openEditor(options);
      await page.callBridge('loadDiagram', {diagram: golden}, 'req-1');
      await page.waitForMessage((m) => m.action === 'loadComplete');
      await page.evaluate(`${main}.then((m) => m.editor.document.setViews([
          {key: 5, viewRect: {left: 0, top: 1, width: 2, height: 1}, isPrimary: true}]))`);
      await page.callBridge('setAvailableEvidenceAndStore', [], 'req-2');
      const stored = await page.waitForMessage((m) => m.action === 'store');
      const views = /sviews="[^"]*&quot;key&quot;:5/.test(stored.value);
      assert.equal(views, kept, JSON.stringify(options));
      await page.close();
    }
  });

  test('a load that fails answers onException with the id and a message', async () => {
    const page = await openEditor();
    for (const [argument, id] of [[{diagram: '<html/>'}, 'req-4'], [{diagram: 'not xml'}, 'req-5'],
                                  [{diagram: 5}, 'req-6']]) {
      await page.callBridge('loadDiagram', argument, id);
      const failed = await page.waitForMessage((m) => m.action === 'onException' &&
                                                      m.requestId === id);
      assert.equal(typeof failed.value, 'string');
      const record = JSON.parse(failed.value);
      assert.ok(record.message.length > 0);
      assert.equal(record.summary, record.message);
      assert.equal(record.logOnly, false);
    }
    assert.equal(page.messages.filter((m) => m.action === 'loadComplete').length, 0);
    await page.close();
  });
});

describe('export', () => {
  test('the picture is a PNG data URL of the asked size', async () => {
    const page = await openEditor();
    await page.callBridge('loadDiagram', {diagram: golden}, 'req-1');
    await page.waitForMessage((m) => m.action === 'loadComplete');
    const request = {context: 'copy', width: 240, height: 120, margin: 4};
    await page.callBridge('exportImage', request, 'req-2');
    const answer = await page.waitForMessage((m) => m.action === 'export');
    assert.equal(answer.requestId, 'req-2');
    assert.deepEqual(JSON.parse(answer.argument), request);
    assert.match(answer.value, /^data:image\/png;base64,/);
    const picture = await page.evaluate(`(async () => {
      const url = ${JSON.stringify(answer.value)};
      const bytes = atob(url.slice(url.indexOf('base64,') + 7));
      const signature = [...bytes.slice(0, 8)].map((c) => c.charCodeAt(0));
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      let drawn = 0;
      for (let i = 3; i < pixels.length; i += 4) if (pixels[i] > 0) drawn++;
      return {signature, width: image.width, height: image.height, drawn};
    })()`);
    assert.deepEqual(picture.signature, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    assert.equal(picture.width, 240);
    assert.equal(picture.height, 120);
    assert.ok(picture.drawn > 0, 'the diagram is drawn');
    await page.close();
  });

  test('without a size the picture follows the diagram at the resolution', async () => {
    const page = await openEditor();
    await page.callBridge('loadDiagram', {diagram: golden}, 'req-1');
    await page.waitForMessage((m) => m.action === 'loadComplete');
    await page.callBridge('exportImage', {resolutionPixels: 50}, 'req-2');
    const answer = await page.waitForMessage((m) => m.action === 'export');
    const size = await imageSize(page, answer.value);
    // The golden's viewBox is 4.88 by 2.52 inches.
    assert.deepEqual(size, [244, 126]);
    await page.close();
  });

  test('an unknown view answers onException', async () => {
    const page = await openEditor();
    await page.callBridge('exportImage', {viewKey: 42}, 'req-3');
    const failed = await page.waitForMessage((m) => m.action === 'onException');
    assert.equal(failed.requestId, 'req-3');
    assert.match(JSON.parse(failed.value).message, /42/);
    assert.equal(page.messages.filter((m) => m.action === 'export').length, 0);
    await page.close();
  });
});

describe('exceptions', () => {
  const isException = (m) => m.action === 'onException';

  test('window errors, rejections and the test exception are reported', async () => {
    const page = await openEditor();
    await page.evaluate(`setTimeout(() => { throw new TypeError('thrown in a timer'); }); 0`);
    const thrown = await page.waitForMessage((m) => isException(m) &&
                                                    /thrown in a timer/.test(m.value.summary));
    assert.equal(thrown.value.summary, 'TypeError: thrown in a timer');
    assert.match(thrown.value.stack, /thrown in a timer/);
    assert.equal(typeof thrown.value.details, 'string');
    assert.ok(Number.isInteger(thrown.value.errNbr));
    assert.equal(thrown.value.logOnly, false);
    assert.equal(thrown.requestId, undefined);

    await page.evaluate(`Promise.reject(new Error('rejected')); 0`);
    const rejected = await page.waitForMessage((m) => isException(m) &&
                                                      m.value.summary === 'rejected');
    assert.match(rejected.value.details, /rejection/);

    await page.callBridge('executeCommand', 'throwTestException');
    const raised = await page.waitForMessage((m) => isException(m) &&
                                                    /Test exception/.test(m.value.summary));
    assert.ok(raised.value.stack.length > 0);
    const numbers = page.messages.filter(isException).map((m) => m.value.errNbr);
    assert.equal(new Set(numbers).size, numbers.length);
    await page.close();
  });

  test('at most maxLogExceptions are sent', async () => {
    for (const [limit, raised] of [[2, 5], [0, 2]]) {
      const page = await openEditor({maxLogExceptions: limit});
      for (let i = 0; i < raised; i++) await page.callBridge('executeCommand', 'throwTestException');
      await page.evaluate(`new Promise((resolve) => setTimeout(resolve, 300))`);
      await pause(200);
      assert.equal(page.messages.filter(isException).length, limit, `limit ${limit}`);
      await page.close();
    }
  });

  test('a failing plain call is reported and an unknown command does nothing', async () => {
    const page = await openEditor();
    await page.callBridge('printView', {viewKey: 7});
    const failed = await page.waitForMessage((m) => isException(m) && /7/.test(m.value.summary));
    assert.match(failed.value.details, /printView/);
    await page.callBridge('executeCommand', 'noSuchCommand');
    await page.callBridge('executeCommand', 'undo');
    await page.callBridge('executeCommand', 'abortCurrentRira');
    await page.callBridge('executeCommand', 'rotate', 90);
    await pause(200);
    assert.equal(page.messages.filter(isException).length, 1);
    await page.close();
  });
});

describe('changed state', () => {
  test('onDiagramStateChange is sent once after each load or store', async () => {
    const page = await openEditor();
    const changes = () => page.messages.filter((m) => m.action === 'onDiagramStateChange');
    await page.callBridge('loadDiagram', {diagram: golden}, 'req-1');
    await page.waitForMessage((m) => m.action === 'loadComplete');
    assert.equal(changes().length, 0);
    await page.evaluate(`${main}.then((m) => { m.editor.markChanged(); m.editor.markChanged(); })`);
    await pause(100);
    assert.equal(changes().length, 1);
    assert.equal(changes()[0].value, true);

    await page.callBridge('storeDiagram', {}, 'req-2');
    await page.waitForMessage((m) => m.action === 'store');
    await page.evaluate(`${main}.then((m) => { m.editor.markChanged(); m.editor.markChanged(); })`);
    await page.waitForMessage((m) => changes().length === 2);
    await pause(100);
    assert.equal(changes().length, 2);
    await page.close();
  });

  test('a view without its map is a change of the diagram', async () => {
    const page = await openEditor();
    await page.evaluate(`${main}.then((m) => m.editor.document.setViews([
        {key: 3, viewRect: {left: 0, top: 0, width: 1, height: 1}, isPrimary: true}]))`);
    const before = await page.evaluate(`${main}.then((m) => m.editor.store({}))`);
    await page.callBridge('viewSupressMap', 4, true);
    await pause(100);
    assert.equal(page.messages.filter((m) => m.action === 'onDiagramStateChange').length, 0);
    await page.callBridge('viewSupressMap', 3, true);
    await page.waitForMessage((m) => m.action === 'onDiagramStateChange');
    const views = await page.evaluate(`${main}.then((m) => m.editor.document.views)`);
    assert.equal(views[0].suppressMap, true);
    // One step: an undo takes back the flag and nothing else, a redo gives it again.
    const suppressed = await page.evaluate(`${main}.then((m) => m.editor.store({}))`);
    await page.callBridge('executeCommand', 'undo');
    assert.equal(await page.evaluate(`${main}.then((m) => m.editor.store({}))`), before);
    await page.callBridge('executeCommand', 'redo');
    assert.equal(await page.evaluate(`${main}.then((m) => m.editor.store({}))`), suppressed);
    await page.close();
  });
});

describe('requests the host answers', () => {
  const shapes = {type: 'shapes', shapes: [{kind: 'rect'}], origin: {x: 1, y: 2}};
  const image = {type: 'image', width: 1, height: 1, value: 'data:image/png;base64,AAAA'};

  test('clipboard content, information and dialogs', async () => {
    let clipboard = '';
    const page = await openEditor({}, (request) => {
      if (request.action === 'clipboard-get-content') {
        if (clipboard === null) throw new Error('the query failed');
        return clipboard;
      }
      if (request.action === 'info') {
        return JSON.stringify({productVersion: '1.2.3.4', productAcronym: 'PY', features: []});
      }
      return '';
    });
    const read = () => page.evaluate(`${main}.then((m) => m.bridge.getClipboardContent())`);
    assert.equal(await read(), null);
    clipboard = JSON.stringify(shapes);
    assert.deepEqual(await read(), shapes);
    clipboard = JSON.stringify(image);
    assert.deepEqual(await read(), image);
    clipboard = '{broken';
    assert.equal(await read(), null);
    clipboard = null;
    assert.equal(await read(), null);

    await page.evaluate(`${main}.then((m) => m.bridge.setClipboardContent(${JSON.stringify(shapes)}))`);
    const set = page.messages.find((m) => m.action === 'clipboard-set-content');
    assert.deepEqual(set.value, shapes);

    const info = await page.evaluate(`${main}.then((m) => m.bridge.info())`);
    assert.equal(info.productVersion, '1.2.3.4');

    await page.evaluate(`${main}.then(async (m) => {
      m.bridge.modalDialogBegin();
      await m.bridge.withModalDialog(() => 1);
      m.bridge.modalDialogEnd();
      m.bridge.modalDialogEnd();
    })`);
    const dialogs = page.messages.filter((m) => m.action.startsWith('modal-dialog'));
    assert.deepEqual(dialogs.map((m) => m.action), ['modal-dialog-begin', 'modal-dialog-end']);
    await page.close();
  });

  test('printing runs inside one dialog pair and leaves no sheet behind', async () => {
    const page = await openEditor();
    await page.evaluate(`${main}.then((m) => m.editor.document.setViews([
        {key: 2, viewRect: {left: 0, top: 1, width: 1, height: 1}, isPrimary: true}]))`);
    for (const [name, argument] of [['printDiagram', {}], ['printView', {viewKey: 2}]]) {
      const before = page.messages.length;
      await page.callBridge(name, argument);
      await page.waitForMessage((m) => m.action === 'modal-dialog-end' &&
                                       page.messages.indexOf(m) >= before);
      const actions = page.messages.slice(before).map((m) => m.action);
      assert.deepEqual(actions, ['modal-dialog-begin', 'modal-dialog-end'], name);
    }
    assert.equal(await page.evaluate(`document.getElementById('print').childElementCount`), 0);
    await page.close();
  });

  test('the clipboard state reaches the commands', async () => {
    const page = await openEditor();
    await page.evaluate(`${main}.then((m) => m.bridge.registerCommand('paste', {
        run() {}, enabled: () => m.editor.clipboardOffers }))`);
    await page.callBridge('clipboardContentChanged', true);
    const paste = await page.waitForMessage((m) => m.action === 'onCommandEnable' &&
                                                   m.argument === 'paste' && m.value === true);
    assert.equal(paste.editorType, 'editor');
    await page.callBridge('clipboardContentChanged', false);
    await page.waitForMessage((m) => m.action === 'onCommandEnable' && m.argument === 'paste' &&
                                     m.value === false && m !== paste &&
                                     page.messages.indexOf(m) > page.messages.indexOf(paste));
    await page.close();
  });
});
