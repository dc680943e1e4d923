// The band tools and the touch gestures in headless Chromium on the converted scene: the select
// rectangle selects like the rubber band, the lasso zoom fills the canvas with the band, both end
// by release, Escape or abortCurrentRira; two fingers pan and pinch about their midpoint.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {openDiagram} from './editing.js';
import {dragSteps} from './pointer.js';
import {afterFrame, fileBrowser, readGolden, run, selectShapes, store, toolMessages}
    from './session.js';

const scene = readGolden('convert_scene.svg');

// The base layer's shapes by index.
const GREEN = 0;
const POLYARC = 1;
const ROAD = 2;

const browser = fileBrowser();

const openScene = (options = {}) => openDiagram(browser(), {options});

// Runs body(canvas, editor, bridge, ...args) in the page after a frame.
const inPage = (page, body, ...args) => afterFrame(page, 'canvas, editor, bridge', body, args);

// The client point of a diagram point, in whole pixels.
const roundedScreenOf = (page, [x, y]) => inPage(page, (canvas, _e, _b, x, y) => {
  const s = canvas.toScreen(x, y);
  return {x: Math.round(s.x), y: Math.round(s.y)};
}, x, y);

// The selection's indexes, the tool in use, the history's steps and whether the band shows.
const state = (page) => inPage(page, (canvas, editor) => {
  const shapes = editor.selection.shapes();
  const band = document.querySelector('.pick-overlay rect:not(.pick-frame)');
  return {
    selected: editor.selection.elements.map((e) => shapes.indexOf(e)),
    tool: editor.activeTool?.name ?? null,
    steps: editor.history.steps,
    band: band.style.display !== 'none',
    view: [canvas.scale, canvas.ox, canvas.oy],
  };
});

// A drag in two moves.
const dragTwice = (page, a, b, modifiers = {}, {release = true} = {}) =>
  dragSteps(page, a, b, modifiers, {steps: 2, release});

describe('select rectangle', () => {
  // label, selection before, band corners (diagram units), Shift, selection after.
  const CASES = [
    ['a band around two shapes selects them', [ROAD], [[10, 240], [115, 170]], false,
     [GREEN, POLYARC]],
    ['Shift adds them', [ROAD], [[10, 240], [115, 170]], true, [GREEN, POLYARC, ROAD]],
    ['a band around nothing clears', [ROAD], [[200, 95], [240, 70]], false, []],
    ['a band cutting a shape leaves it out', [], [[10, 240], [60, 170]], false, []],
    ['a release on the press clears, as a click', [ROAD], [[200, 60], [200, 60]], false, []],
  ];
  for (const [label, selected, [from, to], shiftKey, want] of CASES) {
    test(label, async () => {
      const page = await openScene();
      try {
        await selectShapes(page, selected);
        await run(page, 'rira_selectRectangle');
        const a = await roundedScreenOf(page, from);
        const b = await roundedScreenOf(page, to);
        await dragTwice(page, a, b, {shiftKey}, {release: false});
        if (a.x !== b.x) assert.equal((await state(page)).band, true);
        await page.pointer('up', b.x, b.y, {button: 'left', shiftKey});
        await page.waitForMessage('onCommandEnd');
        const after = await state(page);
        assert.deepEqual(after.selected, want);
        assert.equal(after.tool, null);
        assert.equal(after.band, false);
        assert.equal(after.steps, 0);
        assert.deepEqual(toolMessages(page), ['onCommandBegin rira_selectRectangle',
                                              'onCommandEnd rira_selectRectangle']);
        assert.equal(await store(page), scene);
      } finally {
        await page.close();
      }
    });
  }
});

// How a band tool is ended without acting.
const ENDINGS = [
  ['Escape before the press', false, (page) => page.key('Escape')],
  ['Escape during the drag', true, (page) => page.key('Escape')],
  ['abortCurrentRira before the press', false, (page) => run(page, 'abortCurrentRira')],
  ['abortCurrentRira during the drag', true, (page) => run(page, 'abortCurrentRira')],
];

