// Selection handles, vertex handles and the transform commands in headless Chromium: resizes
// and turns by pointer, vertex drags, additions and deletions, flips, quarter turns, turns by
// degrees and alignments, each one step that undo and redo give back exactly.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {dragSteps} from './pointer.js';
import {fileBrowser, inCanvas, load, near, openEditor, readGolden, selectShapes, settledSteps,
        shotFile, store}
    from './session.js';

const SCENE = readGolden('convert_scene.svg');

// A small diagram in the writers' forms, whole units so boxes are exact: the shapes of its base
// layer by index.
const RECT = 0;      // rect core 10..50 × 10..30
const TRIANGLE = 1;  // closed polygon path (80,4) (120,4) (120,40)
const POLYLINE = 2;  // connected line: axial group, core and visible core (10,60) (40,80) (70,60)
const ELLIPSE = 3;   // ellipse core about (100,70), 15 × 8
const SQUARE = 4;    // square core 130..150 × 60..80
const OTHER = 5;     // content the page does not model: a curve path in a plain group
const POLY = 6;      // a polygon element 160,10 190,10 175,40
const CLUSTER = (inner) => '<g trv-agent="cluster" stroke-width="0.5" stroke="#000000" ' +
  'fill="transparent">\n<metadata nversion="1" stextHorizontalAlign="center" ' +
  'stextVerticalAlign="middle" bautoNumber="false" sstrokePattern="solid"/>\n' + inner + '\n</g>';
const FIXTURE = [
  '<svg diagramVersion="11" xmlns="http://www.w3.org/2000/svg" ' +
      'xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="-20 -120 240 140" overflow="hidden">',
  '<metadata splotvaneVerConverted="8.0.0.0"/>',
  '<g>',
  '<g data-dojo-attach-point="viewport" transform="matrix(1 0 0 -1 0 0)" stroke="#000000" ' +
      'fill="transparent" stroke-width="0" font-family="Arial">',
  '<metadata nversion="1"/>',
  '<g trv-agent="mapLayer">',
  '<metadata nversion="2" slayer="map" sstrokePattern="solid"/>',
  '</g>',
  '<g trv-agent="layer">',
  '<metadata nversion="2" slayer="base" sstrokePattern="solid"/>',
  CLUSTER('<rect trv-role="core" x="10px" y="10px" width="40px" height="20px" rx="0.1px" ' +
          'ry="0.1px"/>'),
  CLUSTER('<path trv-role="core" trv-agent="closedPolyArc" d="M80,4 L120,4 L120,40 L80,4 z"/>'),
  '<g trv-agent="axial" stroke-linecap="butt" stroke-width="0.5" stroke="#000000">\n' +
      '<path trv-role="core" trv-agent="polyArc" d="M10,60 L40,80 L70,60" fill="none" ' +
      'stroke-opacity="0"/>\n<path trv-role="visibleCore" trv-agent="polyArc" ' +
      'd="M10,60 L40,80 L70,60" fill="none"/>\n</g>',
  CLUSTER('<ellipse trv-role="core" cx="100px" cy="70px" rx="15px" ry="8px"/>'),
  CLUSTER('<rect trv-role="core" x="130px" y="60px" width="20px" height="20px" rx="0.1px" ' +
          'ry="0.1px" trv-agent="square"/>'),
  '<g stroke="#ff0000"><path d="M10,100 C20,110 40,110 50,100" fill="none"/></g>',
  '<polygon points="160,10 190,10 175,40" fill="#ccccff"/>',
  '</g>',
  '</g>',
  '</g>',
  '</svg>',
].join('\n');

const browser = fileBrowser();

async function open(text = FIXTURE, options = {}) {
  const page = await openEditor(browser(), {options});
  await load(page, text);
  // Exact geometry: no snapping unless a test installs its own.
  await inCanvas(page, (_c, editor) => {
    editor.snap = null;
  });
  return page;
}

// The outer text of the shape's element matching the selector (the shape itself for '').
const partOf = (page, index, selector = '') => inCanvas(page, (_c, editor, index, selector) => {
  const shape = editor.selection.shapes()[index];
  const part = selector === '' ? shape : shape.querySelector(selector);
  return part === null ? null : new XMLSerializer().serializeToString(part)
      .replace(/ xmlns="[^"]*"/, '');
}, index, selector);

const attrs = (page, index, selector, names) => inCanvas(page, (_c, editor, i, selector, names) => {
  const e = editor.selection.shapes()[i].querySelector(selector);
  return Object.fromEntries(names.map((n) => [n, e.getAttribute(n)]));
}, index, selector, names);

