// The editor page's load and store of a converted diagram of 5,000 top-level shapes, against
// DOMParser plus XMLSerializer of the same text in the same page.
//   node bench/editor_page_load.mjs [repetitions] [shapes] [svg file]
// The diagram: the shapes of tests/plotvane/golden/convert_scene.svg repeated in their layers,
// each copy moved by a leading translate (the form a moved shape takes), the root's viewBox
// widened over all of them; or the given file (a converter's output) as it is.
// Ours: window.tarvon.cef.loadDiagram until the page handed "loadComplete" with its request id
// to window.cefQuery, plus storeDiagram (the host's store options) until it handed "store",
// timed by performance.now in the page, the messages' JSON included. The reference:
// new DOMParser().parseFromString(text, "image/svg+xml") plus XMLSerializer.serializeToString of
// the same text, timed in the same page. Both sides alternate in one page, the side that goes
// first swapped every repetition, one untimed round first. The times the host side (this
// process, over the browser's pipe) sees for load and store are printed too.
// Headless chromium of web/tests/harness.js (a current Chromium, not the program's 102).
// Prints the medians in milliseconds and the ratio ours / reference.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {launchBrowser} from '../web/tests/harness.js';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const STORE = {ignoreMapError: true, includeViews: true};
const SCENE_STEP = {x: 400, y: 260};

// The golden's lines split into what comes before its layers' shapes, each layer's shapes
// (whole top-level elements, as text) and where each layer closes.
function layersOf(text) {
  const lines = text.split('\n');
  const out = {lines, layers: []};
  let depth = 0;
  let layer = null;
  let shape = null;
  lines.forEach((line, index) => {
    const opens = (line.match(/<g[\s>]/g) ?? []).length - (line.match(/<g[^>]*\/>/g) ?? []).length;
    const closes = (line.match(/<\/g>/g) ?? []).length;
    if (depth === 2 && opens > 0 && /trv-agent="(layer|mapLayer|measurementLayer)"/.test(line)) {
      layer = {shapes: [], close: -1};
      out.layers.push(layer);
    } else if (depth === 3 && layer !== null && opens > 0) {
      shape = [];
    }
    if (shape !== null) shape.push(line);
    depth += opens - closes;
    if (shape !== null && depth === 3) {
      layer.shapes.push(shape.join('\n'));
      shape = null;
    }
    if (layer !== null && depth === 2 && closes > 0 && layer.close < 0) {
      layer.close = index;
      layer = null;
    }
  });
  return out;
}

// The scene's shapes repeated to count top-level shapes, copy n of the scene moved by n steps
// along a square grid of scenes.
export function largeDiagram(scene, count) {
  const {lines, layers} = layersOf(scene);
  const perScene = layers.reduce((sum, layer) => sum + layer.shapes.length, 0);
  if (perScene === 0) throw new Error('the scene has no shapes');
  const scenes = Math.ceil(count / perScene);
  const columns = Math.ceil(Math.sqrt(scenes));
  const added = layers.map(() => []);
  let made = perScene;
  for (let copy = 1; made < count; ++copy) {
    const dx = (copy % columns) * SCENE_STEP.x;
    const dy = -Math.floor(copy / columns) * SCENE_STEP.y;
    layers.forEach((layer, index) => {
      for (const shape of layer.shapes) {
        if (made >= count) return;
        added[index].push(shape.replace(/^<g /, `<g transform="translate(${dx},${dy})" `));
        ++made;
      }
    });
  }
  const result = lines.slice();
  // From the last layer up, so the earlier closing lines keep their places.
  for (let index = layers.length - 1; index >= 0; --index) {
    result.splice(layers[index].close, 0, ...added[index]);
  }
  const rows = Math.ceil(scenes / columns);
  return result.join('\n').replace(/viewBox="([^"]*)"/, (_, box) => {
    const [x, y, width, height] = box.trim().split(/[\s,]+/).map(Number);
    const top = y - (rows - 1) * SCENE_STEP.y;
    return `viewBox="${x} ${top} ${width + (columns - 1) * SCENE_STEP.x} ` +
           `${height + (rows - 1) * SCENE_STEP.y}"`;
  });
}

