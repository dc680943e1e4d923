// Snapping in headless Chromium on the converted scene: drawn figures and dragged shapes land on
// other shapes' corners, mid points and centres (turned ones too) within the tolerance, else on
// the grid when it is shown; Shift holds 15° steps; the guide is never stored.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {openDiagram} from './editing.js';
import {dragSteps} from './pointer.js';
import {fileBrowser, inCanvas, openEditor, readGolden, run, store} from './session.js';

const scene = readGolden('convert_scene.svg');

const browser = fileBrowser();

const openScene = (options = {}) => openDiagram(browser(), {options});

// The client point `off` screen pixels [right, down] from a diagram point, rounded to whole
// pixels as a pointer gives them, and the diagram point it stands for.
async function pointerNear(page, [x, y], [right, down]) {
  return inCanvas(page, (canvas, _e, x, y, right, down) => {
    const s = canvas.toScreen(x, y);
    const client = {x: Math.round(s.x + right), y: Math.round(s.y + down)};
    const d = canvas.toDiagram(client.x, client.y);
    return {client, diagram: d, pixels: Math.hypot(client.x - s.x, client.y - s.y)};
  }, x, y, right, down);
}

// A drag after a move to its start.
const hoverDrag = (page, a, b, modifiers = {}, {release = true} = {}) =>
  dragSteps(page, a, b, modifiers, {hover: true, release});

// The geometry of the last shape of the active layer's core rect, as stored text.
const lastRect = (page) => inCanvas(page, (_c, editor) => {
  const shapes = editor.selection.shapes();
  const core = shapes[shapes.length - 1].querySelector('rect[trv-role="core"]');
  return Object.fromEntries(['x', 'y', 'width', 'height'].map((n) => [n, core.getAttribute(n)]));
});

const px = (value) => `${Number(value.toFixed(6))}px`;

// Corners of the base layer's shapes (diagram units, y up).
const GREEN_TOP_RIGHT = [15.75 + 94.49, 173.23 + 62.99];
const GREEN_BOTTOM_RIGHT = [15.75 + 94.49, 173.23];
const ROAD_TOP_RIGHT = [0 + 377.95, 102.36 + 47.24];
const ROAD_TOP_MID = [377.95 / 2, 102.36 + 47.24];
// Empty space of the base layer, far from every snap point.
const EMPTY = [200, 60];

