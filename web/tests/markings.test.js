// The road marking tools driven by pointer events in headless Chromium: crosswalk (dragged and
// laid across a street), parking stalls, free stripes with their patterns, and the stripe eraser
// on a free stripe and on a street stripe; each in its writer's form, one step, undo and redo.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {click, doubleClick, drag, hover} from './pointer.js';
import {canvasPoint, editorPages, inCanvas, inMain, readGolden, run, settledSteps, store,
        toolMessages} from './session.js';

const openEditor = editorPages();
const scene = readGolden('convert_scene.svg');
const markings = readGolden('convert_markings.svg');

// Every shape of the stored text's layers with agents, attributes and children, as plain data.
function shapesOf(text) {
  const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  const describe = (e) => ({name: e.localName, attrs: [...e.attributes].map((a) => [a.name, a.value]),
                            children: [...e.children].map(describe)});
  return [...root.querySelectorAll('g[trv-agent="layer"] > g')].map(describe);
}
const shapes = (page, text) => page.evaluate(shapesOf, text);
const names = (attrs) => attrs.map(([n]) => n);
const value = (e, name) => e.attrs.find(([n]) => n === name)?.[1];
const byAgent = async (page, text, agent) =>
  (await shapes(page, text)).filter((s) => value(s, 'trv-agent') === agent);
const role = (shape, r) => shape.children.find((c) => value(c, 'trv-role') === r);

// The same elements with the same attribute names, in order, all the way down.
function assertSameForm(mine, theirs, path = mine.name) {
  assert.equal(mine.name, theirs.name, path);
  assert.deepEqual(names(mine.attrs), names(theirs.attrs), path);
}

