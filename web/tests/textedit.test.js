// In-place text editing and the text size commands in headless Chromium: a double-click opens
// the text of a text box, a figure's label or a callout; a commit writes the lines as the
// rendering library's text writer does, as one history step, with markup kept as characters.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {describe, test} from 'node:test';

import {reported} from './editing.js';
import {doubleClick} from './pointer.js';
import {closeTo, editorPages, load, main, readGolden, run, shotFile, steps, store, typeText}
    from './session.js';

const scene = readGolden('convert_scene.svg');
const NBSP = '\u00a0';


const openEditor = editorPages();
const textarea = (page) => page.evaluate(`(() => {
  const area = document.querySelector('textarea');
  return area === null ? null : {value: area.value, focused: document.activeElement === area};
})()`);

// The scene with the layer of its text boxes and labelled figures active.
async function openScene(options = {}) {
  const page = await openEditor(options);
  await load(page, scene);
  await page.evaluate(`${main}.then(({editor}) => editor.selection.setActiveLayer('symbols'))`);
  return page;
}

// The client centre of the first element matching selector in the editor's document.
const centreOf = (page, selector) => page.evaluate(`${main}.then(({editor}) => {
  const r = editor.document.root.querySelector(${JSON.stringify(selector)})
                .getBoundingClientRect();
  return {x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2)};
})`);

// Types the lines with Enter between them (the opened text is selected, so it is replaced).
async function typeLines(page, lines) {
  for (const [i, line] of lines.entries()) {
    if (i > 0) await page.key('Enter');
    if (line !== '') await typeText(page, line);
  }
}

// The shape around a core matching selector in a stored text: its text group's attributes,
// metadata and lines, and the form (element and attribute names) of the group.
function labelIn(text, selector) {
  const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  const shape = root.querySelector(selector).parentElement;
  const group = shape.querySelector(':scope > g[trv-agent="text"]');
  if (group === null) return null;
  const names = (e) => [...e.attributes].map((a) => a.name).filter((n) => n !== 'transform');
  return {
    form: [names(group), names(group.querySelector(':scope > metadata')),
           [...group.children].map((c) => c.localName)],
    index: [...shape.children].indexOf(group),
    transform: group.getAttribute('transform'),
    size: parseFloat(group.getAttribute('font-size')),
    stext: group.querySelector(':scope > metadata').getAttribute('stext'),
    lines: [...group.querySelectorAll(':scope > text')].map((t) => ({
      text: t.textContent, children: t.children.length, x: parseFloat(t.getAttribute('x')),
      y: parseFloat(t.getAttribute('y')), anchor: t.getAttribute('text-anchor'),
    })),
  };
}
const label = (page, text, selector) => page.evaluate(labelIn, text, selector);

const OAK = 'rect[trv-agent="textBox"][y="200px"]';
const V1 = 'rect[trv-role="core"][x="122.83px"]';
const TAN_BOX = 'rect[trv-role="core"][x="333.86px"]';
const TURNED_ELLIPSE = 'ellipse[trv-role="core"][transform="rotate(45.00)"]';

