// Helpers of the panel and arranging tests: the scene opened in the editor, code run in the
// page against the editor, commands run as the host runs them, and their reported states.
import {click} from './pointer.js';
import {afterFrame, fileBrowser, openEditor, load, readGolden, run, settledSteps, store}
    from './session.js';

export const SCENE = readGolden('convert_scene.svg');
export {click, run, settledSteps, store};

// Opens the editor with the diagram (the scene by default) loaded.
export async function openDiagram(browser, {options = {}, text = SCENE} = {}) {
  const page = await openEditor(browser, {options});
  await load(page, text);
  return page;
}

// The file's browser (fileBrowser) as the opener of diagrams in it, open({options, text}).
export function diagramPages() {
  const browser = fileBrowser();
  return (settings = {}) => openDiagram(browser(), settings);
}

// Runs body(editor, canvas, ...args) in the page after a frame, so input sent before is handled.
export const inPage = (page, body, ...args) => afterFrame(page, 'editor, canvas', body, args);

// The state of a command as the host last heard it.
export function reported(page, name) {
  const last = page.messages.filter((m) => m.action === 'onCommandEnable' && m.argument === name)
                   .at(-1);
  return last?.value;
}

export const states = (page, names) =>
  Object.fromEntries(names.map((name) => [name, reported(page, name)]));

// Selects the shapes of the layer (by id) at the given indexes; makes the layer active.
export const select = (page, layer, indexes) => inPage(page, (editor, _c, layer, indexes) => {
  editor.selection.setActiveLayer(layer);
  const shapes = editor.selection.shapes();
  editor.selection.set(indexes.map((i) => shapes[i]));
}, layer, indexes);


// Undo then redo: both texts, as stored.
export async function undoRedo(page) {
  await run(page, 'undo');
  const undone = await store(page);
  await run(page, 'redo');
  const redone = await store(page);
  return {undone, redone};
}

// The client point of a diagram point.
export const screenOf = (page, [x, y]) =>
  inPage(page, (_e, canvas, x, y) => canvas.toScreen(x, y), x, y);
