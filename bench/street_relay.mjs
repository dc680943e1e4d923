// The editor page's re-lay of a street while a centre-line point is dragged, in a layer of 100
// connected streets, against moving a vertex of a plain path of the same point count in the same
// page run.
//   node bench/street_relay.mjs [repetitions] [streets]
// The layer: a chain of straight streets, each from the end of the one before, every other one
// turned by 30°, so each street crosses or meets its neighbours; laid and settled once.
// Ours, per pointer move: the dragged street laid again from its components (writeStreet with
// its neighbours, the stripes cut where they cross), as the street handles do on each move; and
// the settling of the layer once the drag ends (surfaces, crossings), reported apart.
// The reference, per move: a `path` holding as many points as the dragged street's path data
// (axis, stripes and its surface) gets one vertex moved: its data parsed, the point changed and
// the data written back (parsePath and pathText, as the vertex handles do).
// Both alternate in one page, the side that goes first swapped every repetition, one untimed
// round first. Headless chromium of web/tests/harness.js (a current Chromium, not the program's
// 102). Prints the medians in milliseconds per move and the ratio ours / reference.
import {launchBrowser} from '../web/tests/harness.js';

const repetitions = Number(process.argv[2] ?? 15);
const streets = Number(process.argv[3] ?? 100);
const MOVES = 20;

const median = (list) => {
  const s = [...list].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function main() {
  const browser = await launchBrowser({timeoutMs: 60000});
  try {
    const page = await browser.openPage('cef_editor.html', {timeoutMs: 60000});
    await page.waitForMessage('onEditorReady', 20000);
    const setup = await page.evaluate(`(async () => {
      const {editor} = await import('./editor/main.js');
      const S = await import('./editor/streets.js');
      const layer = editor.selection.activeLayer.element;
      const doc = layer.ownerDocument;
      const settings = S.streetSettings(editor);
      const layout = {left: 1, right: 1, laneWidth: settings.laneWidth, shoulder: settings.shoulderWidth,
                      divider: null, patterns: {edge: 'singlesolid', lane: 'singledash', centre: 'doublesolid'},
                      dash: settings.dash, gap: settings.gap};
      editor.history.record('bench', () => {
        let at = {x: 0, y: 0};
        for (let i = 0; i < ${streets}; i++) {
          const angle = (i % 2 ? 30 : -30) * Math.PI / 180;
          const to = {x: at.x + 1200 * Math.cos(angle), y: at.y + 1200 * Math.sin(angle)};
          const street = S.newStreet([{type: 'L', a: at, b: to}], false, layout, settings);
          street.key = i + 1;
          street.element = S.streetElement(doc, street);
          layer.append(street.element, '\\n');
          S.writeStreet(doc, street, [], settings);
          at = to;
        }
      });
      const g = [...layer.children].filter(S.isStreet)[${Math.floor(streets / 2)}];
      const street = S.readStreet(g);
      const fill = layer.querySelector('[trv-link="' + street.key + '"]');
      const points = [...g.querySelectorAll('path'), fill].map((p) => (p.getAttribute('d').match(/[MLA]/g) ?? []).length)
                         .reduce((a, b) => a + b, 0);
      return {points, shapes: layer.children.length};
    })()`);
    console.log(`streets ${streets}, layer elements ${setup.shapes}, points in the dragged street ${setup.points}`);
    const round = `(async (moves, oursFirst) => {
      const {editor} = await import('./editor/main.js');
      const S = await import('./editor/streets.js');
      const T = await import('./editor/transform.js');
      const layer = editor.selection.activeLayer.element;
      const doc = layer.ownerDocument;
      const settings = S.streetSettings(editor);
      const all = [...layer.children].filter(S.isStreet);
      const g = all[Math.floor(all.length / 2)];
      const models = all.map(S.readStreet);
      const street = models[all.indexOf(g)];
      const others = models.filter((m) => m !== street);
      const start = street.axis[0].b;
      let plain = document.getElementById('bench-plain');
      if (!plain) {
        plain = doc.createElementNS('http://www.w3.org/2000/svg', 'path');
        plain.id = 'bench-plain';
        let d = 'M0,0';
        for (let i = 1; i < ${setup.points}; i++) d += ' L' + (i * 7.5) + ',' + ((i % 5) * 3.25);
        plain.setAttribute('d', d);
        layer.append(plain);
      }
      const ours = () => {
        const t0 = performance.now();
        for (let k = 0; k < moves; k++) {
          street.axis[0] = {type: 'L', a: street.axis[0].a, b: {x: start.x + k, y: start.y + k / 2}};
          S.writeStreet(doc, street, others, settings);
        }
        return (performance.now() - t0) / moves;
      };
      const reference = () => {
        const t0 = performance.now();
        for (let k = 0; k < moves; k++) {
          const commands = T.parsePath(plain.getAttribute('d'));
          commands[1].values = [7.5 + k, 3.25 + k / 2];
          plain.setAttribute('d', T.pathText(commands));
        }
        return (performance.now() - t0) / moves;
      };
      const settle = () => {
        const before = S.streetSignatures(layer);
        g.setAttribute('transform', 'translate(1,0)');
        const t0 = performance.now();
        S.settleStreets(layer, before, settings);
        return performance.now() - t0;
      };
      let a;
      let b;
      if (oursFirst) { a = ours(); b = reference(); } else { b = reference(); a = ours(); }
      return {ours: a, reference: b, settle: settle()};
    })`;
    await page.evaluate(`${round}(${MOVES}, true)`);
    const ours = [];
    const reference = [];
    const settles = [];
    for (let r = 0; r < repetitions; r++) {
      const result = await page.evaluate(`${round}(${MOVES}, ${r % 2 === 0})`);
      ours.push(result.ours);
      reference.push(result.reference);
      settles.push(result.settle);
    }
    const o = median(ours);
    const f = median(reference);
    console.log(`re-lay per move: ${o.toFixed(3)} ms (median of ${repetitions})`);
    console.log(`plain path vertex move: ${f.toFixed(4)} ms`);
    console.log(`settle after the drag: ${median(settles).toFixed(2)} ms`);
    console.log(`ratio re-lay / plain path: ${(o / f).toFixed(2)}`);
    await page.close();
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error.stack ?? error);
  process.exit(1);
});
