// The text tools driven by pointer events in headless Chromium: text box, callout and dimension
// line are written in the rendering library's forms as one history step each, their in-place
// text goes in as characters, and undo and redo give back the exact texts.
import assert from 'node:assert/strict';
import {before, describe, test} from 'node:test';

import {reported} from './editing.js';
import {drag} from './pointer.js';
import {canvasPoint, closeTo, editorPages, load, main, readGolden, run, steps, store, toDiagram,
        toolMessages, typeText}
    from './session.js';

const plain = readGolden('convert_plain.svg');
const scene = readGolden('convert_scene.svg');

const openEditor = editorPages();
const textareaOpen = (page) => page.evaluate(`document.querySelector('textarea') !== null`);

// Types the lines with Enter between them and commits with Ctrl+Enter.
async function typeLines(page, lines) {
  for (const [i, line] of lines.entries()) {
    if (i > 0) await page.key('Enter');
    await typeText(page, line);
  }
  await page.key('Enter', {ctrlKey: true});
}

// The form of an element tree: each element as [name, attribute names, trv-agent, trv-role,
// metadata attribute names, children's forms]; whitespace and text content left out, "transform"
// too (the writer adds it only to turned elements).
function formIn(text, selector) {
  const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  const form = (e) => [
    e.localName,
    [...e.attributes].map((a) => a.name).filter((n) => n !== 'transform'),
    e.getAttribute('trv-agent'),
    e.getAttribute('trv-role'),
    [...e.children].filter((c) => c.localName !== 'metadata').map(form),
    [...(e.querySelector(':scope > metadata')?.attributes ?? [])].map((a) => a.name),
  ];
  return [...root.querySelectorAll(selector)].map((e) => ({form: form(e), xml: e.outerHTML}));
}
const forms = (page, text, selector) => page.evaluate(formIn, text, selector);

// Attribute values of the shapes matching selector in a stored text, as numbers where they are.
function valuesIn(text, selector) {
  const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  const values = (e) => Object.fromEntries([...e.attributes].map((a) => [a.name, a.value]));
  return [...root.querySelectorAll(selector)].map((shape) => ({
    shape: values(shape),
    meta: values(shape.querySelector(':scope > metadata')),
    parts: [...shape.children].filter((c) => c.localName !== 'metadata').map((c) => ({
      name: c.localName, ...values(c),
      path: c.querySelector('path')?.getAttribute('d') ?? null,
      lines: [...c.querySelectorAll(':scope > text')].map((t) => ({
        text: t.textContent, children: t.children.length, x: parseFloat(t.getAttribute('x')),
        y: parseFloat(t.getAttribute('y')),
      })),
      stext: c.querySelector(':scope > metadata')?.getAttribute('stext') ?? null,
    })),
  }));
}
const values = (page, text, selector) => page.evaluate(valuesIn, text, selector);

const NBSP = '\u00a0';

// The callout and the dimension line as the writers' Parts write them (no golden holds one).
const TEXT_GROUP = (rect) => ['g',
  ['trv-agent', 'trv-role', 'text-anchor', 'fill', 'stroke-width', 'stroke-opacity', 'font-size',
   'fill-opacity'],
  'text', 'text',
  [...(rect ? [['rect', ['x', 'y', 'width', 'height', 'fill', 'stroke-width', 'stroke-opacity'],
                null, null, [], []]] : []),
   ['text', ['text-anchor', 'x', 'y'], null, null, [], []]],
  ['nversion', 'bautoWrap', 'stxtAutoSize', 'stext']];
const withLines = (group, count) =>
  [...group.slice(0, 4), [...group[4].filter((c) => c[0] !== 'text'),
                          ...Array(count).fill(group[4].at(-1))], group[5]];
const LINE = (role, more = []) => ['line', ['trv-role', 'x1', 'y1', 'x2', 'y2', ...more], null,
                                   role, [], []];
const SELECTION = ['stroke-opacity', 'stroke-dasharray', 'class', 'stroke-linecap'];
const TERMINATOR = (role) => ['g', ['trv-agent', 'trv-role', 'stroke', 'fill', 'stroke-width'],
                              'terminator', role, [['path', ['d', 'stroke-width'], null, null,
                                                    [], []]], []];