describe('marking tools', () => {
  test('a dragged crosswalk is written in the crosswalk writer\'s form', async () => {
    const page = await openEditor();
    await run(page, 'rira_crosswalk');
    await drag(page, await canvasPoint(page, 0.5, 0.7), await canvasPoint(page, 0.5, 0.3));
    assert.equal(await settledSteps(page), 1);
    assert.deepEqual(toolMessages(page), ['onCommandBegin rira_crosswalk',
                                          'onCommandEnd rira_crosswalk']);
    const [mine] = await byAgent(page, await store(page), 'crosswalk');
    const [theirs] = await byAgent(page, scene, 'crosswalk');
    assertSameForm(mine, theirs);
    assert.deepEqual(names(mine.children[0].attrs), names(theirs.children[0].attrs));
    assert.deepEqual(mine.children.map((c) => [c.name, value(c, 'trv-role') ?? null]),
                     theirs.children.map((c) => [c.name, value(c, 'trv-role') ?? null]));
    for (let i = 1; i < 5; i++) assertSameForm(mine.children[i], theirs.children[i]);
    const stripes = role(mine, 'crosswalkStripes');
    assert.match(value(stripes, 'transform'), /^rotate\(90\.000000 [\d.-]+,[\d.-]+\)$/);
    assertSameForm(stripes.children[0], role(theirs, 'crosswalkStripes').children[0]);
    assertSameForm(stripes.children[1], role(theirs, 'crosswalkStripes').children[1]);
    // Bars a foot wide every 2.5 feet, the row centred in the core rectangle.
    const core = role(mine, 'core');
    const length = Math.abs(parseFloat(value(core, 'y2')) - parseFloat(value(core, 'y1')));
    const bars = stripes.children.slice(1);
    let expected = 0;
    for (let s = (18 + (length % 30)) / 2; 12 + s < length; s += 30) expected++;
    assert.equal(bars.length, expected);
    assert.ok(bars.every((b) => value(b, 'width') === '12px' && value(b, 'height') === '96px'));
    await page.close();
  });

  test('a click on a street lays the crosswalk across it', async () => {
    const page = await openEditor();
    await run(page, 'zoomOut');
    await run(page, 'zoomOut');
    await run(page, 'rira_streetStraight');
    const a = await canvasPoint(page, 0.1, 0.5);
    const b = await canvasPoint(page, 0.9, 0.5);
    await click(page, a);
    await hover(page, b);
    await doubleClick(page, b);
    await run(page, 'rira_crosswalk');
    await click(page, await canvasPoint(page, 0.5, 0.52));
    assert.equal(await settledSteps(page), 2);
    const [walk] = await byAgent(page, await store(page), 'crosswalk');
    assert.equal(value(walk.children[0], 'bsnapToStreet'), 'true');
    const core = role(walk, 'core');
    const x = (n) => parseFloat(value(core, n));
    // Square to the street, across its whole width (2 lanes and 2 shoulders).
    assert.ok(Math.abs(x('x1') - x('x2')) < 1e-3);
    assert.ok(Math.abs(Math.abs(x('y2') - x('y1')) - 336) < 1e-3);
    // A click away from any street draws nothing.
    await run(page, 'rira_crosswalk');
    await click(page, await canvasPoint(page, 0.5, 0.05));
    assert.equal(await settledSteps(page), 2);
    await page.close();
  });

  test('parking stalls are written in the parking stall writer\'s form', async () => {
    const page = await openEditor();
    await run(page, 'zoomOut');
    await run(page, 'zoomOut');
    await run(page, 'rira_parkingStalls');
    const a = await canvasPoint(page, 0.2, 0.6);
    const b = await canvasPoint(page, 0.8, 0.6);
    await drag(page, a, b);
    const [mine] = await byAgent(page, await store(page), 'parkingStalls');
    const [theirs] = await byAgent(page, markings, 'parkingStalls');
    assertSameForm(mine, theirs);
    assert.deepEqual(names(mine.children[0].attrs), names(theirs.children[0].attrs));
    for (let i = 1; i < 4; i++) assertSameForm(mine.children[i], theirs.children[i]);
    assert.equal(value(mine.children[0], 'nwidth'), '108');
    assert.equal(value(mine.children[0], 'nlength'), '216');
    assert.equal(value(mine.children[0], 'stype'), 'standard');
    const core = value(role(mine, 'core'), 'd').match(/-?[\d.]+/g).map(Number);
    const curb = Math.hypot(core[2] - core[0], core[3] - core[1]);
    const d = value(role(mine, 'riraPath'), 'd');
    assert.equal(value(role(mine, 'selectable'), 'd'), d);
    // The curb to the last stall, then one line per stall, 216 long, on the left (up).
    const lines = d.split(' M').slice(1).map((l) => l.match(/-?[\d.]+/g).map(Number));
    assert.equal(lines.length, Math.floor(curb / 108 + 1e-9) + 1);
    for (const [x1, y1, x2, y2] of lines) {
      assert.ok(Math.abs(x2 - x1) < 1e-3 && Math.abs(y2 - y1 - 216) < 1e-3);
    }
    await page.close();
  });

  test('a free stripe is written in the free stripe writer\'s form, with its patterns',
       async () => {
    const page = await openEditor();
    await run(page, 'zoomOut');
    await run(page, 'rira_freeStripe');
    const a = await canvasPoint(page, 0.2, 0.4);
    const b = await canvasPoint(page, 0.8, 0.4);
    await click(page, a);
    await hover(page, b);
    await doubleClick(page, b);
    assert.equal(await settledSteps(page), 1);
    const [mine] = await byAgent(page, await store(page), 'freeStripe');
    const [theirs] = await byAgent(page, markings, 'freeStripe');
    assertSameForm(mine, theirs);
    assert.equal(value(mine, 'stroke-width'), '4');
    assert.deepEqual(names(mine.children[0].attrs), names(theirs.children[0].attrs));
    assert.deepEqual(mine.children[0].children.map((c) => c.name), ['patterns', 'handles']);
    assertSameForm(mine.children[0].children[0].children[0], theirs.children[0].children[0].children[0]);
    assertSameForm(mine.children[1], theirs.children[1]);
    assertSameForm(mine.children[2], theirs.children[2]);
    // Each pattern in turn: its item and the shape of its path.
    const cases = [
      ['singledash', /^(M\S+ L\S+ ?)+$/, (d) => d.split('M').length > 3],
      ['doublesolid', /^M\S+ L\S+ M\S+ L\S+$/, () => true],
      ['circles', /^(M\S+ a\S+ 0 1 1 \S+ a\S+ 0 1 1 \S+ ?)+$/, () => true],
      ['irregular', /^M\S+(L\S+)+$/, (d) => d.split('L').length > 3],
    ];
    for (const [pattern, form, more] of cases) {
      await inMain(page, `editor.markings.setPattern(editor.selection.shapes().find((s) => s.getAttribute('trv-agent') === 'freeStripe'), ${JSON.stringify(pattern)})`);
      const [shape] = await byAgent(page, await store(page), 'freeStripe');
      const item = shape.children[0].children[0].children[0];
      assert.equal(value(item, 'spattern'), pattern);
      const model = (await byAgent(page, markings, 'freeStripe')).map((s) => s.children[0].children[0].children[0])
                        .find((i) => value(i, 'spattern') === pattern);
      assert.deepEqual(names(item.attrs), names(model.attrs), pattern);
      const d = value(role(shape, 'visibleCore'), 'd');
      assert.match(d, form, pattern);
      assert.ok(more(d), pattern);
    }
    await page.close();
  });

  test('the eraser cuts a gap into a free stripe and into a street stripe; undo and redo',
       async () => {
    const page = await openEditor();
    await run(page, 'zoomOut');
    await run(page, 'zoomOut');
    await run(page, 'rira_freeStripe');
    const a = await canvasPoint(page, 0.2, 0.2);
    const b = await canvasPoint(page, 0.8, 0.2);
    await click(page, a);
    await hover(page, b);
    await doubleClick(page, b);
    const before = await store(page);
    await run(page, 'rira_stripeEraser');
    await drag(page, await canvasPoint(page, 0.4, 0.2), await canvasPoint(page, 0.5, 0.2));
    assert.equal(await settledSteps(page), 2);
    const after = await store(page);
    const [stripe] = await byAgent(page, after, 'freeStripe');
    const items = stripe.children[0].children[0].children;
    assert.deepEqual(items.map((i) => value(i, 'spattern')), ['singlesolid', 'invisible', 'singlesolid']);
    const starts = items.map((i) => Number(value(i, 'nstartPct')));
    assert.ok(Math.abs(starts[1] - 1 / 3) < 0.02 && Math.abs(starts[2] - 0.5) < 0.02, String(starts));
    assert.equal(stripe.children[0].children[1].children.length, 2);
    assert.equal(value(role(stripe, 'visibleCore'), 'd').split('M').length - 1, 2);
    await run(page, 'undo');
    assert.equal(await store(page), before);
    await run(page, 'redo');
    assert.equal(await store(page), after);
    // A street's edge stripe.
    await run(page, 'rira_streetStraight');
    const s1 = await canvasPoint(page, 0.1, 0.6);
    const s2 = await canvasPoint(page, 0.9, 0.6);
    await click(page, s1);
    await hover(page, s2);
    await doubleClick(page, s2);
    const edge = await inCanvas(page, (canvas, editor) => {
      const street = editor.document.root.querySelector('[trv-agent="street"] [trv-agent="stripe"] path');
      const box = street.getBoundingClientRect();
      return {x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2)};
    });
    await run(page, 'rira_stripeEraser');
    await drag(page, {x: edge.x - 40, y: edge.y}, {x: edge.x + 40, y: edge.y});
    assert.equal(await settledSteps(page), 4);
    const [street] = await byAgent(page, await store(page), 'street');
    const first = street.children[0].children[0].children[0];
    assert.deepEqual(first.children[0].children[0].children.map((i) => value(i, 'spattern')),
                     ['singlesolid', 'invisible', 'singlesolid']);
    const visible = street.children.find((c) => value(c, 'trv-agent') === 'stripe');
    assert.equal(value(visible.children[1], 'd').split('M').length - 1, 2);
    // A press on nothing leaves the tool waiting.
    await run(page, 'rira_stripeEraser');
    await drag(page, await canvasPoint(page, 0.5, 0.95), await canvasPoint(page, 0.6, 0.95));
    assert.equal(await settledSteps(page), 4);
    assert.equal(await inMain(page, 'editor.activeTool?.name'), 'rira_stripeEraser');
    await page.key('Escape');
    await page.close();
  });

  test('read-only disables the marking tools; Escape takes back a drag', async () => {
    const page = await openEditor({readOnlyMode: true});
    const states = page.messages.filter((m) => m.action === 'onCommandEnable' &&
        ['rira_crosswalk', 'rira_parkingStalls', 'rira_freeStripe', 'rira_stripeEraser'].includes(m.argument));
    assert.equal(states.length, 4);
    assert.ok(states.every((m) => m.value === false));
    const edit = await openEditor();
    await run(edit, 'rira_parkingStalls');
    await drag(edit, await canvasPoint(edit, 0.2, 0.5), await canvasPoint(edit, 0.6, 0.5), {release: false});
    await edit.key('Escape');
    assert.equal(await settledSteps(edit), 0);
    assert.equal(await inMain(edit, 'editor.document.root.querySelectorAll(\'[trv-agent="parkingStalls"]\').length'), 0);
    await page.close();
    await edit.close();
  });
});

