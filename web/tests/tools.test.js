// The figure tools driven by pointer events in headless Chromium: rectangle, square, ellipse and
// circle are written in the forms of the converted goldens' figures, as one history step.
import assert from 'node:assert/strict';
import {before, describe, test} from 'node:test';

import {reported} from './editing.js';
import {drag} from './pointer.js';
import {canvasPoint, editorPages, load, main, readGolden, run, steps, store, toDiagram,
        toolMessages}
    from './session.js';

const plain = readGolden('convert_plain.svg');
const scene = readGolden('convert_scene.svg');

const openEditor = editorPages();

// The form of a figure group: its attribute names, its metadata's and its core element's name
// and attribute names; "transform" is left out (the writer adds it only for turned figures).
// Runs in the page: text is an SVG text, or null for the editor's document; kinds maps a kind to
// the selector of its core elements.
function formsIn(text, kinds) {
  const root = text === null ? window.__editor.document.root
                             : new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  const names = (e) => [...e.attributes].map((a) => a.name).filter((n) => n !== 'transform');
  const out = {};
  for (const [kind, selector] of Object.entries(kinds)) {
    const cores = [...root.querySelectorAll(selector)];
    out[kind] = cores.map((core) => {
      const group = core.parentElement;
      return {
        group: names(group),
        agent: group.getAttribute('trv-agent'),
        children: [...group.children].map((c) => c.localName),
        metadata: names(group.querySelector(':scope > metadata')),
        core: [core.localName, ...names(core)],
        role: core.getAttribute('trv-role'),
        coreAgent: core.getAttribute('trv-agent'),
        geometry: Object.fromEntries([...core.attributes].filter((a) => a.value.endsWith('px'))
                                         .map((a) => [a.name, parseFloat(a.value)])),
      };
    });
  }
  return out;
}

const KIND_SELECTORS = {
  rect: 'g[trv-agent="cluster"] > rect[trv-role="core"]:not([trv-agent])',
  square: 'g[trv-agent="cluster"] > rect[trv-role="core"][trv-agent="square"]',
  ellipse: 'g[trv-agent="cluster"] > ellipse[trv-role="core"]',
  circle: 'g[trv-agent="cluster"] > circle[trv-role="core"]',
};

async function forms(page, text) {
  await page.evaluate(`${main}.then(({editor}) => { window.__editor = editor; })`);
  return page.evaluate(formsIn, text, KIND_SELECTORS);
}

// The geometry expected from the drag's end points in diagram units; even: equal sides.
function expectedGeometry(kind, a, b, even) {
  let dx = b.x - a.x;
  let dy = b.y - a.y;
  if (even) {
    const side = Math.max(Math.abs(dx), Math.abs(dy));
    dx = Math.sign(dx) * side;
    dy = Math.sign(dy) * side;
  }
  const x = Math.min(a.x, a.x + dx);
  const y = Math.min(a.y, a.y + dy);
  const w = Math.abs(dx);
  const h = Math.abs(dy);
  if (kind === 'rect' || kind === 'square') return {x, y, width: w, height: h, rx: 0.1, ry: 0.1};
  if (kind === 'circle') return {cx: x + w / 2, cy: y + h / 2, r: w / 2};
  return {cx: x + w / 2, cy: y + h / 2, rx: w / 2, ry: h / 2};
}

function assertGeometry(actual, expected) {
  assert.deepEqual(Object.keys(actual).sort(), Object.keys(expected).sort());
  for (const [name, value] of Object.entries(expected)) {
    assert.ok(Math.abs(actual[name] - value) < 1e-6, `${name}: ${actual[name]} vs ${value}`);
  }
}

// The figures of after that before did not have.
function newFigures(before, after) {
  const known = before.map((f) => JSON.stringify(f));
  return after.filter((f) => !known.includes(JSON.stringify(f)));
}