describe('drawing snaps', () => {
  // label, options, grid, the pressed point: near what, screen offset; whether it snaps; the
  // point it lands on when not the shape's point (null: the corner itself, 'free': unsnapped,
  // 'grid': the nearest grid point, by the step).
  const CASES = [
    ['within 8 px of a corner', {}, false, GREEN_TOP_RIGHT, [4, -3], 'corner'],
    ['beyond 8 px of a corner', {}, false, GREEN_TOP_RIGHT, [9, -4], 'free'],
    ['within 16 px in touch mode', {pointerDevice: 'touch'}, false, GREEN_TOP_RIGHT, [12, -6],
     'corner'],
    ['beyond 16 px in touch mode', {pointerDevice: 'touch'}, false, GREEN_TOP_RIGHT, [15, -9],
     'free'],
    ['a corner before the grid', {}, true, GREEN_TOP_RIGHT, [4, -3], 'corner', 12],
    ['the grid in feet', {}, true, EMPTY, [7, 5], 'grid', 12],
    ['the grid in metres', {userSettings: {uom: 'meters'}}, true, EMPTY, [7, 5], 'grid', 39.37],
  ];
  for (const [label, options, grid, near, offset, want, step] of CASES) {
    test(`the pressed point: ${label}`, async () => {
      const page = await openScene(options);
      try {
        if (grid) await run(page, 'enableGrid', true);
        const from = await pointerNear(page, near, offset);
        // Released down and right, away from every shape's point.
        const to = await pointerNear(page, [near[0] + 60, near[1] - 60], [0, 0]);
        await run(page, 'rira_rect');
        await hoverDrag(page, from.client, to.client);
        await page.waitForMessage('onCommandEnd');
        const onGrid = (p) => ({x: Math.round(p.x / step) * step,
                                y: Math.round(p.y / step) * step});
        const a = want === 'corner' ? {x: near[0], y: near[1]}
            : want === 'grid' ? onGrid(from.diagram) : from.diagram;
        const b = grid ? onGrid(to.diagram) : to.diagram;
        if (want === 'grid') {
          // The grid point is not the pointer's.
          assert.ok(Math.abs(a.x - from.diagram.x) + Math.abs(a.y - from.diagram.y) > 1e-3);
        }
        assert.deepEqual(await lastRect(page), {
          x: px(Math.min(a.x, b.x)), y: px(Math.min(a.y, b.y)),
          width: px(Math.abs(b.x - a.x)), height: px(Math.abs(b.y - a.y)),
        });
      } finally {
        await page.close();
      }
    });
  }

  test('the dragged point snaps too, the drawn figure left out', async () => {
    const page = await openScene();
    try {
      const from = await pointerNear(page, GREEN_TOP_RIGHT, [-3, 4]);
      const to = await pointerNear(page, ROAD_TOP_RIGHT, [5, 5]);
      await run(page, 'rira_rect');
      await hoverDrag(page, from.client, to.client);
      await page.waitForMessage('onCommandEnd');
      assert.deepEqual(await lastRect(page), {
        x: px(GREEN_TOP_RIGHT[0]), y: px(ROAD_TOP_RIGHT[1]),
        width: px(ROAD_TOP_RIGHT[0] - GREEN_TOP_RIGHT[0]),
        height: px(GREEN_TOP_RIGHT[1] - ROAD_TOP_RIGHT[1]),
      });
      // A drag that moves on, away from everything, is not held by the figure's own corner.
      const page2 = await openScene();
      try {
        const a = await pointerNear(page2, EMPTY, [0, 0]);
        await run(page2, 'rira_rect');
        await page2.pointer('down', a.client.x, a.client.y, {button: 'left', buttons: 1});
        for (let i = 1; i <= 10; i++) {
          await page2.pointer('move', a.client.x + 3 * i, a.client.y - 2 * i, {buttons: 1});
        }
        const end = {x: a.client.x + 30, y: a.client.y - 20};
        await page2.pointer('up', end.x, end.y, {button: 'left'});
        await page2.waitForMessage('onCommandEnd');
        const rect = await lastRect(page2);
        const b = await inCanvas(page2, (c, _e, x, y) => c.toDiagram(x, y), end.x, end.y);
        assert.equal(rect.width, px(b.x - a.diagram.x));
        assert.equal(rect.height, px(b.y - a.diagram.y));
      } finally {
        await page2.close();
      }
    } finally {
      await page.close();
    }
  });
});

