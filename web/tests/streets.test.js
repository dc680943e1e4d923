// The street tools driven by pointer events in headless Chromium: the writer's street form with
// its surface, the four ways of drawing a centre line, lanes re-laid by the handles, two crossing
// streets with one surface and cut stripes, undo and redo, read-only.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {click, doubleClick, drag, hover} from './pointer.js';
import {canvasPoint, editorPages, inCanvas, inMain, load, readGolden, run, selectShapes,
        settledSteps, store, toolMessages} from './session.js';

const openEditor = editorPages();
const streetsGolden = readGolden('convert_streets.svg');
const junctionsGolden = readGolden('convert_junctions.svg');

// The layer "base" of a stored text as plain data: its shapes with their agents, attribute
// names, metadata and children. Runs in the page.
function layerOf(text) {
  const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  const layer = [...root.querySelectorAll('g')].find(
      (g) => g.querySelector(':scope > metadata')?.getAttribute('slayer') === 'base');
  const attrs = (e) => [...e.attributes].map((a) => [a.name, a.value]);
  const describe = (e) => ({name: e.localName, attrs: attrs(e),
                            children: [...e.children].map(describe)});
  return [...layer.children].filter((c) => c.localName !== 'metadata').map(describe);
}
const layer = (page, text) => page.evaluate(layerOf, text);
const names = (attrs) => attrs.map(([n]) => n);
const value = (e, name) => e.attrs.find(([n]) => n === name)?.[1];
const agent = (e) => value(e, 'trv-agent');

// A street of the golden as data, by its index among the streets.
async function goldenStreet(page, text, index = 1) {
  const shapes = await layer(page, text);
  return shapes.filter((s) => agent(s) === 'street')[index];
}

async function drawStraight(page, fromFx, fromFy, toFx, toFy) {
  await run(page, 'rira_streetStraight');
  const a = await canvasPoint(page, fromFx, fromFy);
  const b = await canvasPoint(page, toFx, toFy);
  await hover(page, a);
  await click(page, a);
  await hover(page, b);
  await doubleClick(page, b);
}

