// Named views in headless Chromium: each view command and host operation sends the view events
// with the whole list as the host reads them, every view edit is one step that undo and redo
// give back exactly, and a view's picture carries no selection marks.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {drag} from './pointer.js';
import {canvasPoint, editorPages, inMain, load, readGolden, run, settle, steps, store, toDiagram}
    from './session.js';

const scene = readGolden('convert_scene.svg');

const openEditor = editorPages();
const viewList = (page) => inMain(page, 'editor.views.hostList()');

// The host's reading of the view events, as its bridge proxy does it: the view of the key, the
// active and primary keys it tracks and the handler calls it makes.
class HostViews {
  constructor() {
    this.active = 0;
    this.primary = 0;
    this.activeRect = null;
    this.calls = [];
  }

  static parseView(element) {
    const view = {key: -1, viewRect: {left: 0, top: 0, width: 0, height: 0}, name: '',
                  isPrimary: false};
    if (Number.isInteger(element?.key)) view.key = element.key;
    const r = element?.viewRect;
    if (r && typeof r.left === 'number') {
      view.viewRect = {left: r.left, top: r.top ?? 0, width: r.width ?? 0, height: r.height ?? 0};
    }
    if (typeof element?.name === 'string') view.name = element.name;
    if (typeof element?.isPrimary === 'boolean') view.isPrimary = element.isPrimary;
    return view;
  }

  dispatch(message) {
    if (typeof message.action !== 'string' || !message.action.startsWith('onView')) return;
    if (!Number.isInteger(message.argument) || !Array.isArray(message.value)) {
      throw new Error(`the host ignores ${JSON.stringify(message)}`);
    }
    const action = message.action;
    const key = message.argument;
    const views = structuredClone(message.value);
    const deleted = action === 'onViewDeleted';
    let view = null;
    let activeFound = -1;
    for (const element of views) {
      if ((Number.isInteger(element?.key) ? element.key : -1) === key) {
        view = HostViews.parseView(element);
        if (element.isActive === true && !deleted) activeFound = key;
      }
      if (element && typeof element === 'object') delete element.isActive;
    }
    const text = JSON.stringify(views);
    if (key === this.active && (deleted || activeFound === -1)) {
      this.active = 0;
      this.activeRect = null;
    }
    if (key === this.primary && (deleted || (view && !view.isPrimary))) this.primary = 0;
    if (!deleted) {
      if (view === null) return;
      if (view.key === activeFound) {
        this.active = key;
        this.activeRect = view.viewRect;
      }
      if (view.isPrimary) this.primary = key;
      if (action === 'onViewAdded' || action === 'onViewStateChanged') {
        this.calls.push([action, view, text]);
      }
      return;
    }
    if (key === -1) {
      this.active = 0;
      this.primary = 0;
      this.activeRect = null;
    }
    this.calls.push([action, key, text]);
  }
}

const viewEvents = (page, from) =>
  page.messages.slice(from).filter((m) => typeof m.action === 'string' &&
                                          m.action.startsWith('onView'));

async function waitForViewEvents(page, from, count) {
  const deadline = Date.now() + 5000;
  while (viewEvents(page, from).length < count && Date.now() < deadline) await settle();
  await settle();
  return viewEvents(page, from);
}

function rectOf(a, b) {
  return {left: Math.min(a.x, b.x), top: Math.max(a.y, b.y), width: Math.abs(a.x - b.x),
          height: Math.abs(a.y - b.y)};
}

function assertRect(actual, expected, tolerance = 1e-5) {
  for (const side of ['left', 'top', 'width', 'height']) {
    assert.ok(Math.abs(actual[side] - expected[side]) < tolerance,
              `${side}: ${actual[side]} vs ${expected[side]}`);
  }
}

const handleCentre = (page, name) => page.evaluate(`(() => {
  const r = document.querySelector('.view-handle[data-handle="${name}"]').getBoundingClientRect();
  return {x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2)};
})()`);

