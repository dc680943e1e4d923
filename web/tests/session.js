// Test helpers shared by the editor page's tests: the converted goldens, the browser and the
// page opened and ready, the host's waited load and store calls with fresh request ids and its
// commands, code run in the page, and what the page says back (history steps, tool messages,
// canvas and diagram points, image sizes). Pointer input is in pointer.js.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';

import {launchBrowser} from './harness.js';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

// What the host's own store of a diagram sends.
export const STORE = Object.freeze({ignoreMapError: true, includeViews: true});

// The folder of the rendering library's conversion goldens, and one of them by name.
export const GOLDEN_DIR = path.join(repo, 'tests/plotvane/golden');
export const readGolden = (name) => fs.readFileSync(path.join(GOLDEN_DIR, name), 'utf8');

let requestNumber = 0;
const nextId = () => `req-${++requestNumber}`;

// The editor page, once it said it is ready.
export async function openEditor(browser, {options = {}, onQuery} = {}) {
  const page = await browser.openPage('cef_editor.html', {options, onQuery});
  await page.waitForMessage('onEditorReady', 10000);
  return page;
}

// The browser of a test file, launched before its tests and closed after them: gives a
// function that answers it (null before).
export function fileBrowser() {
  let browser = null;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });
  return () => browser;
}

// The file's browser (fileBrowser) as the opener of editor pages in it, open(options, onQuery).
export function editorPages() {
  const browser = fileBrowser();
  return (options = {}, onQuery = undefined) => openEditor(browser(), {options, onQuery});
}

// The host's waited loadDiagram.
export async function load(page, text) {
  const id = nextId();
  await page.callBridge('loadDiagram', {diagram: text}, id);
  await page.waitForMessage((m) => m.action === 'loadComplete' && m.requestId === id);
}

// The host's waited storeDiagram: the stored text.
export async function store(page, options = STORE) {
  const id = nextId();
  await page.callBridge('storeDiagram', options, id);
  return (await page.waitForMessage((m) => m.action === 'store' && m.requestId === id)).value;
}

// Where a test's screenshot goes: the folder $PAGE_SHOTS names, else a temporary one.
export function shotFile(name) {
  const folder = process.env.PAGE_SHOTS || path.join(os.tmpdir(), 'page-shots');
  fs.mkdirSync(folder, {recursive: true});
  return path.join(folder, name);
}

// The page's editor module, for expressions run in the page: `${main}.then(({editor}) => ...)`.
export const main = `import('./editor/main.js')`;

// The value of an expression over editor, canvas and bridge, run in the page.
export const inMain = (page, expression) =>
  page.evaluate(`${main}.then(({editor, canvas, bridge}) => ${expression})`);

// Runs body(<params>, ...args) in the page after a frame, so input sent before is handled;
// params names editor, canvas and bridge in the order the body takes them.
export function afterFrame(page, params, body, args) {
  return page.evaluate(`(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => resolve()));
    const {bridge, canvas, editor} = await import('./editor/main.js');
    return (${body})(${params}, ...${JSON.stringify(args)});
  })()`);
}

// body(canvas, editor, ...args) run in the page after a frame.
export const inCanvas = (page, body, ...args) => afterFrame(page, 'canvas, editor', body, args);

// A command run as the host runs it.
export const run = (page, name, ...operands) =>
  page.callBridge('executeCommand', name, ...operands);

export const steps = (page) => inMain(page, 'editor.history.steps');
// The history's steps after a frame, once pointer input sent before is handled.
export const settledSteps = (page) => inCanvas(page, (_c, editor) => editor.history.steps);

// The tools' "onCommandBegin" and "onCommandEnd" messages, as "<action> <name>".
export const toolMessages = (page) => page.messages.filter((m) => m.action === 'onCommandBegin' ||
                                                                 m.action === 'onCommandEnd')
                                         .map((m) => `${m.action} ${m.argument}`);

// The client point at the fractions fx, fy of the canvas's width and height, in whole pixels.
export async function canvasPoint(page, fx, fy) {
  const box = await page.evaluate(`(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  })()`);
  return {x: Math.round(box.left + box.width * fx), y: Math.round(box.top + box.height * fy)};
}

// The diagram point of a client point.
export const toDiagram = (page, p) => inMain(page, `canvas.toDiagram(${p.x}, ${p.y})`);

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Time for the page's asynchronous answers (panels, events) to arrive.
export const settle = () => pause(150);

// Text typed into the focused field, as an input method gives it.
export const typeText = (page, text) => page.send('Input.insertText', {text});

// actual lies within tolerance of expected.
export const near = (actual, expected, tolerance, what) =>
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual} vs ${expected}`);
// The same with the label first and a tolerance of 1e-6 unless given.
export const closeTo = (a, b, label, tolerance = 1e-6) =>
  assert.ok(Math.abs(a - b) <= tolerance, `${label}: ${a} vs ${b}`);

// Selects the active layer's shapes at the given indexes.
export const selectShapes = (page, indexes) => inCanvas(page, (_c, editor, indexes) => {
  const shapes = editor.selection.shapes();
  editor.selection.set(indexes.map((i) => shapes[i]));
}, indexes);

// The width and height of the image at a URL (a data URL), as the page decodes it.
export const imageSize = (page, url) => page.evaluate(`(async () => {
  const image = new Image();
  image.src = ${JSON.stringify(url)};
  await image.decode();
  return [image.width, image.height];
})()`);
