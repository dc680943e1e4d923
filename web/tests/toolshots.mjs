// Screenshots of the street, marking, structure and symbol tools, for looking at:
//   node web/tests/toolshots.mjs <folder>
// crossing.png: two crossing streets with crosswalks on their four arms, parking stalls along a
// curb and two cars; structure.png: a room split by a partition, with doors and windows;
// symbols.png: the symbol panel with favourites.
import path from 'node:path';

import {launchBrowser} from './harness.js';
import {click, doubleClick, drag, hover} from './pointer.js';
import {inMain, openEditor, run, settle} from './session.js';

const drawn = (page) => page.evaluate(() => new Promise((resolve) => {
  requestAnimationFrame(() => requestAnimationFrame(() => resolve()));
}));

// The client point of a diagram point.
async function screen(page, x, y) {
  const p = await inMain(page, `canvas.toScreen(${x}, ${y})`);
  return {x: Math.round(p.x), y: Math.round(p.y)};
}

async function chain(page, tool, points, close = false) {
  await run(page, tool);
  for (const [x, y] of points) {
    const p = await screen(page, x, y);
    await hover(page, p);
    await click(page, p);
  }
  const last = await screen(page, ...(close ? points[0] : points[points.length - 1]));
  if (close) {
    await hover(page, last);
    await click(page, last);
  } else {
    await doubleClick(page, last);
  }
}

async function crossing(browser, folder) {
  const page = await openEditor(browser);
  // About 1400 units across the canvas.
  await inMain(page, 'canvas.zoomToBox ? 0 : 0');
  for (let i = 0; i < 3; i++) await run(page, 'zoomOut');
  const c = await inMain(page, 'canvas.toDiagram(document.getElementById("canvas").getBoundingClientRect().left + 400, 370)');
  const [cx, cy] = [Math.round(c.x), Math.round(c.y)];
  await chain(page, 'rira_streetStraight', [[cx - 560, cy], [cx + 560, cy]]);
  await chain(page, 'rira_streetStraight', [[cx, cy - 520], [cx, cy + 520]]);
  // Crosswalks across each arm, clear of the curb returns.
  for (const [x, y] of [[cx - 290, cy], [cx + 290, cy], [cx, cy - 290], [cx, cy + 290]]) {
    await run(page, 'rira_crosswalk');
    await click(page, await screen(page, x, y + 20));
  }
  // Parking stalls along the top curb of the left arm, outward.
  await run(page, 'rira_parkingStalls');
  await drag(page, await screen(page, cx - 540, cy + 168), await screen(page, cx - 300, cy + 168));
  await inMain(page, `editor.symbols.ready.then(() => Promise.all([
    editor.symbols.place('Vehicles\\\\Car', {x: ${cx + 420}, y: ${cy - 60}}),
    editor.symbols.place('Vehicles\\\\Truck', {x: ${cx - 60}, y: ${cy + 430}})]))`);
  await inMain(page, 'editor.selection.clear()');
  await settle();
  await drawn(page);
  await page.screenshot(path.join(folder, 'crossing.png'));
  if (page.errors.length > 0) throw new Error(page.errors.join('\n'));
  await page.close();
}

async function structure(browser, folder) {
  const page = await openEditor(browser, {options: {features: ['STRUCTURES'],
                                                     userSettings: {uom: 'feet'}}});
  const c = await inMain(page, 'canvas.toDiagram(document.getElementById("canvas").getBoundingClientRect().left + 400, 370)');
  const [x, y] = [Math.round(c.x), Math.round(c.y)];
  await chain(page, 'rira_structure', [[x - 240, y - 150], [x + 240, y - 150], [x + 240, y + 150],
                                       [x - 240, y + 150]], true);
  await chain(page, 'rira_structure', [[x + 40, y - 150], [x + 40, y + 150]]);
  const [outer, wall] = await inMain(page, `editor.selection.shapes().filter((s) => s.getAttribute('trv-agent') === 'structure')`).then(() => [0, 1]);
  void outer; void wall;
  await inMain(page, `(() => {
    const [room, partition] = editor.selection.shapes().filter((s) => s.getAttribute('trv-agent') === 'structure');
    editor.structures.addOpening(room, 'door', 1, 0.25);
    editor.structures.addOpening(room, 'window', 1, 0.75);
    editor.structures.addOpening(room, 'window', 2, 0.5);
    editor.structures.addOpening(room, 'window', 3, 0.3);
    editor.structures.addOpening(room, 'doorway', 4, 0.5);
    editor.structures.addOpening(partition, 'door', 1, 0.7);
    editor.selection.set([room]);
  })()`);
  await settle();
  await drawn(page);
  await page.screenshot(path.join(folder, 'structure.png'));
  if (page.errors.length > 0) throw new Error(page.errors.join('\n'));
  await page.close();
}

async function symbols(browser, folder) {
  const page = await openEditor(browser);
  await page.callBridge('setPreferences', {favorites: [{id: 'Vehicles\\Car'}, {id: 'Signs\\Stop sign'}]});
  await inMain(page, 'editor.symbols.ready');
  const c = await inMain(page, 'canvas.toDiagram(document.getElementById("canvas").getBoundingClientRect().left + 400, 370)');
  await inMain(page, `Promise.all([
    editor.symbols.place('Vehicles\\\\Car', {x: ${c.x - 150}, y: ${c.y + 60}}),
    editor.symbols.place('People\\\\Pedestrian', {x: ${c.x + 60}, y: ${c.y + 80}}),
    editor.symbols.place('Signs\\\\Stop sign', {x: ${c.x + 150}, y: ${c.y - 60}}),
    editor.symbols.place('Arrows\\\\North arrow', {x: ${c.x - 150}, y: ${c.y - 100}})])`);
  await page.evaluate(`(() => { const f = document.querySelector('.symbols-search'); f.value = ''; })()`);
  await settle();
  await drawn(page);
  await page.screenshot(path.join(folder, 'symbols.png'));
  if (page.errors.length > 0) throw new Error(page.errors.join('\n'));
  await page.close();
}

async function main() {
  const folder = process.argv[2];
  if (!folder) throw new Error('usage: node web/tests/toolshots.mjs <folder>');
  const browser = await launchBrowser();
  try {
    await crossing(browser, folder);
    await structure(browser, folder);
    await symbols(browser, folder);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error.stack ?? error);
  process.exit(1);
});
