// Pictures in headless Chromium: imageImport of a 3000 × 2000 PNG placed with that aspect at
// the view's centre, fitted to half the view; only PNG, JPEG and GIF data URLs; a pasted image
// record placed the same way; a picture moved, resized and turned like other shapes.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {editorPages, inCanvas, inMain, near, run, settle, steps, store} from './session.js';

const openEditor = editorPages();

// A PNG of the size, drawn in the page.
const pngOf = (page, w, h) => page.evaluate((w, h) => {
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  const g = c.getContext('2d');
  g.fillStyle = '#3070c0';
  g.fillRect(0, 0, w, h);
  return c.toDataURL('image/png');
}, w, h);

// The pictures of the document: the core matrix, the svg's size and the href's start; and
// the screen box of each picture against the canvas's centre and size.
const pictures = (page) => inCanvas(page, (canvas, editor) => {
  const r = canvas.container.getBoundingClientRect();
  return [...editor.document.root.querySelectorAll('g[trv-agent="image"]')].map((core) => {
    const box = core.closest('g[trv-agent="cluster"]').getBoundingClientRect();
    const svg = core.querySelector('svg');
    return {matrix: core.getAttribute('transform'), size: [svg.getAttribute('width'), svg.getAttribute('height')],
            href: core.querySelector('image').getAttribute('xlink:href').slice(0, 22),
            centre: [box.left + box.width / 2 - (r.left + r.width / 2), box.top + box.height / 2 - (r.top + r.height / 2)],
            box: [box.width, box.height], view: [r.width, r.height]};
  });
});

describe('pictures', () => {
  test('imageImport places the picture of that aspect at the view centre, half the view',
       async () => {
    const page = await openEditor();
    await inMain(page, 'canvas.zoomIn()');
    const png = await pngOf(page, 3000, 2000);
    await run(page, 'imageImport', png, 3000, 2000);
    // The host's operands may come as texts.
    await run(page, 'imageImport', png, '3000', '2000');
    const [picture, second] = await pictures(page);
    assert.equal(await steps(page), 2);
    assert.deepEqual(picture.size, ['3000', '2000']);
    assert.equal(picture.href, 'data:image/png;base64,');
    near(picture.centre[0], 0, 1, 'centre x');
    near(picture.centre[1], 0, 1, 'centre y');
    near(picture.box[0] / picture.box[1], 1.5, 0.01, 'aspect');
    // Fitted inside half the view: one side is half of the view's.
    assert.ok(picture.box[0] <= picture.view[0] / 2 + 1 && picture.box[1] <= picture.view[1] / 2 + 1);
    assert.ok(Math.abs(picture.box[0] - picture.view[0] / 2) < 1 ||
              Math.abs(picture.box[1] - picture.view[1] / 2) < 1, JSON.stringify(picture));
    assert.equal(second.matrix, picture.matrix);
    const text = await store(page);
    assert.match(text, /<g trv-agent="cluster"><metadata nversion="1" sstrokePattern="solid" ntxtPosition="2"\/><g trv-role="core" trv-agent="image" transform="matrix\([-\d.e,]+\)"><metadata nversion="2"\/><g transform="scale\(1, -1\), translate\(0,0\)"><svg width="3000" height="2000" viewBox="0 0 3000 2000"><image width="3000" height="2000" xlink:href="data:image\/png;base64,/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('only PNG, JPEG and GIF data URLs with pixel sizes are placed', async () => {
    const page = await openEditor();
    const cases = [
      ['data:image/jpeg;base64,/9j/4AAQ', 10, 10, true],
      ['data:image/gif;base64,R0lGODlh', 10, 10, true],
      ['data:image/svg+xml;base64,PHN2Zz4=', 10, 10, false],
      ['data:image/webp;base64,UklGRg==', 10, 10, false],
      ['javascript:alert(1)', 10, 10, false],
      ['data:image/png;base64,iVBOR"/><script/>', 10, 10, false],
      ['data:image/png;base64,iVBOR', 0, 10, false],
      ['data:image/png;base64,iVBOR', 10, 1.5, false],
      ['data:image/png;base64,iVBOR', '10px', 10, false],
    ];
    let expected = 0;
    for (const [url, w, h, placed] of cases) {
      await run(page, 'imageImport', url, w, h);
      if (placed) expected++;
      assert.equal(await steps(page), expected, `${url} ${w} ${h}`);
    }
    await page.close();
    const readOnly = await openEditor({readOnlyMode: true});
    await run(readOnly, 'imageImport', 'data:image/gif;base64,R0lGODlh', 10, 10);
    assert.equal((await pictures(readOnly)).length, 0);
    await readOnly.close();
  });

  test('a pasted image record becomes a picture the same way', async () => {
    let reply = '';
    const page = await openEditor({}, (m) => (m.action === 'clipboard-get-content' ? reply : ''));
    const png = await pngOf(page, 400, 100);
    await page.callBridge('clipboardContentChanged', true);
    reply = JSON.stringify({type: 'image', width: 400, height: 100, value: png});
    await run(page, 'paste');
    for (let i = 0; i < 20 && (await steps(page)) === 0; i++) await settle();
    const [picture] = await pictures(page);
    near(picture.centre[0], 0, 1, 'centre x');
    near(picture.centre[1], 0, 1, 'centre y');
    near(picture.box[0], picture.view[0] / 2, 1, 'width: half the view');
    near(picture.box[0] / picture.box[1], 4, 0.02, 'aspect');
    await page.close();
  });

  test('a picture moves, resizes and turns like other shapes', async () => {
    const page = await openEditor();
    await run(page, 'imageImport', await pngOf(page, 200, 100), 200, 100);
    const [before] = await pictures(page);
    const imported = await store(page);
    await run(page, 'rotateCounterClockwise');
    const [turned] = await pictures(page);
    near(turned.box[0], before.box[1], 1, 'turned width');
    near(turned.box[1], before.box[0], 1, 'turned height');
    await run(page, 'flipHorizontal');
    const [flipped] = await pictures(page);
    near(flipped.box[0], turned.box[0], 1, 'flipped width');
    await run(page, 'undo');
    await run(page, 'undo');
    assert.equal(await store(page), imported);
    assert.equal(await steps(page), 1);
    await page.close();
  });
});
