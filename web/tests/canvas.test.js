// The canvas in headless Chromium: the diagram fitted and shown live, zoom at the pointer, pans,
// the zoom commands, the grid in real units, and a store that none of it changes.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {describe, test} from 'node:test';

import {editorPages, inCanvas, load, near, readGolden, shotFile, store} from './session.js';

const SCENE = readGolden('convert_scene.svg');
// The golden's viewBox in the root's user space (y downward).
const BOX = {x: -13.2, y: -241.54, width: 396.63, height: 254.74};
const FIT_MARGIN = 16;

const openEditor = editorPages();

async function openScene(options = {}) {
  const page = await openEditor(options);
  await load(page, SCENE);
  return page;
}

describe('display', () => {
  test('the fit shows the whole viewBox, centred, and the root is drawn where the mapping says',
       async () => {
    const page = await openScene();
    const got = await inCanvas(page, (canvas, editor, box) => {
      const c = canvas.container.getBoundingClientRect();
      // The viewBox corners in diagram units (y upward).
      const a = canvas.toScreen(box.x, -box.y);
      const b = canvas.toScreen(box.x + box.width, -(box.y + box.height));
      const root = canvas.root.getBoundingClientRect();
      const live = canvas.root.isConnected && canvas.root === editor.document.root;
      return {c: {left: c.left, top: c.top, width: c.width, height: c.height}, a, b,
              root: {left: root.left, top: root.top, right: root.right, bottom: root.bottom},
              live, scale: canvas.scale, zoom: document.getElementById('status-zoom').textContent};
    }, BOX);
    assert.ok(got.live, 'the document root itself is shown');
    const {c, a, b} = got;
    const width = b.x - a.x;
    const height = b.y - a.y;
    near(width / height, BOX.width / BOX.height, 1e-9, 'aspect');
    near(Math.max(width / (c.width - 2 * FIT_MARGIN), height / (c.height - 2 * FIT_MARGIN)), 1,
         1e-9, 'snug fit');
    near((a.x + b.x) / 2, c.left + c.width / 2, 1e-6, 'centre x');
    near((a.y + b.y) / 2, c.top + c.height / 2, 1e-6, 'centre y');
    near(got.scale, width / BOX.width, 1e-9, 'scale');
    for (const [side, want] of [['left', a.x], ['top', a.y], ['right', b.x], ['bottom', b.y]]) {
      near(got.root[side], want, 0.1, `root ${side}`);
    }
    assert.equal(got.zoom, `${((got.scale / 96) * 100).toFixed(1)}%`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // A shape put into the document shows at once where toScreen puts it, with a viewBox (the
  // root sized by the scale) and without one (an empty diagram: the scale is a transform).
  for (const [name, diagram] of [['scene', SCENE], ['empty diagram', '']]) {
    test(`an edit of the ${name} shows at once where the mapping puts it`, async () => {
      const page = await openEditor();
      await page.callBridge('loadDiagram', {diagram}, 'req-1');
      await page.waitForMessage('loadComplete');
      const got = await inCanvas(page, (canvas, editor) => {
        canvas.zoomAt(100, 80, 1.7);
        canvas.panBy(-40, 25);
        const layer = editor.document.layers.find((l) => l.name === 'base').element;
        const rect = document.createElementNS('http://www.w3.org/2000/svg', 'rect');
        for (const [k, v] of [['x', 20], ['y', 30], ['width', 50], ['height', 10]]) {
          rect.setAttribute(k, String(v));
        }
        layer.append(rect);
        const shown = rect.getBoundingClientRect();
        // The rectangle spans x 20..70 and y 30..40, y upward: its top-left corner is (20, 40).
        return {shown: {left: shown.left, top: shown.top, right: shown.right,
                        bottom: shown.bottom},
                a: canvas.toScreen(20, 40), b: canvas.toScreen(70, 30)};
      });
      for (const [side, want] of [['left', got.a.x], ['top', got.a.y], ['right', got.b.x],
                                  ['bottom', got.b.y]]) {
        near(got.shown[side], want, 0.1, side);
      }
      await page.close();
    });
  }

  test('a load puts the new root into the canvas once and takes the old one out once',
       async () => {
    const page = await openScene();
    await page.evaluate(() => {
      window.canvasMoves = [];
      new MutationObserver((records) => {
        for (const record of records) {
          for (const node of record.addedNodes) window.canvasMoves.push(`in ${node.localName}`);
          for (const node of record.removedNodes) window.canvasMoves.push(`out ${node.localName}`);
        }
      }).observe(document.getElementById('canvas'), {childList: true});
    });
    await page.callBridge('loadDiagram', {diagram: SCENE}, 'req-2');
    await page.waitForMessage((m) => m.action === 'loadComplete' && m.requestId === 'req-2');
    assert.deepEqual(await page.evaluate(() => window.canvasMoves), ['out svg', 'in svg']);
    await page.close();
  });

  test('toScreen undoes toDiagram, fitted, zoomed and panned', async () => {
    const page = await openScene();
    const worst = await inCanvas(page, (canvas) => {
      const points = [[0, 0], [512, 384], [3.25, 700.5], [1023, 1], [-50, 900]];
      let worst = 0;
      for (const step of [() => {}, () => canvas.zoomAt(200, 100, 37), () => canvas.panBy(-7.5, 3),
                          () => canvas.zoomAt(900, 700, 1e-3)]) {
        step();
        for (const [x, y] of points) {
          const d = canvas.toDiagram(x, y);
          const s = canvas.toScreen(d.x, d.y);
          worst = Math.max(worst, Math.abs(s.x - x), Math.abs(s.y - y));
        }
      }
      return worst;
    });
    assert.ok(worst < 1e-6, `worst ${worst}`);
    await page.close();
  });
});

describe('zoom and pan', () => {
  test('the wheel zooms at the pointer: the point under it stays', async () => {
    const page = await openScene();
    const at = {x: 300, y: 200};
    const read = () => inCanvas(page, (canvas, _e, p) => ({
      d: canvas.toDiagram(p.x, p.y), scale: canvas.scale,
    }), at);
    const start = await read();
    await page.pointer('move', at.x, at.y);
    await page.pointer('wheel', at.x, at.y, {deltaY: -240});
    const zoomedIn = await read();
    await page.pointer('wheel', at.x, at.y, {deltaY: 500});
    const zoomedOut = await read();
    assert.ok(zoomedIn.scale > start.scale * 1.1, `${zoomedIn.scale} after ${start.scale}`);
    assert.ok(zoomedOut.scale < zoomedIn.scale / 1.5, `${zoomedOut.scale} after ${zoomedIn.scale}`);
    for (const state of [zoomedIn, zoomedOut]) {
      near(state.d.x, start.d.x, 1e-6, 'x under the pointer');
      near(state.d.y, start.d.y, 1e-6, 'y under the pointer');
    }
    await page.close();
  });

  // Each drag: the keys held, the button, the held-buttons bits, and whether it pans.
  const drags = [
    {name: 'middle button', button: 'middle', buttons: 4, pans: true},
    {name: 'left button with Space', space: true, button: 'left', buttons: 1, pans: true},
    {name: 'left button alone', button: 'left', buttons: 1, pans: false},
  ];
  for (const drag of drags) {
    test(`a drag with the ${drag.name} ${drag.pans ? 'pans by its distance' : 'does not pan'}`,
         async () => {
      const page = await openScene();
      const where = () => inCanvas(page, (canvas) => canvas.toScreen(100, 100));
      const before = await where();
      if (drag.space) await page.key(' ', {type: 'down'});
      await page.pointer('down', 400, 300, {button: drag.button});
      await page.pointer('move', 420, 310, {buttons: drag.buttons});
      await page.pointer('move', 450, 340, {buttons: drag.buttons});
      await page.pointer('up', 450, 340, {button: drag.button});
      if (drag.space) await page.key(' ', {type: 'up'});
      const after = await where();
      const [dx, dy] = drag.pans ? [50, 40] : [0, 0];
      near(after.x - before.x, dx, 1e-6, 'dx');
      near(after.y - before.y, dy, 1e-6, 'dy');
      // Space released: the next left drag does not pan.
      if (drag.space) {
        await page.pointer('down', 400, 300);
        await page.pointer('move', 300, 300, {buttons: 1});
        await page.pointer('up', 300, 300);
        near((await where()).x, after.x, 1e-6, 'after Space is released');
      }
      await page.close();
    });
  }

  test('zoomIn, zoomOut and zoomToFit run through executeCommand and report enabled', async () => {
    const page = await openScene();
    for (const name of ['zoomIn', 'zoomOut', 'zoomToFit', 'enableGrid']) {
      const states = page.messages.filter(
          (m) => m.action === 'onCommandEnable' && m.argument === name);
      assert.ok(states.length > 0, name);
      assert.equal(states.at(-1).value, true, name);
    }
    const scale = () => inCanvas(page, (canvas) => canvas.scale);
    const fitted = await scale();
    await page.callBridge('executeCommand', 'zoomIn');
    near(await scale(), fitted * 1.25, 1e-9, 'zoomIn');
    await page.callBridge('executeCommand', 'zoomIn');
    near(await scale(), fitted * 1.25 * 1.25, 1e-9, 'zoomIn twice');
    await page.callBridge('executeCommand', 'zoomOut');
    near(await scale(), fitted * 1.25, 1e-9, 'zoomOut');
    // The zoom commands keep the container's centre where it is.
    const centre = () => inCanvas(page, (canvas) => {
      const c = canvas.container.getBoundingClientRect();
      return canvas.toDiagram(c.left + c.width / 2, c.top + c.height / 2);
    });
    const before = await centre();
    await page.callBridge('executeCommand', 'zoomOut');
    const after = await centre();
    near(after.x, before.x, 1e-6, 'centre x');
    near(after.y, before.y, 1e-6, 'centre y');
    await inCanvas(page, (canvas) => canvas.panBy(123, -45));
    await page.callBridge('executeCommand', 'zoomToFit');
    near(await scale(), fitted, 1e-9, 'zoomToFit');
    const zoom = await page.evaluate(`document.getElementById('status-zoom').textContent`);
    assert.equal(zoom, `${((fitted / 96) * 100).toFixed(1)}%`);
    await page.close();
  });
});

describe('grid', () => {
  // The grid step in units for the host's linear unit names.
  const units = [
    {uom: undefined, step: 12},
    {uom: 'feetAndInches', step: 12},
    {uom: 'feetAndTenths', step: 12},
    {uom: 'meters', step: 39.37},
    {uom: 'metersAndHundredths', step: 39.37},
    {uom: '', step: 12},
  ];
  for (const {uom, step} of units) {
    test(`enableGrid shows and hides a grid of ${step} units for uom ${uom}`, async () => {
      const page = await openScene(uom === undefined ? {} : {userSettings: {uom}});
      const grid = () => inCanvas(page, (canvas) => {
        const svg = canvas.container.querySelector('svg.canvas-grid');
        const pattern = svg.querySelector('pattern');
        const c = canvas.container.getBoundingClientRect();
        const origin = canvas.toScreen(0, 0);
        return {
          shown: getComputedStyle(svg).display !== 'none' && svg.getBoundingClientRect().width > 0,
          width: Number(pattern.getAttribute('width')),
          x: Number(pattern.getAttribute('x')),
          y: Number(pattern.getAttribute('y')),
          originX: origin.x - c.left,
          originY: origin.y - c.top,
          scale: canvas.scale,
        };
      });
      assert.equal((await grid()).shown, false, 'hidden at first');
      await page.callBridge('executeCommand', 'enableGrid', true);
      const on = await grid();
      assert.equal(on.shown, true);
      near(on.width, step * on.scale, 1e-9, 'step in pixels');
      // A grid line passes through the diagram's origin.
      for (const axis of ['x', 'y']) {
        const offset = on[`origin${axis.toUpperCase()}`] - on[axis];
        const lines = offset / on.width;
        near(lines, Math.round(lines), 1e-6, `origin on a ${axis} line`);
      }
      await page.callBridge('executeCommand', 'enableGrid', 'false');
      assert.equal((await grid()).shown, false, 'hidden by "false"');
      await page.callBridge('executeCommand', 'enableGrid', 'true');
      assert.equal((await grid()).shown, true, 'shown by "true"');
      await page.close();
    });
  }

  test('the grid thins out when its lines would come too close', async () => {
    const page = await openScene();
    await page.callBridge('executeCommand', 'enableGrid', true);
    const got = await inCanvas(page, (canvas) => {
      canvas.zoomAt(0, 0, 0.01);
      return {width: Number(canvas.container.querySelector('pattern').getAttribute('width')),
              scale: canvas.scale};
    });
    assert.ok(12 * got.scale < 6);
    near(got.width / got.scale, 12 * 10 ** Math.ceil(Math.log10(6 / (12 * got.scale))), 1e-6,
         'a power of ten of feet');
    await page.close();
  });
});

describe('the store', () => {
  test('zoom, pans and the grid leave the stored text as it was loaded', async () => {
    const page = await openScene();
    await page.callBridge('executeCommand', 'enableGrid', true);
    await page.pointer('wheel', 500, 400, {deltaY: -300});
    await page.pointer('down', 400, 300, {button: 'middle'});
    await page.pointer('move', 470, 250, {buttons: 4});
    await page.pointer('up', 470, 250, {button: 'middle'});
    await page.callBridge('executeCommand', 'zoomIn');
    assert.equal(await store(page), SCENE);
    assert.equal(page.messages.some((m) => m.action === 'onDiagramStateChange'), false);
    // The exported picture holds no grid either.
    const svg = await inCanvas(page, (canvas, editor) => editor.pictureSvg({}));
    assert.doesNotMatch(svg, /canvas-grid/);
    await page.close();
  });

  test('a picture of the fitted scene with the grid on', async () => {
    const page = await openScene();
    await page.callBridge('executeCommand', 'enableGrid', true);
    await inCanvas(page, () => null);
    const file = shotFile('scene-fitted-grid.png');
    await page.screenshot(file);
    assert.ok(fs.statSync(file).size > 1000);
    console.log(`screenshot: ${file}`);
    await page.close();
  });
});