const CALLOUT_FORM = (lines) => ['g', ['trv-agent', 'stroke-width', 'stroke', 'fill'], 'callout',
                                  null, [
  LINE('visibleCore'),
  LINE('core', SELECTION),
  ['rect', ['trv-role', 'x', 'y', 'width', 'height', 'rx', 'ry', 'fill'], null, 'calloutRect',
   [], []],
  LINE('calloutUnderline', ['stroke-width', 'stroke-opacity']),
  ...(lines > 0 ? [withLines(TEXT_GROUP(false), lines)] : []),
  TERMINATOR('startTerminator'),
], ['nversion', 'scalloutType', 'sterminatorType', 'sterminatorStyle', 'nterminatorWidth',
    'sstrokePattern']];
const DIMENSION_FORM = ['g', ['trv-agent', 'stroke-linecap', 'stroke-width', 'stroke'], 'axial',
                        null, [
  LINE('core', [...SELECTION, 'fill']),
  LINE('visibleCore'),
  TERMINATOR('startTerminator'),
  TERMINATOR('stopTerminator'),
  TEXT_GROUP(true),
], ['nversion', 'sterminatorType', 'sterminatorStyle', 'nterminatorWidth', 'ntxtPosition',
    'bshowLength', 'sstrokePattern', 'bshowInterval']];

const SELECTORS = {
  textBox: 'g[trv-agent="cluster"]:has(> rect[trv-agent="textBox"])',
  callout: 'g[trv-agent="callout"]',
  dimension: 'g[trv-agent="axial"]',
};

// A tool drawn on a fresh page over a diagram; answers {page, before, after, from, to, a, b}.
async function drawWith(tool, lines, {options = {}, diagram = plain, fromAt = [0.3, 0.3],
                                      toAt = [0.6, 0.45]} = {}) {
  const page = await openEditor(options);
  await load(page, diagram);
  const before = await store(page);
  const from = await canvasPoint(page, ...fromAt);
  const to = await canvasPoint(page, ...toAt);
  await run(page, tool);
  await drag(page, from, to);
  if (lines !== null) {
    assert.ok(await textareaOpen(page), 'the text editing opens');
    await typeLines(page, lines);
  }
  await page.waitForMessage((m) => m.action === 'onCommandEnd');
  return {page, before, after: await store(page), a: await toDiagram(page, from),
          b: await toDiagram(page, to), from, to};
}