describe('snap points', () => {
  // Turns (x, y) about (cx, cy) by degrees, counter-clockwise as SVG's rotate in the y-up space.
  const turn = ([x, y], degrees, [cx, cy] = [0, 0]) => {
    const r = (degrees * Math.PI) / 180;
    return [cx + (x - cx) * Math.cos(r) - (y - cy) * Math.sin(r),
            cy + (x - cx) * Math.sin(r) + (y - cy) * Math.cos(r)];
  };
  // layer, what, the expected point, computed here from the golden's attributes.
  const CASES = [
    ['base', 'a polyarc path end point', [75.59, 220.47]],
    ['base', "a turned crosswalk's edge end", [275.86, 104.41]],
    ['base', 'the road centre', [188.975, 125.98]],
    ['symbols', 'a corner of a box turned about its centre',
     turn([217.32 + 37.8, 107.09 + 18.9], 11.441044, [236.22, 116.54])],
    ['symbols', 'a mid point of a turned square', turn([376.19 + 25.18 / 2, -0.83], 30.029402)],
    ['symbols', "a turned ellipse's centre", turn([89.09, 0], 45)],
    ['symbols', "a turned ellipse's axis end", turn([89.09 + 18.88, 0], 45)],
    ['symbols', "a circle's centre", [283.46, 62.99]],
    ['mylayer2', "an ellipse's axis end", [330.71, 62.99 + 11.02]],
  ];
  for (const [layer, what, point] of CASES) {
    test(`${layer}: ${what}`, async () => {
      const page = await openScene();
      try {
        const got = await inCanvas(page, (canvas, editor, layer, [x, y]) => {
          editor.selection.setActiveLayer(layer);
          // Five pixels right and three up of the point.
          const p = {x: x + 5 / canvas.scale, y: y + 3 / canvas.scale};
          return editor.snap.point(p);
        }, layer, point);
        assert.equal(got.snapped, true);
        assert.ok(Math.abs(got.x - point[0]) < 1e-9 && Math.abs(got.y - point[1]) < 1e-9,
                  `${JSON.stringify(got)} vs ${point}`);
      } finally {
        await page.close();
      }
    });
  }

  test('only the active layer counts, and excluded shapes do not', async () => {
    const page = await openScene();
    try {
      const got = await inCanvas(page, (canvas, editor) => {
        const near = (x, y) => ({x: x + 2 / canvas.scale, y});
        // The circle of the symbols layer while the base layer is active.
        const other = editor.snap.point(near(283.46, 62.99));
        const green = editor.selection.shapes()[0];
        const excluded = editor.snap.point(near(110.24, 236.22), {exclude: [green]});
        // Excluding a shape's inner element leaves the whole shape out.
        const inner = editor.snap.point(near(110.24, 236.22),
                                        {exclude: [green.querySelector('rect')]});
        const kept = editor.snap.point(near(110.24, 236.22));
        return [other.snapped, excluded.snapped, inner.snapped, kept.snapped];
      });
      assert.deepEqual(got, [false, false, false, true]);
    } finally {
      await page.close();
    }
  });

  test('Shift holds the direction to 15° steps, the distance kept', async () => {
    const page = await openScene();
    try {
      // from [EMPTY], angle in degrees → held angle.
      const CASES = [[20, 15], [25, 30], [7.4, 0], [8, 15], [-7.4, 0], [100, 105], [-135, -135],
                     [175, 180]];
      const got = await inCanvas(page, (_c, editor, [fx, fy], cases) => cases.map(([a]) => {
        const r = (a * Math.PI) / 180;
        const from = {x: fx, y: fy};
        const p = {x: fx + 10 * Math.cos(r), y: fy + 10 * Math.sin(r)};
        const held = editor.snap.point(p, {from, angle: true});
        const free = editor.snap.point(p, {from});
        return {angle: (Math.atan2(held.y - fy, held.x - fx) * 180) / Math.PI,
                distance: Math.hypot(held.x - fx, held.y - fy), snapped: held.snapped,
                free: [free.x - p.x, free.y - p.y]};
      }), EMPTY, CASES);
      CASES.forEach(([angle, want], i) => {
        const g = got[i];
        const wrapped = ((g.angle - want) % 360 + 540) % 360 - 180;
        assert.ok(Math.abs(wrapped) < 1e-9, `${angle}° → ${g.angle}, want ${want}`);
        assert.ok(Math.abs(g.distance - 10) < 1e-9, 'distance');
        assert.equal(g.snapped, false);
        assert.deepEqual(g.free, [0, 0]);
      });
      const angles = await inCanvas(page, (_c, editor) => ({
        held: [20, 22.4, 22.6, -50, 359].map((a) => editor.snap.angle(a, true)),
        free: editor.snap.angle(20, false),
        tolerance: editor.snap.tolerance,
      }));
      assert.deepEqual(angles, {held: [15, 15, 30, -45, 360], free: 20, tolerance: 8});
    } finally {
      await page.close();
    }
  });

  test('the tolerance is 16 pixels in touch mode', async () => {
    const page = await openScene({pointerDevice: 'touch'});
    try {
      assert.equal(await inCanvas(page, (_c, editor) => editor.snap.tolerance), 16);
    } finally {
      await page.close();
    }
  });
});

