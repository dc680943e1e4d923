// Screenshots of the editor page in headless chromium, for looking at:
//   node web/tests/shots.mjs <folder>
// empty-default.png: the page as it starts, default options, nothing loaded (an empty diagram);
// scene.png: tests/plotvane/golden/convert_scene.svg loaded and fitted.
import path from 'node:path';

import {launchBrowser} from './harness.js';
import {load, openEditor, readGolden} from './session.js';

// Two frames, so what the last call changed has been drawn.
const drawn = (page) => page.evaluate(() => new Promise((resolve) => {
  requestAnimationFrame(() => requestAnimationFrame(() => resolve()));
}));

async function main() {
  const folder = process.argv[2];
  if (!folder) throw new Error('usage: node web/tests/shots.mjs <folder>');
  const browser = await launchBrowser();
  try {
    const empty = await openEditor(browser);
    await drawn(empty);
    await empty.screenshot(path.join(folder, 'empty-default.png'));
    if (empty.errors.length > 0) throw new Error(empty.errors.join('\n'));
    await empty.close();

    const scene = await openEditor(browser);
    await load(scene, readGolden('convert_scene.svg'));
    await drawn(scene);
    await scene.screenshot(path.join(folder, 'scene.png'));
    if (scene.errors.length > 0) throw new Error(scene.errors.join('\n'));
    await scene.close();
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error.message ?? error);
  process.exit(1);
});