describe('band tool endings', () => {
  for (const tool of ['rira_selectRectangle', 'rira_zoomToSelectRectangle']) {
    for (const [label, dragging, end] of ENDINGS) {
      test(`${tool}: ${label} does nothing`, async () => {
        const page = await openScene();
        try {
          await selectShapes(page, [ROAD]);
          const before = await state(page);
          await run(page, tool);
          const a = await roundedScreenOf(page, [10, 240]);
          const b = await roundedScreenOf(page, [115, 170]);
          if (dragging) await dragTwice(page, a, b, {}, {release: false});
          await end(page);
          await page.waitForMessage('onCommandEnd');
          if (dragging) await page.pointer('up', b.x, b.y, {button: 'left'});
          const after = await state(page);
          assert.deepEqual(after.selected, [ROAD]);
          assert.deepEqual(after.view, before.view);
          assert.equal(after.tool, null);
          assert.equal(after.band, false);
          assert.deepEqual(toolMessages(page), [`onCommandBegin ${tool}`,
                                                `onCommandEnd ${tool}`]);
          // The select tool has the pointer again: a band of its own selects.
          await dragTwice(page, a, b);
          assert.deepEqual((await state(page)).selected, [GREEN, POLYARC]);
        } finally {
          await page.close();
        }
      });
    }
  }
});

describe('lasso zoom', () => {
  // Band corners in diagram units: a wide one and a tall one.
  const CASES = [
    ['a wide band fills the width', [[0, 150], [378, 100]]],
    ['a tall band fills the height', [[120, 240], [160, 100]]],
  ];
  for (const [label, [from, to]] of CASES) {
    test(label, async () => {
      const page = await openScene();
      try {
        const a = await roundedScreenOf(page, from);
        const b = await roundedScreenOf(page, to);
        // The band's corners in diagram units as the pointer gives them.
        const corners = await inPage(page, (canvas, _e, _b, a, b) =>
          [canvas.toDiagram(a.x, a.y), canvas.toDiagram(b.x, b.y)], a, b);
        await run(page, 'rira_zoomToSelectRectangle');
        await dragTwice(page, a, b);
        await page.waitForMessage('onCommandEnd');
        const got = await inPage(page, (canvas, editor, _b, corners) => {
          const r = canvas.container.getBoundingClientRect();
          const [p, q] = corners.map((c) => canvas.toScreen(c.x, c.y));
          return {p, q, box: {left: r.left, top: r.top, width: r.width, height: r.height},
                  tool: editor.activeTool};
        }, corners);
        const {p, q, box} = got;
        const width = Math.abs(q.x - p.x);
        const height = Math.abs(q.y - p.y);
        // Centred, and filling one side wholly while the other fits.
        assert.ok(Math.abs((p.x + q.x) / 2 - (box.left + box.width / 2)) < 1e-6);
        assert.ok(Math.abs((p.y + q.y) / 2 - (box.top + box.height / 2)) < 1e-6);
        assert.ok(Math.abs(Math.max(width / box.width, height / box.height) - 1) < 1e-9,
                  `${width} × ${height} in ${box.width} × ${box.height}`);
        assert.equal(got.tool, null);
        assert.deepEqual(toolMessages(page), ['onCommandBegin rira_zoomToSelectRectangle',
                                              'onCommandEnd rira_zoomToSelectRectangle']);
        assert.equal(await store(page), scene);
      } finally {
        await page.close();
      }
    });
  }

  test('a band under 3 pixels changes nothing', async () => {
    const page = await openScene();
    try {
      const before = await state(page);
      await run(page, 'rira_zoomToSelectRectangle');
      await dragTwice(page, {x: 400, y: 300}, {x: 402, y: 340});
      await page.waitForMessage('onCommandEnd');
      assert.deepEqual((await state(page)).view, before.view);
    } finally {
      await page.close();
    }
  });

  test('both tools stay enabled in read-only mode; the figure tools do not', async () => {
    const page = await openScene({readOnlyMode: true});
    try {
      const enabled = await inPage(page, (_c, _e, bridge) =>
        ['rira_selectRectangle', 'rira_zoomToSelectRectangle', 'rira_rect']
            .map((name) => bridge.isEnabled(name)));
      assert.deepEqual(enabled, [true, true, false]);
    } finally {
      await page.close();
    }
  });
});

