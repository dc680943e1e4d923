// The select tool in headless Chromium: clicks, Shift-clicks, the rubber band and Escape pick
// shapes of the active layer; drags and arrow keys move them as single undo steps; none of it
// reaches a store unless something moved.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {openDiagram, screenOf} from './editing.js';
import {click, dragSteps} from './pointer.js';
import {fileBrowser, inCanvas, near, readGolden, store} from './session.js';

const SCENE = readGolden('convert_scene.svg');

// The shapes of the scene's "base" layer, by their index there, and a diagram point (units, y
// upward) inside each one's visible part.
const GREEN = 0;      // rectangle 15.75..110.24 × 173.23..236.22
const POLYARC = 1;    // drawn over the green rectangle
const ROAD = 2;       // rectangle 0..377.95 × 102.36..149.61, under both crosswalks
const CROSSWALK = 3;  // across the road at x 94.49
const CROSSWALK2 = 4;
const AT = {
  [GREEN]: [20, 230],
  [POLYARC]: [50, 195],
  [ROAD]: [189, 110],
  [CROSSWALK]: [94.49, 125.98],
  // Under the "V1" box of the layer above: the road of the active layer is picked.
  roadUnderV1: [141.73, 135],
  empty: [200, 60],
};

const browser = fileBrowser();

const openScene = (options = {}) => openDiagram(browser(), {options});

// The indexes of the selected shapes in the active layer.
const selected = (page) => inCanvas(page, (_c, editor) => {
  const shapes = editor.selection.shapes();
  return editor.selection.elements.map((e) => shapes.indexOf(e));
});

// Screen boxes, transforms and the history's step count of the given shapes.
const shapeState = (page, indexes) => inCanvas(page, (_c, editor, indexes) => {
  const shapes = editor.selection.shapes();
  return {
    steps: editor.history.steps,
    shapes: indexes.map((i) => {
      const b = shapes[i].getBoundingClientRect();
      return {left: b.left, top: b.top, transform: shapes[i].getAttribute('transform')};
    }),
  };
}, indexes);

// A click at a diagram point.
const clickAt = async (page, where, modifiers = {}) =>
  click(page, await screenOf(page, where), modifiers);

// translate(dx,dy) as the only transform: [dx, dy].
function translateOf(transform) {
  const m = /^translate\(([^,]+),([^)]+)\)$/.exec(transform ?? '');
  assert.ok(m, `a single translate: ${transform}`);
  return [Number(m[1]), Number(m[2])];
}