describe('text layout', () => {
  // Every labelled shape of the golden: its text laid out again lands on the writer's lines.
  const SHAPES = [
    ['a rectangle', V1],
    ['a turned rectangle', 'rect[trv-role="core"][x="217.32px"]'],
    ['a circle', 'circle[trv-role="core"][r="12.6px"]'],
    ['a one-line text box', 'rect[trv-agent="textBox"][y="118.9px"]'],
    ['a two-line text box', OAK],
    ['an ellipse of another layer', 'ellipse[trv-role="core"][rx="22.05px"]'],
  ];
  for (const [name, selector] of SHAPES) {
    test(`${name}: the lines come out where the writer put them`, async () => {
      const page = await openEditor();
      try {
        await load(page, scene);
        const golden = await label(page, scene, selector);
        const laid = await page.evaluate(`${main}.then(async ({editor}) => {
          const {setShapeText, shapeText} = await import('./editor/textedit.js');
          const shape = editor.document.root.querySelector(${JSON.stringify(selector)})
                            .parentElement;
          setShapeText(shape, shapeText(shape));
          return new XMLSerializer().serializeToString(editor.document.root);
        })`);
        const again = await label(page, laid, selector);
        assert.deepEqual(again.form, golden.form);
        assert.equal(again.transform, golden.transform);
        assert.equal(again.stext, golden.stext);
        assert.equal(again.lines.length, golden.lines.length);
        for (const [i, line] of again.lines.entries()) {
          assert.equal(line.text, golden.lines[i].text);
          // The golden's numbers have two decimals, its layout whole logical units.
          closeTo(line.x, golden.lines[i].x, `line ${i} x`, 0.02);
          closeTo(line.y, golden.lines[i].y, `line ${i} y`, 0.02);
        }
      } finally {
        await page.close();
      }
    });
  }
});

describe('text layout of other shapes', () => {
  // The text writer's label of a shape without a figure, with a background, three lines.
  const layer = readGolden('text_layer.svg').replaceAll('\r\n', '\n');
  const from = layer.slice(layer.indexOf('<g trv-agent="shape" stroke-width="0" fill="#FFEECC">'));
  const SHAPE = from.slice(0, from.indexOf('</g>\n</g>') + 9);

  test('lines stack under the first one, the background follows them', async () => {
    const page = await openEditor();
    try {
      await load(page, scene);
      const result = await page.evaluate(`${main}.then(async ({editor}) => {
        const {setShapeText, shapeText} = await import('./editor/textedit.js');
        const layer = editor.selection.activeLayer.element;
        const holder = new DOMParser().parseFromString(
            '<svg xmlns="http://www.w3.org/2000/svg">' + ${JSON.stringify(SHAPE)} + '</svg>',
            'image/svg+xml');
        const shape = document.importNode(holder.documentElement.firstElementChild, true);
        layer.append(shape);
        const read = () => {
          const rect = shape.querySelector('rect');
          return {
            rect: ['x', 'y', 'width', 'height'].map((n) => parseFloat(rect.getAttribute(n))),
            lines: [...shape.querySelectorAll('text')].map(
                (t) => [t.textContent, parseFloat(t.getAttribute('x')),
                        parseFloat(t.getAttribute('y'))]),
          };
        };
        const golden = read();
        setShapeText(shape, shapeText(shape));
        const again = read();
        setShapeText(shape, 'North\\nLane 2');
        return {golden, again, two: read()};
      })`);
      const {golden, again, two} = result;
      assert.deepEqual(again.lines, golden.lines);
      assert.deepEqual([again.rect[1], again.rect[3]], [golden.rect[1], golden.rect[3]],
                       'y and height');
      // Widths are measured in the page's font, the golden's in the writer's.
      closeTo(again.rect[2], golden.rect[2], 'width', 0.02 * golden.rect[2]);
      closeTo(again.rect[0] + again.rect[2] / 2, golden.rect[0] + golden.rect[2] / 2, 'centre', 1);
      assert.deepEqual(two.lines, golden.lines.slice(0, 2));
      assert.equal(two.rect[1], golden.rect[1]);
      closeTo(two.rect[3], 2 * 330, 'two lines high');
    } finally {
      await page.close();
    }
  });
});