// The canvas shows the rectangle: it is centred in the canvas and fills one of its sides.
async function assertShown(page, rect) {
  const shown = await inMain(page, `(() => {
    const a = canvas.toScreen(${rect.left}, ${rect.top});
    const b = canvas.toScreen(${rect.left + rect.width}, ${rect.top - rect.height});
    const c = canvas.container.getBoundingClientRect();
    return {a, b, c: {left: c.left, top: c.top, width: c.width, height: c.height}};
  })()`);
  const {a, b, c} = shown;
  assert.ok(Math.abs((a.x + b.x) / 2 - (c.left + c.width / 2)) < 1.5, 'centred across');
  assert.ok(Math.abs((a.y + b.y) / 2 - (c.top + c.height / 2)) < 1.5, 'centred down');
  const fills = Math.max((b.x - a.x) / (c.width - 32), (b.y - a.y) / (c.height - 32));
  assert.ok(Math.abs(fills - 1) < 1e-3, `the view fills the canvas (${fills})`);
}

describe('view commands and the host operations', () => {
  let page;
  const host = new HostViews();
  const edits = [];
  const context = {};
  before(async () => {
    page = await openEditor();
    await load(page, scene);
  });
  after(async () => {
    await page?.close();
  });

  // name; act(page); the events [action, key] in order; the host's active and primary keys
  // after them; whether the step is an edit (one history step); check(page) for the rest.
  const STEPS = [
    ['addView captures the visible area', async () => {
      const c = await page.evaluate(`(() => {
        const e = document.getElementById('canvas');
        const r = e.getBoundingClientRect();
        return {x: r.left + e.clientLeft, y: r.top + e.clientTop, w: e.clientWidth,
                h: e.clientHeight};
      })()`);
      context.visible = rectOf(await toDiagram(page, {x: c.x, y: c.y}),
                               await toDiagram(page, {x: c.x + c.w, y: c.y + c.h}));
      await run(page, 'addView');
    }, [['onViewAdded', 1]], {active: 1, primary: 0}, true, async (list) => {
      assert.equal(list.length, 1);
      assertRect(list[0].viewRect, context.visible);
      assert.deepEqual({...list[0], viewRect: null}, {
        key: 1, viewRect: null, name: 'View 1', description: '', isPrimary: false,
        isExcluded: false, suppressMap: false, legend: '', isActive: true,
      });
    }],
    ['rira_view draws a view', async () => {
      const from = await canvasPoint(page, 0.3, 0.3);
      const to = await canvasPoint(page, 0.6, 0.55);
      context.drawn = rectOf(await toDiagram(page, from), await toDiagram(page, to));
      await run(page, 'rira_view');
      await drag(page, from, to);
    }, [['onViewAdded', 2]], {active: 2, primary: 0}, true, async (list) => {
      assertRect(list[1].viewRect, context.drawn);
      assert.deepEqual(list.map((v) => v.isActive), [false, true]);
      const tool = page.messages.filter((m) => m.action === 'onCommandBegin' ||
                                               m.action === 'onCommandEnd')
                       .map((m) => `${m.action} ${m.argument}`);
      assert.deepEqual(tool.slice(-2), ['onCommandBegin rira_view', 'onCommandEnd rira_view']);
      await assertShown(page, list[1].viewRect);
    }],
    ['activateView from the host shows the view', () => run(page, 'activateView', 1),
     [['onViewStateChanged', 1]], {active: 1, primary: 0}, false,
     async (list) => assertShown(page, list[0].viewRect)],
    ['a click on a row of the views panel activates it', () => page.evaluate(
         `document.querySelector('#views-panel [data-key="2"]').click()`),
     [['onViewStateChanged', 2]], {active: 2, primary: 0}, false, async (list) => {
       await assertShown(page, list[1].viewRect);
       const active = await page.evaluate(
           `[...document.querySelectorAll('#views-panel .view-row.active')].map((r) => r.dataset.key)`);
       assert.deepEqual(active, ['2']);
     }],
    ['setPrimaryView makes a view primary', () => run(page, 'setPrimaryView', 2),
     [['onViewStateChanged', 2]], {active: 2, primary: 2}, true,
     async (list) => assert.deepEqual(list.map((v) => v.isPrimary), [false, true])],
    ['setPrimaryView moves the primary mark', () => run(page, 'setPrimaryView', 1),
     [['onViewStateChanged', 1], ['onViewStateChanged', 2]], {active: 2, primary: 1}, true,
     async (list) => assert.deepEqual(list.map((v) => v.isPrimary), [true, false])],
    ['renameView asks for the name in a page dialog', async () => {
      const from = page.messages.length;
      await run(page, 'renameView', 2);
      await page.waitForMessage((m) => page.messages.indexOf(m) >= from &&
                                       m.action === 'modal-dialog-begin');
      await page.evaluate(`(() => {
        const form = document.getElementById('rename-view-dialog');
        form.querySelector('input').value = 'North lot';
        form.querySelector('button[type="submit"]').click();
      })()`);
      await page.waitForMessage((m) => page.messages.indexOf(m) >= from &&
                                       m.action === 'modal-dialog-end');
    }, [['onViewStateChanged', 2]], {active: 2, primary: 1}, true, async (list) => {
      assert.equal(list[1].name, 'North lot');
      assert.equal(await page.evaluate(`document.getElementById('rename-view-dialog')`), null);
    }],
    ['resizeView drags a corner handle', async () => {
      context.before = (await viewList(page))[1].viewRect;
      context.scale = await inMain(page, 'canvas.scale');
      await run(page, 'resizeView', 2);
      const se = await handleCentre(page, 'se');
      await drag(page, se, {x: se.x + 40, y: se.y + 30});
    }, [['onViewStateChanged', 2]], {active: 2, primary: 1}, true, async (list) => {
      const r = context.before;
      const s = context.scale;
      assertRect(list[1].viewRect, {left: r.left, top: r.top, width: r.width + 40 / s,
                                    height: r.height + 30 / s}, 1e-4);
      assert.equal(await page.evaluate(`document.querySelectorAll('.view-handle').length`), 0);
    }],
    ['resizeView draws the rectangle anew', async () => {
      const from = await canvasPoint(page, 0.2, 0.7);
      const to = await canvasPoint(page, 0.05, 0.95);
      context.drawn = rectOf(await toDiagram(page, from), await toDiagram(page, to));
      await run(page, 'resizeView');
      await drag(page, from, to);
    }, [['onViewStateChanged', 2]], {active: 2, primary: 1}, true,
     async (list) => assertRect(list[1].viewRect, context.drawn)],
    ['deleteActiveView deletes the active view', () => run(page, 'deleteActiveView', 2),
     [['onViewDeleted', 2]], {active: 0, primary: 1}, true,
     async (list) => assert.deepEqual(list.map((v) => v.key), [1])],
    ['deleteView from the host', () => run(page, 'deleteView', 1), [['onViewDeleted', 1]],
     {active: 0, primary: 0}, true, async (list) => {
       assert.deepEqual(list, []);
       assert.ok(!(await store(page)).includes('sviews'), 'no view list is stored');
     }],
  ];

  for (const [name, act, expected, hostState, edit, check] of STEPS) {
    test(name, async () => {
      const textBefore = await store(page);
      const stepsBefore = await steps(page);
      const from = page.messages.length;
      await act();
      const events = await waitForViewEvents(page, from, expected.length);
      assert.deepEqual(events.map((m) => [m.action, m.argument]), expected);
      const list = await viewList(page);
      for (const event of events) {
        assert.deepEqual(event.value, list, 'each event carries the whole list');
        host.dispatch(event);
      }
      assert.deepEqual({active: host.active, primary: host.primary}, hostState);
      const call = host.calls[host.calls.length - 1];
      assert.equal(call[0], expected[expected.length - 1][0]);
      assert.ok(!call[2].includes('isActive'), 'the host strips isActive');
      assert.equal(await steps(page), stepsBefore + (edit ? 1 : 0));
      const textAfter = await store(page);
      if (edit) {
        assert.notEqual(textAfter, textBefore);
        edits.push({name, before: textBefore, after: textAfter});
      } else {
        assert.equal(textAfter, textBefore, 'activation changes nothing stored');
      }
      await check(list);
    });
  }

  test('undo and redo give back the exact text of every view edit, with the events', async () => {
    assert.equal(edits.length, STEPS.filter((s) => s[4]).length);
    for (const edit of [...edits].reverse()) {
      const from = page.messages.length;
      await run(page, 'undo');
      assert.equal(await store(page), edit.before, `undo of ${edit.name}`);
      const events = await waitForViewEvents(page, from, 1);
      const list = await viewList(page);
      for (const event of events) {
        assert.deepEqual(event.value, list);
        host.dispatch(event);
      }
      const keys = list.map((v) => v.key);
      assert.ok(host.active === 0 || keys.includes(host.active));
    }
    for (const edit of edits) {
      const from = page.messages.length;
      await run(page, 'redo');
      assert.equal(await store(page), edit.after, `redo of ${edit.name}`);
      assert.ok((await waitForViewEvents(page, from, 1)).length >= 1, `events of ${edit.name}`);
    }
    assert.equal(await store(page), edits[edits.length - 1].after);
  });
});

