// The structure tools driven by pointer events in headless Chromium: a room drawn wall by wall
// and closed on its first corner, in the structure writers' forms with corner joins; doors,
// windows and doorways put on a wall from the structure panel and slid along it, staying in it;
// stairs; the feature switch, undo and redo.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {click, doubleClick, drag, hover} from './pointer.js';
import {canvasPoint, editorPages, inCanvas, inMain, readGolden, run, selectShapes, settle,
        settledSteps, shotFile, store} from './session.js';

const openEditor = editorPages();
const plans = readGolden('convert_plans.svg');
const FEATURES = {features: ['STRUCTURES']};

function shapesOf(text) {
  const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  const describe = (e) => ({name: e.localName, attrs: [...e.attributes].map((a) => [a.name, a.value]),
                            children: [...e.children].map(describe)});
  return [...root.querySelectorAll('g[trv-agent="layer"] > g')].map(describe);
}
const shapes = (page, text) => page.evaluate(shapesOf, text);
const names = (attrs) => attrs.map(([n]) => n);
const value = (e, name) => e.attrs.find(([n]) => n === name)?.[1];
const agentOf = (e) => value(e, 'trv-agent');
const numbers = (d) => d.match(/-?[\d.]+/g).map(Number);

async function drawRoom(page, corners) {
  await run(page, 'rira_structure');
  for (const c of corners) {
    const p = await canvasPoint(page, ...c);
    await hover(page, p);
    await click(page, p);
  }
  const first = await canvasPoint(page, ...corners[0]);
  await hover(page, first);
  await click(page, first);
}

const ROOM = [[0.2, 0.2], [0.6, 0.2], [0.6, 0.7], [0.2, 0.7]];

