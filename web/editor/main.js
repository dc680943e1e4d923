// The editor page: reads the create options, holds the diagram document and answers the host's
// calls through the bridge.
import {Bridge} from './bridge.js';
import {Canvas} from './canvas.js';
import {installClipboard} from './clipboard.js';
import {DiagramDocument} from './document.js';
import {installHandles} from './handles.js';
import {installHistory} from './history.js';
import {installLineTools} from './linetools.js';
import {installLocations} from './locations.js';
import {installMaps} from './maps.js';
import {installMarkers} from './markers.js';
import {installMarkings} from './markings.js';
import {readOptions} from './options.js';
import {installPanels} from './panels.js';
import {installPageParts} from './pageoptions.js';
import {installPicker} from './pick.js';
import {installPrinting} from './printing.js';
import {installPictures} from './pictures.js';
import {renderPng} from './raster.js';
import {installSelection} from './selection.js';
import {installSelectTools} from './selecttools.js';
import {installSnap} from './snap.js';
import {installStreets} from './streettools.js';
import {installStructures} from './structures.js';
import {installSymbols} from './symbols.js';
import {installTemplates} from './templates.js';
import {installTextTools} from './texttools.js';
import {installTools} from './tools.js';

// What a store made by the page itself keeps: that of the host's own store of a diagram, or of
// a template in template mode.
const DIAGRAM_STORE = Object.freeze({ignoreMapError: true, includeViews: true});
const TEMPLATE_STORE = Object.freeze({
  ignoreMapError: false, includeViews: false, includeFieldMeasurements: false,
  excludeExternalLinks: true, viewKey: 0,
});

export class EditorPage {
  constructor(win, options, bridge) {
    this.win = win;
    this.options = options;
    this.bridge = bridge;
    this.document = DiagramDocument.empty(options);
    // What the host told the page; the panels of the editor read them.
    this.available = {attachments: null, evidence: null};
    this.attachmentsAdded = [];
    this.preferences = {};
    this.properties = null;
    this.location = null;
    this.clipboardOffers = false;
    // The tool in use: {name, abort()}; abortCurrentRira ends it.
    this.activeTool = null;
  }

  // Whether the user may change the diagram: every edit command asks this.
  get editable() { return this.options.readOnlyMode !== true; }

  // Touch-screen mode: larger handles and tolerances.
  get touchMode() { return this.options.pointerDevice === 'touch'; }

  // The diagram of a load; an empty text starts a new empty diagram. A text that is not an SVG
  // diagram throws and leaves the current diagram as it was.
  load(svgText) {
    const next = svgText === '' ? DiagramDocument.empty(this.options)
                                : DiagramDocument.parse(svgText);
    this.document = next;
    this.canvas?.show(next);
    this.bridge.markUnchanged();
    this.bridge.reportCommands();
    this.showStatus('');
  }

  store(storeOptions) {
    const text = this.document.serialize(storeOptions);
    this.bridge.markUnchanged();
    return text;
  }

  defaultStoreOptions() {
    return this.options.templateMode === true ? {...TEMPLATE_STORE} : {...DIAGRAM_STORE};
  }

  // Marks the diagram changed: the editor's modules call this after each edit.
  markChanged() { this.bridge.markChanged(); }

  // The view of a key; undefined for none or the whole diagram (key 0 or below).
  viewRect(viewKey) {
    if (viewKey === undefined || viewKey === null || Number(viewKey) <= 0) return undefined;
    const view = (this.document.views ?? []).find((v) => v && v.key === Number(viewKey));
    if (view === undefined) throw new Error(`No view with the key ${viewKey}`);
    return view.viewRect;
  }

  // The text drawn for pictures: no view list; measurements as asked.
  pictureSvg(request) {
    return this.document.serialize({
      ignoreMapError: true,
      includeViews: false,
      includeFieldMeasurements: request.includeFieldMeasurements === true,
    });
  }