describe('in-place text editing', () => {
  test('a text box: several lines, markup as characters, one step', async () => {
    const page = await openScene();
    try {
      const golden = await label(page, scene, OAK);
      await doubleClick(page, await centreOf(page, OAK));
      assert.deepEqual(await textarea(page), {value: 'Oak Avenue\nnorth of the park',
                                              focused: true});
      const lines = ['Oak & <Elm>', '', 'north 🚗 <script>alert(1)</script>'];
      await typeLines(page, lines);
      await page.key('Enter', {ctrlKey: true});
      assert.equal(await textarea(page), null);
      assert.equal(await steps(page), 1);
      const after = await store(page);
      const edited = await label(page, after, OAK);
      assert.deepEqual(edited.form, [golden.form[0], golden.form[1],
                                     ['metadata', 'text', 'text', 'text']]);
      assert.equal(edited.stext, lines.join('\n'));
      assert.equal(edited.size, golden.size);
      // The block of three lines centred in the box (y 200 to 228.35, no stroke).
      const size = edited.size;
      const top = 214.175 + 3 * 1.1 * size / 2;
      for (const [i, line] of edited.lines.entries()) {
        assert.equal(line.text, lines[i] === '' ? NBSP : lines[i].replaceAll(' ', NBSP));
        assert.equal(line.children, 0, 'no markup');
        closeTo(line.x, 188.98, `line ${i} x`, 0.01);
        closeTo(-line.y, top - 0.85 * size - i * 1.1 * size, `line ${i} baseline`, 1e-5);
      }
      assert.ok(!after.includes('<script') && !after.includes('<Elm'));
      await run(page, 'undo');
      assert.equal(await store(page), scene);
      await run(page, 'redo');
      assert.equal(await store(page), after);
    } finally {
      await page.close();
    }
  });

  // Figures without a label get one in the writer's label form.
  const FIGURES = [
    ['a rectangle', TAN_BOX, 'scale(1,-1)'],
    ['a turned ellipse', TURNED_ELLIPSE, 'scale(1,-1), rotate(-45.00)'],
  ];
  for (const [name, selector, transform] of FIGURES) {
    test(`${name} without a label gets one`, async () => {
      const page = await openScene();
      try {
        const model = await label(page, scene, V1);
        assert.equal(await label(page, scene, selector), null);
        await doubleClick(page, await centreOf(page, selector));
        assert.deepEqual(await textarea(page), {value: '', focused: true});
        await typeLines(page, ['Tan', 'box 2']);
        await page.key('Enter', {ctrlKey: true});
        assert.equal(await steps(page), 1);
        const after = await store(page);
        const added = await label(page, after, selector);
        assert.deepEqual(added.form, [model.form[0], model.form[1], ['metadata', 'text', 'text']]);
        assert.equal(added.transform, transform);
        assert.equal(added.index, 2, 'after the metadata and the core');
        assert.equal(added.stext, 'Tan\nbox 2');
        const size = added.size;
        // The block's centre, turned back by the figure's turn, is the figure's centre.
        const centre = await page.evaluate(`${main}.then(({editor}) => {
          const core = editor.document.root.querySelector(${JSON.stringify(selector)});
          const b = core.getBBox();
          const m = core.transform.baseVal.consolidate()?.matrix ?? new DOMMatrix();
          const x = b.x + b.width / 2;
          const y = b.y + b.height / 2;
          return {x: m.a * x + m.c * y + m.e, y: m.b * x + m.d * y + m.f,
                  turn: Math.atan2(m.b, m.a)};
        })`);
        const [first, second] = added.lines;
        closeTo(first.x, second.x, 'one x');
        const midline = (-first.y + 0.85 * size) - 1.1 * size;
        const c = Math.cos(centre.turn);
        const s = Math.sin(centre.turn);
        closeTo(first.x * c - midline * s, centre.x, 'centre x', 1e-4);
        closeTo(first.x * s + midline * c, centre.y, 'centre y', 1e-4);
        assert.equal(second.text, `box${NBSP}2`);
        await run(page, 'undo');
        assert.equal(await store(page), scene);
      } finally {
        await page.close();
      }
    });
  }

  // How an opened editing ends without a commit key.
  const ENDINGS = [
    ['Escape cancels', async (page) => page.key('Escape'), false],
    ['a press outside commits', async (page) => {
      await page.pointer('down', 5, 5, {button: 'left', buttons: 1});
      await page.pointer('up', 5, 5, {button: 'left', buttons: 0});
    }, true],
    ['abortCurrentRira commits', async (page) => run(page, 'abortCurrentRira'), true],
  ];
  for (const [name, end, commits] of ENDINGS) {
    test(name, async () => {
      const page = await openScene();
      try {
        await doubleClick(page, await centreOf(page, V1));
        await typeText(page, 'V9');
        await end(page);
        assert.equal(await textarea(page), null);
        assert.equal(await page.evaluate(`${main}.then(({editor}) => editor.activeTool)`), null);
        assert.equal(await steps(page), commits ? 1 : 0);
        const stored = await store(page);
        if (commits) assert.equal((await label(page, stored, V1)).stext, 'V9');
        else assert.equal(stored, scene);
      } finally {
        await page.close();
      }
    });
  }

  test('an unchanged commit keeps no step; a blank one removes the label', async () => {
    const page = await openScene();
    try {
      await doubleClick(page, await centreOf(page, V1));
      await page.key('Enter', {ctrlKey: true});
      assert.equal(await steps(page), 0);
      assert.equal(await store(page), scene);
      await doubleClick(page, await centreOf(page, V1));
      await typeText(page, '  ');
      await page.key('Enter', {ctrlKey: true});
      assert.equal(await steps(page), 1);
      assert.equal(await label(page, await store(page), V1), null);
      await run(page, 'undo');
      assert.equal(await store(page), scene);
    } finally {
      await page.close();
    }
  });

  test('a callout\'s note grows with its lines', async () => {
    const page = await openScene();
    try {
      const box = await page.evaluate(`(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return {x: r.left + r.width * 0.45, y: r.top + r.height * 0.75};
      })()`);
      await run(page, 'rira_callout');
      const from = {x: Math.round(box.x), y: Math.round(box.y)};
      const to = {x: from.x + 120, y: from.y - 60};
      await page.pointer('down', from.x, from.y, {button: 'left', buttons: 1});
      await page.pointer('move', to.x, to.y, {buttons: 1});
      await page.pointer('up', to.x, to.y, {button: 'left', buttons: 0});
      await typeText(page, 'one');
      await page.key('Enter', {ctrlKey: true});
      const frame = (text) => page.evaluate((t) => {
        const root = new DOMParser().parseFromString(t, 'image/svg+xml').documentElement;
        const rect = root.querySelector('rect[trv-role="calloutRect"]');
        const group = rect.parentElement.querySelector(':scope > g[trv-agent="text"]');
        return {height: parseFloat(rect.getAttribute('height')),
                size: parseFloat(group.getAttribute('font-size')),
                lines: group.querySelectorAll(':scope > text').length};
      }, text);
      const one = await frame(await store(page));
      const before = await store(page);
      await doubleClick(page, await centreOf(page, 'rect[trv-role="calloutRect"]'));
      assert.deepEqual(await textarea(page), {value: 'one', focused: true});
      await typeLines(page, ['one', 'two', 'three']);
      await page.key('Enter', {ctrlKey: true});
      assert.equal(await steps(page), 2);
      const three = await frame(await store(page));
      assert.equal(three.lines, 3);
      closeTo(three.height - one.height, 2 * 1.1 * one.size, 'two more lines', 1e-5);
      await run(page, 'undo');
      assert.equal(await store(page), before);
    } finally {
      await page.close();
    }
  });

  test('nothing opens on a dimension line, empty space or in read-only mode', async () => {
    let page = await openScene();
    try {
      await run(page, 'rira_dimensionLine');
      const from = await centreOf(page, TAN_BOX);
      await page.pointer('down', from.x - 200, from.y + 150, {button: 'left', buttons: 1});
      await page.pointer('move', from.x, from.y + 150, {buttons: 1});
      await page.pointer('up', from.x, from.y + 150, {button: 'left', buttons: 0});
      await page.waitForMessage((m) => m.action === 'onCommandEnd');
      await doubleClick(page, await centreOf(page, 'g[trv-agent="axial"] text'));
      assert.equal(await textarea(page), null);
      await doubleClick(page, {x: 5, y: 5});
      assert.equal(await textarea(page), null);
    } finally {
      await page.close();
    }
    page = await openScene({readOnlyMode: true});
    try {
      await doubleClick(page, await centreOf(page, OAK));
      assert.equal(await textarea(page), null);
      assert.equal(await page.evaluate(`${main}.then(({editor}) => editor.activeTool)`), null);
      await page.evaluate(`${main}.then(({editor}) => editor.textEditor.edit(
          editor.document.root.querySelector(${JSON.stringify(V1)}).parentElement))`);
      assert.equal(await textarea(page), null);
      assert.equal(await store(page), scene);
    } finally {
      await page.close();
    }
  });

  test('the editing in progress (screenshot)', async () => {
    const page = await openScene();
    try {
      await doubleClick(page, await centreOf(page, OAK));
      await typeLines(page, ['Oak Avenue', 'north of the park', 'closed <until> 5 & 6 🚧']);
      const file = shotFile('text-edit.png');
      await page.screenshot(file);
      assert.ok(fs.statSync(file).size > 0);
      console.log(`screenshot: ${file}`);
      await page.key('Enter', {ctrlKey: true});
      assert.equal(await steps(page), 1);
    } finally {
      await page.close();
    }
  });
});