// The client centre of a handle ('nw' … 'turn') or of a vertex handle (a number).
const handleAt = (page, name) => inCanvas(page, (canvas, _e, name) => {
  const selector = typeof name === 'number' ? `[data-vertex="${name}"] .vertex-mark`
                                            : `[data-handle="${name}"] .handle-mark`;
  const mark = canvas.container.querySelector(selector);
  if (mark === null) return null;
  const b = mark.getBoundingClientRect();
  return {x: b.left + b.width / 2, y: b.top + b.height / 2, width: b.width};
}, name);

const rounded = (p) => ({x: Math.round(p.x), y: Math.round(p.y)});
const scaleOf = (page) => inCanvas(page, (canvas) => canvas.scale);
const px = (text) => Number(String(text).replace(/px$/, ''));

// The numbers of a path's data.
const numbersOf = (d) => d.match(/-?[\d.]+(?:e-?\d+)?/g).map(Number);

// Undo gives back `before` and redo `after`, byte for byte.
async function assertUndoRedo(page, beforeText, afterText, what) {
  await page.callBridge('executeCommand', 'undo');
  assert.equal(await store(page), beforeText, `${what}: undo`);
  await page.callBridge('executeCommand', 'redo');
  assert.equal(await store(page), afterText, `${what}: redo`);
}

describe('transform texts', () => {
  // Own transform, the matrix put in front (as a call in the page), the text written.
  const CASES = [
    [null, 'translation(3, 4)', 'translate(3,4)'],
    ['translate(1,2)', 'translation(3, 4)', 'translate(4,6)'],
    ['translate(1,2) scale(2)', 'rotation(90)', 'rotate(90 -1.5,-0.5) scale(2)'],
    ['scale(1,-1), rotate(-11.44)', 'translation(1, 0)',
     'translate(1,0) scale(1,-1), rotate(-11.44)'],
    ['rotate(30 5,5)', 'rotation(-30, 5, 5)', ''],
    [null, 'scaling(2, 3, 1, 1)', 'matrix(2 0 0 3 -1 -2)'],
    ['matrix(1 0 0 1 2 0)', 'mirror("horizontal", 10)', 'matrix(-1 0 0 1 18 0)'],
  ];

  test('a transform goes in front, joined into a leading translate, rotate or matrix',
       async () => {
    const page = await openEditor(browser());
    const got = await page.evaluate(async (cases) => {
      const t = await import('./editor/transform.js');
      const {translation, rotation, scaling, mirror} = t;
      return cases.map(([own, m]) => t.prependTransform(own, eval(m)));
    }, CASES);
    assert.deepEqual(got, CASES.map((c) => c[2]));
    await page.close();
  });
});

