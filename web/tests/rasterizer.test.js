// The rasterizer page: each request option's effect on the picture, the attachment markers'
// boxes, the error records and warnings, the calls it does not serve, and drawing without
// animation frames.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { fileBrowser, near, readGolden, shotFile } from './session.js';

const browser = fileBrowser();
const PLAIN = readGolden('convert_plain.svg'); // viewBox -0.87 -4.41 4.88 2.52
const SCENE = readGolden('convert_scene.svg');

let requestNumber = 0;

// A diagram of 6 x 4 inches (y up inside): two attachment markers in the link symbol form, a
// filled red square in the (hidden) measurement layer, and view 1 over the left half.
const MARKER = (agent, id, x, y, label) => `<g trv-agent="${agent}" stroke-width="0.01">
<metadata nversion="1" stxtRotRule="noInvert" stxtAutoSize="full" sresizeHandleType="proportional" sstretchLimits="fixed" bshowResizeHandles="false" bcanSelectComponents="false" sattachmentId="${id}" ntxtPosition="0"/>
<g trv-role="core" trv-agent="articulatingCore" stroke-width="0" stroke-opacity="0" fill="transparent" pointer-events="none" transform="matrix(1,0,0,1,${x},${y})">
<metadata nversion="1"/>
<rect trv-role="core" x="-0.5px" y="-0.5px" width="1px" height="1px"/>
</g>
<g trv-role="content" trv-agent="articulatingContent">
<metadata nversion="1"/>
<g trv-agent="articulatingNode" trv-key="1" transform="matrix(1,0,0,1,${x},${y})">
<metadata nversion="2" bexcludeFromControlRect="false"/>
<g trv-role="core"><rect x="-0.5px" y="-0.5px" width="1px" height="1px" fill="#0000ff"/></g>
</g>
</g>
${label === '' ? '' : `<g trv-agent="text" trv-role="text"><text x="${x}" y="${-y}" transform="scale(1,-1)" font-size="0.3px">${label}</text></g>`}
</g>`;
const MARKERS = `<svg diagramVersion="11" xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 -4 6 4" overflow="hidden">
<metadata splotvaneVerConverted="8.0.0.0" sviews='[{"key":1,"viewRect":{"left":0,"top":4,"width":3,"height":4},"name":"Left"}]'/>
<g>
<g data-dojo-attach-point="viewport" transform="matrix(1 0 0 -1 0 0)" stroke="#000000" fill="transparent" stroke-width="0">
<metadata nversion="1"/>
<g trv-agent="layer">
<metadata nversion="2" slayer="symbols" sstrokePattern="solid"/>
${MARKER('imageAttachment', 'photo-a', 1.5, 1.5, '12')}
${MARKER('documentAttachment', 'doc-b', 4.5, 2.5, '')}
</g>
<g trv-agent="measurementLayer" display="none">
<metadata nversion="2" slayer="measurement" sstrokePattern="solid"/>
<rect x="4px" y="0px" width="1px" height="1px" fill="#ff0000" stroke-width="0"/>
</g>
</g>
</g>
</svg>
`;

async function openRasterizer() {
  const page = await browser().openPage('rasterizer.html', {
    options: {ready: 'onRasterizerReady', editorType: 'rasterizer', readOnlyMode: true},
  });
  await page.waitForMessage('onRasterizerReady', 10000);
  return page;
}

// One request: {image, answer, warnings}: the "diagramImage" message (or null), the final
// answer ("diagramImage" or the error record's message) and the "logOnly" records before it.
async function rasterize(page, options, data = PLAIN) {
  const id = `ras-${++requestNumber}`;
  await page.callBridge('diagramRasterize', id, {image: true, data, requestId: id, ...options});
  const answer = await page.waitForMessage(
      (m) => m.requestId === id && (m.action === 'diagramImage' ||
                                    (m.action === 'onException' && m.argument !== 'logOnly')),
      15000);
  const warnings = page.messages.filter((m) => m.requestId === id && m.argument === 'logOnly');
  return {image: answer.action === 'diagramImage' ? answer : null, answer, warnings};
}

const asUrl = (image, type = 'image/png') =>
  image.value.startsWith('data:') ? image.value : `data:${type};base64,${image.value}`;

