// The line tools driven by pointer events in headless Chromium: line, connected lines, closed
// shape and arc written in their writers' forms as one history step, their endings, Shift's
// 15° steps, read-only, and the change of a linear shape's direction.
import assert from 'node:assert/strict';
import {before, describe, test} from 'node:test';

import {click, doubleClick, drag, hover} from './pointer.js';
import {reported} from './editing.js';
import {canvasPoint, editorPages, load, main, readGolden, run, shotFile, steps, store, toDiagram,
        toolMessages}
    from './session.js';

const plain = readGolden('convert_plain.svg');
const scene = readGolden('convert_scene.svg');
// The writers' path data of each figure kind.
const figurePaths = readGolden('figure_paths.svg');

const TOOLS = ['rira_line', 'rira_polyArc', 'rira_closedPolyArc', 'rira_arc'];
const SHOT = shotFile('lines.png');

const openEditor = editorPages();

// The shapes of a layer of an SVG text ("base" unless named): each shape's name, attributes
// in order and children with their attributes. Runs in the page.
function layerShapes(text, layerName) {
  const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  const layer = [...root.querySelectorAll('g')].find(
      (g) => g.querySelector(':scope > metadata')?.getAttribute('slayer') === layerName);
  const describe = (e) => ({name: e.localName,
                            attrs: [...e.attributes].map((a) => [a.name, a.value])});
  return [...layer.children].filter((c) => c.localName !== 'metadata').map((shape) => ({
    ...describe(shape),
    children: [...shape.children].map(describe),
  }));
}
const shapesIn = (page, text, layer = 'base') => page.evaluate(layerShapes, text, layer);

// A click after a move to the point, Shift held throughout when shiftKey.
async function hoverClick(page, p, {shiftKey = false} = {}) {
  await hover(page, p, {shiftKey});
  await click(page, p, {shiftKey});
}

// ---- the forms ----

// The writer's axial form of a linear shape: group, metadata, core (an invisible selection line)
// and visible core.
const AXIAL_GROUP = ['trv-agent', 'stroke-linecap', 'stroke-width', 'stroke'];
const AXIAL_METADATA = [['nversion', '2'], ['sterminatorType', 'none'], ['ntxtPosition', '1'],
                        ['bshowLength', 'false'], ['sstrokePattern', 'solid'],
                        ['bshowInterval', 'false']];
const SELECTION_LINE = ['stroke-opacity', 'stroke-dasharray', 'class', 'stroke-linecap'];
const OUTLINES = {
  line: [['line', ['trv-role', 'x1', 'y1', 'x2', 'y2', ...SELECTION_LINE, 'fill']],
         ['line', ['trv-role', 'x1', 'y1', 'x2', 'y2']]],
  path: [['path', ['trv-role', 'trv-agent', 'd', 'fill', ...SELECTION_LINE]],
         ['path', ['trv-role', 'trv-agent', 'd', 'fill']]],
};

const names = (attrs) => attrs.map(([n]) => n);

// The pieces of path data with their numbers as "#": "M#,#", "L#,#", "A#,# # # # #,#", "z".
const pieces = (d) => d.split(/ (?=[MLAz])/).map((p) => p.replace(/-?\d+(?:\.\d+)?/g, '#'));
const GOLDEN_PIECES = new Set([...figurePaths.matchAll(/ d="([^"]*)"/g)]
                                  .flatMap((m) => pieces(m[1])));
function assertWriterPieces(d) {
  for (const piece of pieces(d)) assert.ok(GOLDEN_PIECES.has(piece), `${piece} of ${d}`);
}
const value = (e, name) => e.attrs.find(([n]) => n === name)?.[1];