describe('text tools', () => {
  let goldenTextBox;
  before(async () => {
    const page = await openEditor();
    // The golden's text box with two lines.
    goldenTextBox = (await forms(page, scene, SELECTORS.textBox))
                        .find((f) => f.xml.includes('Oak Avenue')).form;
    await page.close();
  });

  test('a text box with three lines takes the golden text box\'s form', async () => {
    const lines = ['Point of <impact>', 'A & B', 'V1 🚗 north'];
    const {page, before, after, a, b} = await drawWith('rira_textBox', lines);
    try {
      assert.deepEqual(toolMessages(page), ['onCommandBegin rira_textBox',
                                            'onCommandEnd rira_textBox']);
      assert.equal(await steps(page), 1);
      assert.equal(await textareaOpen(page), false);
      const [drawn] = await forms(page, after, SELECTORS.textBox);
      const expected = [...goldenTextBox.slice(0, 4),
                        goldenTextBox[4].map((c) => (c[2] === 'text' ? withLines(c, 3) : c)),
                        goldenTextBox[5]];
      assert.deepEqual(drawn.form, expected);
      const [shape] = await values(page, after, SELECTORS.textBox);
      assert.equal(shape.shape['stroke-width'], '0');
      assert.equal(shape.shape.fill, 'transparent');
      const [core, text] = shape.parts;
      const box = {x: Math.min(a.x, b.x), y: Math.min(a.y, b.y), w: Math.abs(b.x - a.x),
                   h: Math.abs(b.y - a.y)};
      closeTo(parseFloat(core.x), box.x, 'x');
      closeTo(parseFloat(core.y), box.y, 'y');
      closeTo(parseFloat(core.width), box.w, 'width');
      closeTo(parseFloat(core.height), box.h, 'height');
      assert.equal(text.stext, lines.join('\n'));
      // Characters, not markup; blanks as no-break spaces; the block centred in the box.
      const size = parseFloat(text['font-size']);
      const top = box.y + box.h / 2 + 3 * 1.1 * size / 2;
      for (const [i, line] of text.lines.entries()) {
        assert.equal(line.text, lines[i].replaceAll(' ', NBSP));
        assert.equal(line.children, 0);
        closeTo(line.x, box.x + box.w / 2, `line ${i} x`);
        closeTo(-line.y, top - 0.85 * size - i * 1.1 * size, `line ${i} baseline`);
      }
      await run(page, 'undo');
      assert.equal(await store(page), before);
      await run(page, 'redo');
      assert.equal(await store(page), after);
    } finally {
      await page.close();
    }
  });

  // Text lines of the callout: none keeps the empty note frame.
  for (const lines of [['Skid marks', 'begin here & <end>'], []]) {
    test(`a callout with ${lines.length} lines of text in the writer's form`, async () => {
      const {page, before, after, a, b} =
          await drawWith('rira_callout', lines, {options: {userSettings: {strokeWidth: '1 in'}},
                                                 diagram: scene});
      try {
        assert.deepEqual(toolMessages(page), ['onCommandBegin rira_callout',
                                              'onCommandEnd rira_callout']);
        assert.equal(await steps(page), 1);
        const [drawn] = await forms(page, after, SELECTORS.callout);
        assert.deepEqual(drawn.form, CALLOUT_FORM(lines.length));
        const [shape] = await values(page, after, SELECTORS.callout);
        assert.equal(shape.meta.scalloutType, 'box');
        assert.equal(shape.meta.sterminatorType, 'startOnly');
        assert.equal(shape.meta.sterminatorStyle, 'arrowSimple');
        assert.equal(shape.meta.nterminatorWidth, '5');
        assert.equal(shape.shape['stroke-width'], '1');
        const part = (role) => shape.parts.find((p) => p['trv-role'] === role);
        const core = part('core');
        closeTo(parseFloat(core.x1), a.x, 'leader start x');
        closeTo(parseFloat(core.y1), a.y, 'leader start y');
        closeTo(parseFloat(core.x2), b.x, 'leader end x');
        closeTo(parseFloat(core.y2), b.y, 'leader end y');
        // The visible leader starts behind the arrow, whose tip is the pressed point.
        const visible = part('visibleCore');
        const length = Math.hypot(b.x - a.x, b.y - a.y);
        closeTo(Math.hypot(parseFloat(visible.x1) - a.x, parseFloat(visible.y1) - a.y), 5, 'trim');
        closeTo(Math.hypot(parseFloat(visible.x2) - b.x, parseFloat(visible.y2) - b.y), 0, 'end');
        assert.ok(length > 5);
        const tip = /^M([-\d.]+),([-\d.]+) /.exec(part('startTerminator').path);
        closeTo(Number(tip[1]), a.x, 'arrow tip x', 1e-5);
        closeTo(Number(tip[2]), a.y, 'arrow tip y', 1e-5);
        // The note frame is centred on the leader's end and holds every line.
        const frame = part('calloutRect');
        const size = lines.length > 0 ? parseFloat(part('text')['font-size']) : null;
        const fx = parseFloat(frame.x);
        const fy = parseFloat(frame.y);
        const fw = parseFloat(frame.width);
        const fh = parseFloat(frame.height);
        closeTo(fx + fw / 2, b.x, 'note centre x');
        closeTo(fy + fh / 2, b.y, 'note centre y');
        closeTo(parseFloat(frame.rx), fh / 4, 'rx');
        const underline = part('calloutUnderline');
        closeTo(parseFloat(underline.y1), fy, 'underline at the bottom');
        if (lines.length > 0) {
          const text = part('text');
          assert.equal(text.stext, lines.join('\n'));
          assert.equal(text['text-anchor'], 'start');
          closeTo(fh, lines.length * 1.1 * size + 2 * 1.1 * size / 6 + 1, 'frame height');
          for (const [i, line] of text.lines.entries()) {
            assert.equal(line.text, lines[i].replaceAll(' ', NBSP));
            assert.equal(line.children, 0);
            assert.ok(line.x > fx && line.x < fx + fw / 2, `line ${i} starts in the frame`);
          }
          assert.equal(new Set(text.lines.map((l) => l.x)).size, 1, 'one left edge');
          // The lines' block lies inside the frame.
          assert.ok(-text.lines[0].y < fy + fh && -text.lines.at(-1).y > fy);
        } else {
          assert.ok(fw > 0 && fh > 0, 'the empty note keeps a frame');
        }
        await run(page, 'undo');
        assert.equal(await store(page), before);
        await run(page, 'redo');
        assert.equal(await store(page), after);
      } finally {
        await page.close();
      }
    });
  }

  // An end dragged by its vertex handle, then the line turned: arrows, visible line and length
  // follow, one step each, and undo gives the drawn text back.
  test('a dimension line measures again when an end is dragged or the line turned', async () => {
    const {page, after, b} = await drawWith('rira_dimensionLine', null,
                                            {diagram: scene, fromAt: [0.2, 0.7], toAt: [0.5, 0.3]});
    try {
      await page.evaluate(`${main}.then(({editor}) => editor.selection.set([[...editor.document
          .root.querySelectorAll('g[trv-agent="axial"]')].pop()]))`);
      const end = await page.evaluate(`${main}.then(({canvas}) => {
          const p = canvas.toScreen(${b.x}, ${b.y});
          return {x: Math.round(p.x), y: Math.round(p.y)};
      })`);
      const target = await canvasPoint(page, 0.8, 0.35);
      await drag(page, end, target);
      assert.equal(await steps(page), 2);
      const check = async (text) => {
        const [shape] = await values(page, text, SELECTORS.dimension);
        const part = (role) => shape.parts.find((p) => p['trv-role'] === role);
        const core = part('core');
        const visible = part('visibleCore');
        const [x1, y1, x2, y2] = ['x1', 'y1', 'x2', 'y2'].map((n) => parseFloat(core[n]));
        const length = Math.hypot(x2 - x1, y2 - y1);
        const arrow = parseFloat(shape.meta.nterminatorWidth);
        closeTo(parseFloat(visible.x2), x2 - (x2 - x1) / length * arrow, 'visible x2');
        closeTo(parseFloat(visible.y2), y2 - (y2 - y1) / length * arrow, 'visible y2');
        const expected = await page.evaluate(`import('./editor/texttools.js').then(
            ({formatLength}) => formatLength(${length}, 'feet'))`);
        assert.equal(part('text').stext, expected);
        return {x2, y2, length};
      };
      const dragged = await store(page);
      const moved = await check(dragged);
      const aimed = await toDiagram(page, target);
      closeTo(moved.x2, aimed.x, 'the dragged end x', 1e-3);
      closeTo(moved.y2, aimed.y, 'the dragged end y', 1e-3);
      assert.notEqual(dragged, after);
      await run(page, 'rotateCounterClockwise');
      const turned = await check(await store(page));
      closeTo(turned.length, moved.length, 'a turn keeps the length', 1e-6);
      await run(page, 'undo');
      await run(page, 'undo');
      assert.equal(await store(page), after);
    } finally {
      await page.close();
    }
  });

  // The user's unit (none: feet and inches), the drag as canvas fractions.
  const DIMENSIONS = [
    [undefined, 'up to the right', [0.2, 0.7], [0.7, 0.3]],
    ['meters', 'up to the right', [0.2, 0.7], [0.7, 0.3]],
    [undefined, 'down to the left', [0.7, 0.3], [0.2, 0.7]],
    [undefined, 'up and a little left', [0.5, 0.8], [0.45, 0.2]],
  ];
  for (const [uom, way, fromAt, toAt] of DIMENSIONS) {
    test(`a dimension line ${way} in the writer's form, its length in ` +
         `${uom ?? 'feet and inches'}`, async () => {
      const {page, before, after, a, b} = await drawWith(
          'rira_dimensionLine', null, {options: uom ? {userSettings: {uom}} : {},
                                       diagram: scene, fromAt, toAt});
      try {
        assert.deepEqual(toolMessages(page), ['onCommandBegin rira_dimensionLine',
                                              'onCommandEnd rira_dimensionLine']);
        assert.equal(await steps(page), 1);
        assert.equal(await textareaOpen(page), false);
        const [drawn] = await forms(page, after, SELECTORS.dimension);
        assert.deepEqual(drawn.form, DIMENSION_FORM);
        const [shape] = await values(page, after, SELECTORS.dimension);
        assert.equal(shape.meta.nversion, '2');
        assert.equal(shape.meta.bshowLength, 'true');
        assert.equal(shape.meta.ntxtPosition, '1');
        assert.equal(shape.meta.sterminatorType, 'both');
        const part = (role) => shape.parts.find((p) => p['trv-role'] === role);
        const core = part('core');
        closeTo(parseFloat(core.x1), a.x, 'x1');
        closeTo(parseFloat(core.y1), a.y, 'y1');
        closeTo(parseFloat(core.x2), b.x, 'x2');
        closeTo(parseFloat(core.y2), b.y, 'y2');
        const length = Math.hypot(b.x - a.x, b.y - a.y);
        const expected = await page.evaluate(`import('./editor/texttools.js').then(
            ({formatLength}) => formatLength(${length}, ${JSON.stringify(uom ?? 'feet')}))`);
        assert.match(expected, uom ? / m$| cm$/ : /'/);
        const text = part('text');
        assert.equal(text.stext, expected);
        assert.equal(text.lines.length, 1);
        assert.equal(text.lines[0].text, expected.replaceAll(' ', NBSP));
        // The text turns with the line but never reads upside down.
        let degrees = Math.atan2(b.y - a.y, b.x - a.x) * 180 / Math.PI;
        if (degrees < 0) degrees += 360;
        if (degrees > 90 && degrees < 270) degrees -= 180;
        assert.equal(text.transform, `scale(1,-1), rotate(${(-degrees).toFixed(2)})`);
        // It sits at the middle of the line, on its left side (seen from the start).
        const size = parseFloat(text['font-size']);
        const turn = degrees * Math.PI / 180;
        const lx = text.lines[0].x;
        const ly = -text.lines[0].y + 0.85 * size - size / 2;
        const centre = {x: lx * Math.cos(turn) - ly * Math.sin(turn),
                        y: lx * Math.sin(turn) + ly * Math.cos(turn)};
        const along = ((centre.x - a.x) * (b.x - a.x) + (centre.y - a.y) * (b.y - a.y)) /
                      (length * length);
        closeTo(along, 0.5, 'at the middle');
        assert.ok((b.x - a.x) * (centre.y - a.y) - (b.y - a.y) * (centre.x - a.x) > 0, 'left');
        // Arrows at both ends, tips on the end points.
        for (const [role, p] of [['startTerminator', a], ['stopTerminator', b]]) {
          const tip = /^M([-\d.]+),([-\d.]+) /.exec(part(role).path);
          closeTo(Number(tip[1]), p.x, `${role} x`, 1e-5);
          closeTo(Number(tip[2]), p.y, `${role} y`, 1e-5);
        }
        await run(page, 'undo');
        assert.equal(await store(page), before);
        await run(page, 'redo');
        assert.equal(await store(page), after);
      } finally {
        await page.close();
      }
    });
  }

  test('lengths in the user\'s unit', async () => {
    const page = await openEditor();
    try {
      const CASES = [
        [12, 'feet', '1\''], [18, 'feet', '1\' 6"'], [6, 'feet', '6"'], [143.9, 'feet', '12\''],
        [0.5, 'feet', '0.5"'], [246.7, 'inches', '20\' 7"'], [-18, 'feet', '-1\' 6"'],
        [39.37007874, 'meters', '1 m'], [50, 'meters', '1.27 m'], [10, 'metres', '25 cm'],
        [0.1, 'meters', '0.3 cm'], [393.7007874, 'Meters', '10 m'],
      ];
      const got = await page.evaluate(`import('./editor/texttools.js').then(({formatLength}) =>
          ${JSON.stringify(CASES)}.map(([inches, uom]) => formatLength(inches, uom)))`);
      assert.deepEqual(got, CASES.map((c) => c[2]));
    } finally {
      await page.close();
    }
  });

  test('the tools place snapped points', async () => {
    const page = await openEditor();
    try {
      await load(page, plain);
      // A snap that rounds to whole units and records what it was asked.
      await page.evaluate(`${main}.then(({editor}) => {
        window.__asked = [];
        editor.snap = {
          point(p, o = {}) {
            window.__asked.push({from: o.from ?? null, exclude: (o.exclude ?? []).length,
                                 angle: o.angle === true});
            return {x: Math.round(p.x), y: Math.round(p.y), snapped: true};
          },
          clear() { window.__cleared = (window.__cleared ?? 0) + 1; },
        };
      })`);
      await run(page, 'rira_dimensionLine');
      await drag(page, await canvasPoint(page, 0.3, 0.3), await canvasPoint(page, 0.6, 0.5),
                 {shiftKey: true});
      await page.waitForMessage((m) => m.action === 'onCommandEnd');
      const [shape] = await values(page, await store(page), SELECTORS.dimension);
      const core = shape.parts.find((p) => p['trv-role'] === 'core');
      for (const name of ['x1', 'y1', 'x2', 'y2']) {
        assert.ok(Number.isInteger(parseFloat(core[name])), `${name} = ${core[name]}`);
      }
      const asked = await page.evaluate('window.__asked');
      assert.equal(asked[0].from, null);
      assert.equal(asked[0].angle, false);
      assert.ok(asked.slice(1).every((q) => q.from !== null && q.exclude === 1 && q.angle),
                'the drag asks for 15° steps with Shift held');
      assert.ok(await page.evaluate('window.__cleared >= 1'));
    } finally {
      await page.close();
    }
  });

  // How a new text shape is given up: nothing stays, no step.
  const ENDINGS = [
    ['Escape during the drag', 'rira_callout', async (page, from, to) => {
      await drag(page, from, to, {release: false});
      await page.key('Escape');
      await page.pointer('up', to.x, to.y, {button: 'left', buttons: 0});
    }],
    ['abortCurrentRira during the drag', 'rira_dimensionLine', async (page, from, to) => {
      await drag(page, from, to, {release: false});
      await run(page, 'abortCurrentRira');
      await page.pointer('up', to.x, to.y, {button: 'left', buttons: 0});
    }],
    ['Escape in the text box\'s editing', 'rira_textBox', async (page, from, to) => {
      await drag(page, from, to);
      await typeText(page, 'gone');
      await page.key('Escape');
    }],
    ['Escape in the callout\'s editing', 'rira_callout', async (page, from, to) => {
      await drag(page, from, to);
      await typeText(page, 'gone');
      await page.key('Escape');
    }],
    ['a blank text in a text box', 'rira_textBox', async (page, from, to) => {
      await drag(page, from, to);
      await typeText(page, '   ');
      await page.key('Enter');
      await page.key('Enter', {ctrlKey: true});
    }],
    ['a release on the pressed point', 'rira_textBox', async (page, from) => {
      await page.pointer('down', from.x, from.y, {button: 'left', buttons: 1});
      await page.pointer('up', from.x, from.y, {button: 'left', buttons: 0});
    }],
  ];
  for (const [label, tool, act] of ENDINGS) {
    test(`${label} leaves nothing`, async () => {
      const page = await openEditor();
      try {
        await load(page, plain);
        const before = await store(page);
        await run(page, tool);
        await act(page, await canvasPoint(page, 0.3, 0.3), await canvasPoint(page, 0.6, 0.6));
        await page.waitForMessage((m) => m.action === 'onCommandEnd');
        assert.deepEqual(toolMessages(page), [`onCommandBegin ${tool}`, `onCommandEnd ${tool}`]);
        assert.equal(await textareaOpen(page), false);
        assert.equal(await page.evaluate(`${main}.then(({editor}) => editor.activeTool)`), null);
        assert.equal(await steps(page), 0);
        assert.equal(await store(page), before);
      } finally {
        await page.close();
      }
    });
  }

  test('abortCurrentRira in a callout\'s editing keeps what was typed', async () => {
    const page = await openEditor();
    try {
      await load(page, plain);
      await run(page, 'rira_callout');
      await drag(page, await canvasPoint(page, 0.3, 0.3), await canvasPoint(page, 0.6, 0.6));
      await typeText(page, 'kept');
      await run(page, 'abortCurrentRira');
      await page.waitForMessage((m) => m.action === 'onCommandEnd');
      assert.equal(await steps(page), 1);
      const [shape] = await values(page, await store(page), SELECTORS.callout);
      assert.equal(shape.parts.find((p) => p.name === 'g' && p.stext !== null).stext, 'kept');
    } finally {
      await page.close();
    }
  });

  test('read-only: the tools are disabled and draw nothing', async () => {
    const page = await openEditor({readOnlyMode: true});
    try {
      await load(page, plain);
      const before = await store(page);
      for (const tool of ['rira_textBox', 'rira_callout', 'rira_dimensionLine']) {
        assert.equal(reported(page, tool), false, tool);
        await run(page, tool);
        await drag(page, await canvasPoint(page, 0.3, 0.3), await canvasPoint(page, 0.6, 0.6));
      }
      assert.deepEqual(toolMessages(page), []);
      assert.equal(await textareaOpen(page), false);
      assert.equal(await store(page), before);
    } finally {
      await page.close();
    }
  });

  test('the tools report enabled on an editable diagram', async () => {
    const page = await openEditor();
    try {
      await load(page, plain);
      for (const tool of ['rira_textBox', 'rira_callout', 'rira_dimensionLine']) {
        assert.equal(reported(page, tool), true, tool);
      }
    } finally {
      await page.close();
    }
  });
});