describe('stripe panel', () => {
  test('the pattern of a selected free stripe is chosen in its panel, one step', async () => {
    const page = await openEditor();
    await run(page, 'rira_freeStripe');
    const a = await canvasPoint(page, 0.2, 0.4);
    const b = await canvasPoint(page, 0.8, 0.4);
    await click(page, a);
    await hover(page, b);
    await doubleClick(page, b);
    await inMain(page, `editor.selection.set(editor.selection.shapes().filter((s) => s.getAttribute('trv-agent') === 'freeStripe'))`);
    await page.evaluate(`(() => { const s = document.querySelector('#stripe-panel select'); s.value = 'dashsolid'; s.dispatchEvent(new Event('change')); })()`);
    assert.equal(await settledSteps(page), 2);
    const [stripe] = await byAgent(page, await store(page), 'freeStripe');
    assert.equal(value(stripe.children[0].children[0].children[0], 'spattern'), 'dashsolid');
    assert.equal(await page.evaluate(`document.querySelector('#stripe-panel select').value`), 'dashsolid');
    await page.close();
  });
});

describe('parking stalls', () => {
  // The golden's rows laid again from their curb lines and settings: the same separators.
  test('rows laid from the golden\'s settings give its stall lines and tees', async () => {
    const page = await openEditor();
    const rows = await page.evaluate(`(async () => {
      const M = await import('./editor/markings.js');
      const text = ${JSON.stringify(markings)};
      const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
      return [...root.querySelectorAll('[trv-agent="parkingStalls"]')].map((g) => {
        const meta = g.querySelector('metadata');
        const core = g.querySelector('[trv-role="core"]').getAttribute('d').match(/-?[\\d.]+/g).map(Number);
        const made = M.parkingElement(document, {x: core[0], y: core[1]}, {x: core[2], y: core[3]}, {
          width: Number(meta.getAttribute('nwidth')), length: Number(meta.getAttribute('nlength')),
          angle: Number(meta.getAttribute('nrotation')) + 90, separator: meta.getAttribute('sseparator'),
          strokeWidth: 0.6});
        const attrs = (e) => [...e.attributes].map((a) => a.name + '=' + a.value).join(' ');
        return {golden: g.querySelector('[trv-role="riraPath"]').getAttribute('d'),
                made: made.querySelector('[trv-role="riraPath"]').getAttribute('d'),
                goldenMeta: attrs(meta), madeMeta: attrs(made.querySelector('metadata'))};
      });
    })()`);
    assert.equal(rows.length, 4);
    for (const row of rows) {
      assert.equal(row.madeMeta, row.goldenMeta);
      const a = row.golden.match(/-?[\d.]+/g).map(Number);
      const b = row.made.match(/-?[\d.]+/g).map(Number);
      assert.equal(b.length, a.length, row.made);
      // The golden's widths are rounded to hundredths; nine stalls add that up.
      a.forEach((v, i) => assert.ok(Math.abs(v - b[i]) < 0.06, `${i}: ${row.golden} / ${row.made}`));
    }
    await page.close();
  });

  test('the parking panel lays a row again with tees, one step', async () => {
    const page = await openEditor();
    await run(page, 'zoomOut');
    await run(page, 'rira_parkingStalls');
    await drag(page, await canvasPoint(page, 0.2, 0.6), await canvasPoint(page, 0.8, 0.6));
    await inMain(page, `editor.selection.set(editor.selection.shapes().filter((s) => s.getAttribute('trv-agent') === 'parkingStalls'))`);
    await page.evaluate(`(() => {
      const panel = document.getElementById('parking-panel');
      panel.querySelector('[name="separator"]').value = 'tee';
      panel.querySelector('[name="angle"]').value = '60';
      [...panel.querySelectorAll('button')].find((b) => b.textContent === 'Apply').click();
    })()`);
    assert.equal(await settledSteps(page), 2);
    const [row] = await byAgent(page, await store(page), 'parkingStalls');
    assert.equal(value(row.children[0], 'sseparator'), 'tee');
    assert.equal(value(row.children[0], 'nrotation'), '330');
    await page.evaluate(`(() => {
      const panel = document.getElementById('parking-panel');
      panel.querySelector('[name="angle"]').value = '190';
      [...panel.querySelectorAll('button')].find((b) => b.textContent === 'Apply').click();
    })()`);
    assert.equal(await settledSteps(page), 2);
    assert.match(await page.evaluate(`document.querySelector('#parking-panel .property-error').textContent`), /Angle/);
    await page.close();
  });
});

