// The options that shape the page, in headless Chromium: the toolbar, read-only, right to left,
// touch, the empty-diagram hint; files dropped on the canvas, the drawing copied, and the viewBox
// a diagram drawn from empty stores.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {after, before, describe, test} from 'node:test';

import {drag} from './pointer.js';
import {canvasPoint, editorPages, imageSize, inMain, load, readGolden, run, settle, shotFile, store}
    from './session.js';

const scene = readGolden('convert_scene.svg');


const openEditor = editorPages();

// The states the host holds after the page's "onCommandEnable" messages.
function hostStates(page) {
  const states = new Map();
  for (const m of page.messages) {
    if (m.action === 'onCommandEnable') states.set(m.argument, m.value);
  }
  return states;
}

// The toolbar's buttons: name → {disabled, pressed}.
const toolbarButtons = (page) => page.evaluate(`Object.fromEntries(
  [...document.querySelectorAll('#toolbar button[data-command]')].map((b) =>
    [b.dataset.command, {disabled: b.disabled, pressed: b.getAttribute('aria-pressed')}]))`);

const clickButton = (page, name) =>
  page.evaluate(`document.querySelector('#toolbar button[data-command="${name}"]').click()`);

describe('the toolbar', () => {
  test('is hidden without showToolbar', async () => {
    const page = await openEditor();
    const toolbar = await page.evaluate(`(() => {
      const t = document.getElementById('toolbar');
      return {hidden: t.hidden, buttons: t.querySelectorAll('button').length,
              height: t.getBoundingClientRect().height};
    })()`);
    assert.deepEqual(toolbar, {hidden: true, buttons: 0, height: 0});
    await page.close();
  });

  test('shows one button per registered command, each following its command\'s state',
       async () => {
    const page = await openEditor({showToolbar: true});
    await load(page, scene);
    await settle();
    const registered = await inMain(page, '[...bridge.commands.keys()].sort()');
    const check = async (when) => {
      await settle();
      const buttons = await toolbarButtons(page);
      assert.deepEqual(Object.keys(buttons).sort(), registered, when);
      const states = hostStates(page);
      for (const [name, button] of Object.entries(buttons)) {
        assert.equal(button.disabled, !states.get(name), `${name} ${when}`);
      }
      return buttons;
    };
    const groups = await page.evaluate(
        `[...document.querySelectorAll('#toolbar .toolbar-group')].map((g) => g.getAttribute('aria-label'))`);
    assert.ok(groups.length >= 3, `grouped: ${groups}`);
    let buttons = await check('after the load');
    assert.equal(buttons.undo.disabled, true);
    assert.equal(buttons.zoomIn.disabled, false);

    // A click on a tool's button starts it; the button is pressed while the tool runs.
    await clickButton(page, 'rira_rect');
    buttons = await check('with the rectangle tool');
    assert.equal(buttons.rira_rect.pressed, 'true');
    await drag(page, await canvasPoint(page, 0.3, 0.3), await canvasPoint(page, 0.5, 0.5));
    buttons = await check('after drawing');
    assert.equal(buttons.rira_rect.pressed, 'false');
    assert.equal(buttons.undo.disabled, false);

    await clickButton(page, 'undo');
    buttons = await check('after undo');
    assert.equal(await store(page), scene);
    assert.equal(buttons.redo.disabled, false);

    const scale = await inMain(page, 'canvas.scale');
    await clickButton(page, 'zoomIn');
    assert.ok(Math.abs((await inMain(page, 'canvas.scale')) / scale - 1.25) < 1e-9);
    await page.close();
  });
});

// Commands a read-only diagram keeps: viewing, copying, selecting; the properties panel shows the
// selection's values with every field disabled.
const READ_ONLY_KEPT = new Set(['zoomIn', 'zoomOut', 'zoomToFit', 'enableGrid', 'copy',
                                'selectAll', 'copyDrawing', 'rira_zoomToSelectRectangle',
                                'rira_selectRectangle', 'editProperties']);