describe('moving snaps', () => {
  // Pressed inside the green rectangle near its bottom right corner, dragged so that corner
  // comes near: a point of another shape (it lands there) or, with the grid, anywhere.
  const CASES = [
    ['onto the road top mid point', false, ROAD_TOP_MID, [3, -2],
     [ROAD_TOP_MID[0] - GREEN_BOTTOM_RIGHT[0], ROAD_TOP_MID[1] - GREEN_BOTTOM_RIGHT[1]]],
    ['onto a grid point', true, [250, 60], [0, 0],
     [252 - GREEN_BOTTOM_RIGHT[0], 60 - GREEN_BOTTOM_RIGHT[1]]],
  ];
  for (const [label, grid, target, offset, want] of CASES) {
    test(`a dragged shape's corner snaps ${label}`, async () => {
      const page = await openScene();
      try {
        if (grid) await run(page, 'enableGrid', true);
        const press = await pointerNear(page, [105, 178], [0, 0]);
        const corner = await pointerNear(page, GREEN_BOTTOM_RIGHT, [0, 0]);
        const goal = await pointerNear(page, target, offset);
        const release = {x: press.client.x + goal.client.x - corner.client.x,
                         y: press.client.y + goal.client.y - corner.client.y};
        await hoverDrag(page, press.client, release);
        const state = await inCanvas(page, (_c, editor) => ({
          steps: editor.history.steps,
          transform: editor.selection.shapes()[0].getAttribute('transform'),
          guide: getComputedStyle(document.querySelector('.snap-guide')).display,
        }));
        const m = /^translate\(([^,]+),([^)]+)\)$/.exec(state.transform);
        assert.ok(m, state.transform);
        assert.ok(Math.abs(Number(m[1]) - want[0]) < 1e-6 &&
                  Math.abs(Number(m[2]) - want[1]) < 1e-6, `${state.transform} vs ${want}`);
        assert.equal(state.steps, 1);
        assert.equal(state.guide, 'none');
      } finally {
        await page.close();
      }
    });
  }

  test('arrow keys do not snap', async () => {
    const page = await openScene();
    try {
      await run(page, 'enableGrid', true);
      await inCanvas(page, (_c, editor) => editor.selection.set([editor.selection.shapes()[0]]));
      await page.key('ArrowRight');
      const got = await inCanvas(page, (canvas, editor) => ({
        transform: editor.selection.shapes()[0].getAttribute('transform'),
        step: 1 / canvas.scale,
      }));
      const m = /^translate\(([^,]+),([^)]+)\)$/.exec(got.transform);
      assert.ok(Math.abs(Number(m[1]) - got.step) < 1e-6, got.transform);
      assert.equal(Number(m[2]), 0);
    } finally {
      await page.close();
    }
  });
});

describe('the guide', () => {
  test('shows at the snapped corner beside the root, goes on release, is never stored',
       async () => {
    const page = await openScene();
    try {
      const golden = await store(page);
      assert.equal(golden, scene);
      const from = await pointerNear(page, GREEN_TOP_RIGHT, [4, -3]);
      const to = await pointerNear(page, [200, 60], [0, 0]);
      await run(page, 'rira_rect');
      await hoverDrag(page, from.client, to.client, {}, {release: false});
      await page.pointer('move', from.client.x, from.client.y, {buttons: 1});
      const shown = await inCanvas(page, (canvas, editor, [x, y]) => {
        const guide = document.querySelector('.snap-guide');
        const mark = guide.querySelector('path').getBoundingClientRect();
        const at = canvas.toScreen(x, y);
        return {
          display: getComputedStyle(guide).display,
          inRoot: editor.document.root.contains(guide),
          centre: [mark.left + mark.width / 2 - at.x, mark.top + mark.height / 2 - at.y],
        };
      }, GREEN_TOP_RIGHT);
      assert.equal(shown.display, 'block');
      assert.equal(shown.inRoot, false);
      assert.ok(Math.abs(shown.centre[0]) < 1 && Math.abs(shown.centre[1]) < 1,
                `mark centre off by ${shown.centre}`);
      // Escape takes the figure back and the guide with it: the store is the golden.
      await page.key('Escape');
      await page.waitForMessage('onCommandEnd');
      assert.equal(await inCanvas(page, () =>
        getComputedStyle(document.querySelector('.snap-guide')).display), 'none');
      assert.equal(await store(page), scene);
      assert.equal(page.messages.some((m) => m.action === 'onDiagramStateChange'), false);
    } finally {
      await page.close();
    }
  });
});