describe('picking', () => {
  test('a click picks the topmost shape of the active layer under the pointer', async () => {
    const page = await openScene();
    for (const [where, want] of [[AT[GREEN], GREEN], [AT[POLYARC], POLYARC], [AT[ROAD], ROAD],
                                 [AT[CROSSWALK], CROSSWALK], [AT.roadUnderV1, ROAD]]) {
      await clickAt(page, where);
      assert.deepEqual(await selected(page), [want], `click at ${where}`);
    }
    await clickAt(page, AT.empty);
    assert.deepEqual(await selected(page), [], 'a click on empty space clears');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('Shift-click adds and takes out; a plain click on a member keeps only it', async () => {
    const page = await openScene();
    await clickAt(page, AT[GREEN]);
    await clickAt(page, AT[ROAD], {shiftKey: true});
    assert.deepEqual(await selected(page), [GREEN, ROAD]);
    await clickAt(page, AT[CROSSWALK], {shiftKey: true});
    assert.deepEqual(await selected(page), [GREEN, ROAD, CROSSWALK]);
    await clickAt(page, AT[GREEN], {shiftKey: true});
    assert.deepEqual(await selected(page), [ROAD, CROSSWALK], 'Shift-click on a selected one');
    await clickAt(page, AT.empty, {shiftKey: true});
    assert.deepEqual(await selected(page), [ROAD, CROSSWALK], 'Shift-click on nothing keeps');
    await clickAt(page, AT[CROSSWALK]);
    assert.deepEqual(await selected(page), [CROSSWALK]);
    await page.close();
  });

  test('the rubber band selects the shapes lying inside it; Shift adds; Escape clears',
       async () => {
    const page = await openScene();
    // Around the green rectangle and the polyarc over it, not the road below.
    await dragSteps(page, await screenOf(page, [10, 240]), await screenOf(page, [115, 170]));
    assert.deepEqual(await selected(page), [GREEN, POLYARC]);
    // Around the second crosswalk's box only, from empty space above the road.
    const band = await inCanvas(page, (_c, editor, i) => {
      const b = editor.selection.shapes()[i].getBoundingClientRect();
      const start = {x: b.left - 6, y: b.top - 6};
      return {start, end: {x: b.right + 6, y: b.bottom + 6},
              startFree: editor.picker.shapeAt(start.x, start.y) === null};
    }, CROSSWALK2);
    assert.ok(band.startFree, 'the band starts on empty space');
    await dragSteps(page, band.start, band.end, {shiftKey: true});
    assert.deepEqual(await selected(page), [GREEN, POLYARC, CROSSWALK2]);
    // A band holding nothing wholly selects nothing.
    await dragSteps(page, await screenOf(page, [10, 240]), await screenOf(page, [60, 200]));
    assert.deepEqual(await selected(page), []);
    await clickAt(page, AT[ROAD]);
    await page.key('Escape');
    assert.deepEqual(await selected(page), []);
    await page.close();
  });

  test('the frames are drawn outside the document: a store gives the loaded text', async () => {
    const page = await openScene();
    await clickAt(page, AT[GREEN]);
    await clickAt(page, AT[ROAD], {shiftKey: true});
    const frames = await inCanvas(page, (canvas, editor) => ({
      frames: canvas.container.querySelectorAll('.pick-frame').length,
      inRoot: editor.document.root.querySelectorAll('.pick-frame').length,
    }));
    assert.deepEqual(frames, {frames: 2, inRoot: 0});
    assert.equal(await store(page), SCENE);
    assert.equal(page.messages.some((m) => m.action === 'onDiagramStateChange'), false);
    await page.close();
  });
});

describe('moving', () => {
  test('a drag moves the selection by the diagram distance, one undo step', async () => {
    const page = await openScene();
    await dragSteps(page, await screenOf(page, [10, 240]), await screenOf(page, [115, 170]));
    const before = await shapeState(page, [GREEN, POLYARC, ROAD]);
    const scale = await inCanvas(page, (canvas) => canvas.scale);
    const from = await screenOf(page, AT[POLYARC]);
    await dragSteps(page, from, {x: from.x + 50, y: from.y + 30});
    const moved = await shapeState(page, [GREEN, POLYARC, ROAD]);
    assert.equal(moved.steps, before.steps + 1, 'one history step');
    for (const i of [0, 1]) {
      near(moved.shapes[i].left - before.shapes[i].left, 50, 0.05, `shape ${i} screen x`);
      near(moved.shapes[i].top - before.shapes[i].top, 30, 0.05, `shape ${i} screen y`);
      const [dx, dy] = translateOf(moved.shapes[i].transform);
      near(dx, 50 / scale, 1e-5, 'dx in units');
      near(dy, -30 / scale, 1e-5, 'dy in units (y upward)');
    }
    assert.deepEqual(moved.shapes[2], before.shapes[2], 'the road stays');
    assert.deepEqual(await selected(page), [GREEN, POLYARC]);
    assert.notEqual(await store(page), SCENE);
    await page.callBridge('executeCommand', 'undo');
    assert.equal(await store(page), SCENE);
    await page.close();
  });

  test('a drag on a shape not selected picks and moves that one alone', async () => {
    const page = await openScene();
    await clickAt(page, AT[GREEN]);
    const from = await screenOf(page, AT[ROAD]);
    await dragSteps(page, from, {x: from.x - 40, y: from.y});
    assert.deepEqual(await selected(page), [ROAD]);
    const got = await shapeState(page, [GREEN, ROAD]);
    assert.equal(got.shapes[0].transform, null);
    assert.ok(translateOf(got.shapes[1].transform)[0] < 0);
    assert.equal(got.steps, 1);
    await page.close();
  });

  test('Escape during a drag puts the shapes back and keeps no step', async () => {
    const page = await openScene();
    const from = await screenOf(page, AT[ROAD]);
    await page.pointer('down', from.x, from.y, {button: 'left', buttons: 1});
    await page.pointer('move', from.x + 30, from.y + 20, {buttons: 1});
    assert.match((await shapeState(page, [ROAD])).shapes[0].transform ?? '', /^translate/);
    await page.key('Escape');
    await page.pointer('move', from.x + 60, from.y + 20, {buttons: 1});
    await page.pointer('up', from.x + 60, from.y + 20, {button: 'left'});
    const got = await shapeState(page, [ROAD]);
    assert.equal(got.shapes[0].transform, null);
    assert.equal(got.steps, 0);
    assert.deepEqual(await selected(page), [ROAD], 'the picked shape stays selected');
    assert.equal(await store(page), SCENE);
    await page.close();
  });

  test('arrow keys move a screen pixel per press, Shift ten; each press one step', async () => {
    const page = await openScene();
    await clickAt(page, AT[ROAD]);
    const before = await shapeState(page, [ROAD]);
    const scale = await inCanvas(page, (canvas) => canvas.scale);
    await page.key('ArrowRight');
    let got = await shapeState(page, [ROAD]);
    near(got.shapes[0].left - before.shapes[0].left, 1, 0.01, 'screen x');
    assert.deepEqual(translateOf(got.shapes[0].transform).map((v) => Math.round(v * scale * 1e3)),
                     [1000, 0]);
    await page.key('ArrowUp', {shiftKey: true});
    await page.key('ArrowLeft', {shiftKey: true});
    got = await shapeState(page, [ROAD]);
    near(got.shapes[0].top - before.shapes[0].top, -10, 0.01, 'screen y');
    near(got.shapes[0].left - before.shapes[0].left, -9, 0.01, 'screen x');
    const [dx, dy] = translateOf(got.shapes[0].transform);
    near(dx, -9 / scale, 1e-5, 'dx');
    near(dy, 10 / scale, 1e-5, 'up is positive y');
    assert.equal(got.steps, 3);
    for (let i = 0; i < 3; i++) await page.callBridge('executeCommand', 'undo');
    assert.equal(await store(page), SCENE);
    await page.close();
  });

  test('read-only: shapes are picked but never moved', async () => {
    const page = await openScene({readOnlyMode: true});
    const from = await screenOf(page, AT[ROAD]);
    await dragSteps(page, from, {x: from.x + 30, y: from.y + 30});
    assert.deepEqual(await selected(page), [ROAD]);
    await page.key('ArrowRight');
    assert.equal((await shapeState(page, [ROAD])).steps, 0);
    assert.equal(await store(page), SCENE);
    await page.close();
  });

  test('pans with the middle button or Space move the view, not the shapes', async () => {
    const page = await openScene();
    await clickAt(page, AT[ROAD]);
    const from = await screenOf(page, AT[ROAD]);
    const before = await shapeState(page, [ROAD]);
    await page.pointer('down', from.x, from.y, {button: 'middle'});
    await page.pointer('move', from.x + 20, from.y + 10, {buttons: 4});
    await page.pointer('up', from.x + 20, from.y + 10, {button: 'middle'});
    await page.key(' ', {type: 'down'});
    await dragSteps(page, {x: from.x + 20, y: from.y + 10}, {x: from.x + 40, y: from.y + 30});
    await page.key(' ', {type: 'up'});
    const got = await shapeState(page, [ROAD]);
    near(got.shapes[0].left - before.shapes[0].left, 40, 0.05, 'panned x');
    near(got.shapes[0].top - before.shapes[0].top, 30, 0.05, 'panned y');
    assert.equal(got.shapes[0].transform, null);
    assert.equal(got.steps, 0);
    assert.deepEqual(await selected(page), [ROAD]);
    await page.close();
  });
});

test('a move is put first in the transform and added into a leading translate', async () => {
  const page = await browser().openPage('cef_editor.html', {});
  const got = await page.evaluate(`import('./editor/pick.js').then(({prependTranslate}) => [
    [null, 1, 2], ['rotate(5 1,2)', 1, -2], ['translate(3 4) rotate(5)', 1, 2],
    ['translate(3)', 1, 2], ['translate(3,4), scale(1,-1)', -3, -4], ['translate(-1e-1,2)', 0.1, 0],
    ['scale(2) translate(1,1)', 0.5, 0],
  ].map(([t, dx, dy]) => prependTranslate(t, dx, dy)))`);
  assert.deepEqual(got, [
    'translate(1,2)', 'translate(1,-2) rotate(5 1,2)', 'translate(4,6) rotate(5)',
    'translate(4,2)', 'translate(0,0) scale(1,-1)', 'translate(0,2)',
    'translate(0.5,0) scale(2) translate(1,1)',
  ]);
  await page.close();
});
