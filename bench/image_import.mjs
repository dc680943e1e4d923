// The editor page's imageImport of a 6.25-megapixel JPEG data URL (2500 × 2500) until the
// picture is shown on the canvas, against decoding the same kind of data URL into an Image in
// the same page run.
//   node bench/image_import.mjs [repetitions]
// Each measurement gets a JPEG of its own (drawn in the page with a different seed), so neither
// side meets an image it decoded before. Ours: executeCommand('imageImport', url, w, h) as the
// host calls it, then the placed `image` element's load, its decode() and one animation frame
// (the picture painted); the step is undone afterwards, untimed. The reference: new Image(), src = the URL,
// decode(), one animation frame. The side that goes first swaps every repetition; one untimed
// round first. Headless chromium of web/tests/harness.js (a current Chromium, not the program's
// 102). Prints the medians in milliseconds and the ratio ours / reference.
import {launchBrowser} from '../web/tests/harness.js';

const repetitions = Number(process.argv[2] ?? 9);
const SIDE = 2500;

const median = (list) => {
  const s = [...list].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function main() {
  const browser = await launchBrowser({timeoutMs: 120000});
  try {
    const page = await browser.openPage('cef_editor.html', {timeoutMs: 60000});
    await page.waitForMessage('onEditorReady', 20000);
    const round = `(async (seed, oursFirst) => {
      const {editor, bridge} = await import('./editor/main.js');
      const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
      // A photograph-like picture: smooth colour fields with fine noise over them.
      const jpeg = (s) => {
        const c = document.createElement('canvas');
        c.width = ${SIDE};
        c.height = ${SIDE};
        const g = c.getContext('2d');
        const data = g.createImageData(${SIDE}, ${SIDE});
        const px = new Uint32Array(data.data.buffer);
        let x = 2463534242 ^ (s * 2654435761);
        for (let i = 0; i < px.length; i++) {
          x ^= x << 13; x ^= x >>> 17; x ^= x << 5;
          const row = (i / ${SIDE}) | 0;
          const col = i % ${SIDE};
          const n = x & 63;
          const r = ((row + s * 40) >> 3) & 255;
          const gr = ((col + s * 70) >> 3) & 255;
          px[i] = 0xff000000 | (((r + n) & 255) << 16) | (((gr + n) & 255) << 8) | ((r ^ gr) & 255);
        }
        g.putImageData(data, 0, 0);
        return c.toDataURL('image/jpeg', 0.85);
      };
      const urlOurs = jpeg(seed * 2);
      const urlReference = jpeg(seed * 2 + 1);
      const ours = async () => {
        const t0 = performance.now();
        bridge.executeCommand('imageImport', [urlOurs, ${SIDE}, ${SIDE}]);
        const image = editor.selection.elements[0].querySelector('image');
        await new Promise((resolve, reject) => {
          image.addEventListener('load', resolve, {once: true});
          image.addEventListener('error', reject, {once: true});
        });
        // Decoded for painting, then painted.
        if (typeof image.decode === 'function') await image.decode();
        await frame();
        const ms = performance.now() - t0;
        bridge.executeCommand('undo', []);
        return ms;
      };
      const reference = async () => {
        const t0 = performance.now();
        const img = new Image();
        img.src = urlReference;
        await img.decode();
        await frame();
        return performance.now() - t0;
      };
      let a;
      let b;
      if (oursFirst) { a = await ours(); b = await reference(); } else { b = await reference(); a = await ours(); }
      return {ours: a, reference: b, bytes: urlOurs.length};
    })`;
    const first = await page.evaluate(`${round}(1000, true)`);
    console.log(`JPEG data URL of ${SIDE} x ${SIDE}: ${(first.bytes / 1e6).toFixed(2)} MB of text`);
    const ours = [];
    const reference = [];
    for (let r = 0; r < repetitions; r++) {
      const result = await page.evaluate(`${round}(${r}, ${r % 2 === 0})`);
      ours.push(result.ours);
      reference.push(result.reference);
    }
    const o = median(ours);
    const f = median(reference);
    console.log(`imageImport to the picture shown: ${o.toFixed(1)} ms (median of ${repetitions})`);
    console.log(`decode into an Image: ${f.toFixed(1)} ms`);
    console.log(`ratio imageImport / decode: ${(o / f).toFixed(2)}`);
    await page.close();
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error.stack ?? error);
  process.exit(1);
});