describe('read-only', () => {
  let page;
  let loaded;
  let commands;
  before(async () => {
    page = await openEditor({readOnlyMode: true, showToolbar: true});
    const withView = scene.replace('<metadata ', `<metadata sviews='${JSON.stringify([
      {key: 3, viewRect: {left: 0, top: 0, width: 120, height: 60}, name: 'Three'}])}' `);
    await load(page, withView);
    loaded = await store(page);
    commands = await inMain(page, `import('./editor/bridge.js').then((b) => b.EDITOR_COMMANDS)`);
  });
  after(async () => {
    await page?.close();
  });

  test('every command that would edit reports disabled; viewing and copying stay', async () => {
    await run(page, 'selectAll');
    await run(page, 'activateView', 3);
    await settle();
    const states = hostStates(page);
    const enabled = commands.filter((name) => states.get(name));
    assert.deepEqual(enabled.filter((name) => !READ_ONLY_KEPT.has(name)), []);
    for (const name of ['zoomIn', 'zoomOut', 'zoomToFit', 'enableGrid', 'copy', 'selectAll',
                        'copyDrawing']) {
      assert.ok(enabled.includes(name), `${name} stays`);
    }
    assert.ok(await page.evaluate(`document.body.classList.contains('read-only')`));
  });

  // Every command of the host's table, run as the host runs it (with the active view's key,
  // then without an operand), followed by the pointer and keys that would finish an edit:
  // the document stays as loaded and no step is kept.
  test('no command, pointer or key changes the diagram', async (t) => {
    for (const name of commands) {
      await t.test(name, async () => {
        await run(page, 'selectAll');
        await run(page, name, 3);
        await run(page, name);
        const a = await canvasPoint(page, 0.3, 0.35);
        const b = await canvasPoint(page, 0.55, 0.6);
        await drag(page, a, b);
        await page.pointer('down', a.x, a.y, {button: 'left', buttons: 1, clickCount: 1});
        await page.pointer('up', a.x, a.y, {button: 'left', clickCount: 1});
        await page.pointer('down', a.x, a.y, {button: 'left', buttons: 1, clickCount: 2});
        await page.pointer('up', a.x, a.y, {button: 'left', clickCount: 2});
        for (const key of ['Delete', 'Backspace', 'ArrowLeft', 'ArrowUp', 'Enter', 'x']) {
          await page.key(key);
        }
        await page.key('Escape');
        await run(page, 'abortCurrentRira');
        await settle();
        assert.equal(await inMain(page, 'editor.history.steps'), 0);
        assert.equal(await store(page), loaded);
        assert.equal(page.messages.some((m) => m.action === 'onDiagramStateChange'), false);
      });
    }
  });

  test('a view can still be activated and shown', async () => {
    const from = page.messages.length;
    await run(page, 'activateView', 0);
    await page.evaluate(`document.querySelector('#views-panel [data-key="3"]').click()`);
    await settle();
    const events = page.messages.slice(from).filter((m) => m.action?.startsWith('onView'));
    assert.deepEqual(events.map((m) => [m.action, m.argument, m.value[0].isActive]),
                     [['onViewStateChanged', 3, false], ['onViewStateChanged', 3, true]]);
    assert.equal(await store(page), loaded);
  });
});

describe('layout options', () => {
  // options; body classes expected; the panels' and toolbar's direction; whether the workspace
  // is flipped; the least height of a toolbar button.
  const LAYOUTS = [
    ['by default', {}, [], 'ltr', 'row', 0],
    ['layoutRTL 1', {layoutRTL: 1}, ['rtl'], 'rtl', 'row-reverse', 0],
    ['layoutRTL true', {layoutRTL: true}, ['rtl'], 'rtl', 'row-reverse', 0],
    ['layoutRTL 0', {layoutRTL: 0}, [], 'ltr', 'row', 0],
    ['touch', {pointerDevice: 'touch'}, ['touch'], 'ltr', 'row', 40],
    ['mouse', {pointerDevice: 'mouse'}, [], 'ltr', 'row', 0],
    ['touch and right to left', {pointerDevice: 'touch', layoutRTL: 1}, ['rtl', 'touch'], 'rtl',
     'row-reverse', 40],
  ];
  for (const [name, options, classes, direction, flow, minimum] of LAYOUTS) {
    test(name, async () => {
      const page = await openEditor({showToolbar: true, ...options});
      const got = await page.evaluate(`(() => {
        const style = (id) => getComputedStyle(document.getElementById(id));
        const button = document.querySelector('#toolbar button');
        return {
          classes: ['rtl', 'touch'].filter((c) => document.body.classList.contains(c)),
          panels: style('panels').direction,
          toolbar: style('toolbar').direction,
          flow: style('workspace').flexDirection,
          height: button.getBoundingClientRect().height,
          panelLeft: document.getElementById('panels').getBoundingClientRect().left,
          canvasLeft: document.getElementById('canvas').getBoundingClientRect().left,
        };
      })()`);
      assert.deepEqual(got.classes, classes);
      assert.equal(got.panels, direction);
      assert.equal(got.toolbar, direction);
      assert.equal(got.flow, flow);
      assert.equal(got.panelLeft < got.canvasLeft, direction === 'rtl', 'the panels\' side');
      if (minimum > 0) {
        assert.ok(got.height >= minimum, `button height ${got.height}`);
      } else {
        assert.ok(got.height < 40, `button height ${got.height}`);
      }
      await page.close();
    });
  }
});