describe('view tool endings, load and availability', () => {
  // ending: abortCurrentRira or Escape, before the press or in the middle of the drag.
  const ENDINGS = [
    ['abortCurrentRira before the press', false, (page) => run(page, 'abortCurrentRira')],
    ['Escape before the press', false, (page) => page.key('Escape')],
    ['abortCurrentRira mid-drag', true, (page) => run(page, 'abortCurrentRira')],
    ['Escape mid-drag', true, (page) => page.key('Escape')],
  ];
  for (const [name, pressed, end] of ENDINGS) {
    test(`rira_view ended by ${name} makes no view`, async () => {
      const page = await openEditor();
      await load(page, scene);
      await run(page, 'rira_view');
      const from = await canvasPoint(page, 0.3, 0.3);
      const to = await canvasPoint(page, 0.5, 0.5);
      if (pressed) {
        await page.pointer('move', from.x, from.y);
        await page.pointer('down', from.x, from.y, {button: 'left', buttons: 1});
        await page.pointer('move', to.x, to.y, {buttons: 1});
      }
      await end(page);
      if (pressed) await page.pointer('up', to.x, to.y, {button: 'left', buttons: 0});
      await page.waitForMessage((m) => m.action === 'onCommandEnd' && m.argument === 'rira_view');
      await settle();
      assert.equal(viewEvents(page, 0).length, 0);
      assert.equal(await steps(page), 0);
      assert.equal(await store(page), scene);
      assert.equal(await inMain(page, 'editor.activeTool'), null);
      await page.close();
    });
  }

  test('a load leaves no view active and the host stops tracking it', async () => {
    const page = await openEditor();
    await load(page, scene);
    await run(page, 'addView');
    const withView = await store(page);
    const host = new HostViews();
    for (const event of await waitForViewEvents(page, 0, 1)) host.dispatch(event);
    assert.equal(host.active, 1);
    const from = page.messages.length;
    await load(page, withView);
    for (const event of await waitForViewEvents(page, from, 1)) host.dispatch(event);
    assert.equal(host.active, 0);
    assert.deepEqual((await viewList(page)).map((v) => [v.key, v.isActive]), [[1, false]]);
    const rows = await page.evaluate(`document.querySelectorAll('#views-panel .view-row').length`);
    assert.equal(rows, 1);
    // A row focused and Enter pressed activates its view.
    const before = page.messages.length;
    await page.evaluate(`document.querySelector('#views-panel [data-key="1"]').focus()`);
    await page.key('Enter');
    const events = await waitForViewEvents(page, before, 1);
    for (const event of events) host.dispatch(event);
    assert.equal(host.active, 1);
    await page.close();
  });

  const VIEW_COMMANDS = ['addView', 'rira_view', 'renameView', 'resizeView', 'deleteActiveView'];
  // options; whether the panel is there; the commands expected enabled with an active view.
  const AVAILABILITY = [
    ['by default', {}, true, VIEW_COMMANDS],
    ['with viewAreasEnabled false', {viewAreasEnabled: false}, false, []],
    ['in template mode', {templateMode: true}, false, []],
    ['read-only', {readOnlyMode: true}, true, []],
  ];
  for (const [name, options, panel, enabled] of AVAILABILITY) {
    test(`views ${name}`, async () => {
      const page = await openEditor(options);
      const withViews = scene.replace('<metadata ', `<metadata sviews='${JSON.stringify([
        {key: 4, viewRect: {left: 0, top: 0, width: 100, height: 50}, name: 'Four'}])}' `);
      await load(page, withViews);
      const loaded = await store(page);
      await run(page, 'activateView', 4);
      await settle();
      const states = new Map();
      for (const m of page.messages) {
        if (m.action === 'onCommandEnable') states.set(m.argument, m.value);
      }
      assert.deepEqual(VIEW_COMMANDS.filter((c) => states.get(c)), enabled);
      const hasPanel = await page.evaluate(`document.getElementById('views-panel') !== null`);
      assert.equal(hasPanel, panel);
      // Activation stays where views are shown at all; nothing else changes the diagram.
      const activated = viewEvents(page, 0).map((m) => [m.action, m.argument]);
      assert.deepEqual(activated, panel ? [['onViewStateChanged', 4]] : []);
      for (const command of VIEW_COMMANDS) await run(page, command);
      await run(page, 'setPrimaryView', 4);
      await run(page, 'deleteView', 4);
      await page.key('Escape');
      await settle();
      if (enabled.length === 0) assert.equal(await store(page), loaded);
      await page.close();
    });
  }
});