// The decoded picture: its size and the RGBA of the given pixels.
const decode = (page, url, points = []) => page.evaluate(async (url, points) => {
  const image = new Image();
  image.src = url;
  await image.decode();
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  const pixels = points.map(([x, y]) => [...context.getImageData(x, y, 1, 1).data]);
  return {width: image.width, height: image.height, pixels};
}, url, points);

describe('rasterizer page', () => {
  test('announces itself with its ready event alone', async () => {
    const page = await openRasterizer();
    assert.deepEqual(page.messages.map((m) => `${m.editorType} ${m.action}`),
                     ['rasterizer onRasterizerReady']);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('sizes and margins in pixels and inches', async () => {
    const page = await openRasterizer();
    // PLAIN is 4.88 x 2.52 inches.
    const cases = [
      {options: {width: 800, height: 600}, size: [800, 600]},
      {options: {resolutionPixels: 50}, size: [244, 126]},
      {options: {resolutionPixels: 50, margin: 10}, size: [264, 146]},
      {options: {resolutionPixels: 50, margin: '0.2 in'}, size: [264, 146]},
      {options: {resolutionPixels: 100, width: '4 in', height: '3 in'}, size: [400, 300]},
      {options: {resolutionPixels: 100, resolutionUnit: 'inch', width: '4.88 in'},
       size: [488, 252]},
      {options: {height: 252}, size: [488, 252]},
    ];
    for (const {options, size} of cases) {
      const {image, answer} = await rasterize(page, options);
      assert.ok(image, `${JSON.stringify(options)}: ${JSON.stringify(answer.value)}`);
      assert.deepEqual(image.argument.actualImageSize, {width: size[0], height: size[1]},
                       JSON.stringify(options));
      const decoded = await decode(page, asUrl(image));
      assert.deepEqual([decoded.width, decoded.height], size, JSON.stringify(options));
    }
    // The margin stays clear; without it the frame's edge is drawn at the same place.
    const framed = await rasterize(page, {resolutionPixels: 100, margin: 20});
    const corner = await decode(page, asUrl(framed.image), [[15, 50], [30, 50]]);
    assert.equal(corner.pixels[0][3], 0, 'margin pixel');
    assert.ok(corner.pixels[1][3] > 0, 'the frame just inside the margin');
    await page.close();
  });

  test('PNG and JPEG; JPEG quality changes the size; the prefix on request', async () => {
    const page = await openRasterizer();
    const png = await rasterize(page, {width: 600, height: 400, format: 'image/png'});
    assert.match(png.image.value, /^iVBORw0KGgo/);
    const low = await rasterize(page, {width: 600, height: 400, format: 'image/jpeg',
                                       imageQuality: 0.1}, SCENE);
    const high = await rasterize(page, {width: 600, height: 400, format: 'image/jpeg',
                                        imageQuality: 0.95}, SCENE);
    assert.match(low.image.value, /^\/9j\//);
    assert.ok(low.image.value.length * 1.5 < high.image.value.length,
              `${low.image.value.length} vs ${high.image.value.length}`);
    const jpeg = await decode(page, asUrl(high.image, 'image/jpeg'), [[0, 0]]);
    assert.deepEqual(jpeg.pixels[0].slice(0, 3).map((c) => c > 245), [true, true, true],
                     'JPEG is drawn on white');
    const prefixed = await rasterize(page, {width: 60, height: 40, includePrefix: true});
    assert.match(prefixed.image.value, /^data:image\/png;base64,iVBOR/);
    const jpegPrefixed = await rasterize(page, {width: 60, height: 40, format: 'jpeg',
                                                includePrefix: true});
    assert.match(jpegPrefixed.image.value, /^data:image\/jpeg;base64,\/9j\//);
    await page.close();
  });

  test('a view key frames the view', async () => {
    const page = await openRasterizer();
    const whole = await rasterize(page, {resolutionPixels: 50, includeAttachments: true},
                                  MARKERS);
    assert.deepEqual(whole.image.argument.actualImageSize, {width: 300, height: 200});
    const view = await rasterize(page, {resolutionPixels: 50, viewKey: 1,
                                        includeAttachments: true}, MARKERS);
    assert.deepEqual(view.image.argument.actualImageSize, {width: 150, height: 200});
    // The first marker (x 1..2) is in the view, the second (x 4..5) is not.
    const inView = await decode(page, asUrl(view.image), [[75, 125]]);
    assert.deepEqual(inView.pixels[0], [0, 0, 255, 255]);
    assert.deepEqual(view.image.argument.attachmentPositions.map((p) => p.id), ['photo-a']);
    // Fitted into a wider picture (25 pixels an inch, x from 62.5): the bands beside the view
    // stay empty, though the diagram goes on there (marker b, x 4..5, would lie at 162.5..187.5).
    const banded = await rasterize(page, {width: 200, height: 100, viewKey: 1,
                                          includeAttachments: true}, MARKERS);
    const bands = await decode(page, asUrl(banded.image), [[92, 54], [175, 37], [30, 50]]);
    assert.deepEqual(bands.pixels, [[0, 0, 255, 255], [0, 0, 0, 0], [0, 0, 0, 0]]);
    assert.deepEqual(banded.image.argument.attachmentPositions.map(
                         ({id, left, top, right, bottom}) => [id, left, top, right, bottom]),
                     [['photo-a', 87, 50, 113, 75]]);
    const zero = await rasterize(page, {resolutionPixels: 50, viewKey: 0}, MARKERS);
    assert.deepEqual(zero.image.argument.actualImageSize, {width: 300, height: 200});
    const missing = await rasterize(page, {resolutionPixels: 50, viewKey: 7}, MARKERS);
    assert.equal(missing.image, null);
    assert.match(missing.answer.value.summary, /no view with the key 7/);
    await page.close();
  });

  test('trim cuts the picture to what is drawn, the margin kept around it', async () => {
    const page = await openRasterizer();
    // The markers span x 1..5 and y 1..3 inches of the 6 x 4 (y up), their outlines 1 px wide.
    const options = {resolutionPixels: 100, includeAttachments: true};
    const whole = await rasterize(page, options, MARKERS);
    assert.deepEqual(whole.image.argument.actualImageSize, {width: 600, height: 400});
    const trimmed = await rasterize(page, {...options, trim: true}, MARKERS);
    const {width, height} = trimmed.image.argument.actualImageSize;
    near(width, 401, 1, 'trimmed width');
    near(height, 201, 1, 'trimmed height');
    const edges = await decode(page, asUrl(trimmed.image), [[0, 150], [width - 1, 50]]);
    assert.ok(edges.pixels.every((p) => p[3] > 0), 'the markers touch both sides');
    // The markers' boxes move with the picture.
    const shift = 100 - trimmed.image.argument.attachmentPositions[0].left;
    near(shift, 100, 1, 'left cut');
    assert.deepEqual(trimmed.image.argument.attachmentPositions.map(
                         ({left, top, right, bottom}) => [left, top, right, bottom]),
                     [[100 - shift, 200 - shift, 200 - shift, 300 - shift],
                      [400 - shift, 100 - shift, 500 - shift, 200 - shift]]);
    const withMargin = await rasterize(page, {...options, trim: true, margin: 5}, MARKERS);
    assert.deepEqual(withMargin.image.argument.actualImageSize,
                     {width: width + 10, height: height + 10});
    assert.equal(withMargin.image.argument.attachmentPositions[0].left, 105 - shift);
    // Nothing drawn: nothing cut.
    const empty = PLAIN.replace(/<g trv-agent="cluster"[\s\S]*?<\/g>\n/, '');
    const blank = await rasterize(page, {resolutionPixels: 10, trim: true}, empty);
    assert.deepEqual(blank.image.argument.actualImageSize, {width: 49, height: 25});
    await page.close();
  });

  test('field measurements are drawn only when asked', async () => {
    const page = await openRasterizer();
    // The red square spans x 4..5, y 0..1 (y up): pixels 200..250 x 150..200 at 50 per inch.
    for (const [include, expected] of [[true, [255, 0, 0, 255]], [false, [0, 0, 0, 0]],
                                       [undefined, [0, 0, 0, 0]]]) {
      const {image} = await rasterize(page, {resolutionPixels: 50,
                                             includeFieldMeasurements: include}, MARKERS);
      const {pixels} = await decode(page, asUrl(image), [[225, 175]]);
      assert.deepEqual(pixels[0], expected, `includeFieldMeasurements ${include}`);
    }
    await page.close();
  });

  test('attachment markers: drawn and reported only when asked', async () => {
    const page = await openRasterizer();
    const {image} = await rasterize(page, {resolutionPixels: 100, margin: 10,
                                           includeAttachments: true}, MARKERS);
    // Marker a: x 1..2, y 1..2 up, so image x 110..210, y 210..310 (margin 10); its label
    // lies inside. Marker b: x 4..5, y 2..3: image x 410..510, y 110..210.
    assert.deepEqual(image.argument.attachmentPositions, [
      {id: 'photo-a', label: '12', left: 110, top: 210, right: 210, bottom: 310},
      {id: 'doc-b', label: '', left: 410, top: 110, right: 510, bottom: 210},
    ]);
    fs.writeFileSync(shotFile('rasterizer_markers.png'), Buffer.from(image.value, 'base64'));
    const drawn = await decode(page, asUrl(image), [[460, 160]]);
    assert.deepEqual(drawn.pixels[0], [0, 0, 255, 255]);
    const without = await rasterize(page, {resolutionPixels: 100, margin: 10}, MARKERS);
    assert.deepEqual(without.image.argument.attachmentPositions, []);
    const blank = await decode(page, asUrl(without.image), [[460, 160]]);
    assert.deepEqual(blank.pixels[0], [0, 0, 0, 0]);
    await page.close();
  });

  test('bad requests answer an error record; ignored things a logOnly warning', async () => {
    const page = await openRasterizer();
    const cases = [
      {options: {}, data: '<svg', summary: /not well-formed XML/},
      {options: {}, data: '<html xmlns="http://www.w3.org/1999/xhtml"/>', summary: /not SVG/},
      {options: {data: 42}, data: undefined, summary: /no diagram text/},
      {options: {format: 'image/gif'}, data: PLAIN, summary: /Output format unrecognized/},
      {options: {width: -5}, data: PLAIN, summary: /"width" is not a size/},
      {options: {margin: 'wide'}, data: PLAIN, summary: /"margin" is not a size/},
      {options: {resolutionUnit: 'parsec'}, data: PLAIN, summary: /resolution unit/},
      {options: {width: 9000, height: 100}, data: PLAIN, summary: /too large/},
    ];
    for (const {options, data, summary} of cases) {
      const {image, answer} = await rasterize(page, data === undefined ? options
                                                                        : {...options, data});
      assert.equal(image, null, JSON.stringify(options));
      const record = answer.value;
      assert.equal(answer.editorType, 'rasterizer');
      assert.match(record.summary, summary);
      assert.equal(record.message, record.summary);
      assert.equal(record.details, 'diagramRasterize');
      assert.equal(record.logOnly, false);
      assert.ok(Number.isInteger(record.errNbr) && record.errNbr > 0);
    }
    // Options may also come as a JSON text; one that does not parse is an error.
    const textId = `ras-${++requestNumber}`;
    await page.callBridge('diagramRasterize', textId,
                          JSON.stringify({data: PLAIN, width: 30, height: 20}));
    const fromText = await page.waitForMessage((m) => m.requestId === textId);
    assert.equal(fromText.action, 'diagramImage');
    assert.deepEqual(fromText.argument.actualImageSize, {width: 30, height: 20});
    await page.callBridge('diagramRasterize', 'ras-bad-text', '{"data": ');
    const badText = await page.waitForMessage((m) => m.requestId === 'ras-bad-text');
    assert.equal(badText.action, 'onException');
    assert.match(badText.value.summary, /^SyntaxError: /);
    // Warnings come before the image, which is still made.
    const unsafe = PLAIN.replace('<g>', '<script>alert(1)</script><g>');
    const warned = await rasterize(page, {width: 50, height: 30, format: 'image/jpeg',
                                          imageQuality: 5}, unsafe);
    assert.ok(warned.image);
    assert.deepEqual(warned.warnings.map((m) => [m.value.logOnly, m.value.summary]), [
      [true, 'imageQuality 5 ignored: not a number from 0 to 1'],
      [true, '1 unsafe item(s) left out of the diagram'],
    ]);
    // A status line follows each image.
    const line = `Rasterized ${warned.image.requestId}:`;
    const status = await page.waitForMessage(
        (m) => m.action === 'status' && m.value.startsWith(line));
    assert.match(status.value, /50 x 30 image\/jpeg in \d+ ms$/);
    await page.close();
  });

  test('the calls it does not serve are answered with an error record', async () => {
    const page = await openRasterizer();
    for (const name of ['diagramRunTasks', 'diagramLoadStore']) {
      await page.callBridge(name, `${name}-1`, {data: PLAIN});
      const answer = await page.waitForMessage((m) => m.requestId === `${name}-1`);
      assert.equal(answer.action, 'onException');
      assert.equal(answer.value.summary, `${name} is not served by the rasterizer page`);
      assert.equal(answer.value.logOnly, false);
    }
    // Properties that are no object are a warning only; good ones are kept.
    await page.callBridge('setProperties', '[1, 2');
    const warning = await page.waitForMessage((m) => m.argument === 'logOnly');
    assert.equal(warning.requestId, undefined);
    assert.match(warning.value.summary, /^Properties ignored/);
    await page.callBridge('setProperties', {uom: 'ft'});
    assert.deepEqual(await page.evaluate(
                         `import('./rasterizer/main.js').then(({page}) => page.properties)`),
                     {uom: 'ft'});
    await page.close();
  });

  test('draws without animation frames', async () => {
    const page = await openRasterizer();
    await page.evaluate(`(() => {
      window.requestAnimationFrame = () => { throw new Error('no frames in a hidden page'); };
    })()`);
    const {image} = await rasterize(page, {width: 200, height: 100, includeAttachments: true,
                                           trim: true}, MARKERS);
    assert.ok(image);
    assert.ok(!page.messages.some((m) => m.action === 'onException' && m.argument !== 'logOnly'));
    await page.close();
  });

  test('matches rsvg-convert of the same diagram at the same size', async (t) => {
    const tools = ['rsvg-convert', 'compare', 'convert'];
    const missing = tools.filter((tool) => {
      try {
        execFileSync('which', [tool], {stdio: 'ignore'});
        return false;
      } catch {
        return true;
      }
    });
    if (missing.length > 0) {
      t.skip(`missing ${missing.join(', ')}`);
      return;
    }
    const page = await openRasterizer();
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'rasterizer-'));
    try {
      for (const [name, size] of [['convert_scene.svg', [800, 514]],
                                  ['convert_template.svg', [600, 600]],
                                  ['convert_template.svg', [2000, 2000]]]) {
        const svg = readGolden(name);
        const {image} = await rasterize(page, {width: size[0], height: size[1]}, svg);
        const ours = path.join(folder, 'ours.png');
        fs.writeFileSync(ours, Buffer.from(image.value, 'base64'));
        if (size[0] === 800) fs.copyFileSync(ours, shotFile('rasterizer_scene.png'));
        const theirs = path.join(folder, 'theirs.png');
        fs.writeFileSync(path.join(folder, 'in.svg'), svg);
        execFileSync('rsvg-convert', ['-w', String(size[0]), '-h', String(size[1]),
                                      '-o', theirs, path.join(folder, 'in.svg')]);
        for (const file of [ours, theirs]) {
          execFileSync('convert', [file, '-background', 'white', '-flatten', file]);
        }
        let report = '';
        try {
          execFileSync('compare', ['-metric', 'RMSE', ours, theirs, 'null:'],
                       {stdio: ['ignore', 'ignore', 'pipe']});
        } catch (error) {
          // compare exits 1 when the pictures differ at all; the metric is on stderr.
          report = error.stderr.toString();
        }
        const normalized = /\(([\d.e-]+)\)/.exec(report);
        assert.ok(normalized !== null, `${name}: compare said ${report}`);
        const rmse = Number(normalized[1]);
        if (process.env.RASTER_RMSE) console.log(name, report);
        assert.ok(rmse < 0.03, `${name}: RMSE ${report}`);
      }
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
      await page.close();
    }
  });
});