describe('text size commands', () => {
  const select = (page, selectors) => page.evaluate(`${main}.then(({editor}) => {
    editor.selection.set(${JSON.stringify(selectors)}.map(
        (s) => editor.document.root.querySelector(s).parentElement));
  })`);

  test('textLarger and textSmaller step the selected texts\' sizes', async () => {
    const page = await openScene();
    try {
      assert.equal(reported(page, 'textLarger'), false);
      await select(page, [TAN_BOX]);
      assert.equal(reported(page, 'textLarger'), false, 'no text in the selection');
      await select(page, [V1, OAK, TAN_BOX]);
      assert.equal(reported(page, 'textLarger'), true);
      assert.equal(reported(page, 'textSmaller'), true);
      await run(page, 'textLarger');
      assert.equal(await steps(page), 1);
      const larger = await store(page);
      const v1 = await label(page, larger, V1);
      const oak = await label(page, larger, OAK);
      closeTo(v1.size, 6.3 * 1.2, 'V1 size');
      closeTo(oak.size, 5.67 * 1.2, 'Oak size');
      assert.equal(oak.stext, 'Oak Avenue\nnorth of the park');
      const top = 214.175 + 2 * 1.1 * oak.size / 2;
      for (const [i, line] of oak.lines.entries()) {
        closeTo(-line.y, top - 0.85 * oak.size - i * 1.1 * oak.size, `line ${i}`, 1e-5);
      }
      assert.equal(await label(page, larger, TAN_BOX), null, 'no text added');
      await run(page, 'textSmaller');
      assert.equal(await steps(page), 2);
      const back = await store(page);
      assert.equal((await label(page, back, V1)).size, 6.3);
      assert.equal((await label(page, back, OAK)).size, 5.67);
      await run(page, 'undo');
      assert.equal(await store(page), larger);
      await run(page, 'undo');
      assert.equal(await store(page), scene);
    } finally {
      await page.close();
    }
  });

  test('read-only: the text size commands are disabled', async () => {
    const page = await openScene({readOnlyMode: true});
    try {
      await select(page, [V1, OAK]);
      assert.equal(reported(page, 'textLarger'), false);
      assert.equal(reported(page, 'textSmaller'), false);
      await run(page, 'textLarger');
      assert.equal(await store(page), scene);
    } finally {
      await page.close();
    }
  });
});