describe('resize handles', () => {
  // Handle, and which edges follow a drag of (+30, +20) screen pixels (right and down).
  const HANDLES = [
    ['nw', {left: true, top: true}], ['n', {top: true}], ['ne', {right: true, top: true}],
    ['e', {right: true}], ['se', {right: true, bottom: true}], ['s', {bottom: true}],
    ['sw', {left: true, bottom: true}], ['w', {left: true}],
  ];

  test('each handle moves its edges with the pointer; the others stay; one step each',
       async () => {
    const page = await open();
    const scale = await scaleOf(page);
    const dx = 30 / scale;
    const dy = -20 / scale;
    for (const [name, moves] of HANDLES) {
      await load(page, FIXTURE);
      await inCanvas(page, (_c, editor) => { editor.snap = null; });
      await selectShapes(page, [RECT]);
      const original = await store(page);
      const from = rounded(await handleAt(page, name));
      await dragSteps(page, from, {x: from.x + 30, y: from.y + 20});
      const r = await attrs(page, RECT, 'rect', ['x', 'y', 'width', 'height', 'transform']);
      const left = 10 + (moves.left ? dx : 0);
      const right = 50 + (moves.right ? dx : 0);
      const bottom = 10 + (moves.bottom ? dy : 0);
      const top = 30 + (moves.top ? dy : 0);
      near(px(r.x), left, 1e-6, `${name} x`);
      near(px(r.width), right - left, 1e-6, `${name} width`);
      near(px(r.y), bottom, 1e-6, `${name} y`);
      near(px(r.height), top - bottom, 1e-6, `${name} height`);
      assert.equal(r.transform, null, `${name}: the geometry itself changes`);
      assert.equal(await settledSteps(page), 1, `${name}: one step`);
      const changed = await store(page);
      await assertUndoRedo(page, original, changed, name);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the scene\'s green rectangle resizes exactly from its written lengths', async () => {
    const page = await open(SCENE);
    const scale = await scaleOf(page);
    await selectShapes(page, [0]);
    const from = rounded(await handleAt(page, 'nw'));
    await dragSteps(page, from, {x: from.x + 30, y: from.y + 20});
    const r = await attrs(page, 0, 'rect', ['x', 'y', 'width', 'height']);
    near(px(r.x), 15.75 + 30 / scale, 1e-6, 'x');
    near(px(r.width), 94.49 - 30 / scale, 1e-6, 'width');
    near(px(r.y), 173.23, 1e-6, 'y');
    near(px(r.height), 62.99 - 20 / scale, 1e-6, 'height');
    await page.close();
  });

  test('Escape or a lost pointer mid-drag puts the shapes back with no step', async () => {
    const page = await open();
    for (const end of ['Escape', 'cancel']) {
      for (const [selection, handle] of [[[RECT, TRIANGLE], 'se'], [[RECT], 'turn'],
                                         [[TRIANGLE], 0]]) {
        await selectShapes(page, selection);
        const from = rounded(await handleAt(page, handle));
        await page.pointer('down', from.x, from.y, {button: 'left', buttons: 1});
        await page.pointer('move', from.x + 25, from.y + 15, {buttons: 1});
        await page.pointer('move', from.x + 40, from.y + 30, {buttons: 1});
        assert.notEqual(await store(page), FIXTURE, `${end} ${handle}: the drag shows`);
        if (end === 'Escape') {
          await page.key('Escape');
        } else {
          await inCanvas(page, (canvas) => canvas.container.dispatchEvent(
              new PointerEvent('pointercancel', {pointerId: 1, bubbles: true})));
        }
        await page.pointer('up', from.x + 40, from.y + 30, {button: 'left'});
        assert.equal(await store(page), FIXTURE, `${end} ${handle}: back`);
        assert.equal(await settledSteps(page), 0, `${end} ${handle}: no step`);
        assert.equal(await inCanvas(page, (_c, editor) => editor.selection.elements.length),
                     selection.length, `${end} ${handle}: still selected`);
      }
    }
    await page.close();
  });

  test('a square keeps its sides equal; a path scales its points; other content a transform',
       async () => {
    const page = await open();
    const scale = await scaleOf(page);
    await selectShapes(page, [SQUARE]);
    let from = rounded(await handleAt(page, 'ne'));
    await dragSteps(page, from, {x: from.x + 40, y: from.y - 10});
    const square = await attrs(page, SQUARE, 'rect', ['x', 'y', 'width', 'height']);
    near(px(square.width), 20 + 40 / scale, 1e-6, 'square width: the larger factor');
    near(px(square.height), px(square.width), 1e-9, 'square height');
    assert.deepEqual([px(square.x), px(square.y)], [130, 60], 'anchored at the far corner');

    await selectShapes(page, [TRIANGLE]);
    from = rounded(await handleAt(page, 'e'));
    await dragSteps(page, from, {x: from.x + 40, y: from.y});
    const sx = (40 + 40 / scale) / 40;
    const d = numbersOf((await attrs(page, TRIANGLE, 'path', ['d'])).d);
    const want = [80, 4, 80 + 40 * sx, 4, 80 + 40 * sx, 40, 80, 4];
    d.forEach((v, i) => near(v, want[i], 1e-6, `triangle d[${i}]`));

    await selectShapes(page, [OTHER]);
    from = rounded(await handleAt(page, 's'));
    await dragSteps(page, from, {x: from.x, y: from.y + 25});
    assert.match(await partOf(page, OTHER), /^<g stroke="#ff0000" transform="matrix\(1 0 0 /);
    assert.match(await partOf(page, OTHER, 'path'), /d="M10,100 C20,110 40,110 50,100"/,
                 'unmodelled content keeps its own data');
    assert.equal(await settledSteps(page), 3);
    await page.close();
  });

  test('resizing passes the handle through editor.snap.point', async () => {
    const page = await open();
    await inCanvas(page, (_c, editor) => {
      editor.snapCalls = 0;
      editor.snap = {
        point: (p) => {
          editor.snapCalls++;
          return {x: Math.round(p.x / 5) * 5, y: Math.round(p.y / 5) * 5, snapped: true};
        },
        clear: () => {},
      };
    });
    await selectShapes(page, [RECT]);
    const from = rounded(await handleAt(page, 'se'));
    await dragSteps(page, from, {x: from.x + 33, y: from.y + 17});
    const r = await attrs(page, RECT, 'rect', ['x', 'y', 'width', 'height']);
    for (const name of ['x', 'y', 'width', 'height']) {
      near(px(r[name]) % 5, 0, 1e-6, `${name} on the stub's five-unit grid: ${r[name]}`);
    }
    assert.ok(await inCanvas(page, (_c, editor) => editor.snapCalls) > 0);
    await page.close();
  });
});

describe('turn handle', () => {
  // Drags the turn handle about the selection's centre by `degrees` counter-clockwise.
  async function turnBy(page, degrees, modifiers = {}) {
    const handle = rounded(await handleAt(page, 'turn'));
    const centre = await inCanvas(page, (canvas, editor) => {
      const b = editor.selection.elements[0].getBoundingClientRect();
      return {x: b.left + b.width / 2, y: b.top + b.height / 2};
    });
    const r = (-degrees * Math.PI) / 180;
    const vx = handle.x - centre.x;
    const vy = handle.y - centre.y;
    const to = {x: centre.x + vx * Math.cos(r) - vy * Math.sin(r),
                y: centre.y + vx * Math.sin(r) + vy * Math.cos(r)};
    await dragSteps(page, handle, to, modifiers);
  }

  const TURNS = [
    {what: 'free', degrees: 40, shift: false, want: 40, tolerance: 1},
    {what: 'Shift: 15° steps', degrees: 40, shift: true, want: 45, tolerance: 1e-9},
    {what: 'Shift, right', degrees: -50, shift: true, want: 315, tolerance: 1e-9},
  ];

  test('the rectangle turns about its centre in the writers\' form', async () => {
    const page = await open();
    for (const {what, degrees, shift, want, tolerance} of TURNS) {
      await load(page, FIXTURE);
      await inCanvas(page, (_c, editor) => { editor.snap = null; });
      await selectShapes(page, [RECT]);
      const original = await store(page);
      await turnBy(page, degrees, {shiftKey: shift});
      const r = await attrs(page, RECT, 'rect', ['transform', 'x', 'y', 'width', 'height']);
      const m = /^rotate\(([-\d.]+)\)$/.exec(r.transform);
      assert.ok(m, `${what}: rotate about the origin: ${r.transform}`);
      near(Number(m[1]), want, tolerance, `${what}: angle`);
      assert.deepEqual([px(r.width), px(r.height)], [40, 20], `${what}: size kept`);
      // The centre, turned back by the transform, is where it was.
      const a = (Number(m[1]) * Math.PI) / 180;
      const cx = px(r.x) + 20, cy = px(r.y) + 10;
      near(cx * Math.cos(a) - cy * Math.sin(a), 30, 1e-5, `${what}: centre x`);
      near(cx * Math.sin(a) + cy * Math.cos(a), 20, 1e-5, `${what}: centre y`);
      assert.match(await partOf(page, RECT, 'rect'),
                   new RegExp('^<rect trv-role="core" transform="[^"]+" x="[^"]+" ' +
                              'y="[^"]+" width="40px" height="20px" rx="0.1px" ry="0.1px"/>$'),
                   `${what}: the attributes in the writer's order`);
      assert.equal(await settledSteps(page), 1, `${what}: one step`);
      await assertUndoRedo(page, original, await store(page), what);
    }
    await page.close();
  });
});

describe('commands', () => {
  // Command, selection, and what it must write.
  const COMMANDS = [
    {name: 'rotateCounterClockwise', select: [RECT], part: [RECT, 'rect'],
     want: '<rect trv-role="core" transform="rotate(90.000000)" x="0px" y="-40px" ' +
           'width="40px" height="20px" rx="0.1px" ry="0.1px"/>'},
    {name: 'rotateClockwise', select: [RECT], part: [RECT, 'rect'],
     want: '<rect trv-role="core" transform="rotate(270.000000)" x="-40px" y="20px" ' +
           'width="40px" height="20px" rx="0.1px" ry="0.1px"/>'},
    {name: 'flipHorizontal', select: [TRIANGLE], part: [TRIANGLE, 'path'],
     want: '<path trv-role="core" trv-agent="closedPolyArc" d="M120,4 L80,4 L80,40 L120,4 z"/>'},
    {name: 'flipVertical', select: [TRIANGLE], part: [TRIANGLE, 'path'],
     want: '<path trv-role="core" trv-agent="closedPolyArc" d="M80,40 L120,40 L120,4 L80,40 z"/>'},
    {name: 'flipHorizontal', what: 'a line and its visible core', select: [POLYLINE],
     part: [POLYLINE, '[trv-role=visibleCore]'],
     want: '<path trv-role="visibleCore" trv-agent="polyArc" d="M70,60 L40,80 L10,60" ' +
           'fill="none"/>'},
    {name: 'rotateCounterClockwise', what: 'a polygon element', select: [POLY], part: [POLY, ''],
     want: '<polygon points="190,10 190,40 160,25" fill="#ccccff"/>'},
    {name: 'rotateCounterClockwise', what: 'content the page does not model', select: [OTHER],
     part: [OTHER, ''],
     want: '<g stroke="#ff0000" transform="rotate(90 30,103.75)"><path ' +
           'd="M10,100 C20,110 40,110 50,100" fill="none"/></g>'},
    {name: 'flipHorizontal', what: 'an ellipse, two shapes about their common middle',
     select: [RECT, ELLIPSE], part: [ELLIPSE, 'ellipse'],
     want: '<ellipse trv-role="core" cx="25px" cy="70px" rx="15px" ry="8px"/>'},
    {name: 'align_Left', select: [RECT, TRIANGLE], part: [TRIANGLE, ''],
     want: /^<g trv-agent="cluster" [^>]* transform="translate\(-70,0\)">/,
     same: [RECT, '']},
    {name: 'align_Center', select: [RECT, TRIANGLE], part: [TRIANGLE, ''],
     want: /transform="translate\(-35,0\)"/, other: [RECT, /transform="translate\(35,0\)"/]},
    {name: 'align_Right', select: [RECT, TRIANGLE], part: [RECT, ''],
     want: /transform="translate\(70,0\)"/, same: [TRIANGLE, '']},
    {name: 'align_Top', select: [RECT, TRIANGLE], part: [RECT, ''],
     want: /transform="translate\(0,10\)"/, same: [TRIANGLE, '']},
    {name: 'align_Middle', select: [RECT, TRIANGLE], part: [RECT, ''],
     want: /transform="translate\(0,2\)"/, same: [TRIANGLE, '']},
    {name: 'align_Bottom', select: [RECT, TRIANGLE], part: [RECT, ''],
     want: /transform="translate\(0,-6\)"/, same: [TRIANGLE, '']},
  ];

  test('each command writes its result as one step; undo and redo give the texts back',
       async () => {
    const page = await open();
    for (const c of COMMANDS) {
      const what = c.what ? `${c.name} (${c.what})` : c.name;
      await load(page, FIXTURE);
      await selectShapes(page, c.select);
      const original = await store(page);
      const keep = c.same ? await partOf(page, ...c.same) : null;
      await page.callBridge('executeCommand', c.name);
      const part = await partOf(page, ...c.part);
      if (typeof c.want === 'string') assert.equal(part, c.want, what);
      else assert.match(part, c.want, what);
      if (c.same) assert.equal(await partOf(page, ...c.same), keep, `${what}: already in place`);
      if (c.other) assert.match(await partOf(page, c.other[0]), c.other[1], `${what}: other`);
      assert.equal(await settledSteps(page), 1, `${what}: one step`);
      await assertUndoRedo(page, original, await store(page), what);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('rotate(angle) turns left by positive degrees; 0 and non-numbers do nothing',
       async () => {
    const page = await open();
    await selectShapes(page, [ELLIPSE]);
    const original = await store(page);
    for (const angle of [0, 'x', '']) await page.callBridge('executeCommand', 'rotate', angle);
    assert.equal(await settledSteps(page), 0);
    await page.callBridge('executeCommand', 'rotate', '30');
    const e = await attrs(page, ELLIPSE, 'ellipse', ['transform', 'cx', 'cy', 'rx', 'ry']);
    assert.equal(e.transform, 'rotate(30.000000)');
    const a = Math.PI / 6;
    near(px(e.cx) * Math.cos(a) - px(e.cy) * Math.sin(a), 100, 1e-5, 'centre x');
    near(px(e.cx) * Math.sin(a) + px(e.cy) * Math.cos(a), 70, 1e-5, 'centre y');
    assert.deepEqual([px(e.rx), px(e.ry)], [15, 8]);
    await page.callBridge('executeCommand', 'rotate', -30);
    const back = await attrs(page, ELLIPSE, 'ellipse', ['transform', 'cx', 'cy']);
    assert.equal(back.transform, null, 'turned back: the unturned form again');
    near(px(back.cx), 100, 2e-6, 'cx back');
    near(px(back.cy), 70, 2e-6, 'cy back');
    assert.equal(await settledSteps(page), 2);
    await page.callBridge('executeCommand', 'undo');
    await page.callBridge('executeCommand', 'undo');
    assert.equal(await store(page), original);
    await page.close();
  });

  test('a turned figure with text on the scene: the text follows, upright', async () => {
    const page = await open(SCENE);
    // The "V2" box of the symbols layer: a rounded rectangle turned about its centre.
    const place = () => inCanvas(page, (_c, editor) => {
      const shape = editor.selection.elements[0];
      const core = shape.querySelector('rect').getBoundingClientRect();
      const text = shape.querySelector('text').getBoundingClientRect();
      return {dx: text.left + text.width / 2 - (core.left + core.width / 2),
              dy: text.top + text.height / 2 - (core.top + core.height / 2),
              distance: Math.hypot(text.left + text.width / 2 - (core.left + core.width / 2),
                                   text.top + text.height / 2 - (core.top + core.height / 2))};
    });
    await inCanvas(page, (_c, editor) => {
      const layer = editor.document.layers.find((l) => l.name === 'symbols' ||
          l.element.querySelector(':scope > metadata')?.getAttribute('slayer') === 'symbols');
      editor.selection.setActiveLayer(layer.id);
      editor.selection.set([editor.selection.shapes()[1]]);
    });
    const was = await place();
    const original = await store(page);
    await page.callBridge('executeCommand', 'rotate', 90);
    const rect = await partOf(page, 1, 'rect');
    assert.match(rect, new RegExp('^<rect trv-role="core" x="[^"]+" y="[^"]+" width="37.8px" ' +
                                  'height="18.9px" transform="rotate\\(101.441044 [-\\d.]+,' +
                                  '[-\\d.]+\\)" rx="4.72px" ry="4.72px"/>$'));
    assert.equal((await attrs(page, 1, 'g[trv-agent=text]', ['transform'])).transform,
                 'scale(1,-1), rotate(-101.44)');
    const now = await place();
    near(now.distance, was.distance, 0.5, 'the text keeps its distance to the box centre');
    await assertUndoRedo(page, original, await store(page), 'rotate 90 with text');
    // A mirror turns the box the other way; the text follows unmirrored, still readable.
    await page.callBridge('executeCommand', 'undo');
    await inCanvas(page, (_c, editor) => editor.selection.set([editor.selection.shapes()[1]]));
    await page.callBridge('executeCommand', 'flipHorizontal');
    assert.match(await partOf(page, 1, 'rect'), /transform="rotate\(348.558956 [-\d.]+,[-\d.]+\)"/);
    assert.equal((await attrs(page, 1, 'g[trv-agent=text]', ['transform'])).transform,
                 'scale(1,-1), rotate(11.44)');
    await page.close();
  });

  test('enabled states follow the selection', async () => {
    const page = await open();
    const states = async () => {
      await inCanvas(page, () => {});
      const latest = {};
      for (const m of page.messages) {
        if (m.action === 'onCommandEnable') latest[m.argument] = m.value;
      }
      return [latest.flipHorizontal, latest.rotateClockwise, latest.align_Left];
    };
    assert.deepEqual(await states(), [false, false, false], 'nothing selected');
    await selectShapes(page, [RECT]);
    assert.deepEqual(await states(), [true, true, false], 'one shape');
    await selectShapes(page, [RECT, TRIANGLE]);
    assert.deepEqual(await states(), [true, true, true], 'two shapes');
    await page.close();
  });
});

describe('vertices', () => {
  test('a drag moves a vertex; the first one of a closed path moves both its ends', async () => {
    const page = await open();
    const scale = await scaleOf(page);
    await selectShapes(page, [TRIANGLE]);
    const original = await store(page);
    let from = rounded(await handleAt(page, 1));
    await dragSteps(page, from, {x: from.x + 20, y: from.y - 10});
    let d = numbersOf((await attrs(page, TRIANGLE, 'path', ['d'])).d);
    const want = [80, 4, 120 + 20 / scale, 4 + 10 / scale, 120, 40, 80, 4];
    d.forEach((v, i) => near(v, want[i], 1e-6, `d[${i}]`));
    assert.equal(await settledSteps(page), 1);
    await assertUndoRedo(page, original, await store(page), 'vertex drag');

    await selectShapes(page, [TRIANGLE]);
    from = rounded(await handleAt(page, 0));
    await dragSteps(page, from, {x: from.x - 10, y: from.y});
    d = numbersOf((await attrs(page, TRIANGLE, 'path', ['d'])).d);
    near(d[0], 80 - 10 / scale, 1e-6, 'M x');
    near(d[6], 80 - 10 / scale, 1e-6, 'closing point x');
    assert.equal(await settledSteps(page), 2);
    await page.close();
  });

  test('a line\'s visible core follows its core', async () => {
    const page = await open();
    await selectShapes(page, [POLYLINE]);
    const from = rounded(await handleAt(page, 2));
    await dragSteps(page, from, {x: from.x, y: from.y + 15});
    const core = await attrs(page, POLYLINE, '[trv-role=core]', ['d']);
    const visible = await attrs(page, POLYLINE, '[trv-role=visibleCore]', ['d']);
    assert.equal(visible.d, core.d);
    assert.notEqual(core.d, 'M10,60 L40,80 L70,60');
    await page.close();
  });

  test('a double-click on a segment adds a vertex, stopped there; Delete keeps the minimum',
       async () => {
    const page = await open();
    await inCanvas(page, (_c, editor) => {
      editor.win.otherDoubleClicks = 0;
      editor.win.addEventListener('dblclick', () => editor.win.otherDoubleClicks++);
    });
    await selectShapes(page, [TRIANGLE]);
    const original = await store(page);
    const at = rounded(await inCanvas(page, (canvas) => canvas.toScreen(95, 4)));
    await page.pointer('down', at.x, at.y, {button: 'left', buttons: 1});
    await page.pointer('up', at.x, at.y, {button: 'left'});
    await page.pointer('down', at.x, at.y, {button: 'left', buttons: 1, clickCount: 2});
    await page.pointer('up', at.x, at.y, {button: 'left', clickCount: 2});
    const d = numbersOf((await attrs(page, TRIANGLE, 'path', ['d'])).d);
    assert.equal(d.length, 10, 'four vertices and the closing point');
    near(d[2], 95, 0.5 / (await scaleOf(page)), 'the new vertex lies where clicked');
    assert.equal(d[3], 4, 'on the segment');
    assert.equal(await inCanvas(page, (_c, editor) => editor.win.otherDoubleClicks), 0,
                 'no other handler got the double-click');
    assert.equal(await settledSteps(page), 1);
    const added = await store(page);
    await assertUndoRedo(page, original, added, 'add vertex');

    await selectShapes(page, []);
    await selectShapes(page, [TRIANGLE]);
    // The new vertex selected, then Delete: the triangle again.
    const mark = rounded(await handleAt(page, 1));
    await page.pointer('down', mark.x, mark.y, {button: 'left', buttons: 1});
    await page.pointer('up', mark.x, mark.y, {button: 'left'});
    await page.key('Delete');
    assert.equal((await attrs(page, TRIANGLE, 'path', ['d'])).d, 'M80,4 L120,4 L120,40 L80,4 z');
    assert.equal(await settledSteps(page), 2);
    await assertUndoRedo(page, added, await store(page), 'delete vertex');
    // A triangle keeps three vertices.
    await selectShapes(page, [TRIANGLE]);
    const corner = rounded(await handleAt(page, 2));
    await page.pointer('down', corner.x, corner.y, {button: 'left', buttons: 1});
    await page.pointer('up', corner.x, corner.y, {button: 'left'});
    await page.key('Delete');
    assert.equal((await attrs(page, TRIANGLE, 'path', ['d'])).d, 'M80,4 L120,4 L120,40 L80,4 z');
    assert.equal(await settledSteps(page), 2, 'no step');
    assert.equal(await inCanvas(page, (_c, editor) => editor.selection.elements.length), 1,
                 'the shape is not deleted either');
    await page.close();
  });

  test('a double-click on an arc splits it on its circle', async () => {
    const page = await open(SCENE);
    // The scene's polyarc: M31.5,188.98 L75.59,188.98 A15.75,15.75 0 1 1 75.59,220.47 ...
    await selectShapes(page, [1]);
    // Off the side handle at the arc's rightmost point.
    const at = rounded(await inCanvas(page, (canvas) => canvas.toScreen(86.727, 193.588)));
    await page.pointer('down', at.x, at.y, {button: 'left', buttons: 1});
    await page.pointer('up', at.x, at.y, {button: 'left'});
    await page.pointer('down', at.x, at.y, {button: 'left', buttons: 1, clickCount: 2});
    await page.pointer('up', at.x, at.y, {button: 'left', clickCount: 2});
    const d = (await attrs(page, 1, 'path', ['d'])).d;
    const m = new RegExp('^M31.5,188.98 L75.59,188.98 A15.75,15.75 0 0 1 ([-\\d.]+),([-\\d.]+) ' +
                         'A15.75,15.75 0 0 1 75.59,220.47 L31.5,188.98 z$').exec(d);
    assert.ok(m, d);
    // On the drawn arc: its nearest point of the original outline, as the browser draws it.
    const off = await inCanvas(page, (_c, editor, x, y) => {
      const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
      const path = document.createElementNS('http://www.w3.org/2000/svg', 'path');
      path.setAttribute('d', 'M75.59,188.98 A15.75,15.75 0 1 1 75.59,220.47');
      svg.append(path);
      document.body.append(svg);
      let best = Infinity;
      const total = path.getTotalLength();
      for (let k = 0; k <= 2000; k++) {
        const p = path.getPointAtLength((total * k) / 2000);
        best = Math.min(best, Math.hypot(p.x - x, p.y - y));
      }
      svg.remove();
      return best;
    }, Number(m[1]), Number(m[2]));
    // The vertex is put where the pointer is: on the arc within a screen pixel.
    const pixel = 1 / await inCanvas(page, (canvas) => canvas.scale);
    assert.ok(off < pixel, `the new vertex lies on the arc: ${off} away, a pixel is ${pixel}`);
    await page.close();
  });

  test('Delete without a selected vertex deletes the selection', async () => {
    const page = await open();
    await selectShapes(page, [ELLIPSE]);
    await page.key('Delete');
    assert.equal(await inCanvas(page, (_c, editor) => editor.selection.shapes().length), 6);
    assert.equal(await settledSteps(page), 1);
    await page.close();
  });
});

describe('vertex edits', () => {
  // Element, its geometry, the edit, and the geometry written (null: refused).
  const EDITS = [
    ['path', 'M0,0 L10,0 L20,0', ['remove', 0], 'M10,0 L20,0'],
    ['path', 'M0,0 L10,0 L20,0', ['remove', 1], 'M0,0 L20,0'],
    ['path', 'M0,0 L10,0 L20,0', ['remove', 2], 'M0,0 L10,0'],
    ['path', 'M0,0 L10,0', ['remove', 0], null],
    ['path', 'M0,0 L10,0 L10,10 L0,10 L0,0 z', ['remove', 0], 'M10,0 L10,10 L0,10 L10,0 z'],
    ['path', 'M0,0 L10,0 L10,10 L0,10 L0,0 z', ['remove', 3], 'M0,0 L10,0 L10,10 L0,0 z'],
    ['path', 'M0,0 L10,0 L10,10 L0,0 z', ['remove', 1], null],
    ['path', 'M0,0 L10,0 A5,5 0 0 1 10,10 L0,10 L0,0 z', ['remove', 1],
     'M0,0 A7.071068,7.071068 0 0 1 10,10 L0,10 L0,0 z'],
    ['path', 'M0,0 L10,0 A5,5 0 0 1 10,10 L0,0 z', ['move', 2, 10, 20],
     'M0,0 L10,0 A10,10 0 0 1 10,20 L0,0 z'],
    // On the closing segment that z draws: the nearest point of it.
    ['path', 'M0,0 L10,0 L10,10 z', ['add', 2, 3, 6], 'M0,0 L10,0 L10,10 L4.5,4.5 z'],
    ['polyline', '0,0 10,0', ['add', 0, 5, 3], '0,0 5,0 10,0'],
    ['polygon', '0,0 10,0 5,8', ['remove', 0], null],
    ['polygon', '0,0 10,0 10,10 0,10', ['move', 0, -1, -2], '-1,-2 10,0 10,10 0,10'],
  ];

  test('removing, moving and adding vertices keep each figure whole', async () => {
    const page = await openEditor(browser());
    const got = await page.evaluate(async (edits) => {
      const v = await import('./editor/vertices.js');
      return edits.map(([name, geometry, [edit, i, x, y]]) => {
        const e = document.createElementNS('http://www.w3.org/2000/svg', name);
        e.setAttribute(name === 'path' ? 'd' : 'points', geometry);
        const figure = v.figureOf(e);
        const next = edit === 'remove' ? v.removeVertex(figure, i)
                   : edit === 'move' ? v.moveVertex(figure, i, {x, y})
                   : v.addVertex(figure, i, {x, y}).figure;
        if (next === null) return null;
        v.writeFigure(e, next);
        return e.getAttribute(name === 'path' ? 'd' : 'points');
      });
    }, EDITS);
    assert.deepEqual(got, EDITS.map((c) => c[3]));
    await page.close();
  });
});

describe('modes', () => {
  test('read-only: no handles, every command and key refused', async () => {
    const page = await open(FIXTURE, {readOnlyMode: true});
    await selectShapes(page, [TRIANGLE, RECT]);
    assert.equal(await handleAt(page, 'nw'), null, 'no resize handle');
    assert.equal(await handleAt(page, 0), null, 'no vertex handle');
    for (const name of ['flipHorizontal', 'flipVertical', 'rotateClockwise',
                        'rotateCounterClockwise', 'align_Left', 'align_Bottom']) {
      await page.callBridge('executeCommand', name);
    }
    await page.callBridge('executeCommand', 'rotate', 45);
    await page.key('Delete');
    assert.equal(await store(page), FIXTURE);
    const enabled = page.messages.filter((m) => m.action === 'onCommandEnable' && m.value &&
                                          /^(flip|rotate|align_)/.test(m.argument));
    assert.deepEqual(enabled, []);
    await page.close();
  });

  test('touch mode doubles the handles and their hit areas', async () => {
    const sizes = [];
    for (const options of [{}, {pointerDevice: 'touch'}]) {
      const page = await open(FIXTURE, options);
      await selectShapes(page, [TRIANGLE]);
      sizes.push(await inCanvas(page, (canvas) => {
        const size = (selector) => canvas.container.querySelector(selector)
                                       .getBoundingClientRect().width;
        return [size('[data-handle="nw"] .handle-mark'), size('[data-handle="nw"] rect'),
                size('[data-vertex="0"] .vertex-mark')];
      }));
      await page.close();
    }
    assert.deepEqual(sizes[0].map((s) => s * 2), sizes[1]);
    assert.ok(sizes[0][0] >= 8 && sizes[0][1] > sizes[0][0]);
  });

  test('handles are drawn outside the document; a screenshot of them on the scene', async () => {
    const page = await open(SCENE);
    await selectShapes(page, [1]);
    const counts = await inCanvas(page, (canvas, editor) => ({
      handles: canvas.container.querySelectorAll('.handle').length,
      vertices: canvas.container.querySelectorAll('.vertex').length,
      inRoot: editor.document.root.querySelectorAll('.handle, .vertex').length,
    }));
    assert.deepEqual(counts, {handles: 9, vertices: 3, inRoot: 0});
    assert.equal(await store(page), SCENE);
    await page.screenshot(shotFile('handles.png'));
    await page.close();
  });
});