describe('touch', () => {
  // The diagram point under a client point, and where a diagram point is now.
  const diagramAt = (page, p) =>
    inPage(page, (canvas, _e, _b, p) => canvas.toDiagram(p.x, p.y), p);
  const clientOf = (page, d) => inPage(page, (canvas, _e, _b, d) => canvas.toScreen(d.x, d.y), d);
  const mid = (a, b) => ({x: (a.x + b.x) / 2, y: (a.y + b.y) / 2});
  const finger = (id, p) => ({...p, id});

  // label, the fingers' start points, their end points.
  const CASES = [
    ['pinching out zooms about the midpoint', [{x: 300, y: 300}, {x: 500, y: 300}],
     [{x: 250, y: 320}, {x: 570, y: 340}]],
    ['pinching in zooms out', [{x: 300, y: 200}, {x: 600, y: 500}],
     [{x: 380, y: 300}, {x: 520, y: 420}]],
    ['two fingers moved alike pan', [{x: 300, y: 300}, {x: 500, y: 300}],
     [{x: 340, y: 275}, {x: 540, y: 275}]],
  ];
  for (const [label, [a, b], [a2, b2]] of CASES) {
    test(label, async () => {
      const page = await openScene();
      try {
        const before = await state(page);
        const held = await diagramAt(page, mid(a, b));
        await page.touch('start', [finger(1, a)]);
        await page.touch('start', [finger(1, a), finger(2, b)]);
        // In two steps, one finger at a time within each.
        const half = (p, q) => ({x: (p.x + q.x) / 2, y: (p.y + q.y) / 2});
        await page.touch('move', [finger(1, half(a, a2)), finger(2, half(b, b2))]);
        await page.touch('move', [finger(1, a2), finger(2, b2)]);
        const now = await clientOf(page, held);
        const m = mid(a2, b2);
        assert.ok(Math.abs(now.x - m.x) < 1e-6 && Math.abs(now.y - m.y) < 1e-6,
                  `${JSON.stringify(now)} vs ${JSON.stringify(m)}`);
        const after = await state(page);
        const ratio = Math.hypot(b2.x - a2.x, b2.y - a2.y) / Math.hypot(b.x - a.x, b.y - a.y);
        assert.ok(Math.abs(after.view[0] / before.view[0] - ratio) < 1e-9);
        // Lifting one finger ends the gesture: the other one moves nothing.
        await page.touch('end', [finger(2, b2)]);
        await page.touch('move', [finger(1, {x: a2.x + 60, y: a2.y + 40})]);
        assert.deepEqual((await state(page)).view, after.view);
        await page.touch('end');
        // Nothing moved, no band is left and no step kept (the first finger's press may have
        // picked a shape, as a press does).
        const last = await state(page);
        assert.equal(last.band, false);
        assert.equal(last.steps, 0);
        assert.equal(await store(page), scene);
      } finally {
        await page.close();
      }
    });
  }

  // What the first finger started, taken back by the second.
  const TAKEN = [
    ['a move of the shape under it', null, [30, 200], [GREEN]],
    ['a rubber band', null, [200, 60], []],
    ['a figure being drawn', 'rira_rect', [200, 60], []],
  ];
  for (const [label, tool, at, selected] of TAKEN) {
    test(`the second finger takes back ${label}`, async () => {
      const page = await openScene();
      try {
        if (tool !== null) await run(page, tool);
        const a = await roundedScreenOf(page, at);
        await page.touch('start', [finger(1, a)]);
        await page.touch('move', [finger(1, {x: a.x + 20, y: a.y + 10})]);
        const b = {x: a.x + 150, y: a.y + 60};
        await page.touch('start', [finger(1, {x: a.x + 20, y: a.y + 10}), finger(2, b)]);
        await page.touch('move', [finger(1, {x: a.x + 60, y: a.y + 40}),
                                  finger(2, {x: b.x + 40, y: b.y + 30})]);
        await page.touch('end');
        const after = await state(page);
        assert.deepEqual(after.selected, selected);
        assert.equal(after.steps, 0);
        assert.equal(after.band, false);
        assert.equal(after.tool, null);
        assert.equal(await store(page), scene);
      } finally {
        await page.close();
      }
    });
  }
});