describe('the empty-diagram hint', () => {
  const hint = (page) => page.evaluate(`(() => {
    const h = document.getElementById('empty-hint');
    return h === null ? null : h.getBoundingClientRect().width > 0;
  })()`);

  test('shows while the diagram is empty', async () => {
    const page = await openEditor({showEmptyDiagramInfo: true});
    assert.equal(await hint(page), true, 'a new page');
    await run(page, 'rira_rect');
    await drag(page, await canvasPoint(page, 0.3, 0.3), await canvasPoint(page, 0.5, 0.5));
    await settle();
    assert.equal(await hint(page), false, 'after drawing');
    await run(page, 'undo');
    await settle();
    assert.equal(await hint(page), true, 'after undo');
    await load(page, scene);
    assert.equal(await hint(page), false, 'a diagram with content');
    await load(page, '');
    assert.equal(await hint(page), true, 'a new empty diagram');
    const pointer = await page.evaluate(
        `getComputedStyle(document.getElementById('empty-hint')).pointerEvents`);
    assert.equal(pointer, 'none');
    await page.close();
  });

  test('is not there without the option', async () => {
    const page = await openEditor();
    assert.equal(await hint(page), null);
    await page.close();
  });
});

// Files dropped on the canvas: a synthetic drop of File objects at a client point.
const dropFiles = (page, names, x, y) => page.evaluate(`(() => {
  const data = new DataTransfer();
  for (const name of ${JSON.stringify(names)}) data.items.add(new File(['x'], name));
  const target = document.getElementById('canvas');
  for (const type of ['dragenter', 'dragover', 'drop']) {
    target.dispatchEvent(new DragEvent(type, {bubbles: true, cancelable: true, clientX: ${x},
                                              clientY: ${y}, dataTransfer: data}));
  }
})()`);

// The host's filling in of full paths: each name a shorter ending of the dragged path.
function resolveDropped(argument, paths) {
  const parsed = JSON.parse(argument);
  let count = 0;
  parsed.filenames = parsed.filenames.map((name, i) => {
    const full = paths[i] ?? '';
    if (name !== '' && name.length < full.length && full.endsWith(name)) {
      count++;
      return full;
    }
    return name;
  });
  return count === parsed.filenames.length ? parsed : null;
}

describe('files dropped on the canvas', () => {
  // options; names dropped; whether the host hears of it.
  const DROPS = [
    ['two files', {}, ['site plan.png', 'notes.txt'], true],
    ['a diagram file', {}, ['other.svg'], true],
    ['read-only', {readOnlyMode: true}, ['photo.jpg'], false],
    ['no files', {}, [], false],
  ];
  for (const [name, options, names, sent] of DROPS) {
    test(name, async () => {
      const page = await openEditor(options);
      const point = await canvasPoint(page, 0.4, 0.5);
      await dropFiles(page, names, point.x + 0.4, point.y);
      await settle();
      const drops = page.messages.filter((m) => m.action === 'onDropOnCanvas');
      if (!sent) {
        assert.equal(drops.length, 0);
        await page.close();
        return;
      }
      assert.equal(drops.length, 1);
      const {argument} = drops[0];
      assert.equal(typeof argument, 'string', 'the host reads the argument as text');
      assert.deepEqual(JSON.parse(argument),
                       {filenames: names, clientX: Math.round(point.x + 0.4), clientY: point.y});
      const resolved = resolveDropped(argument, names.map((n) => `/home/user/Desktop/${n}`));
      assert.deepEqual(resolved.filenames, names.map((n) => `/home/user/Desktop/${n}`));
      await page.close();
    });
  }
});

describe('copyDrawing', () => {
  // Whether a view is active; the key operand the host gives; whether the view is copied.
  const COPIES = [
    ['the whole diagram', false, undefined, false],
    ['the active view', true, undefined, true],
    ['the view the host names', false, 5, true],
    ['the active view when the host names none that exists', true, 9, true],
  ];
  for (const [name, active, operand, withView] of COPIES) {
    test(`sends image options for ${name} that export to a PNG of their size`, async () => {
      const page = await openEditor({readOnlyMode: active, userSettings: {uom: 'meters'}});
      const views = [{key: 5, viewRect: {left: 10, top: 0, width: 60, height: 30}, name: 'Five'}];
      await load(page, scene.replace('<metadata ',
                                     `<metadata sviews='${JSON.stringify(views)}' `));
      if (active) await run(page, 'activateView', 5);
      await (operand === undefined ? run(page, 'copyDrawing') : run(page, 'copyDrawing', operand));
      const message = await page.waitForMessage('onCopyDrawing');
      assert.equal(typeof message.argument, 'string');
      const options = JSON.parse(message.argument);
      const box = withView ? {width: 60, height: 30} : {width: 396.63, height: 254.74};
      const scale = Math.min(96, 2048 / box.width, 2048 / box.height);
      const expected = {
        image: true, context: 'copy', format: 'image/png',
        width: Math.round(box.width * scale), height: Math.round(box.height * scale), margin: 0,
        uom: 'meters', resolutionPixels: 96, resolutionUnit: 'inch', includePrefix: false,
        includeFieldMeasurements: true, includeAttachments: true, ignoreMapError: true,
      };
      if (withView) expected.viewKey = 5;
      assert.deepEqual(options, expected);
      // The host hands the text back to exportImage unchanged.
      await page.callBridge('exportImage', options, 'req-copy');
      const answer = await page.waitForMessage((m) => m.action === 'export' &&
                                                      m.requestId === 'req-copy');
      assert.equal(answer.argument, message.argument);
      const size = await imageSize(page, answer.value);
      assert.deepEqual(size, [expected.width, expected.height]);
      await page.close();
    });
  }
});