describe('pictures of a view', () => {
  test('a view\'s PNG is the same with selection frames and view handles shown', async () => {
    const page = await openEditor();
    await load(page, scene);
    await run(page, 'rira_view');
    await drag(page, await canvasPoint(page, 0.2, 0.2), await canvasPoint(page, 0.8, 0.8));
    await waitForViewEvents(page, 0, 1);
    const exportView = async (id) => {
      await page.callBridge('exportImage', {viewKey: 1, width: 400, height: 300}, id);
      return (await page.waitForMessage((m) => m.action === 'export' && m.requestId === id)).value;
    };
    const plain = await exportView('req-plain');
    await run(page, 'selectAll');
    await run(page, 'resizeView');
    const marks = await page.evaluate(`({
      frames: document.querySelectorAll('.pick-frame').length,
      handles: document.querySelectorAll('.view-handle').length,
    })`);
    assert.ok(marks.frames > 0, 'selection frames are shown');
    assert.equal(marks.handles, 8);
    const marked = await exportView('req-marked');
    const pixels = await page.evaluate(async (a, b) => {
      const read = async (url) => {
        const image = new Image();
        image.src = url;
        await image.decode();
        const c = document.createElement('canvas');
        c.width = image.width;
        c.height = image.height;
        const g = c.getContext('2d');
        g.drawImage(image, 0, 0);
        return {w: c.width, h: c.height, data: [...g.getImageData(0, 0, c.width, c.height).data]};
      };
      const [p, q] = [await read(a), await read(b)];
      let differing = 0;
      let drawn = 0;
      let markBlue = 0;
      for (let i = 0; i < p.data.length; i += 4) {
        if (p.data[i + 3] > 0) drawn++;
        for (let k = 0; k < 4; k++) {
          if (p.data[i + k] !== q.data[i + k]) {
            differing++;
            break;
          }
        }
        // The frames' blue and the handles' orange.
        const [r, g, bl] = [q.data[i], q.data[i + 1], q.data[i + 2]];
        if ((r === 26 && g === 115 && bl === 232) || (r === 227 && g === 116 && bl === 0)) {
          markBlue++;
        }
      }
      return {size: [p.w, p.h, q.w, q.h], differing, drawn, markBlue};
    }, plain, marked);
    assert.equal(pixels.size[0], pixels.size[2]);
    assert.equal(pixels.size[1], pixels.size[3]);
    assert.ok(pixels.drawn > 0, 'the view shows something');
    assert.equal(pixels.differing, 0);
    assert.equal(pixels.markBlue, 0);
    await page.close();
  });
});