describe('street tools', () => {
  test('a straight street is written in the street writer\'s form over its surface', async () => {
    const page = await openEditor();
    await drawStraight(page, 0.2, 0.5, 0.8, 0.5);
    assert.equal(await settledSteps(page), 1);
    assert.deepEqual(toolMessages(page), ['onCommandBegin rira_streetStraight',
                                          'onCommandEnd rira_streetStraight']);
    const shapes = await layer(page, await store(page));
    assert.deepEqual(shapes.map(agent), ['streetSurface', 'street']);
    const [surface, street] = shapes;
    const model = await goldenStreet(page, streetsGolden);
    const goldenSurface = (await layer(page, streetsGolden))[0];
    // Group, surface and metadata attributes as the writer orders them.
    assert.deepEqual(names(surface.attrs), names(goldenSurface.attrs));
    assert.deepEqual(surface.children[0].attrs, goldenSurface.children[0].attrs);
    assert.deepEqual(names(surface.children[1].attrs), names(goldenSurface.children[1].attrs));
    assert.equal(value(surface.children[1], 'trv-link'), '1');
    assert.deepEqual(names(street.attrs), names(model.attrs));
    assert.deepEqual(names(street.children[0].attrs), names(model.children[0].attrs));
    assert.equal(value(street.children[0], 'nkey'), '1');
    assert.equal(value(street.children[0], 'nlaneWidth'), '120');
    assert.equal(value(street, 'stroke-width'), '4');
    // Components: edge, shoulder, edge, lane, centre, lane, edge, shoulder, edge.
    const comps = street.children[0].children[0].children;
    assert.deepEqual(comps.map((c) => c.name),
                     ['stripe', 'shoulder', 'stripe', 'lane', 'stripe', 'lane', 'stripe',
                      'shoulder', 'stripe']);
    const goldenComps = (await layer(page, streetsGolden)).filter((g) => agent(g) === 'street')
                            .flatMap((g) => g.children[0].children[0]?.children ?? []);
    for (const tag of ['stripe', 'lane', 'shoulder']) {
      const mine = comps.find((c) => c.name === tag);
      const theirs = goldenComps.find((c) => c.name === tag);
      assert.deepEqual(names(mine.attrs), names(theirs.attrs), tag);
    }
    assert.deepEqual(comps.filter((c) => c.name === 'lane').map((c) => value(c, 'nwidth')),
                     ['120', '120']);
    assert.deepEqual(comps.filter((c) => c.name === 'shoulder').map((c) => value(c, 'nwidth')),
                     ['48', '48']);
    // The axis path and the stripe groups.
    const axis = street.children[1];
    assert.deepEqual(axis.attrs.filter(([n]) => n !== 'd'),
                     model.children[1].attrs.filter(([n]) => n !== 'd'));
    const stripes = street.children.filter((c) => agent(c) === 'stripe');
    assert.equal(stripes.length, 5);
    const goldenStripe = model.children.find((c) => agent(c) === 'stripe');
    assert.deepEqual(names(stripes[0].children[0].attrs), names(goldenStripe.children[0].attrs));
    assert.deepEqual(names(stripes[0].children[1].attrs), names(goldenStripe.children[1].attrs));
    // The centre stripe is a double line: two subpaths.
    assert.equal(value(stripes[2].children[1], 'd').match(/M/g).length, 2);
    // The street is 2 × 120 + 2 × 48 wide: the surface spans it.
    const ys = value(surface.children[1], 'd').match(/-?[\d.]+/g).map(Number).filter((_, i) => i % 2);
    assert.ok(Math.abs(Math.max(...ys) - Math.min(...ys) - 336) < 1e-3, String(ys));
    await page.close();
  });

  test('the other street tools draw their centre lines', async () => {
    const page = await openEditor();
    const cases = [
      ['rira_streetCurved', /^M\S+ A\S+ 0 [01] [01] \S+$/],
      ['rira_streetRoundabout', /^M\S+ A\S+ 0 0 1 \S+ A\S+ 0 0 1 \S+ z$/],
      ['rira_streetClosed', /^M\S+ L\S+ L\S+ L\S+ z$/],
    ];
    for (const [tool, form] of cases) {
      await load(page, '');
      await run(page, tool);
      const a = await canvasPoint(page, 0.3, 0.5);
      const b = await canvasPoint(page, 0.6, 0.5);
      const c = await canvasPoint(page, 0.45, 0.3);
      if (tool === 'rira_streetCurved') {
        await drag(page, a, b);
        await hover(page, c);
        await click(page, c);
      } else if (tool === 'rira_streetRoundabout') {
        await drag(page, a, b);
      } else {
        for (const p of [a, b]) {
          await hover(page, p);
          await click(page, p);
        }
        await hover(page, c);
        await doubleClick(page, c);
      }
      assert.equal(await settledSteps(page), 1, tool);
      const shapes = await layer(page, await store(page));
      const street = shapes.find((s) => agent(s) === 'street');
      assert.ok(street, tool);
      const axis = street.children.find((e) => value(e, 'trv-role') === 'axis');
      assert.match(value(axis, 'd'), form, tool);
      // The roundabout runs one way: two lanes, no centre stripe.
      const lanes = street.children[0].children[0].children.filter((e) => e.name === 'lane');
      assert.equal(lanes.length, 2, tool);
      assert.equal(shapes.filter((s) => agent(s) === 'streetSurface').length, 1, tool);
    }
    await page.close();
  });

  test('Escape, abortCurrentRira and read-only leave nothing', async () => {
    const page = await openEditor();
    await run(page, 'rira_streetStraight');
    const a = await canvasPoint(page, 0.3, 0.5);
    await click(page, a);
    await hover(page, await canvasPoint(page, 0.6, 0.5));
    await page.key('Escape');
    await run(page, 'rira_streetCurved');
    await page.pointer('down', a.x, a.y, {button: 'left', buttons: 1});
    await run(page, 'abortCurrentRira');
    assert.equal(await settledSteps(page), 0);
    assert.equal(await inMain(page, 'editor.document.root.querySelectorAll(\'[trv-agent="street"]\').length'), 0);
    const readOnly = await openEditor({readOnlyMode: true});
    const states = readOnly.messages.filter((m) => m.action === 'onCommandEnable' &&
                                                   m.argument.startsWith('rira_street'));
    assert.deepEqual(states.map((m) => [m.argument, m.value]),
                     ['rira_streetStraight', 'rira_streetRoundabout', 'rira_streetCurved',
                      'rira_streetClosed'].map((n) => [n, false]));
    await page.close();
    await readOnly.close();
  });

  test('a lane handle re-lays the street and its stripes; undo and redo give back the text',
       async () => {
    const page = await openEditor();
    await drawStraight(page, 0.2, 0.5, 0.8, 0.5);
    const one = await store(page);
    await selectShapes(page, [1]);
    // The left curb's handle, dragged one lane width further out.
    const handle = await inCanvas(page, (canvas, editor) => {
      const street = editor.streets.read(editor.selection.elements[0]);
      const h = editor.streets.handles.handlesOf(street).find((x) => x.kind === 'lanes' && x.side > 0);
      const p = canvas.toScreen(h.at.x, h.at.y);
      const q = canvas.toScreen(h.at.x, h.at.y + 120);
      return [{x: Math.round(p.x), y: Math.round(p.y)}, {x: Math.round(q.x), y: Math.round(q.y)}];
    });
    await drag(page, handle[0], handle[1]);
    assert.equal(await settledSteps(page), 2);
    const two = await store(page);
    const street = (await layer(page, two)).find((s) => agent(s) === 'street');
    const comps = street.children[0].children[0].children;
    assert.equal(comps.filter((c) => c.name === 'lane').length, 3);
    assert.equal(street.children.filter((c) => agent(c) === 'stripe').length, 6);
    const surface = (await layer(page, two))[0];
    const ys = value(surface.children[1], 'd').match(/-?[\d.]+/g).map(Number).filter((_, i) => i % 2);
    assert.ok(Math.abs(Math.max(...ys) - Math.min(...ys) - 456) < 1e-3, String(ys));
    await run(page, 'undo');
    assert.equal(await store(page), one);
    await run(page, 'redo');
    assert.equal(await store(page), two);
    // The same through setLanes, and a vertex dragged.
    await inMain(page, 'editor.streets.setLanes(editor.selection.elements[0] ?? editor.selection.shapes()[1], 2, 2)');
    const four = (await layer(page, await store(page))).find((s) => agent(s) === 'street');
    assert.equal(four.children[0].children[0].children.filter((c) => c.name === 'lane').length, 4);
    // Laid back to one lane each way, the street's text is the one it was drawn with: re-lays
    // leave no line breaks behind.
    await inMain(page, 'editor.streets.setLanes(editor.selection.elements[0] ?? editor.selection.shapes()[1], 1, 1)');
    assert.equal(await store(page), one);
    await page.close();
  });

  test('two crossing streets show one surface with their stripes cut at the crossing',
       async () => {
    const page = await openEditor();
    // Streets long enough that every stripe runs on beyond the crossing.
    for (let i = 0; i < 3; i++) await run(page, 'zoomOut');
    await drawStraight(page, 0.1, 0.5, 0.9, 0.5);
    await drawStraight(page, 0.5, 0.1, 0.5, 0.9);
    assert.equal(await settledSteps(page), 2);
    const shapes = await layer(page, await store(page));
    assert.deepEqual(shapes.map(agent), ['streetSurface', 'street', 'street', 'curbReturn',
                                         'curbReturn', 'curbReturn', 'curbReturn']);
    const surface = shapes[0];
    assert.deepEqual(surface.children.slice(1).map((p) => value(p, 'trv-role')),
                     ['streetFill', 'streetFill', 'isectFill']);
    const fill = value(surface.children[3], 'd');
    assert.equal(fill.match(/A/g).length, 4);
    // The solid stripes of both streets are cut in two at the crossing: edge and centre lines
    // (the centre a double line: two runs on each side).
    for (const street of shapes.filter((s) => agent(s) === 'street')) {
      const runs = street.children.filter((c) => agent(c) === 'stripe')
                       .map((stripe) => value(stripe.children[1], 'd').split('M').length - 1);
      assert.deepEqual(runs, [2, 2, 4, 2, 2]);
    }
    // The curb returns in the writer's form, with the paved setback (5 ft) as radius.
    const goldenReturn = (await layer(page, junctionsGolden)).find((s) => agent(s) === 'curbReturn');
    const mine = shapes[3];
    assert.deepEqual(names(mine.attrs), names(goldenReturn.attrs));
    assert.deepEqual(names(mine.children[0].attrs), names(goldenReturn.children[0].attrs));
    assert.deepEqual(mine.children.slice(1).map((c) => names(c.attrs)),
                     goldenReturn.children.slice(1).map((c) => names(c.attrs)));
    assert.match(value(mine.children[1], 'd'), /^M\S+ A60,60 0 0 [01] \S+$/);
    // Moving one street away re-lays both: no crossing is left.
    await selectShapes(page, [2]);
    await inMain(page, `editor.history.record('move', () => editor.selection.elements[0].setAttribute('transform', 'translate(5000,0)'))`);
    const apart = await layer(page, await store(page));
    assert.deepEqual(apart.map(agent), ['streetSurface', 'street', 'street']);
    assert.equal(apart[2].attrs.find(([n]) => n === 'transform'), undefined);
    await run(page, 'undo');
    // Deleting one street takes its surface and the curb returns; the other is laid whole again.
    await selectShapes(page, [2]);
    await run(page, 'delete');
    const alone = await layer(page, await store(page));
    assert.deepEqual(alone.map(agent), ['streetSurface', 'street']);
    assert.deepEqual(alone[0].children.slice(1).map((p) => value(p, 'trv-role')), ['streetFill']);
    assert.deepEqual(alone[1].children.filter((c) => agent(c) === 'stripe')
                         .map((stripe) => value(stripe.children[1], 'd').split('M').length - 1),
                     [1, 1, 2, 1, 1]);
    await page.close();
  });

  test('a copy of a street gets a key and a surface of its own', async () => {
    const page = await openEditor();
    await run(page, 'zoomOut');
    await drawStraight(page, 0.1, 0.3, 0.9, 0.3);
    await inMain(page, `editor.history.record('paste', () => {
      const street = editor.document.root.querySelector('[trv-agent="street"]');
      const copy = street.cloneNode(true);
      copy.setAttribute('transform', 'translate(0,-2000)');
      street.parentNode.append(copy);
    })`);
    const shapes = await layer(page, await store(page));
    const keys = shapes.filter((s) => agent(s) === 'street').map((s) => value(s.children[0], 'nkey'));
    assert.deepEqual(keys, ['1', '2']);
    assert.deepEqual(shapes[0].children.slice(1).map((p) => value(p, 'trv-link')), ['1', '2']);
    await page.close();
  });

  test('a converted street loads and stores unchanged and its surface picks it', async () => {
    const page = await openEditor();
    await load(page, streetsGolden);
    const text = await store(page);
    assert.ok(text.includes('trv-agent="street"'));
    const picked = await inCanvas(page, (canvas, editor) => {
      const path = editor.document.root.querySelector('[trv-role="streetFill"]');
      return editor.picker.shapeOf(path)?.getAttribute('trv-agent');
    });
    assert.equal(picked, 'street');
    await page.close();
  });
});