function assertAxialForm(shape, kind, golden) {
  assert.equal(shape.name, 'g');
  assert.deepEqual(names(shape.attrs), AXIAL_GROUP);
  assert.equal(value(shape, 'trv-agent'), 'axial');
  assert.equal(value(shape, 'stroke-linecap'), 'butt');
  assert.equal(value(shape, 'stroke'), '#000000');
  assert.equal(value(shape, 'stroke-width'), '0.5');
  assert.deepEqual(shape.children.map((c) => c.name), ['metadata', kind, kind]);
  assert.deepEqual(shape.children[0].attrs, AXIAL_METADATA);
  const [core, visible] = shape.children.slice(1);
  assert.deepEqual([core.name, names(core.attrs)], OUTLINES[kind][0]);
  assert.deepEqual([visible.name, names(visible.attrs)], OUTLINES[kind][1]);
  assert.equal(value(core, 'trv-role'), 'core');
  assert.equal(value(visible, 'trv-role'), 'visibleCore');
  // The selection line as the golden crosswalk's edges carry it.
  for (const name of SELECTION_LINE) {
    assert.equal(value(core, name), value(golden.selectionLine, name));
  }
  assert.equal(value(core, 'fill'), 'none');
  if (kind === 'path') {
    for (const outline of [core, visible]) {
      assert.equal(value(outline, 'trv-agent'), 'polyArc');
      assert.equal(value(outline, 'fill'), 'none');
    }
    assertWriterPieces(value(core, 'd'));
  }
  // Both outlines carry the same geometry.
  const geometry = (e) => e.attrs.filter(([n]) => ['x1', 'y1', 'x2', 'y2', 'd'].includes(n));
  assert.deepEqual(geometry(core), geometry(visible));
}

// The golden's closed shape: its figure group with its metadata and core path.
function assertClosedForm(shape, golden) {
  const model = golden.closed;
  assert.deepEqual(names(shape.attrs), names(model.attrs));
  assert.equal(value(shape, 'trv-agent'), 'cluster');
  assert.deepEqual(shape.children.map((c) => c.name), model.children.map((c) => c.name));
  assert.deepEqual(shape.children[0].attrs, model.children[0].attrs);
  assert.deepEqual(names(shape.children[1].attrs), names(model.children[1].attrs));
  for (const name of ['trv-role', 'trv-agent']) {
    assert.equal(value(shape.children[1], name), value(model.children[1], name));
  }
  assertWriterPieces(value(shape.children[1], 'd'));
}

// Path data as the writer writes it: "M x,y", then "L x,y" and "A r,r 0 large sweep x,y" with
// single blanks, a closed one ending in " z". Answers {start, segments, closed}.
const NUM = '-?\\d+(?:\\.\\d+)?';
const PIECE = new RegExp(`^(?:M(${NUM}),(${NUM})|L(${NUM}),(${NUM})|` +
                         `A(${NUM}),(${NUM}) 0 ([01]) ([01]) (${NUM}),(${NUM})|z)$`);
function parseData(d) {
  const pieces = d.split(' ').reduce((out, token) => {
    if (/^[MLAz]/.test(token)) out.push(token);
    else out[out.length - 1] += ` ${token}`;
    return out;
  }, []);
  const out = {start: null, segments: [], closed: false};
  pieces.forEach((piece, i) => {
    const m = PIECE.exec(piece);
    assert.ok(m, `path piece ${JSON.stringify(piece)} of ${JSON.stringify(d)}`);
    const n = (k) => Number(m[k]);
    if (piece[0] === 'M') {
      assert.equal(i, 0, 'one move, first');
      out.start = {x: n(1), y: n(2)};
    } else if (piece[0] === 'L') {
      out.segments.push({end: {x: n(3), y: n(4)}});
    } else if (piece[0] === 'A') {
      assert.equal(n(5), n(6));
      out.segments.push({r: n(5), large: n(7), sweep: n(8), end: {x: n(9), y: n(10)}});
    } else {
      assert.equal(i, pieces.length - 1, 'z ends the path');
      out.closed = true;
    }
  });
  assert.ok(out.start);
  return out;
}

const near = (a, b, what) => {
  assert.ok(Math.abs(a.x - b.x) < 1e-6 && Math.abs(a.y - b.y) < 1e-6,
            `${what}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`);
};
const nearPoints = (actual, expected, what) => {
  assert.equal(actual.length, expected.length, `${what}: ${JSON.stringify(actual)}`);
  actual.forEach((p, i) => near(p, expected[i], `${what} ${i}`));
};
const vertices = (data) => [data.start, ...data.segments.map((s) => s.end)];

// The direction from a to b held to 15° steps, the distance kept.
function held(a, b) {
  const distance = Math.hypot(b.x - a.x, b.y - a.y);
  const step = Math.PI / 12;
  const angle = Math.round(Math.atan2(b.y - a.y, b.x - a.x) / step) * step;
  return {x: a.x + distance * Math.cos(angle), y: a.y + distance * Math.sin(angle)};
}