describe('geometry readers', () => {
  const read = (page, body, cases) => page.evaluate(`import('./editor/snap.js').then((snap) =>
    (${body})(snap, ${JSON.stringify(cases)}))`);

  test('path end points: absolute, relative, implicit, packed arc flags, bad data', async () => {
    const page = await openEditor(browser());
    try {
      const CASES = [
        ['M31.5,188.98 L75.59,188.98 A15.75,15.75 0 1 1 75.59,220.47 L31.5,188.98 z',
         [[31.5, 188.98], [75.59, 188.98], [75.59, 220.47], [31.5, 188.98]]],
        ['m10 10 20 0 0 20z', [[10, 10], [30, 10], [30, 30]]],
        ['M0 0h10v5H2V1', [[0, 0], [10, 0], [10, 5], [2, 5], [2, 1]]],
        ['M0,0a5 5 0 0110 10', [[0, 0], [10, 10]]],
        ['M0 0 C1 1 2 2 3 3 S5 5 6 6 Q7 7 8 8 T9 9', [[0, 0], [3, 3], [6, 6], [8, 8], [9, 9]]],
        ['M0 0 L1 1 z m2 2 l1 0', [[0, 0], [1, 1], [2, 2], [3, 2]]],
        ['M1e1-2.5L.5.5', [[10, -2.5], [0.5, 0.5]]],
        ['M0 0 L1', [[0, 0]]],
        ['L5 5', []],
      ];
      const got = await read(page, (snap, cases) =>
        cases.map(([d]) => snap.pathVertices(d).map((p) => [p.x, p.y])), CASES);
      CASES.forEach(([d, want], i) => assert.deepEqual(got[i], want, d));
    } finally {
      await page.close();
    }
  });

  test('transforms in double precision; a text that does not parse is none', async () => {
    const page = await openEditor(browser());
    try {
      const COS = Math.cos((30.029402 * Math.PI) / 180);
      const SIN = Math.sin((30.029402 * Math.PI) / 180);
      // transform, point, expected point.
      const CASES = [
        ['rotate(90 1 1)', [2, 1], [1, 2]],
        ['translate(5) scale(2,-1)', [1, 1], [7, -1]],
        ['matrix(1 0 0 -1 0 0)', [1, 2], [1, -2]],
        ['scale(1,-1), rotate(90)', [1, 0], [0, -1]],
        ['skewX(45)', [0, 1], [1, 1]],
        ['translate(1,2) rotate(', [3, 4], [3, 4]],
        ['rotate(30.029402)', [376.19, -0.83],
         [376.19 * COS + 0.83 * SIN, 376.19 * SIN - 0.83 * COS]],
      ];
      const got = await read(page, (snap, cases) => cases.map(([t, [x, y]]) => {
        const m = snap.parseTransform(t);
        return [m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]];
      }), CASES);
      CASES.forEach(([t, , want], i) => {
        assert.ok(Math.abs(got[i][0] - want[0]) < 1e-12 && Math.abs(got[i][1] - want[1]) < 1e-12,
                  `${t}: ${got[i]} vs ${want}`);
      });
    } finally {
      await page.close();
    }
  });
});
