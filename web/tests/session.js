// Test helpers shared by the editor page's tests: the converted goldens, the page opened and
// ready, and the host's waited load and store calls with fresh request ids.
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import {fileURLToPath} from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

// What the host's own store of a diagram sends.
export const STORE = Object.freeze({ignoreMapError: true, includeViews: true});

// A golden of the rendering library's conversions (tests/plotvane/golden/<name>).
export const readGolden = (name) =>
  fs.readFileSync(path.join(repo, 'tests/plotvane/golden', name), 'utf8');

let requestNumber = 0;
const nextId = () => `req-${++requestNumber}`;

// The editor page, once it said it is ready.
export async function openEditor(browser, {options = {}, onQuery} = {}) {
  const page = await browser.openPage('cef_editor.html', {options, onQuery});
  await page.waitForMessage('onEditorReady', 10000);
  return page;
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