describe('street geometry', () => {
  test('arcs written and read back keep their centre and turn', async () => {
    const page = await openEditor();
    // Through-points above and below the chord, near and far: the four flag pairs.
    const cases = [[{x: 234, y: 58}, '0 0'], [{x: 234, y: -58}, '0 1'], [{x: 234, y: 600}, '1 0'],
                   [{x: 234, y: -600}, '1 1']];
    const results = await page.evaluate(`(async () => {
      const g = await import('./editor/streetgeom.js');
      return ${JSON.stringify(cases)}.map(([t]) => {
        const s = g.arcThrough({x: 0, y: 0}, t, {x: 468, y: 0});
        const d = g.pathData([s]);
        const back = g.segmentsOf(d).segments[0];
        return {d, dc: Math.hypot(s.c.x - back.c.x, s.c.y - back.c.y), dt: Math.abs(s.delta - back.delta),
                offset: g.pathData(g.offsetProfile([back], 10))};
      });
    })()`);
    results.forEach((r, i) => {
      assert.match(r.d, new RegExp(` 0 ${cases[i][1]} 468,0$`), r.d);
      assert.ok(r.dc < 1e-4 && r.dt < 1e-6, JSON.stringify(r));
      // An offset arc is concentric: its radius differs by the offset.
      const [r0, r1] = [r.d, r.offset].map((d) => Number(/A([\d.]+),/.exec(d)[1]));
      assert.ok(Math.abs(Math.abs(r1 - r0) - 10) < 1e-4, `${r.d} / ${r.offset}`);
    });
    await page.close();
  });

  test('a roundabout reads back as the circle it was drawn', async () => {
    const page = await openEditor();
    // A ring wider than the street.
    for (let i = 0; i < 4; i++) await run(page, 'zoomOut');
    await run(page, 'rira_streetRoundabout');
    await drag(page, await canvasPoint(page, 0.5, 0.5), await canvasPoint(page, 0.7, 0.5));
    const shapes = await layer(page, await store(page));
    const street = shapes.find((s) => agent(s) === 'street');
    const surface = shapes.find((s) => agent(s) === 'streetSurface');
    const axis = value(street.children.find((e) => value(e, 'trv-role') === 'axis'), 'd');
    const [r] = /A([\d.]+),/.exec(axis).slice(1).map(Number);
    // The surface: two circles, the axis radius plus and less half the street's width (168).
    const radii = [...value(surface.children[1], 'd').matchAll(/A([\d.]+),/g)].map((m) => Number(m[1]));
    assert.equal(radii.length, 4);
    assert.ok(radii.every((x) => Math.abs(Math.abs(x - r) - 168) < 1e-3), `${r} ${radii}`);
    await page.close();
  });
});