// In the page: one timed round of either side; answers milliseconds.
const PAGE_HELPERS = `(() => {
  const timeUntil = (action, requestId, call) => new Promise((resolve, reject) => {
    const send = window.cefQuery;
    const id = '"requestId":' + JSON.stringify(requestId);
    let start = 0;
    window.cefQuery = (query) => {
      const result = send(query);
      const request = String(query.request);
      if (request.includes(id)) {
        const took = performance.now() - start;
        window.cefQuery = send;
        if (request.includes('"action":' + JSON.stringify(action))) resolve(took);
        else reject(new Error(request.slice(0, 2000)));
      }
      return result;
    };
    start = performance.now();
    call();
  });
  let number = 0;
  window.__benchOurs = async (store) => {
    const loadId = 'bench-' + ++number;
    const storeId = 'bench-' + ++number;
    const load = await timeUntil('loadComplete', loadId,
        () => window.tarvon.cef.loadDiagram({diagram: window.__benchText}, loadId));
    const stored = await timeUntil('store', storeId,
        () => window.tarvon.cef.storeDiagram(store, storeId));
    return {load, store: stored};
  };
  window.__benchReference = () => {
    const start = performance.now();
    const doc = new DOMParser().parseFromString(window.__benchText, 'image/svg+xml');
    const text = new XMLSerializer().serializeToString(doc);
    const took = performance.now() - start;
    if (doc.documentElement.localName !== 'svg' || text.length === 0) throw new Error('no SVG');
    return took;
  };
})()`;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function main() {
  const repetitions = Math.max(1, Number(process.argv[2] ?? 15) || 15);
  const shapes = Math.max(1, Number(process.argv[3] ?? 5000) || 5000);
  const file = process.argv[4];
  const scene = fs.readFileSync(path.join(repo, 'tests/plotvane/golden/convert_scene.svg'), 'utf8');
  const text = file ? fs.readFileSync(file, 'utf8') : largeDiagram(scene, shapes);

  const browser = await launchBrowser();
  try {
    const page = await browser.openPage('cef_editor.html', {options: {}});
    await page.waitForMessage('onEditorReady', 10000);
    await page.evaluate((value) => {
      window.__benchText = value;
      return value.length;
    }, text);
    await page.evaluate(PAGE_HELPERS);

    // The diagram's top-level shapes; it must load and store back whole.
    const counted = await page.evaluate(() => {
      const doc = new DOMParser().parseFromString(window.__benchText, 'image/svg+xml');
      return doc.querySelectorAll('g[trv-agent$="ayer"] > g').length;
    });
    const stored = await hostRound(page, text);
    if (stored.text !== text) throw new Error('the unchanged diagram did not store back whole');

    const ours = [];
    const oursLoad = [];
    const oursStore = [];
    const reference = [];
    const hostLoad = [];
    const hostStore = [];
    for (let round = -1; round < repetitions; ++round) {
      const oursFirst = round % 2 === 0;
      const sides = oursFirst ? ['ours', 'reference'] : ['reference', 'ours'];
      for (const side of sides) {
        await settle(page);
        if (side === 'ours') {
          const took = await page.evaluate((store) => window.__benchOurs(store), STORE);
          if (round < 0) continue;
          ours.push(took.load + took.store);
          oursLoad.push(took.load);
          oursStore.push(took.store);
        } else {
          const took = await page.evaluate(() => window.__benchReference());
          if (round >= 0) reference.push(took);
        }
      }
      await settle(page);
      const host = await hostRound(page, text);
      if (round >= 0) {
        hostLoad.push(host.load);
        hostStore.push(host.store);
      }
    }
    if (page.errors.length > 0) throw new Error(page.errors.join('\n'));

    const oursMs = median(ours);
    const referenceMs = median(reference);
    console.log(`diagram: ${counted} top-level shapes, ${(text.length / 1e6).toFixed(2)} MB, ` +
                `${repetitions} repetitions`);
    console.log(`page load to "loadComplete" plus store to "store": ${oursMs.toFixed(1)} ms ` +
                `(median; load ${median(oursLoad).toFixed(1)} ms, store ` +
                `${median(oursStore).toFixed(1)} ms)`);
    console.log(`DOMParser plus XMLSerializer: ${referenceMs.toFixed(1)} ms (median)`);
    console.log(`host side over the pipe: load ${median(hostLoad).toFixed(1)} ms, store ` +
                `${median(hostStore).toFixed(1)} ms (medians)`);
    console.log(`ours / reference: ${(oursMs / referenceMs).toFixed(2)}`);
    await page.close();
  } finally {
    await browser.close();
  }
}

let hostNumber = 0;

// Lets the page draw what the last round changed before the next is timed.
const settle = (page) =>
  page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))));

// The host's waited load and store as this process sees them, the diagram's text sent over the
// pipe as the host sends it: from the call to the answer. The messages seen are dropped after.
async function hostRound(page, text) {
  const loadId = `host-${++hostNumber}`;
  const storeId = `host-${++hostNumber}`;
  let start = performance.now();
  await page.callBridge('loadDiagram', {diagram: text}, loadId);
  await page.waitForMessage((m) => m.requestId === loadId && m.action === 'loadComplete', 60000);
  const load = performance.now() - start;
  start = performance.now();
  await page.callBridge('storeDiagram', STORE, storeId);
  const answer =
      await page.waitForMessage((m) => m.requestId === storeId && m.action === 'store', 60000);
  const store = performance.now() - start;
  page.messages.length = 0;
  return {load, store, text: answer.value};
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().catch((error) => {
    console.error(error.message ?? error);
    process.exit(1);
  });
}