describe('the viewBox of a stored diagram', () => {
  const viewBoxOf = (text) => {
    const match = /viewBox="([^"]*)"/.exec(text);
    return match === null ? null : match[1].split(' ').map(Number);
  };

  test('a diagram drawn from empty stores a viewBox around its content', async () => {
    const page = await openEditor();
    const empty = await store(page);
    assert.equal(viewBoxOf(empty), null);
    await run(page, 'rira_rect');
    await drag(page, await canvasPoint(page, 0.3, 0.3), await canvasPoint(page, 0.6, 0.5));
    const text = await store(page);
    const rect = await inMain(page, `(() => {
      const r = editor.document.root.querySelector('rect[trv-role="core"]');
      const n = (a) => parseFloat(r.getAttribute(a));
      return {x: n('x'), y: n('y'), width: n('width'), height: n('height')};
    })()`);
    // The root's space has y downward: the rectangle spans -(y + height) to -y there.
    const margin = Math.max(rect.width, rect.height) / 75;
    const expected = [rect.x - margin, -(rect.y + rect.height) - margin, rect.width + 2 * margin,
                      rect.height + 2 * margin];
    const got = viewBoxOf(text);
    assert.ok(got !== null, 'a viewBox is stored');
    got.forEach((v, i) => assert.ok(Math.abs(v - expected[i]) < 1e-4, `${i}: ${v} vs ${expected[i]}`));
    // In the writer's place, and the rest of the root as it was.
    assert.match(text, /^<svg diagramVersion="11" xmlns="[^"]*" xmlns:xlink="[^"]*" viewBox="[^"]*" overflow="hidden">/);
    assert.equal(text.replace(/ viewBox="[^"]*"/, '').split('\r\n')[0], empty.split('\r\n')[0]);
    // The host's reading of it: four numbers, a box that is not empty.
    assert.ok(got[2] > 0 && got[3] > 0);
    // Undone, the diagram is empty again and stores as it did.
    await run(page, 'undo');
    assert.equal(await store(page), empty);
    await page.close();
  });

  test('a diagram with a viewBox keeps its own after an edit', async () => {
    const page = await openEditor();
    await load(page, scene);
    await run(page, 'rira_rect');
    await drag(page, await canvasPoint(page, 0.05, 0.05), await canvasPoint(page, 0.1, 0.1));
    const text = await store(page);
    assert.notEqual(text, scene);
    assert.deepEqual(viewBoxOf(text), viewBoxOf(scene));
    await page.close();
  });
});

describe('screenshots', () => {
  const shot = async (page, name) => {
    await settle();
    const file = await page.screenshot(shotFile(name));
    assert.ok(fs.statSync(file).size > 1000);
    console.log(`screenshot: ${file}`);
  };

  test('an empty diagram with the hint and the toolbar', async () => {
    const page = await openEditor({showToolbar: true, showEmptyDiagramInfo: true});
    await shot(page, 'empty.png');
    await page.close();
  });

  const withViews = () => scene.replace('<metadata ', `<metadata sviews='${JSON.stringify([
    {key: 1, viewRect: {left: 0, top: 250, width: 200, height: 130}, name: 'Lot and park',
     isPrimary: true},
    {key: 2, viewRect: {left: 150, top: 120, width: 160, height: 100}, name: 'Main Street'},
  ])}' `);

  test('touch mode', async () => {
    const page = await openEditor({showToolbar: true, pointerDevice: 'touch'});
    await load(page, withViews());
    await run(page, 'activateView', 2);
    await run(page, 'resizeView');
    await shot(page, 'touch.png');
    await page.close();
  });

  test('right to left with the views panel', async () => {
    const page = await openEditor({showToolbar: true, layoutRTL: 1});
    await load(page, withViews());
    await run(page, 'activateView', 1);
    await shot(page, 'rtl.png');
    await page.close();
  });
});