describe('street handles', () => {
  test('a bend handle curves a piece through the pointer; a point handle moves its end', async () => {
    const page = await openEditor();
    await run(page, 'zoomOut');
    await drawStraight(page, 0.2, 0.5, 0.8, 0.5);
    await selectShapes(page, [1]);
    const handle = (kind, index) => inCanvas(page, (canvas, editor, kind, index) => {
      const street = editor.streets.read(editor.selection.elements[0]);
      const h = editor.streets.handles.handlesOf(street).find((x) => x.kind === kind && x.index === index);
      const p = canvas.toScreen(h.at.x, h.at.y);
      return {x: Math.round(p.x), y: Math.round(p.y)};
    }, kind, index);
    const axis = async () => {
      const street = (await layer(page, await store(page))).find((s) => agent(s) === 'street');
      return value(street.children.find((e) => value(e, 'trv-role') === 'axis'), 'd');
    };
    const bend = await handle('bend', 0);
    await drag(page, bend, {x: bend.x, y: bend.y - 60});
    assert.match(await axis(), /^M\S+ A\S+ 0 0 0 \S+$/);
    const end = await handle('vertex', 1);
    await drag(page, end, {x: end.x + 40, y: end.y});
    assert.match(await axis(), /^M\S+ A\S+ 0 0 0 \S+$/);
    assert.equal(await settledSteps(page), 3);
    await page.close();
  });
});