describe('structure tools', () => {
  test('a room closed on its first corner is written in the structure writers\' form',
       async () => {
    const page = await openEditor(FEATURES);
    await drawRoom(page, ROOM);
    assert.equal(await settledSteps(page), 1);
    assert.equal(await inMain(page, 'editor.activeTool'), null);
    const [mine] = (await shapes(page, await store(page))).filter((s) => agentOf(s) === 'structure');
    const [theirs] = (await shapes(page, plans)).filter((s) => agentOf(s) === 'structure');
    assert.deepEqual(names(mine.attrs), names(theirs.attrs));
    assert.deepEqual(mine.children[0].attrs, theirs.children[0].attrs);
    const core = mine.children[1];
    const model = theirs.children[1];
    assert.deepEqual(names(core.attrs), names(model.attrs));
    assert.equal(value(core, 'stroke-width'), '6');
    assert.equal(value(core, 'transform'), 'translate(0,0)');
    assert.deepEqual(names(core.children[0].attrs), names(model.children[0].attrs));
    assert.equal(value(core.children[0], 'nnextKey'), '5');
    const walls = core.children.filter((c) => value(c, 'trv-role') === 'wall');
    assert.equal(walls.length, 4);
    const wallModel = model.children.find((c) => value(c, 'trv-role') === 'wall');
    for (const wall of walls) {
      assert.deepEqual(names(wall.attrs), names(wallModel.attrs));
      assert.deepEqual(wall.children.map((c) => [c.name, names(c.attrs)]),
                       wallModel.children.map((c) => [c.name, names(c.attrs)]));
      assert.match(value(wall.children[0], 'sprofile'), /^M\S+ L\S+ $/);
      // Two corner joins, each a triangle from the wall's end over the outer corner.
      const join = value(wall.children[2], 'd');
      assert.match(join, /^M\S+ L\S+ L\S+ Z M\S+ L\S+ L\S+ Z$/);
    }
    // The walls run on: each starts where the one before ends, the last closes on the first.
    const ends = walls.map((w) => numbers(value(w.children[0], 'sprofile')));
    for (let i = 0; i < 4; i++) {
      const next = ends[(i + 1) % 4];
      assert.deepEqual(ends[i].slice(2), next.slice(0, 2));
    }
    await page.close();
  });

  test('doors, windows and doorways go on a wall from the panel and slide along it', async () => {
    const page = await openEditor(FEATURES);
    await drawRoom(page, ROOM);
    await selectShapes(page, [0]);
    await settle();
    assert.ok(await page.evaluate('!!document.getElementById("structure-panel")'));
    // The bottom wall (the first drawn) gets a door at its middle, the right one a window.
    const place = async (label, fx, fy) => {
      await page.evaluate(`[...document.querySelectorAll('#structure-panel button')].find((b) => b.textContent === ${JSON.stringify(label)}).click()`);
      await click(page, await canvasPoint(page, fx, fy));
    };
    await place('Door', 0.4, 0.2);
    await place('Window', 0.6, 0.45);
    await place('Doorway', 0.4, 0.7);
    assert.equal(await settledSteps(page), 4);
    const text = await store(page);
    const [room] = (await shapes(page, text)).filter((s) => agentOf(s) === 'structure');
    const core = room.children[1];
    const [theirsRoom] = (await shapes(page, plans)).filter((s) => agentOf(s) === 'structure');
    const model = theirsRoom.children[1].children;
    for (const role of ['door', 'window', 'doorway']) {
      const mine = core.children.find((c) => value(c, 'trv-role') === role);
      const theirs = model.find((c) => value(c, 'trv-role') === role &&
                                       ['structureDoorStandard', 'structureWindowStandard',
                                        'structureWallOpening'].includes(agentOf(c)));
      assert.ok(mine, role);
      assert.deepEqual(names(mine.attrs), names(theirs.attrs), role);
      assert.deepEqual(names(mine.children[0].attrs), names(theirs.children[0].attrs), role);
      assert.deepEqual(mine.children.map((c) => [c.name, names(c.attrs)]),
                       theirs.children.map((c) => [c.name, names(c.attrs)]), role);
      assert.ok(Math.abs(Number(value(mine.children[0], 'npositionPct')) - 0.5) < 0.05, role);
    }
    // The wall with the door is cut where the door is.
    const door = core.children.find((c) => value(c, 'trv-role') === 'door');
    const wallKey = value(door.children[0], 'nparentWallKey');
    const wall = core.children.find((c) => value(c, 'trv-role') === 'wall' &&
                                           value(c.children[0], 'nkey') === wallKey);
    assert.equal(value(wall.children[1], 'd').split('M').length - 1, 2);
    // The leaf opens into the room.
    const corners = core.children.filter((c) => value(c, 'trv-role') === 'wall')
                        .flatMap((c) => numbers(value(c.children[0], 'sprofile')));
    const xs = corners.filter((_, i) => i % 2 === 0);
    const ys = corners.filter((_, i) => i % 2 === 1);
    const leaf = numbers(value(door.children.find((c) => value(c, 'trv-role') === 'render'), 'd'));
    assert.ok(leaf[2] > Math.min(...xs) && leaf[2] < Math.max(...xs) &&
              leaf[3] > Math.min(...ys) && leaf[3] < Math.max(...ys), String(leaf));
    // Its handle dragged far past the wall's end: the door stops at the end, inside the wall.
    const handle = await inCanvas(page, (canvas, editor) => {
      const panel = editor.structures.panel;
      const structure = panel.selected();
      const h = panel.handles(structure).find((x) => x.kind === 'opening' && x.opening.kind === 'door');
      const p = canvas.toScreen(h.at.x, h.at.y);
      return {x: Math.round(p.x), y: Math.round(p.y)};
    });
    await drag(page, handle, {x: handle.x + 600, y: handle.y + 40});
    assert.equal(await settledSteps(page), 5);
    const moved = (await shapes(page, await store(page))).find((s) => agentOf(s) === 'structure');
    const movedDoor = moved.children[1].children.find((c) => value(c, 'trv-role') === 'door');
    const meta = movedDoor.children[0];
    const wallEnds = numbers(value(wall.children[0], 'sprofile'));
    const wallLength = Math.hypot(wallEnds[2] - wallEnds[0], wallEnds[3] - wallEnds[1]);
    const pct = Number(value(meta, 'npositionPct'));
    assert.ok(Math.abs(pct - (1 - 18 / wallLength)) < 1e-3, String(pct));
    const opening = numbers(value(movedDoor.children[1], 'd'));
    assert.ok(Math.abs(opening[2] - wallEnds[2]) < 1e-3 && Math.abs(opening[3] - wallEnds[3]) < 1e-3);
    // Undo and redo give back the texts.
    const after = await store(page);
    await run(page, 'undo');
    assert.equal(await store(page), text);
    await run(page, 'redo');
    assert.equal(await store(page), after);
    await inMain(page, 'editor.canvas.registerCommands && 0');
    await page.screenshot(shotFile('structure.png'));
    await page.close();
  });

  test('a wall thickness handle and a door swing handle re-lay the structure, one step each',
       async () => {
    const page = await openEditor(FEATURES);
    await drawRoom(page, ROOM);
    await selectShapes(page, [0]);
    await settle();
    await page.evaluate(`[...document.querySelectorAll('#structure-panel button')].find((b) => b.textContent === 'Door').click()`);
    await click(page, await canvasPoint(page, 0.4, 0.2));
    const screen = (p) => inCanvas(page, (canvas, _e, p) => {
      const q = canvas.toScreen(p.x, p.y);
      return {x: Math.round(q.x), y: Math.round(q.y)};
    }, p);
    const coreOf = async () => (await shapes(page, await store(page)))
                                 .find((s) => agentOf(s) === 'structure').children[1];
    const before = await store(page);
    const doorBefore = (await coreOf()).children.find((c) => value(c, 'trv-role') === 'door');
    // Thickness: the outer face dragged 7 units further out: 6 + 2 × 7 = 20.
    const face = await inCanvas(page, (canvas, editor) => {
      const panel = editor.structures.panel;
      const h = panel.handles(panel.selected()).find((x) => x.kind === 'thickness');
      return {at: h.at, a: h.wall.a, b: h.wall.b};
    });
    const quarter = {x: face.a.x + (face.b.x - face.a.x) * 0.25, y: face.a.y + (face.b.y - face.a.y) * 0.25};
    const out = {x: face.at.x - quarter.x, y: face.at.y - quarter.y};
    const k = Math.hypot(out.x, out.y);
    assert.ok(Math.abs(k - 3) < 1e-6, 'the handle sits on the face, half the thickness out');
    const from = await screen(face.at);
    const to = await screen({x: face.at.x + (out.x / k) * 7, y: face.at.y + (out.y / k) * 7});
    await drag(page, from, to);
    const thick = await coreOf();
    assert.ok(Math.abs(Number(value(thick, 'stroke-width')) - 20) <= 1, value(thick, 'stroke-width'));
    const thickDoor = thick.children.find((c) => value(c, 'trv-role') === 'door');
    assert.equal(value(thickDoor.children[1], 'stroke-width'), value(thick, 'stroke-width'));
    assert.notEqual(value(thickDoor.children[2], 'd'), value(doorBefore.children[2], 'd'));
    const thickText = await store(page);
    // Swing: the leaf's tip dragged to whole angles from the wall about the hinge; past the
    // wall's far side it stops at 0.
    const swing = () => inCanvas(page, (canvas, editor) => {
      const panel = editor.structures.panel;
      const h = panel.handles(panel.selected()).find((x) => x.kind === 'swing');
      return {at: h.at, pivot: h.pivot, a: h.wall.a, b: h.wall.b, open: h.opening.openAtStart};
    });
    const first = await swing();
    assert.equal(first.open, 90);
    const r = Math.hypot(first.at.x - first.pivot.x, first.at.y - first.pivot.y);
    const wl = Math.hypot(first.b.x - first.a.x, first.b.y - first.a.y);
    const U = {x: (first.b.x - first.a.x) / wl, y: (first.b.y - first.a.y) / wl};
    const N = {x: (first.at.x - first.pivot.x) / r, y: (first.at.y - first.pivot.y) / r};
    const cases = [['45 degrees', 45, 45], ['past the wall', -30, 0], ['square', 90, 90]];
    const texts = [thickText];
    for (const [what, degrees, expected] of cases) {
      const now = await swing();
      const t = (degrees * Math.PI) / 180;
      const goal = {x: now.pivot.x + r * (U.x * Math.cos(t) + N.x * Math.sin(t)),
                    y: now.pivot.y + r * (U.y * Math.cos(t) + N.y * Math.sin(t))};
      await drag(page, await screen(now.at), await screen(goal));
      const door = (await coreOf()).children.find((c) => value(c, 'trv-role') === 'door');
      const got = Number(value(door.children[0], 'nopenAtStart'));
      assert.ok(Math.abs(got - expected) <= 2, `${what}: ${got}`);
      texts.push(await store(page));
    }
    assert.equal(await settledSteps(page), 2 + 1 + cases.length);
    for (let i = texts.length - 2; i >= 0; i--) {
      await run(page, 'undo');
      assert.equal(await store(page), texts[i]);
    }
    await run(page, 'undo');
    assert.equal(await store(page), before);
    await page.close();
  });

  test('stairs are a group of the outline and one tread line every 11 units', async () => {
    const page = await openEditor(FEATURES);
    await run(page, 'rira_stairs');
    const a = await canvasPoint(page, 0.2, 0.5);
    const b = await canvasPoint(page, 0.7, 0.5);
    await drag(page, a, b);
    assert.equal(await settledSteps(page), 1);
    const [stairs] = (await shapes(page, await store(page))).filter((s) => value(s, 'trv-role') === 'msw');
    assert.deepEqual(names(stairs.attrs), ['trv-role', 'stroke-width']);
    const [outline, ...treads] = stairs.children.slice(1);
    assert.equal(agentOf(outline), 'cluster');
    assert.equal(value(outline.children[1], 'trv-agent'), 'closedPolyArc');
    const run_ = await inMain(page, 'null');
    void run_;
    const d = numbers(value(outline.children[1], 'd'));
    const length = Math.hypot(d[2] - d[0], d[3] - d[1]);
    assert.ok(Math.abs(Math.hypot(d[4] - d[2], d[5] - d[3]) - 36) < 1e-3);
    assert.equal(treads.length, Math.ceil(length / 11 - 1e-9) - 1);
    assert.ok(treads.every((t) => agentOf(t) === 'axial'));
    await page.close();
  });

  test('without the feature, in read-only mode, or on Escape nothing is drawn', async () => {
    const off = await openEditor();
    const state = (page, name) => page.messages.filter((m) => m.action === 'onCommandEnable' &&
                                                             m.argument === name).pop()?.value;
    assert.equal(state(off, 'rira_structure'), false);
    assert.equal(state(off, 'rira_stairs'), false);
    assert.equal(state(off, 'rira_counterTop'), false);
    const readOnly = await openEditor({...FEATURES, readOnlyMode: true});
    assert.equal(state(readOnly, 'rira_structure'), false);
    const on = await openEditor(FEATURES);
    assert.equal(state(on, 'rira_structure'), true);
    await run(on, 'rira_structure');
    await click(on, await canvasPoint(on, 0.2, 0.2));
    await hover(on, await canvasPoint(on, 0.5, 0.2));
    assert.match(await on.evaluate('document.getElementById("status-text").textContent'), /'/);
    await on.key('Escape');
    assert.equal(await settledSteps(on), 0);
    // An open run of walls ends on a double click.
    await run(on, 'rira_structure');
    await click(on, await canvasPoint(on, 0.2, 0.2));
    await hover(on, await canvasPoint(on, 0.5, 0.2));
    await doubleClick(on, await canvasPoint(on, 0.5, 0.2));
    assert.equal(await settledSteps(on), 1);
    await Promise.all([off.close(), readOnly.close(), on.close()]);
  });
});

describe('counter top', () => {
  test('a counter top is drawn along its back edge in the counter top writer\'s form', async () => {
    const page = await openEditor(FEATURES);
    await run(page, 'rira_counterTop');
    const points = [[0.2, 0.3], [0.6, 0.3], [0.6, 0.7]];
    for (const p of points.slice(0, 2)) {
      const at = await canvasPoint(page, ...p);
      await hover(page, at);
      await click(page, at);
    }
    const last = await canvasPoint(page, ...points[2]);
    await hover(page, last);
    await doubleClick(page, last);
    assert.equal(await settledSteps(page), 1);
    const [counter] = (await shapes(page, await store(page))).filter((s) => agentOf(s) === 'counterTop');
    assert.deepEqual(names(counter.attrs), ['trv-agent', 'stroke-width', 'stroke', 'fill']);
    const [metadata, core, outline, selectable] = counter.children;
    assert.deepEqual(metadata.children.map((c) => c.name), ['counterSegments']);
    assert.deepEqual(metadata.children[0].children.map((i) => i.attrs), [[['nwidth', '24.00']],
                                                                        [['nwidth', '24.00']]]);
    assert.deepEqual([core, outline, selectable].map((c) => value(c, 'trv-role')),
                     ['core', 'riraPath', 'selectable']);
    assert.deepEqual(names(core.attrs), ['trv-role', 'trv-agent', 'fill', 'stroke-width',
                                         'stroke-opacity', 'd']);
    assert.deepEqual(names(selectable.attrs), ['trv-role', 'trv-agent', 'd', 'stroke-opacity',
                                               'stroke-dasharray', 'class', 'stroke-linecap', 'fill']);
    assert.match(value(core, 'd'), /^M\S+ L\S+ L\S+$/);
    assert.equal(value(selectable, 'd'), value(core, 'd'));
    // The outline: back edge (3 points) and front edge (3 points), closed; 24 deep.
    const d = value(outline, 'd');
    assert.match(d, /^M\S+( L\S+){6} z$/);
    const p = numbers(d);
    const back = [p[0], p[1]];
    const front = [p[10], p[11]];
    assert.ok(Math.abs(Math.hypot(front[0] - back[0], front[1] - back[1]) - 24) < 1e-3, d);
    // The centre line runs half way.
    const c = numbers(value(core, 'd'));
    assert.ok(Math.abs(Math.hypot(c[0] - back[0], c[1] - back[1]) - 12) < 1e-3);
    await page.close();
  });
});

describe('counter top corners', () => {
  const countertops = readGolden('convert_countertops.svg');
  // [what, centre, depths, corners, outline the counter top writer gives]
  const cases = [
    ['a straight piece, square', [[0, 0], [1000, 0]], [600], {},
     'M0,300 L1000,300 L1000,-300 L0,-300 L0,300 z'],
    ['an L with a round and an angled corner', [[0, 0], [1440, 0], [1440, 1000]], [600, 500],
     {p2: {setback: 240, rounded: true}, n0: {setback: 120, rounded: false}},
     'M0,300 L1190,300 L1190,760 A240,240 0 0 0 1430,1000 L1690,1000 L1690,-300 L120,-300 ' +
     'L0,-180 L0,300 z'],
    ['a setback beyond half the shorter side is cut to it', [[0, 0], [100, 0]], [40],
     {p0: {setback: 50, rounded: false}}, 'M0,0 L20,20 L100,20 L100,-20 L0,-20 L0,0 z'],
  ];
  test('the outline is laid as the counter top writer lays it', async () => {
    const page = await openEditor(FEATURES);
    for (const [what, centre, depths, corners, expected] of cases) {
      const d = await page.evaluate(async ([c, w, k]) => {
        const m = await import('./editor/countertop.js');
        return m.counterTopOutline(c.map(([x, y]) => ({x, y})), w, k);
      }, [centre, depths, corners]);
      assert.equal(d, expected, what);
    }
    // The converted counter tops laid again from their own metadata give their own outlines.
    const laid = await page.evaluate(async (text) => {
      const m = await import('./editor/countertop.js');
      const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
      return [...root.querySelectorAll('g[trv-agent="counterTop"]')].map((g) => {
        const top = m.readCounterTop(g);
        const own = g.querySelector('[trv-role="riraPath"]').getAttribute('d');
        return [own, m.counterTopOutline(top.centre, top.depths, top.corners)];
      });
    }, countertops);
    assert.equal(laid.length, 3);
    for (const [own, again] of laid) {
      const a = numbers(own);
      const b = numbers(again);
      assert.equal(again.replace(/-?[\d.]+/g, '#'), own.replace(/-?[\d.]+/g, '#'));
      a.forEach((x, i) => assert.ok(Math.abs(x - b[i]) < 0.015, `${own}\n${again}`));
    }
    await page.close();
  });

  test('corner handles cycle square, angle, round and a drag sets the setback; one step each',
       async () => {
    const page = await openEditor(FEATURES);
    await run(page, 'rira_counterTop');
    const a = await canvasPoint(page, 0.2, 0.4);
    const b = await canvasPoint(page, 0.6, 0.4);
    await hover(page, a);
    await click(page, a);
    await hover(page, b);
    await doubleClick(page, b);
    await selectShapes(page, [0]);
    const cornerAt = (id, dx = 0) => inCanvas(page, (canvas, editor, id, dx) => {
      const h = editor.counterTopCorners.handles(editor.counterTopCorners.selected())
                    .find((x) => x.id === id);
      const p = canvas.toScreen(h.at.x, h.at.y);
      const q = canvas.toScreen(h.at.x + dx, h.at.y);
      return [{x: Math.round(p.x), y: Math.round(p.y)}, {x: q.x, y: Math.round(q.y)}];
    }, id, dx);
    const cornersOf = async () => {
      const [counter] = (await shapes(page, await store(page))).filter((s) => agentOf(s) === 'counterTop');
      const list = counter.children[0].children.find((c) => c.name === 'corners');
      return {items: list ? list.children.map((i) => i.attrs.map(([, v]) => v).join(' ')) : [],
              d: value(counter.children[2], 'd')};
    };
    const texts = [await store(page)];
    const [p0] = await cornerAt('p0');
    const steps = [['angle', ['p0 12.00 false'], /^M\S+( L\S+){5} z$/],
                   ['round', ['p0 12.00 true'], /^M\S+ A12,12 0 0 [01] \S+( L\S+){4} z$/],
                   ['square', [], /^M\S+( L\S+){4} z$/]];
    for (const [what, items, form] of steps) {
      await click(page, p0);
      const now = await cornersOf();
      assert.deepEqual(now.items, items, what);
      assert.match(now.d, form, what);
      texts.push(await store(page));
    }
    // A drag put back by Escape changes nothing and makes no step.
    const [n0, n0in] = await cornerAt('n0', 8);
    await drag(page, n0, {x: Math.round(n0in.x), y: n0in.y}, {release: false});
    assert.notEqual(await store(page), texts[texts.length - 1]);
    await page.key('Escape');
    await page.pointer('up', Math.round(n0in.x), n0in.y, {button: 'left', buttons: 0});
    assert.equal(await store(page), texts[texts.length - 1]);
    assert.equal(await settledSteps(page), 1 + 3);
    await selectShapes(page, [0]);
    // A drag from the far right corner 8 units in: an angled cut of 8.
    const [from, to] = await cornerAt('n1', -8);
    await drag(page, from, {x: Math.round(to.x), y: to.y});
    const dragged = await cornersOf();
    assert.equal(dragged.items.length, 1);
    assert.match(dragged.items[0], /^n1 [78]\.00 false$/);
    texts.push(await store(page));
    assert.equal(await settledSteps(page), 1 + 4);
    for (let i = texts.length - 2; i >= 0; i--) {
      await run(page, 'undo');
      assert.equal(await store(page), texts[i]);
    }
    await run(page, 'redo');
    assert.equal(await store(page), texts[1]);
    await page.close();
  });
});
