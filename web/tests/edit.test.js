// Editing without the canvas, in headless Chromium: undo and redo over whole document texts,
// the selection and its commands, and copy, cut and paste through the host's clipboard.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {describe, test} from 'node:test';

import {reported, states} from './editing.js';
import {editorPages, GOLDEN_DIR, load, main, readGolden, run, steps, store} from './session.js';

const scene = readGolden('convert_scene.svg');

// Runs body (an expression over editor) in the page.
const inEditor = (body) => `${main}.then(({editor}) => ${body})`;

const openPage = editorPages();
const openEditor = ({options = {}, clipboard = () => ''} = {}) =>
  openPage(options, (m) => (m.action === 'clipboard-get-content' ? clipboard() : ''));

async function until(page, expression, timeoutMs = 5000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    if (await page.evaluate(expression)) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${expression}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

const selectedCount = (page) => page.evaluate(inEditor('editor.selection.elements.length'));
const shapeCount = (page) => page.evaluate(inEditor('editor.selection.shapes().length'));

// Every id in the stored text with how often it occurs more than once.
function duplicateIds(text) {
  const ids = [...text.matchAll(/\sid="([^"]*)"/g)].map((m) => m[1]);
  return ids.filter((id, i) => ids.indexOf(id) !== i);
}

describe('history', () => {
  test('delete, undo and redo give back the exact texts; the host hears the states', async () => {
    const page = await openEditor();
    await load(page, scene);
    const names = ['undo', 'redo', 'selectAll', 'delete'];
    assert.deepEqual(states(page, names), {undo: false, redo: false, selectAll: true,
                                           delete: false});
    await run(page, 'selectAll');
    assert.equal(await selectedCount(page), 5);
    assert.equal(reported(page, 'delete'), true);
    await run(page, 'delete');
    assert.deepEqual(states(page, names), {undo: true, redo: false, selectAll: false,
                                           delete: false});
    assert.equal(page.messages.filter((m) => m.action === 'onDiagramStateChange').length, 1);
    const deleted = await store(page);
    assert.notEqual(deleted, scene);
    const emptyBase = '<g trv-agent="layer" stroke-width="0.5">\r\n' +
                      '<metadata nversion="2" slayer="base" sstrokePattern="solid"/>\r\n</g>\r\n';
    assert.ok(deleted.includes(emptyBase));

    await run(page, 'undo');
    assert.deepEqual(states(page, ['undo', 'redo']), {undo: false, redo: true});
    // The undo marks the diagram changed again after the store.
    assert.equal(page.messages.filter((m) => m.action === 'onDiagramStateChange').length, 2);
    assert.equal(await store(page), scene);
    // Undo with nothing to take back does nothing.
    await run(page, 'undo');
    assert.equal(await store(page), scene);

    // The canvas shows the document the undo gave back.
    assert.equal(await page.evaluate(inEditor(
        `document.getElementById('canvas').contains(editor.document.root)`)), true);

    await run(page, 'redo');
    assert.deepEqual(states(page, ['undo', 'redo']), {undo: true, redo: false});
    assert.equal(await store(page), deleted);
    assert.equal(await page.evaluate(inEditor(
        `document.getElementById('canvas').contains(editor.document.root) &&
         document.querySelectorAll('#canvas svg[diagramVersion]').length === 1`)), true);
    await run(page, 'undo');
    // Other store options give the texts of the loaded document too.
    const pickier = {includeViews: false, includeFieldMeasurements: false, viewKey: 0};
    assert.equal(await store(page, pickier), await page.evaluate(
        `import('./editor/document.js').then(({DiagramDocument}) =>
            DiagramDocument.parse(${JSON.stringify(scene)})
                .serialize(${JSON.stringify(pickier)}))`));
    await page.close();
  });

  test('every golden: emptying each layer step by step and undoing all gives it back', async () => {
    const page = await openEditor();
    for (const name of fs.readdirSync(GOLDEN_DIR).filter((n) => /^convert_.*\.svg$/.test(n))) {
      const golden = readGolden(name);
      await load(page, golden);
      const emptied = await page.evaluate(inEditor(`(() => {
        let n = 0;
        for (const layer of editor.document.layers) {
          editor.selection.setActiveLayer(layer.id);
          editor.selection.selectAll();
          if (editor.selection.isEmpty) continue;
          editor.selection.deleteSelected();
          n++;
        }
        return n;
      })()`));
      assert.ok(emptied > 0, name);
      assert.equal(await steps(page), emptied, name);
      assert.ok(await page.evaluate(inEditor('editor.document.isEmpty()')), name);
      for (let i = 0; i < emptied; i++) await run(page, 'undo');
      assert.equal(await store(page), golden, name);
      for (let i = 0; i < emptied; i++) await run(page, 'redo');
      assert.ok(await page.evaluate(inEditor('editor.document.isEmpty()')), name);
    }
    await page.close();
  });

  test('101 steps keep the last 100; a new step drops what was undone', async () => {
    const page = await openEditor();
    await load(page, scene);
    const texts = await page.evaluate(inEditor(`(() => {
      const texts = [editor.document.serialize({})];
      for (let i = 1; i <= 101; i++) {
        editor.history.record('step ' + i, () => {
          editor.selection.shapes()[0].setAttribute('stroke-width', String(i));
        });
        texts.push(editor.document.serialize({}));
      }
      return texts;
    })()`));
    assert.equal(await steps(page), 100);
    const back = await page.evaluate(inEditor(`(() => {
      let n = 0;
      while (editor.history.undo()) n++;
      return {n, text: editor.document.serialize({})};
    })()`));
    assert.equal(back.n, 100);
    // The first step is gone: the text is that after it, not the loaded one.
    assert.equal(back.text, texts[1]);
    assert.equal(reported(page, 'undo'), false);
    assert.equal(reported(page, 'redo'), true);

    await run(page, 'redo');
    await page.evaluate(inEditor(`editor.history.record('other', () =>
        editor.selection.shapes()[1].setAttribute('stroke', 'red'))`));
    assert.equal(reported(page, 'redo'), false);
    await run(page, 'undo');
    assert.equal(await page.evaluate(inEditor('editor.document.serialize({})')), texts[2]);
    await page.close();
  });

  test('an action is one step; unchanged, cancelled and failed actions leave none', async () => {
    const page = await openEditor();
    await load(page, scene);
    const result = await page.evaluate(inEditor(`(() => {
      const h = editor.history;
      const text = () => editor.document.serialize({});
      const shape = () => editor.selection.shapes()[0];
      const loaded = text();
      const out = {};
      // A drag: the press begins, each move changes, the release commits; nested pairs join it.
      h.begin('drag');
      for (let x = 1; x <= 5; x++) {
        h.begin('move');
        shape().setAttribute('transform', 'translate(' + x + ',0)');
        h.commit();
        out.undoDuringDrag = out.undoDuringDrag || h.canUndo;
      }
      h.commit();
      out.afterDrag = h.steps;
      h.record('nothing', () => {});
      out.afterNothing = h.steps;
      h.begin('aborted');
      shape().remove();
      h.cancel();
      out.afterCancel = h.steps;
      out.shapesAfterCancel = editor.selection.shapes().length;
      try {
        h.record('fails', () => { shape().remove(); throw new Error('boom'); });
      } catch (e) { out.thrown = e.message; }
      out.afterFailure = h.steps;
      out.shapesAfterFailure = editor.selection.shapes().length;
      h.undo();
      out.backToLoaded = text() === loaded;
      return out;
    })()`));
    assert.deepEqual(result, {undoDuringDrag: false, afterDrag: 1, afterNothing: 1, afterCancel: 1,
                              shapesAfterCancel: 5, thrown: 'boom', afterFailure: 1,
                              shapesAfterFailure: 5, backToLoaded: true});
    await page.close();
  });

  test('a load clears the history; read-only refuses undo', async () => {
    const page = await openEditor();
    await load(page, scene);
    await run(page, 'selectAll');
    await run(page, 'delete');
    assert.equal(reported(page, 'undo'), true);
    await load(page, scene);
    assert.equal(reported(page, 'undo'), false);
    assert.equal(await steps(page), 0);
    await run(page, 'undo');
    assert.equal(await store(page), scene);
    await page.close();

    const readOnly = await openEditor({options: {readOnlyMode: true}});
    await load(readOnly, scene);
    await readOnly.evaluate(inEditor(`(editor.selection.selectAll(),
        editor.selection.deleteSelected())`));
    assert.deepEqual(states(readOnly, ['undo', 'delete', 'cut', 'copy', 'selectAll']),
                     {undo: false, delete: false, cut: false, copy: true, selectAll: true});
    await readOnly.evaluate(inEditor('editor.clipboard.cut()'));
    assert.equal(await store(readOnly), scene);
    await readOnly.close();
  });
});

describe('selection', () => {
  test('the active layer and what can be selected in it', async () => {
    const page = await openEditor();
    assert.equal(reported(page, 'selectAll'), false);  // the empty diagram has no shapes
    await load(page, scene);
    const result = await page.evaluate(inEditor(`(() => {
      const s = editor.selection;
      const out = {first: s.activeLayer.id};
      const base = s.shapes();
      const other = editor.document.layers.find((l) => l.id === 'symbols').element.children[1];
      let changes = 0;
      s.onChange(() => changes++);
      s.set([base[2], base[0], base[0], base[0].firstElementChild, other,
             s.activeLayer.metadata]);
      out.kept = s.elements.map((e) => base.indexOf(e));
      s.add(base[1]);
      out.added = s.elements.map((e) => base.indexOf(e));
      s.add(base[1]);
      out.changes = changes;
      s.setActiveLayer('mylayer2');
      out.afterSwitch = s.elements.length;
      s.selectAll();
      out.inSecond = s.elements.length;
      try { s.setActiveLayer('nope'); } catch (e) { out.unknown = e.message; }
      s.clear();
      out.cleared = s.elements.length;
      return out;
    })()`));
    assert.deepEqual(result, {first: 'base', kept: [0, 2], added: [0, 1, 2], changes: 2,
                              afterSwitch: 0, inSecond: 1, unknown: 'No layer with the id nope',
                              cleared: 0});
    assert.equal(reported(page, 'delete'), false);
    await page.close();
  });

  test('the default layer is the first visible non-map one; undo keeps the layer', async () => {
    const page = await openEditor();
    // The plain golden lists the map layer first.
    await load(page, readGolden('convert_plain.svg'));
    assert.equal(await page.evaluate(inEditor('editor.selection.activeLayer.id')), 'base');
    // Base hidden: the map and the hidden measurement layer are passed over too.
    const baseTag =
        '<g trv-agent="layer" stroke-width="0.5">\r\n<metadata nversion="2" slayer="base"';
    assert.ok(scene.includes(baseTag));
    await load(page, scene.replace(baseTag, baseTag.replace('"layer"', '"layer" display="none"')));
    assert.equal(await page.evaluate(inEditor('editor.selection.activeLayer.id')), 'symbols');
    await load(page, scene);
    await page.evaluate(inEditor(`(editor.selection.setActiveLayer('symbols'),
        editor.selection.selectAll(), editor.selection.deleteSelected())`));
    await run(page, 'undo');
    assert.equal(await page.evaluate(inEditor('editor.selection.activeLayer.id')), 'symbols');
    assert.equal(await selectedCount(page), 0);
    assert.equal(await shapeCount(page), 9);
    await load(page, scene);
    assert.equal(await page.evaluate(inEditor('editor.selection.activeLayer.id')), 'base');
    await page.close();
  });
});

describe('clipboard', () => {
  const SHAPE = '<g xmlns="http://www.w3.org/2000/svg" trv-agent="cluster">' +
                '<metadata nversion="1"/><rect trv-role="core" x="1px" y="2px" width="3px" ' +
                'height="4px" transform="rotate(30)"/></g>';

  test('copy sends the shapes record of the selection', async () => {
    const page = await openEditor();
    await load(page, scene);
    assert.equal(reported(page, 'copy'), false);
    await page.evaluate(inEditor(`(editor.selection.setActiveLayer('mylayer2'),
        editor.selection.selectAll())`));
    assert.equal(reported(page, 'copy'), true);
    await run(page, 'copy');
    const sent = await page.waitForMessage('clipboard-set-content');
    assert.equal(sent.value.type, 'shapes');
    assert.equal(sent.value.layer, 'mylayer2');
    assert.equal(sent.value.shapes.length, 1);
    assert.ok(sent.value.shapes[0].startsWith('<g xmlns="http://www.w3.org/2000/svg" ' +
                                              'trv-agent="cluster" stroke-width="0.6" ' +
                                              'stroke="#800080"'));
    assert.match(sent.value.shapes[0], /stext="Note"/);
    // Copying changes nothing.
    assert.equal(await steps(page), 0);
    assert.equal(await store(page), scene);
    await page.close();
  });

  test('a record copied in one page pastes into another, offset, with fresh ids', async () => {
    const source = await openEditor();
    await load(source, scene);
    await source.evaluate(inEditor(`(() => {
      const [first] = editor.selection.shapes();
      first.setAttribute('id', 'shape1');
      editor.selection.set([first, editor.selection.shapes()[1]]);
    })()`));
    await run(source, 'copy');
    const record = (await source.waitForMessage('clipboard-set-content')).value;
    await source.close();
    // A shape with its own gradient and a reference to itself, taken ids in the target.
    record.shapes.push('<g xmlns="http://www.w3.org/2000/svg" ' +
                       'xmlns:xlink="http://www.w3.org/1999/xlink" id="shape1">' +
                       '<linearGradient id="grad"/><rect fill="url(#grad)" ' +
                       'style="stroke: url(\'#grad\')"/><use xlink:href="#shape1"/></g>');

    const page = await openEditor({clipboard: () => JSON.stringify(record)});
    await load(page, scene);
    await page.evaluate(inEditor(`editor.selection.shapes()[0].setAttribute('id', 'grad')`));
    assert.equal(reported(page, 'paste'), false);
    await run(page, 'paste');  // the clipboard offers nothing yet
    await page.callBridge('clipboardContentChanged', true);
    assert.equal(reported(page, 'paste'), true);
    const before = await shapeCount(page);

    for (const round of [1, 2]) {
      await run(page, 'paste');
      await until(page, inEditor(`editor.history.steps === ${round}`));
      assert.equal(await shapeCount(page), before + 3 * round);
      assert.equal(await selectedCount(page), 3);
      const pasted = await page.evaluate(inEditor(`editor.selection.elements.map((e) => ({
          transform: e.getAttribute('transform'), id: e.getAttribute('id'),
          inner: [...e.querySelectorAll('[id], [fill], use')].map((c) =>
              c.getAttribute('id') ?? c.getAttribute('fill') ?? c.getAttribute('xlink:href')),
          style: e.querySelector('[style]')?.getAttribute('style') ?? null}))`));
      const shift = 12 * round;
      assert.deepEqual(pasted.map((p) => p.transform),
                       [`translate(${shift},-${shift})`, `translate(${shift},-${shift})`,
                        `translate(${shift},-${shift})`]);
      const text = await store(page);
      assert.deepEqual(duplicateIds(text), []);
      const third = pasted[2];
      assert.notEqual(third.id, 'shape1');
      const [gradient, fill, use] = third.inner;
      assert.notEqual(gradient, 'grad');
      assert.deepEqual([fill, use], [`url(#${gradient})`, `#${third.id}`]);
      assert.equal(third.style, `stroke: url('#${gradient}')`);
    }
    await page.close();
  });

  test('a hostile record pastes cleaned; broken texts are skipped', async () => {
    const hostile = {
      type: 'shapes',
      shapes: [
        '<g xmlns="http://www.w3.org/2000/svg" onload="alert(1)"><script>alert(2)</script>' +
            '<a href="javascript:alert(3)"><rect width="1" height="1" onclick="alert(4)"/></a>' +
            '<foreignObject><div xmlns="http://www.w3.org/1999/xhtml">x</div></foreignObject>' +
            '<image xmlns:xlink="http://www.w3.org/1999/xlink" ' +
            'xlink:href="https://example.com/a.png"/>' +
            '<rect style="fill: url(https://example.com/x)"/></g>',
        '<script xmlns="http://www.w3.org/2000/svg">alert(5)</script>',
        '<rect/></svg><svg onload="alert(6)">',
        '<!DOCTYPE x [<!ENTITY a "b">]><rect/>',
        42,
        '<rect width="2" height="2"/>',
      ],
    };
    const page = await openEditor({clipboard: () => JSON.stringify(hostile)});
    await load(page, scene);
    await page.callBridge('clipboardContentChanged', true);
    await run(page, 'paste');
    await until(page, inEditor('editor.history.steps === 1'));
    assert.equal(await selectedCount(page), 2);
    const text = await store(page);
    for (const bad of [/<script/, /alert/, /javascript:/i, /foreignObject/, /example\.com/,
                       /onload|onclick/]) {
      assert.doesNotMatch(text, bad);
    }
    assert.match(text, /<a><rect width="1" height="1"\/><\/a>/);
    assert.match(text, /<rect width="2" height="2" transform="translate\(12,-12\)"\/>/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('an image record pastes as the image form; others paste nothing', async () => {
    const png = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4' +
                '2mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==';
    let reply = '';
    const page = await openEditor({clipboard: () => reply});
    await load(page, scene);
    await page.callBridge('clipboardContentChanged', true);
    const refused = [
      {type: 'image', width: 10, height: 10, value: 'data:image/webp;base64,AAAA'},
      {type: 'image', width: 10, height: 10, value: 'javascript:alert(1)'},
      {type: 'image', width: -1, height: 10, value: png},
      {type: 'image', width: 1.5, height: 10, value: png},
      {type: 'image', width: 10, height: 10, value: png + '"/><script/>'},
      {type: 'other'},
    ];
    for (const record of [...refused.map((r) => JSON.stringify(r)), 'not json', '']) {
      reply = record;
      assert.equal(await page.evaluate(inEditor('editor.clipboard.paste().then((e) => e.length)')),
                   0, record);
    }
    assert.equal(await steps(page), 0);
    assert.equal(await store(page), scene);

    reply = JSON.stringify({type: 'image', width: 192, height: 96, value: png});
    await run(page, 'paste');
    await until(page, inEditor('editor.history.steps === 1'));
    const pasted = await page.evaluate(inEditor(
        `editor.selection.elements.map((e) => new XMLSerializer().serializeToString(e))`));
    assert.equal(pasted.length, 1);
    // Placed as an imported picture: fitted to half the view at its centre (pictures.test.js).
    assert.equal(pasted[0].replace(/matrix\([^)]*\)/, 'matrix(M)'),
                 '<g xmlns="http://www.w3.org/2000/svg" trv-agent="cluster">' +
                 '<metadata nversion="1" sstrokePattern="solid" ntxtPosition="2"/>' +
                 '<g trv-role="core" trv-agent="image" ' +
                 'transform="matrix(M)">' +
                 '<metadata nversion="2"/><g transform="scale(1, -1), translate(0,0)">' +
                 '<svg width="192" height="96" viewBox="0 0 192 96">' +
                 '<image width="192" height="96" ' +
                 `xmlns:xlink="http://www.w3.org/1999/xlink" xlink:href="${png}"/>` +
                 '</svg></g></g></g>');
    await run(page, 'undo');
    assert.equal(await store(page), scene);
    await page.close();
  });

  test('cut sends the record and is one undo step', async () => {
    const page = await openEditor();
    await load(page, scene);
    await run(page, 'selectAll');
    assert.equal(reported(page, 'cut'), true);
    await run(page, 'cut');
    const sent = await page.waitForMessage('clipboard-set-content');
    assert.equal(sent.value.shapes.length, 5);
    assert.equal(await shapeCount(page), 0);
    assert.equal(await steps(page), 1);
    assert.deepEqual(states(page, ['cut', 'copy', 'undo']), {cut: false, copy: false, undo: true});
    await run(page, 'undo');
    assert.equal(await store(page), scene);
    await page.close();
  });
});