describe('crosswalk styles', () => {
  test('the golden\'s crosswalks laid again from their own lines give their bars and bands',
       async () => {
    const page = await openEditor();
    const walks = await page.evaluate(`(async () => {
      const M = await import('./editor/markings.js');
      const root = new DOMParser().parseFromString(${JSON.stringify(scene)}, 'image/svg+xml').documentElement;
      return [...root.querySelectorAll('[trv-agent="crosswalk"]')].map((g) => {
        const line = (r) => g.querySelector('[trv-role="' + r + '"]');
        const n = (e, a) => parseFloat(e.getAttribute(a));
        const core = line('core');
        const across = line('coreWidth');
        const made = M.crosswalkElement(document, {x: n(core, 'x1'), y: n(core, 'y1')},
            {x: n(core, 'x2'), y: n(core, 'y2')}, {
              width: Math.hypot(n(across, 'x2') - n(across, 'x1'), n(across, 'y2') - n(across, 'y1')),
              strokeWidth: Number(g.getAttribute('stroke-width')),
              style: g.querySelector('metadata').getAttribute('sstripeType') === 'horizontal' ? 'lines' : 'bars',
              colour: g.getAttribute('stroke')});
        const shapes = (e) => [...e.querySelector('[trv-role="crosswalkStripes"]').children]
            .map((c) => ({form: c.localName + ' ' + [...c.attributes].map((a) => a.name).join(' '),
                          numbers: [...c.attributes].map((a) => a.value).join(' ')}));
        return {golden: shapes(g), made: shapes(made),
                type: made.querySelector('metadata').getAttribute('sstripeType')};
      });
    })()`);
    assert.deepEqual(walks.map((w) => w.type), ['vertical', 'horizontal']);
    for (const walk of walks) {
      assert.equal(walk.made.length, walk.golden.length, JSON.stringify(walk.made));
      walk.golden.forEach((g, i) => {
        assert.equal(walk.made[i].form, g.form);
        const a = g.numbers.match(/-?\d+(\.\d+)?/g).map(Number);
        const b = walk.made[i].numbers.match(/-?\d+(\.\d+)?/g).map(Number);
        assert.equal(b.length, a.length, `${g.numbers}\n${walk.made[i].numbers}`);
        // The writer works in whole logical units: a few hundredths either way.
        a.forEach((v, k) => assert.ok(Math.abs(v - b[k]) < 0.05, `${g.numbers}\n${walk.made[i].numbers}`));
      });
    }
    await page.close();
  });

  test('band ends are cut at the end-cap angles as the crosswalk writer cuts them', async () => {
    const page = await openEditor();
    // The crosswalk writer's cases: axis (-50, 50) to (50, 50), 40 wide, weight 10.
    const cases = [
      ['square ends', [0, 0, 0, 0], ['M-50,75 L-50,65 L50,65 L50,75 z', 'M-50,35 L-50,25 L50,25 L50,35 z']],
      ['top edge slanted at both ends', [45, 45, 0, 0],
       ['M-55,75 L-45,65 L55,65 L45,75 z', 'M-50,35 L-50,25 L50,25 L50,35 z']],
      ['bottom edge slanted at its start', [0, 0, 45, 0],
       ['M-50,75 L-50,65 L50,65 L50,75 z', 'M-55,35 L-45,25 L50,25 L50,35 z']],
      ['a right angle cuts square at the half width', [90, 0, 0, 0],
       ['M-55,70 L-45,70 L50,65 L50,75 z', 'M-50,35 L-50,25 L50,25 L50,35 z']],
    ];
    for (const [what, angles, bands] of cases) {
      const got = await page.evaluate(async (angles) => {
        const m = await import('./editor/markings.js');
        const r = (p) => `${Math.round(p.x * 1e6) / 1e6},${Math.round(p.y * 1e6) / 1e6}`;
        return [[70, 0], [30, 2]].map(([y, i]) => {
          const q = m.mitredBand({x: -50, y}, {x: 50, y}, 10, angles[i], angles[i + 1]);
          return `M${r(q[0])} L${r(q[1])} L${r(q[2])} L${r(q[3])} z`;
        });
      }, angles);
      assert.deepEqual(got, bands, what);
    }
    await page.close();
  });

  test('the crosswalk panel sets end-cap angles; laid again they stay', async () => {
    const page = await openEditor();
    await run(page, 'rira_crosswalk');
    await drag(page, await canvasPoint(page, 0.3, 0.5), await canvasPoint(page, 0.7, 0.5));
    await inMain(page, `editor.selection.set(editor.selection.shapes().filter((s) => s.getAttribute('trv-agent') === 'crosswalk'))`);
    const apply = (values) => page.evaluate(`((values) => {
      const panel = document.getElementById('crosswalk-panel');
      for (const [name, v] of Object.entries(values)) panel.querySelector('[name="' + name + '"]').value = v;
      [...panel.querySelectorAll('button')].find((b) => b.textContent === 'Apply').click();
      return panel.querySelector('.property-error')?.textContent ?? '';
    })(${JSON.stringify(values)})`);
    assert.equal(await apply({style: 'lines', ntopLeftEndCapAngle: '30', nbottomRightEndCapAngle: '-20'}), '');
    const [walk] = await byAgent(page, await store(page), 'crosswalk');
    const caps = ['ntopLeftEndCapAngle', 'ntopRightEndCapAngle', 'nbottomLeftEndCapAngle',
                  'nbottomRightEndCapAngle'];
    assert.deepEqual(caps.map((n) => value(walk.children[0], n)), ['30', '0', '0', '-20']);
    // The top band's start and the bottom band's end are slanted: their two corners differ in x.
    const bands = role(walk, 'crosswalkStripes').children.filter((c) => c.name === 'path')
                      .map((c) => value(c, 'd').match(/-?[\d.]+/g).map(Number));
    assert.equal(bands.length, 2);
    assert.ok(Math.abs(bands[0][0] - bands[0][2]) > 0.1 && Math.abs(bands[0][4] - bands[0][6]) < 1e-6);
    assert.ok(Math.abs(bands[1][0] - bands[1][2]) < 1e-6 && Math.abs(bands[1][4] - bands[1][6]) > 0.1);
    // Another width keeps the angles; a bad angle applies nothing.
    assert.equal(await apply({width: '12 ft'}), '');
    const [wider] = await byAgent(page, await store(page), 'crosswalk');
    assert.deepEqual(caps.map((n) => value(wider.children[0], n)), ['30', '0', '0', '-20']);
    assert.match(await apply({ntopRightEndCapAngle: '90'}), /End angles/);
    assert.equal(await settledSteps(page), 3);
    await page.close();
  });

  test('the crosswalk panel turns bars into lines and sets the width, one step', async () => {
    const page = await openEditor();
    await run(page, 'rira_crosswalk');
    await drag(page, await canvasPoint(page, 0.5, 0.7), await canvasPoint(page, 0.5, 0.3));
    await inMain(page, `editor.selection.set(editor.selection.shapes().filter((s) => s.getAttribute('trv-agent') === 'crosswalk'))`);
    await page.evaluate(`(() => {
      const panel = document.getElementById('crosswalk-panel');
      panel.querySelector('[name="style"]').value = 'lines';
      panel.querySelector('[name="width"]').value = '10 ft';
      [...panel.querySelectorAll('button')].find((b) => b.textContent === 'Apply').click();
    })()`);
    assert.equal(await settledSteps(page), 2);
    const [walk] = await byAgent(page, await store(page), 'crosswalk');
    assert.equal(value(walk.children[0], 'sstripeType'), 'horizontal');
    const stripes = role(walk, 'crosswalkStripes').children;
    assert.deepEqual(stripes.map((c) => c.name), ['rect', 'path', 'path']);
    assert.equal(value(stripes[0], 'height'), '120px');
    await page.close();
  });
});