describe('street options', () => {
  test('showCurbReturnApex marks each curb return\'s apex; touch mode doubles the handles',
       async () => {
    const page = await openEditor({userSettings: {showCurbReturnApex: true}, pointerDevice: 'touch'});
    await drawStraight(page, 0.1, 0.5, 0.9, 0.5);
    await drawStraight(page, 0.5, 0.1, 0.5, 0.9);
    const shapes = await layer(page, await store(page));
    const returns = shapes.filter((s) => agent(s) === 'curbReturn');
    assert.equal(returns.length, 4);
    for (const r of returns) {
      const apex = r.children.find((c) => value(c, 'trv-role') === 'apex');
      assert.ok(apex, 'an apex mark');
      assert.equal(`${value(apex, 'cx')},${value(apex, 'cy')}`, value(r.children[0], 'sptApex'));
    }
    await selectShapes(page, [1]);
    const size = await inCanvas(page, () => Number(document.querySelector('.street-handles .street-lanes').getAttribute('width')));
    assert.equal(size, 16);
    await page.close();
  });
});

describe('street handles for shoulders, divider and stripe patterns', () => {
  // Screen points of a handle of the selected street and of that point moved by dy (diagram).
  const handleAt = (page, kind, pick, dy) => inCanvas(page, (canvas, editor, kind, pick, dy) => {
    const street = editor.streets.read(editor.selection.elements[0]);
    const h = editor.streets.handles.handlesOf(street)
                  .find((x) => x.kind === kind && (x.side ?? x.stripe ?? null) === pick);
    if (!h) return null;
    const p = canvas.toScreen(h.at.x, h.at.y);
    const q = canvas.toScreen(h.at.x, h.at.y + dy);
    return [{x: Math.round(p.x), y: Math.round(p.y)}, {x: Math.round(q.x), y: Math.round(q.y)}];
  }, kind, pick, dy);
  const compsOf = (street) => street.children[0].children[0].children;
  const widths = (street, tag) => compsOf(street).filter((c) => c.name === tag).map((c) => value(c, 'nwidth'));
  const patternsOf = (street) => compsOf(street).filter((c) => c.name === 'stripe')
                                     .map((c) => value(c.children[0].children[0].children[0], 'spattern'));
  const spanOf = (surface) => {
    const ys = value(surface.children[1], 'd').match(/-?[\d.]+/g).map(Number).filter((_, i) => i % 2);
    return Math.round(Math.max(...ys) - Math.min(...ys));
  };
  const edge4 = ['singledash', 'singledash'];
  // [what, kind, side or stripe, diagram dy (null: a click), shift, check(street, surface)]
  const cases = [
    ['left curb out by 24: wider shoulders', 'shoulder', 1, 24, false, (st, su) => {
      assert.deepEqual(widths(st, 'shoulder'), ['72', '72']);
      assert.equal(spanOf(su), 384);
    }],
    ['right curb out by 48', 'shoulder', -1, -48, false, (st, su) => {
      assert.deepEqual(widths(st, 'shoulder'), ['96', '96']);
      assert.equal(spanOf(su), 432);
    }],
    ['a curb pulled into the lanes: no shoulders', 'shoulder', 1, -100, false, (st, su) => {
      assert.deepEqual(compsOf(st).map((c) => c.name), ['stripe', 'lane', 'stripe', 'lane', 'stripe']);
      assert.equal(spanOf(su), 240);
    }],
    ['the centre stripe pulled apart: a painted divider', 'divider', null, 24, false, (st, su) => {
      assert.deepEqual(compsOf(st).map((c) => c.name),
                       ['stripe', 'shoulder', 'stripe', 'lane', 'stripe', 'divider', 'stripe',
                        'lane', 'stripe', 'shoulder', 'stripe']);
      const divider = compsOf(st).find((c) => c.name === 'divider');
      assert.deepEqual([value(divider, 'nwidth'), value(divider, 'ndivider')], ['48', '3']);
      assert.equal(spanOf(su), 384);
    }],
    ['the edge stripes take the next pattern', 'pattern', 'edge', null, false, (st) => {
      assert.deepEqual(patternsOf(st), [...edge4, 'doublesolid', ...edge4]);
    }],
    ['Shift: the centre stripe takes the pattern before', 'pattern', 'centre', null, true, (st) => {
      assert.deepEqual(patternsOf(st), ['singlesolid', 'singlesolid', 'singledash', 'singlesolid',
                                        'singlesolid']);
    }],
  ];
  test('each handle re-lays the street as one step; undo and redo give back the text', async () => {
    const page = await openEditor();
    for (const [what, kind, pick, dy, shiftKey, check] of cases) {
      await load(page, '');
      await drawStraight(page, 0.2, 0.5, 0.8, 0.5);
      const one = await store(page);
      await selectShapes(page, [1]);
      const [from, to] = await handleAt(page, kind, pick, dy ?? 0);
      if (dy === null) await click(page, from, {shiftKey});
      else await drag(page, from, to);
      assert.equal(await settledSteps(page), 2, what);
      const two = await store(page);
      const shapes = await layer(page, two);
      check(shapes.find((s) => agent(s) === 'street'), shapes[0]);
      await run(page, 'undo');
      assert.equal(await store(page), one, what);
      await run(page, 'redo');
      assert.equal(await store(page), two, what);
    }
    await page.close();
  });

  test('a lane stripe handle shows with two lanes a side; one-way streets have no divider handle',
       async () => {
    const page = await openEditor();
    await drawStraight(page, 0.2, 0.5, 0.8, 0.5);
    await selectShapes(page, [1]);
    assert.equal(await handleAt(page, 'pattern', 'lane', 0), null);
    await inMain(page, 'editor.streets.setLanes(editor.selection.elements[0], 2, 2)');
    const [p] = await handleAt(page, 'pattern', 'lane', 0);
    await click(page, p);
    const street = (await layer(page, await store(page))).find((s) => agent(s) === 'street');
    // Both lane stripes take the pattern after singledash; the centre keeps its own.
    assert.deepEqual(patternsOf(street), ['singlesolid', 'singlesolid', 'doublesolid', 'doublesolid',
                                          'doublesolid', 'singlesolid', 'singlesolid']);
    // A shoulder drag put back by Escape leaves the text and the steps as they were.
    const before = await store(page);
    const steps = await settledSteps(page);
    const [from, to] = await handleAt(page, 'shoulder', 1, -40);
    await drag(page, from, to, {release: false});
    assert.notEqual(await store(page), before);
    await page.key('Escape');
    await page.pointer('up', to.x, to.y, {button: 'left', buttons: 0});
    assert.equal(await store(page), before);
    assert.equal(await settledSteps(page), steps);
    await selectShapes(page, [1]);
    await inMain(page, 'editor.streets.setLanes(editor.selection.elements[0], 0, 2)');
    assert.equal(await handleAt(page, 'divider', null, 0), null);
    assert.equal(await handleAt(page, 'pattern', 'centre', 0), null);
    await page.close();
  });
});