describe('figure tools', () => {
  let golden;
  before(async () => {
    const page = await openEditor();
    golden = await forms(page, scene);
    await page.close();
    for (const kind of Object.keys(KIND_SELECTORS)) {
      assert.ok(golden[kind].length > 0, `the golden has a ${kind}`);
    }
  });

  // tool, figure kind, drag from/to as canvas fractions, Shift, equal sides expected.
  const CASES = [
    ['rira_rect', 'rect', [0.3, 0.3], [0.6, 0.45], false, false],
    ['rira_rect', 'rect', [0.6, 0.6], [0.35, 0.3], true, true],
    ['rira_square', 'square', [0.3, 0.6], [0.45, 0.3], false, true],
    ['rira_ellipse', 'ellipse', [0.6, 0.3], [0.3, 0.4], false, false],
    ['rira_ellipse', 'ellipse', [0.3, 0.3], [0.6, 0.4], true, true],
    ['rira_circle', 'circle', [0.4, 0.4], [0.5, 0.7], false, true],
  ];
  for (const [tool, kind, fromAt, toAt, shiftKey, even] of CASES) {
    test(`${tool}${shiftKey ? ' with Shift' : ''} draws a ${kind} in the golden's form`,
         async () => {
      const page = await openEditor();
      try {
        await load(page, plain);
        const before = await store(page);
        const from = await canvasPoint(page, ...fromAt);
        const to = await canvasPoint(page, ...toAt);
        await run(page, tool);
        await drag(page, from, to, {shiftKey});
        await page.waitForMessage((m) => m.action === 'onCommandEnd');
        assert.deepEqual(toolMessages(page), [`onCommandBegin ${tool}`, `onCommandEnd ${tool}`]);
        assert.equal(await page.evaluate(`${main}.then(({editor}) => editor.activeTool)`), null);
        assert.equal(await steps(page), 1);

        const after = await store(page);
        const drawn = newFigures((await forms(page, before))[kind], (await forms(page, after))[kind]);
        assert.equal(drawn.length, 1);
        const figure = drawn[0];
        // The golden's figure of that kind without a label.
        const model = golden[kind].find((f) => f.children.length === 2);
        assert.ok(model, `the golden has an unlabelled ${kind}`);
        for (const key of ['group', 'agent', 'children', 'metadata', 'core', 'role', 'coreAgent']) {
          assert.deepEqual(figure[key], model[key], key);
        }
        const a = await toDiagram(page, from);
        const b = await toDiagram(page, to);
        assertGeometry(figure.geometry, expectedGeometry(kind, a, b, even));
        if (even) {
          const g = figure.geometry;
          if (kind === 'rect' || kind === 'square') assert.ok(Math.abs(g.width - g.height) < 1e-6);
          if (kind === 'ellipse') assert.ok(Math.abs(g.rx - g.ry) < 1e-6);
        }
        // The stored text is a diagram the page loads, and the figure is in the active layer.
        const check = await page.evaluate(`${main}.then(async ({editor}) => {
          const {DiagramDocument} = await import('./editor/document.js');
          const doc = DiagramDocument.parse(${JSON.stringify(after)});
          const layer = editor.selection.activeLayer;
          const core = layer.element.querySelector(${JSON.stringify(KIND_SELECTORS[kind])});
          return {layers: doc.layers.length, inLayer: core !== null};
        })`);
        assert.ok(check.layers > 0);
        assert.ok(check.inLayer);

        await run(page, 'undo');
        assert.equal(await store(page), before);
      } finally {
        await page.close();
      }
    });
  }

  test('an empty diagram takes a figure too', async () => {
    const page = await openEditor();
    try {
      await load(page, '');
      const before = await store(page);
      await run(page, 'rira_circle');
      await drag(page, await canvasPoint(page, 0.4, 0.4), await canvasPoint(page, 0.6, 0.5));
      await page.waitForMessage((m) => m.action === 'onCommandEnd');
      const after = await store(page);
      assert.equal((await forms(page, after)).circle.length, 1);
      await run(page, 'undo');
      assert.equal(await store(page), before);
    } finally {
      await page.close();
    }
  });

  // How the tool is ended without drawing: before the press or during the drag.
  const ENDINGS = [
    ['abortCurrentRira before the press', false, (page) => run(page, 'abortCurrentRira')],
    ['abortCurrentRira during the drag', true, (page) => run(page, 'abortCurrentRira')],
    ['Escape before the press', false, (page) => page.key('Escape')],
    ['Escape during the drag', true, (page) => page.key('Escape')],
  ];
  for (const [label, dragging, end] of ENDINGS) {
    test(`${label} draws nothing`, async () => {
      const page = await openEditor();
      try {
        await load(page, plain);
        const before = await store(page);
        const from = await canvasPoint(page, 0.3, 0.3);
        const to = await canvasPoint(page, 0.6, 0.6);
        await page.evaluate(`${main}.then(({editor}) => { window.__kept = editor.document; })`);
        const scale = await page.evaluate(`${main}.then(({canvas}) => canvas.scale)`);
        await run(page, 'rira_rect');
        if (dragging) await drag(page, from, to, {release: false});
        await end(page);
        // The figure is taken back in place: same document, same zoom.
        assert.ok(await page.evaluate(`${main}.then(({editor}) => editor.document === window.__kept)`));
        assert.equal(await page.evaluate(`${main}.then(({canvas}) => canvas.scale)`), scale);
        await page.waitForMessage((m) => m.action === 'onCommandEnd');
        if (dragging) await page.pointer('up', to.x, to.y, {button: 'left', buttons: 0});
        // A later drag with no tool draws nothing either.
        await drag(page, from, to);
        assert.deepEqual(toolMessages(page), ['onCommandBegin rira_rect', 'onCommandEnd rira_rect']);
        assert.equal(await steps(page), 0);
        assert.equal(await store(page), before);
      } finally {
        await page.close();
      }
    });
  }

  test('a release on the pressed point draws nothing and ends the tool', async () => {
    const page = await openEditor();
    try {
      await load(page, plain);
      const before = await store(page);
      const at = await canvasPoint(page, 0.5, 0.5);
      await run(page, 'rira_ellipse');
      await page.pointer('down', at.x, at.y, {button: 'left', buttons: 1});
      await page.pointer('up', at.x, at.y, {button: 'left', buttons: 0});
      await page.waitForMessage((m) => m.action === 'onCommandEnd');
      assert.equal(await steps(page), 0);
      assert.equal(await store(page), before);
    } finally {
      await page.close();
    }
  });

  test('starting a tool ends the one in use', async () => {
    const page = await openEditor();
    try {
      await load(page, plain);
      const before = await forms(page, await store(page));
      await run(page, 'rira_rect');
      await run(page, 'rira_circle');
      await drag(page, await canvasPoint(page, 0.3, 0.3), await canvasPoint(page, 0.5, 0.6));
      await page.waitForMessage((m) => m.action === 'onCommandEnd' && m.argument === 'rira_circle');
      assert.deepEqual(toolMessages(page), [
        'onCommandBegin rira_rect', 'onCommandEnd rira_rect',
        'onCommandBegin rira_circle', 'onCommandEnd rira_circle',
      ]);
      const drawn = await forms(page, await store(page));
      assert.equal(newFigures(before.circle, drawn.circle).length, 1);
      assert.equal(newFigures(before.rect, drawn.rect).length, 0);
    } finally {
      await page.close();
    }
  });

  // The host sends the setting's length text ("1 in" by default, "4\"" from the settings page).
  const STROKE_WIDTHS = [
    [0.75, '0.75'], ['1 in', '1'], ['4"', '4'], ['0.5ft', '6'], ['25.4 mm', '1'],
    ['thick', '0.5'], ['-2 in', '0.5'], ['0 in', '0.5'],
  ];
  for (const [setting, expected] of STROKE_WIDTHS) {
    test(`stroke width from the user settings: ${JSON.stringify(setting)}`, async () => {
      const page = await openEditor({userSettings: {strokeWidth: setting}});
      try {
        await load(page, plain);
        await run(page, 'rira_square');
        await drag(page, await canvasPoint(page, 0.3, 0.3), await canvasPoint(page, 0.5, 0.6));
        await page.waitForMessage((m) => m.action === 'onCommandEnd');
        const width = await page.evaluate(`${main}.then(({editor}) => editor.document.root
            .querySelector('rect[trv-agent="square"]').parentElement.getAttribute('stroke-width'))`);
        assert.equal(Number(width), Number(expected));
      } finally {
        await page.close();
      }
    });
  }

  test('read-only: the tools are disabled and draw nothing', async () => {
    const page = await openEditor({readOnlyMode: true});
    try {
      await load(page, plain);
      const before = await store(page);
      for (const tool of ['rira_rect', 'rira_square', 'rira_ellipse', 'rira_circle']) {
        assert.equal(reported(page, tool), false, tool);
        await run(page, tool);
        await drag(page, await canvasPoint(page, 0.3, 0.3), await canvasPoint(page, 0.6, 0.6));
      }
      assert.deepEqual(toolMessages(page), []);
      assert.equal(await store(page), before);
    } finally {
      await page.close();
    }
  });

  test('the tools report enabled on an editable diagram', async () => {
    const page = await openEditor();
    try {
      await load(page, plain);
      for (const tool of ['rira_rect', 'rira_square', 'rira_ellipse', 'rira_circle']) {
        assert.equal(reported(page, tool), true, tool);
      }
    } finally {
      await page.close();
    }
  });
});