  // A PNG data URL of the diagram or of the view "viewKey", sized by "width", "height",
  // "margin" and "resolutionPixels".
  exportImage(request) {
    const viewRect = this.viewRect(request.viewKey);
    return renderPng(this.pictureSvg(request), {
      viewRect,
      width: request.width,
      height: request.height,
      margin: request.margin,
      resolutionPixels: request.resolutionPixels,
    }, this.win.document);
  }

  // print(request) is printing.js's.

  setAvailable(kind, list) { this.available[kind] = list ?? null; }

  addAttachment(attachment) { this.attachmentsAdded.push(attachment); }

  setPreferences(preferences) {
    if (preferences && typeof preferences === 'object') Object.assign(this.preferences, preferences);
  }

  setProperties(properties) { this.properties = properties ?? null; }

  setLocation(location) { this.location = location ?? null; }

  // The view's "suppressMap" flag, one history step (an undo of an earlier step must not take
  // it back unasked); an unknown key or a read-only diagram changes nothing.
  suppressMap(key, suppress) {
    if (!this.editable) return;
    const views = this.document.views ?? [];
    const index = views.findIndex((v) => v && v.key === key);
    if (index < 0 || views[index].suppressMap === suppress) return;
    const next = views.map((v, i) => (i === index ? {...v, suppressMap: suppress} : v));
    const change = () => this.document.setViews(next);
    if (this.history) {
      this.history.record('setViewSuppressMap', change);
    } else {
      change();
    }
    this.markChanged();
  }

  abortTool() {
    const tool = this.activeTool;
    if (tool === null) return;
    this.activeTool = null;
    tool.abort();
  }

  showStatus(text) {
    const strip = this.win.document.getElementById('status-text');
    if (strip) strip.textContent = text;
  }
}

// Undo and redo, the selection, the clipboard and the figure tools: editor.history,
// editor.selection, editor.clipboard and their commands.
function installEditing(editor, bridge) {
  installHistory(editor, bridge);
  installSelection(editor, bridge);
  installClipboard(editor, bridge);
  installTools(editor, bridge);
  installLineTools(editor, bridge);
  installSnap(editor, editor.canvas);
  installSelectTools(editor, bridge);
  installTextTools(editor, bridge);
  installHandles(editor, bridge);
}

export const options = readOptions(window.location.search);
export const bridge = new Bridge(window, options);
bridge.installErrorReporting();
export const editor = new EditorPage(window, options, bridge);
export const canvas = new Canvas(window, document.getElementById('canvas'), options,
                                 document.getElementById('status-zoom'));
editor.canvas = canvas;
canvas.registerCommands(bridge);
canvas.show(editor.document);
installEditing(editor, bridge);
// The layers and properties panels and the arranging commands.
installPanels(editor, bridge);
// Views, toolbar, drop and copy, and the options that shape the page.
installPageParts(editor, bridge);
// The select tool: picking and moving shapes on the canvas.
installPicker(window, editor, canvas);
// Streets, road markings, structures and symbols (after the picker: they refine its picking).
installStreets(editor, bridge);
installMarkings(editor, bridge);
installStructures(editor, bridge);
installSymbols(editor, bridge);
// Attachment and evidence markers, pictures, locations and map sources, templates.
installMarkers(editor, bridge);
installPictures(editor, bridge);
installLocations(editor, bridge);
installMaps(editor, bridge);
installTemplates(editor, bridge);
installPrinting(editor);
// After a load the host hears the diagram's location, map service and opacity.
{
  const loadDiagram = editor.load.bind(editor);
  editor.load = (text) => {
    loadDiagram(text);
    editor.locations.reportAfterLoad();
    editor.maps.reportAfterLoad();
  };
}
// An undo or redo replaces the document: the canvas shows the new one (a load showed it).
editor.history.onRestore((restored, reason) => {
  if (reason !== 'load') canvas.show(restored);
});
bridge.install(editor);
void bridge.ready();