describe('street panel', () => {
  test('the panel re-lays lanes, shoulder, divider and stripe patterns as one step', async () => {
    const page = await openEditor();
    await drawStraight(page, 0.2, 0.5, 0.8, 0.5);
    await selectShapes(page, [1]);
    const set = (name, v) => page.evaluate(`(() => { const e = document.querySelector('#street-panel [name="${name}"]'); e.value = ${JSON.stringify(v)}; })()`);
    await set('left', '2');
    await set('right', '1');
    await set('shoulder', '0');
    await set('divider', 'painted');
    await set('lane', 'doubledash');
    await page.evaluate(`[...document.querySelectorAll('#street-panel button')].find((b) => b.textContent === 'Apply').click()`);
    assert.equal(await settledSteps(page), 2);
    const street = (await layer(page, await store(page))).find((s) => agent(s) === 'street');
    const comps = street.children[0].children[0].children;
    assert.deepEqual(comps.map((c) => c.name),
                     ['stripe', 'lane', 'stripe', 'lane', 'stripe', 'divider', 'stripe', 'lane', 'stripe']);
    assert.equal(value(comps[5], 'ndivider'), '3');
    assert.equal(value(comps[2].children[0].children[0].children[0], 'spattern'), 'doubledash');
    // A bad entry applies nothing and says why.
    await set('left', '0');
    await set('right', '0');
    await page.evaluate(`[...document.querySelectorAll('#street-panel button')].find((b) => b.textContent === 'Apply').click()`);
    assert.equal(await settledSteps(page), 2);
    assert.match(await page.evaluate(`document.querySelector('#street-panel .property-error').textContent`), /one lane/);
    await page.close();
  });
});