// The centre of an SVG arc from its end points, radius and flags (the SVG implementation
// notes' conversion, no axis rotation), and whether p lies on the arc swept.
function arcPasses(s, e, r, large, sweep, p) {
  const hx = (s.x - e.x) / 2;
  const hy = (s.y - e.y) / 2;
  const k2 = Math.max(0, (r * r - hx * hx - hy * hy) / (hx * hx + hy * hy));
  const k = (large === sweep ? -1 : 1) * Math.sqrt(k2);
  const c = {x: k * hy + (s.x + e.x) / 2, y: -k * hx + (s.y + e.y) / 2};
  const angle = (q) => Math.atan2(q.y - c.y, q.x - c.x);
  const turn = (from, to) => {
    let t = to - from;
    if (sweep === 1) while (t < 0) t += 2 * Math.PI;
    else while (t > 0) t -= 2 * Math.PI;
    return Math.abs(t);
  };
  const onCircle = Math.abs(Math.hypot(p.x - c.x, p.y - c.y) - r) < 1e-5;
  return onCircle && turn(angle(s), angle(p)) < turn(angle(s), angle(e));
}

describe('line tools', () => {
  // Linear shapes as the writer writes them with terminators and a label, and shapes the
  // command leaves alone.
  const FIXTURE_SHAPES = `
<g trv-agent="axial" stroke-linecap="butt" stroke-width="0.5" stroke="#000000">
<metadata nversion="2" sterminatorType="startOnly" sterminatorStyle="arrowSimple" nterminatorWidth="0.1" ntxtPosition="0" bshowLength="false" sstrokePattern="solid" bshowInterval="false"/>
<path trv-role="core" trv-agent="polyArc" d="M0,2 L1,2 A0.5,0.5 0 0 1 2,2" fill="none" stroke-opacity="0" stroke-dasharray="none" class="trv-selection-line" stroke-linecap="butt"/>
<path trv-role="visibleCore" trv-agent="polyArc" d="M0.15,2 L1,2 A0.5,0.5 0 0 1 2,2" fill="none"/>
<g trv-agent="terminator" trv-role="startTerminator" stroke="#000000" fill="#000000" stroke-width="0.02">
<path d="M0,2 L0.15,2.05 L0.15,1.95 L0,2 z" stroke-width="0"/>
</g>
</g>
<g trv-agent="axial" stroke-linecap="butt" stroke-width="0.5" stroke="#000000">
<metadata nversion="2" sterminatorType="both" sterminatorStyle="arrowSimple" nterminatorWidth="0.1" ntxtPosition="4" bshowLength="false" sstrokePattern="solid" bshowInterval="false"/>
<line trv-role="core" x1="0px" y1="3px" x2="2px" y2="3px" stroke-opacity="0" stroke-dasharray="none" class="trv-selection-line" stroke-linecap="butt" fill="none"/>
<line trv-role="visibleCore" x1="0.15px" y1="3px" x2="1.85px" y2="3px"/>
<g trv-agent="terminator" trv-role="startTerminator" stroke-width="0.02">
<path d="M0,3 L0.15,3.05 L0.15,2.95 L0,3 z" stroke-width="0"/>
</g>
<g trv-agent="terminator" trv-role="stopTerminator" stroke-width="0.02">
<path d="M2,3 L1.85,2.95 L1.85,3.05 L2,3 z" stroke-width="0"/>
</g>
</g>
<g trv-agent="axial" stroke-linecap="butt">
<metadata nversion="2" sterminatorType="none"/>
<path trv-role="core" trv-agent="polyArc" d="m0,1 l1,1" fill="none"/>
</g>`;
  const fixture = plain.replace(
      '<metadata nversion="2" slayer="base" sstrokePattern="solid"/>',
      `<metadata nversion="2" slayer="base" sstrokePattern="solid"/>${
        FIXTURE_SHAPES.replace(/\n/g, '\r\n')}`);

  let golden;
  before(async () => {
    const page = await openEditor();
    const shapes = await shapesIn(page, scene, 'base');
    await page.close();
    const crosswalk = shapes.find((s) => value(s, 'trv-agent') === 'crosswalk');
    golden = {
      selectionLine: crosswalk.children.find((c) => value(c, 'trv-role') === 'coreTop'),
      closed: shapes.find((s) => s.children.some((c) => value(c, 'trv-agent') === 'closedPolyArc')),
    };
    assert.ok(golden.selectionLine && golden.closed);
  });

  // Each drawing: tool, the actions on canvas fractions, the form, and the check of the drawn
  // geometry against the diagram points of the actions (pts).
  const DRAWINGS = [
    ['a line', 'rira_line',
     async (page, at) => drag(page, await at(0.3, 0.3), await at(0.6, 0.5)), 'line',
     (core, pts) => {
       near({x: Number.parseFloat(value(core, 'x1')), y: Number.parseFloat(value(core, 'y1'))},
            pts[0], 'start');
       near({x: Number.parseFloat(value(core, 'x2')), y: Number.parseFloat(value(core, 'y2'))},
            pts[1], 'end');
     }],
    ['a line with Shift', 'rira_line',
     async (page, at) => drag(page, await at(0.3, 0.5), await at(0.6, 0.42), {shiftKey: true}),
     'line',
     (core, pts) => {
       near({x: Number.parseFloat(value(core, 'x2')), y: Number.parseFloat(value(core, 'y2'))},
            held(pts[0], pts[1]), 'end held to 15°');
     }],
    ['connected lines ended by a double click', 'rira_polyArc', async (page, at) => {
      await hoverClick(page, await at(0.2, 0.3));
      await hoverClick(page, await at(0.4, 0.6));
      await hoverClick(page, await at(0.6, 0.35));
      await hover(page, await at(0.7, 0.5));
      await doubleClick(page, await at(0.75, 0.6));
    }, 'path', (core, pts) => {
      const data = parseData(value(core, 'd'));
      assert.equal(data.closed, false);
      assert.ok(data.segments.every((s) => s.r === undefined));
      nearPoints(vertices(data), [pts[0], pts[1], pts[2], pts[4]], 'vertex');
    }],
    ['connected lines ended by Enter, the second segment with Shift', 'rira_polyArc',
     async (page, at) => {
       await hoverClick(page, await at(0.2, 0.3));
       await hoverClick(page, await at(0.4, 0.33), {shiftKey: true});
       await hoverClick(page, await at(0.5, 0.6));
       await page.key('Enter');
     }, 'path', (core, pts) => {
       const [a, b] = vertices(parseData(value(core, 'd')));
       near(a, pts[0], 'first');
       near(b, held(pts[0], pts[1]), 'second held to 15°');
     }],
    ['connected lines drawn by drags', 'rira_polyArc', async (page, at) => {
      await drag(page, await at(0.2, 0.3), await at(0.4, 0.5));
      await drag(page, await at(0.4, 0.5), await at(0.6, 0.3));
      await page.key('Enter');
    }, 'path', (core, pts) => {
      nearPoints(vertices(parseData(value(core, 'd'))), [pts[0], pts[1], pts[3]], 'vertex');
    }],
    ['a closed shape', 'rira_closedPolyArc', async (page, at) => {
      await hoverClick(page, await at(0.3, 0.3));
      await hoverClick(page, await at(0.6, 0.3));
      await hoverClick(page, await at(0.5, 0.6));
      await page.key('Enter');
    }, 'closed', (core, pts) => {
      const data = parseData(value(core, 'd'));
      assert.equal(data.closed, true);
      nearPoints(vertices(data), [pts[0], pts[1], pts[2], pts[0]], 'vertex');
    }],
    ['a closed shape ended on its first vertex', 'rira_closedPolyArc', async (page, at) => {
      await hoverClick(page, await at(0.3, 0.3));
      await hoverClick(page, await at(0.6, 0.3));
      await hoverClick(page, await at(0.6, 0.6));
      await hoverClick(page, await at(0.3, 0.6));
      await doubleClick(page, await at(0.3, 0.3));
    }, 'closed', (core, pts) => {
      const data = parseData(value(core, 'd'));
      nearPoints(vertices(data), [pts[0], pts[1], pts[2], pts[3], pts[0]], 'vertex');
    }],
    ['an arc', 'rira_arc', async (page, at) => {
      await drag(page, await at(0.3, 0.5), await at(0.6, 0.5));
      await hover(page, await at(0.5, 0.3));
      await hoverClick(page, await at(0.45, 0.35));
    }, 'path', (core, pts) => {
      const data = parseData(value(core, 'd'));
      assert.equal(data.segments.length, 1);
      const [arc] = data.segments;
      near(data.start, pts[0], 'start');
      near(arc.end, pts[1], 'end');
      assert.ok(arcPasses(data.start, arc.end, arc.r, arc.large, arc.sweep, pts[3]),
                `the arc passes through the last point: ${value(core, 'd')}`);
    }],
    ['a large arc the other way round', 'rira_arc', async (page, at) => {
      await drag(page, await at(0.4, 0.4), await at(0.5, 0.4));
      await hoverClick(page, await at(0.46, 0.6));
    }, 'path', (core, pts) => {
      const data = parseData(value(core, 'd'));
      const [arc] = data.segments;
      assert.equal(arc.large, 1);
      assert.equal(arc.sweep, 1);
      assert.ok(arcPasses(data.start, arc.end, arc.r, arc.large, arc.sweep, pts[2]));
    }],
    ['an arc released on its chord', 'rira_arc', async (page, at) => {
      await drag(page, await at(0.3, 0.5), await at(0.6, 0.5));
      await hoverClick(page, await at(0.45, 0.5));
    }, 'path', (core, pts) => {
      nearPoints(vertices(parseData(value(core, 'd'))), [pts[0], pts[1]], 'chord');
    }],
  ];

  for (const [label, tool, act, kind, check] of DRAWINGS) {
    test(`${tool}: ${label} in the writer's form, one step`, async () => {
      const page = await openEditor();
      try {
        await load(page, plain);
        const before = await store(page);
        const clientPoints = [];
        // The actions ask for their points in order.
        const at = (fx, fy) => {
          const p = canvasPoint(page, fx, fy);
          clientPoints.push(p);
          return p;
        };
        await run(page, tool);
        await act(page, at);
        await page.waitForMessage((m) => m.action === 'onCommandEnd');
        assert.deepEqual(toolMessages(page), [`onCommandBegin ${tool}`, `onCommandEnd ${tool}`]);
        assert.equal(await steps(page), 1);
        const drawn = await store(page);
        const shapes = await shapesIn(page, drawn);
        assert.equal(shapes.length, 1);
        const [shape] = shapes;
        if (kind === 'closed') assertClosedForm(shape, golden);
        else assertAxialForm(shape, kind, golden);
        const pts = [];
        for (const p of clientPoints) pts.push(await toDiagram(page, await p));
        check(shape.children[1], pts);

        await run(page, 'undo');
        assert.equal(await store(page), before);
        await run(page, 'redo');
        assert.equal(await store(page), drawn);
      } finally {
        await page.close();
      }
    });
  }

  // Ways to end a tool that draw nothing: the tool, what is done before, how it ends.
  const ENDINGS = [
    ...TOOLS.flatMap((tool) => [
      [tool, 'Escape before the first press', async () => {}, (page) => page.key('Escape')],
      [tool, 'abortCurrentRira before the first press', async () => {},
       (page) => run(page, 'abortCurrentRira')],
    ]),
    ['rira_line', 'Escape mid-drag',
     async (page, at) => drag(page, await at(0.3, 0.3), await at(0.5, 0.5), {release: false}),
     (page) => page.key('Escape')],
    ['rira_line', 'a release on the start',
     async (page, at) => drag(page, await at(0.3, 0.3), await at(0.3, 0.3)),
     null],
    ['rira_polyArc', 'Escape after three vertices', async (page, at) => {
      await hoverClick(page, await at(0.2, 0.3));
      await hoverClick(page, await at(0.4, 0.5));
      await hoverClick(page, await at(0.6, 0.3));
    }, (page) => page.key('Escape')],
    ['rira_polyArc', 'abortCurrentRira after two vertices', async (page, at) => {
      await hoverClick(page, await at(0.2, 0.3));
      await hoverClick(page, await at(0.4, 0.5));
    }, (page) => run(page, 'abortCurrentRira')],
    ['rira_polyArc', 'a double click on the first vertex', async () => {},
     async (page, at) => doubleClick(page, await at(0.3, 0.3))],
    ['rira_polyArc', 'Enter after one vertex',
     async (page, at) => hoverClick(page, await at(0.3, 0.3)), (page) => page.key('Enter')],
    ['rira_closedPolyArc', 'Enter after two vertices', async (page, at) => {
      await hoverClick(page, await at(0.3, 0.3));
      await hoverClick(page, await at(0.5, 0.5));
    }, (page) => page.key('Enter')],
    ['rira_closedPolyArc', 'a double click on the third vertex put on the first',
     async (page, at) => {
       await hoverClick(page, await at(0.3, 0.3));
       await hoverClick(page, await at(0.5, 0.5));
     }, async (page, at) => doubleClick(page, await at(0.3, 0.3))],
    ['rira_closedPolyArc', 'Escape after four vertices', async (page, at) => {
      for (const [x, y] of [[0.3, 0.3], [0.6, 0.3], [0.6, 0.6], [0.3, 0.6]]) {
        await hoverClick(page, await at(x, y));
      }
    }, (page) => page.key('Escape')],
    ['rira_arc', 'Escape while bending', async (page, at) => {
      await drag(page, await at(0.3, 0.5), await at(0.6, 0.5));
      await hover(page, await at(0.45, 0.3));
    }, (page) => page.key('Escape')],
    ['rira_arc', 'abortCurrentRira mid-drag', async (page, at) => {
      await drag(page, await at(0.3, 0.5), await at(0.6, 0.5), {release: false});
    }, (page) => run(page, 'abortCurrentRira')],
    ['rira_arc', 'a release on the start', async (page, at) => {
      await drag(page, await at(0.3, 0.5), await at(0.3, 0.5));
    }, null],
  ];
  for (const [tool, label, prepare, end] of ENDINGS) {
    test(`${tool}: ${label} draws nothing and ends the tool`, async () => {
      const page = await openEditor();
      try {
        await load(page, plain);
        const before = await store(page);
        await page.evaluate(`${main}.then(({editor}) => { window.__kept = editor.document; })`);
        const at = (fx, fy) => canvasPoint(page, fx, fy);
        await run(page, tool);
        await prepare(page, at);
        if (end !== null) await end(page, at);
        await page.waitForMessage((m) => m.action === 'onCommandEnd');
        assert.ok(await page.evaluate(`${main}.then(({editor}) =>
            editor.document === window.__kept && editor.activeTool === null)`));
        assert.equal(await steps(page), 0);
        assert.equal(await store(page), before);
        // Later pointer actions draw nothing.
        const rest = await at(0.5, 0.5);
        await page.pointer('up', rest.x, rest.y, {button: 'left', buttons: 0});
        await hoverClick(page, await at(0.5, 0.5));
        await drag(page, await at(0.3, 0.3), await at(0.6, 0.6));
        assert.deepEqual(toolMessages(page), [`onCommandBegin ${tool}`, `onCommandEnd ${tool}`]);
        assert.equal(await store(page), before);
      } finally {
        await page.close();
      }
    });
  }

  // Backspace: the tool, the clicks (fractions, 'back' for Backspace), the vertices kept (indexes
  // into the clicks).
  const BACKSPACES = [
    ['rira_polyArc', [[0.2, 0.3], [0.4, 0.6], [0.6, 0.3], 'back', [0.7, 0.6]], [0, 1, 3]],
    ['rira_polyArc', [[0.2, 0.3], 'back', [0.4, 0.6], [0.6, 0.3]], [1, 2]],
    ['rira_closedPolyArc', [[0.2, 0.3], [0.4, 0.6], 'back', 'back', 'back', [0.3, 0.3],
                            [0.6, 0.3], [0.5, 0.6]], [2, 3, 4, 2]],
  ];
  for (const [tool, actions, kept] of BACKSPACES) {
    test(`${tool}: Backspace takes back the last vertex (${actions.join(' ')})`, async () => {
      const page = await openEditor();
      try {
        await load(page, plain);
        await run(page, tool);
        const pts = [];
        for (const action of actions) {
          if (action === 'back') {
            await page.key('Backspace');
          } else {
            const p = await canvasPoint(page, ...action);
            pts.push(await toDiagram(page, p));
            await hoverClick(page, p);
          }
        }
        await page.key('Enter');
        await page.waitForMessage((m) => m.action === 'onCommandEnd');
        assert.equal(await steps(page), 1);
        const [shape] = await shapesIn(page, await store(page));
        nearPoints(vertices(parseData(value(shape.children[1], 'd'))), kept.map((i) => pts[i]),
                   'vertex');
      } finally {
        await page.close();
      }
    });
  }

  // A press near the last vertex puts none: the pointer device, the distance in screen pixels,
  // whether a vertex is put.
  const REPEATS = [['mouse', 2, false], ['mouse', 4, true], ['touch', 4, false],
                   ['touch', 7, true]];
  for (const [device, offset, put] of REPEATS) {
    test(`rira_polyArc: a ${device} press ${offset} px from the last vertex ${
      put ? 'puts one' : 'puts none'}`, async () => {
      const page = await openEditor({pointerDevice: device});
      try {
        await load(page, plain);
        await run(page, 'rira_polyArc');
        const a = await canvasPoint(page, 0.3, 0.3);
        const b = {x: a.x + offset, y: a.y};
        const c = await canvasPoint(page, 0.6, 0.5);
        for (const p of [a, b, c]) await hoverClick(page, p);
        await page.key('Enter');
        await page.waitForMessage((m) => m.action === 'onCommandEnd');
        const [shape] = await shapesIn(page, await store(page));
        const expected = put ? [a, b, c] : [a, c];
        const pts = [];
        for (const p of expected) pts.push(await toDiagram(page, p));
        nearPoints(vertices(parseData(value(shape.children[1], 'd'))), pts, 'vertex');
      } finally {
        await page.close();
      }
    });
  }

  test('the connected lines while drawn follow the pointer (screenshot)', async () => {
    // A thin stroke, so the picture shows the vertices.
    const page = await openEditor({userSettings: {strokeWidth: '0.1 in'}});
    try {
      await load(page, plain);
      const before = await store(page);
      await run(page, 'rira_polyArc');
      const points = [];
      for (const [x, y] of [[0.15, 0.25], [0.35, 0.55], [0.55, 0.3], [0.7, 0.65]]) {
        const p = await canvasPoint(page, x, y);
        points.push(await toDiagram(page, p));
        await hoverClick(page, p);
      }
      const pointer = await canvasPoint(page, 0.85, 0.35);
      await hover(page, pointer);
      const shape = await page.evaluate(`${main}.then(({editor}) => editor.selection.shapes()
          .at(-1).querySelector('[trv-role="core"]').getAttribute('d'))`);
      nearPoints(vertices(parseData(shape)), [...points, await toDiagram(page, pointer)],
                 'vertex');
      await page.screenshot(SHOT);
      await page.key('Escape');
      assert.equal(await store(page), before);
    } finally {
      await page.close();
    }
  });

  test('read-only: the tools and changeOrientation are disabled and draw nothing', async () => {
    const page = await openEditor({readOnlyMode: true});
    try {
      await load(page, fixture);
      const before = await store(page);
      await page.evaluate(`${main}.then(({editor}) => editor.selection.selectAll())`);
      for (const name of [...TOOLS, 'changeOrientation']) {
        assert.equal(reported(page, name), false, name);
        await run(page, name);
        await drag(page, await canvasPoint(page, 0.3, 0.3), await canvasPoint(page, 0.6, 0.6));
        await hoverClick(page, await canvasPoint(page, 0.5, 0.3));
        await page.key('Enter');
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
      for (const name of TOOLS) assert.equal(reported(page, name), true, name);
      assert.equal(reported(page, 'changeOrientation'), false);
    } finally {
      await page.close();
    }
  });

  // changeOrientation on each drawn kind: the drawing, the reversed geometry expected from the
  // drawn data.
  const REVERSALS = [
    ['line', 'rira_line', async (page, at) => drag(page, await at(0.3, 0.3), await at(0.6, 0.5)),
     (before, after) => {
       const ends = (e) => ['x1', 'y1', 'x2', 'y2'].map((n) => value(e, n));
       const [x1, y1, x2, y2] = ends(before);
       assert.deepEqual(ends(after), [x2, y2, x1, y1]);
     }],
    ['connected lines', 'rira_polyArc', async (page, at) => {
      for (const [x, y] of [[0.2, 0.3], [0.4, 0.6], [0.6, 0.3]]) {
        await hoverClick(page, await at(x, y));
      }
      await page.key('Enter');
    }, (before, after) => {
      const a = parseData(value(before, 'd'));
      assert.deepEqual(vertices(parseData(value(after, 'd'))), vertices(a).reverse());
    }],
    ['arc', 'rira_arc', async (page, at) => {
      await drag(page, await at(0.3, 0.5), await at(0.6, 0.5));
      await hoverClick(page, await at(0.45, 0.3));
    }, (before, after) => {
      const a = parseData(value(before, 'd'));
      const b = parseData(value(after, 'd'));
      assert.deepEqual(b.start, a.segments[0].end);
      assert.deepEqual(b.segments[0], {...a.segments[0], sweep: 1 - a.segments[0].sweep,
                                       end: a.start});
    }],
  ];
  for (const [label, tool, draw, check] of REVERSALS) {
    test(`changeOrientation reverses a ${label}; undo and redo give the texts back`, async () => {
      const page = await openEditor();
      try {
        await load(page, plain);
        await run(page, tool);
        await draw(page, (fx, fy) => canvasPoint(page, fx, fy));
        await page.waitForMessage((m) => m.action === 'onCommandEnd');
        const drawn = await store(page);
        await page.evaluate(`${main}.then(({editor}) => editor.selection.selectAll())`);
        assert.equal(reported(page, 'changeOrientation'), true);
        await run(page, 'changeOrientation');
        assert.equal(await steps(page), 2);
        const reversed = await store(page);
        const [a] = await shapesIn(page, drawn);
        const [b] = await shapesIn(page, reversed);
        for (const i of [1, 2]) check(a.children[i], b.children[i]);
        // Besides the outlines only the label place changed: the middle, seen from the other end.
        assert.deepEqual(b.attrs, a.attrs);
        assert.deepEqual(b.children[0].attrs,
                         a.children[0].attrs.map(([n, v]) => [n, n === 'ntxtPosition' ? '4' : v]));
        // Reversed twice is the drawn text again.
        await run(page, 'changeOrientation');
        assert.equal(await store(page), drawn);
        await run(page, 'undo');
        assert.equal(await store(page), reversed);
        await run(page, 'undo');
        assert.equal(await store(page), drawn);
        await run(page, 'redo');
        assert.equal(await store(page), reversed);
      } finally {
        await page.close();
      }
    });
  }

  test('changeOrientation keeps terminators and the label on their ends', async () => {
    assert.notEqual(fixture, plain);
    const page = await openEditor();
    try {
      await load(page, fixture);
      const loaded = await store(page);
      // The shape whose path the page does not read is no linear shape for the command.
      await page.evaluate(`${main}.then(({editor}) =>
          editor.selection.set(editor.selection.shapes().slice(2)))`);
      assert.equal(reported(page, 'changeOrientation'), false);
      await page.evaluate(`${main}.then(({editor}) => editor.selection.selectAll())`);
      assert.equal(reported(page, 'changeOrientation'), true);
      await run(page, 'changeOrientation');
      assert.equal(await steps(page), 1);
      const reversed = await store(page);
      const [arrowed, both, other] = await shapesIn(page, reversed);
      const meta = (shape, name) => value(shape.children[0], name);
      assert.equal(meta(arrowed, 'sterminatorType'), 'stopOnly');
      assert.equal(meta(arrowed, 'ntxtPosition'), '3');
      assert.equal(value(arrowed.children[1], 'd'), 'M2,2 A0.5,0.5 0 0 0 1,2 L0,2');
      assert.equal(value(arrowed.children[2], 'd'), 'M2,2 A0.5,0.5 0 0 0 1,2 L0.15,2');
      assert.equal(value(arrowed.children[3], 'trv-role'), 'stopTerminator');
      assert.equal(meta(both, 'sterminatorType'), 'both');
      assert.equal(meta(both, 'ntxtPosition'), '1');
      assert.deepEqual(['x1', 'y1', 'x2', 'y2'].map((n) => value(both.children[2], n)),
                       ['1.85px', '3px', '0.15px', '3px']);
      // The group at the new start (drawn at x 2) comes first, named the start's.
      const terminators = await page.evaluate(`${main}.then(({editor}) =>
          [...editor.selection.shapes()[1].querySelectorAll('[trv-agent="terminator"]')]
              .map((g) => [g.getAttribute('trv-role'),
                           g.querySelector('path').getAttribute('d')]))`);
      assert.deepEqual(terminators, [['startTerminator', 'M2,3 L1.85,2.95 L1.85,3.05 L2,3 z'],
                                     ['stopTerminator', 'M0,3 L0.15,3.05 L0.15,2.95 L0,3 z']]);
      assert.deepEqual(other, (await shapesIn(page, loaded))[2]);
      await run(page, 'undo');
      assert.equal(await store(page), loaded);
      await run(page, 'redo');
      assert.equal(await store(page), reversed);
    } finally {
      await page.close();
    }
  });

  test('changeOrientation is disabled for a closed shape', async () => {
    const page = await openEditor();
    try {
      await load(page, plain);
      await run(page, 'rira_closedPolyArc');
      for (const [x, y] of [[0.3, 0.3], [0.6, 0.3], [0.5, 0.6]]) {
        await hoverClick(page, await canvasPoint(page, x, y));
      }
      await page.key('Enter');
      await page.waitForMessage((m) => m.action === 'onCommandEnd');
      await page.evaluate(`${main}.then(({editor}) => editor.selection.selectAll())`);
      assert.equal(reported(page, 'changeOrientation'), false);
    } finally {
      await page.close();
    }
  });
});
