// Printing in headless Chromium: window.print runs with the sheet laid out, the view's name,
// description and legend as text around the picture of its rectangle, markers and measurements
// as asked, inside one dialog pair, and the sheet emptied after (under a host that prints later,
// once it said it has).
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {editorPages, load, settle} from './session.js';

const openEditor = editorPages();
const MARKER = `<g trv-agent="imageAttachment"><metadata nversion="1" sattachmentId="p1"/><rect x="1" y="1" width="1" height="1" fill="#ff00ff"/></g>`;
const DIAGRAM = `<svg diagramVersion="11" xmlns="http://www.w3.org/2000/svg" viewBox="0 -4 8 4"><metadata sviews='[{"key":3,"viewRect":{"left":0,"top":4,"width":2,"height":4},"name":"North &lt;b&gt;side&lt;/b&gt;","description":"Looking north","legend":"1 = car","isPrimary":false,"isExcluded":false,"suppressMap":false}]'/><g><g data-dojo-attach-point="viewport" transform="matrix(1 0 0 -1 0 0)"><g trv-agent="layer"><metadata nversion="2" slayer="base"/><rect x="0" y="0" width="8" height="4" fill="#00ff00"/>${MARKER}</g><g trv-agent="measurementLayer"><metadata nversion="2" slayer="measurement"/><rect x="5" y="1" width="1" height="1" fill="#0000ff"/></g></g></g></svg>`;

// Replaces window.print by a recorder of the sheet at the time of the call.
const recordPrints = (page) => page.evaluate(() => {
  window.prints = [];
  window.print = () => {
    const sheet = document.getElementById('print');
    const img = sheet.querySelector('.print-picture');
    window.prints.push({
      texts: [...sheet.querySelectorAll('.print-name, .print-description, .print-legend')]
                 .map((e) => [e.className, e.textContent]),
      markup: sheet.querySelectorAll('b').length,
      aspect: img.naturalWidth / img.naturalHeight,
      svg: decodeURIComponent(img.src),
    });
  };
});

describe('printing', () => {
  test('a view prints with its texts, fitted; markers and measurements as asked', async () => {
    const page = await openEditor();
    await load(page, DIAGRAM);
    await recordPrints(page);
    const cases = [
      ['printView', {includeAttachments: true, includeFieldMeasurements: false, viewKey: 3}],
      ['printView', {includeAttachments: false, includeFieldMeasurements: true, viewKey: 3}],
      ['printDiagram', {includeAttachments: true}],
    ];
    for (const [name, options] of cases) {
      const ends = page.messages.filter((m) => m.action === 'modal-dialog-end').length;
      await page.callBridge(name, options);
      await page.waitForMessage((m) => m.action === 'modal-dialog-end' &&
          page.messages.filter((x) => x.action === 'modal-dialog-end').indexOf(m) >= ends);
    }
    await settle();
    const prints = await page.evaluate(() => window.prints);
    assert.equal(prints.length, 3);
    const [withMarkers, withMeasurements, whole] = prints;
    assert.deepEqual(withMarkers.texts, [['print-name', 'North <b>side</b>'],
                                         ['print-description', 'Looking north'],
                                         ['print-legend', '1 = car']]);
    assert.equal(withMarkers.markup, 0);
    assert.ok(Math.abs(withMarkers.aspect - 0.5) < 0.01, String(withMarkers.aspect));
    assert.match(withMarkers.svg, /#ff00ff/);
    assert.doesNotMatch(withMarkers.svg, /#0000ff/);
    assert.doesNotMatch(withMeasurements.svg, /#ff00ff/);
    assert.match(withMeasurements.svg, /#0000ff/);
    assert.deepEqual(whole.texts, []);
    assert.ok(Math.abs(whole.aspect - 2) < 0.01, String(whole.aspect));
    assert.equal(await page.evaluate(() => document.getElementById('print').childElementCount), 0);
    // An unknown view reports the failure and prints nothing.
    await page.callBridge('printView', {viewKey: 9});
    await page.waitForMessage('onException');
    assert.equal(await page.evaluate(() => window.prints.length), 3);
    await page.close();
  });
  test('under a host that prints later the sheet stays until the host has printed', async () => {
    const page = await openEditor();
    await load(page, DIAGRAM);
    await recordPrints(page);
    await page.evaluate(() => { window.__embrixPrintsLater = true; });
    await page.callBridge('printDiagram', {includeAttachments: true});
    await settle();
    assert.equal(await page.evaluate(() => window.prints.length), 1);
    // The dialog pair is still open and the sheet laid out.
    assert.equal(page.messages.filter((m) => m.action === 'modal-dialog-end').length, 0);
    assert.equal(await page.evaluate(() => document.getElementById('print').childElementCount), 1);
    await page.evaluate(() => window.dispatchEvent(new Event('embrixprinted')));
    await page.waitForMessage('modal-dialog-end');
    assert.equal(await page.evaluate(() => document.getElementById('print').childElementCount), 0);
    await page.close();
  });
});
