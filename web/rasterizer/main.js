// The rasterizer page: turns diagrams into images for the host's pool of hidden browsers.
// Messages go out through the editor's bridge (editor/bridge.js) with editorType "rasterizer".
//
// Contract (web/README.md, "The rasterizer page"):
//  - window.tarvon.cef.setProperties(properties): kept (an object, or a text holding one); one
//    that is neither is reported as a "logOnly" warning and the old ones stay.
//  - diagramRasterize(requestId, options): answers "diagramImage" {requestId, value: the image
//    (bare base64, or a data URL with includePrefix), argument: {actualImageSize: {width,
//    height}, attachmentPositions}}, then "status" with a line about it; a failure answers
//    "onException" {requestId, value: the error record}. Warnings (ignored options, content
//    that cleaning took out) go first as "onException" {requestId, argument: "logOnly", value:
//    the record with logOnly true}.
//  - diagramRunTasks, diagramLoadStore: not served; answered with an error record at once.
//  - Once loaded, the ready event of the create options ("onRasterizerReady").

import { Bridge, errorRecord, objectArgument } from '../editor/bridge.js';
import { readOptions } from '../editor/options.js';
import { rasterize } from './picture.js';
import { readRequest } from './request.js';

const PAGE_DEFAULTS = Object.freeze({editorType: 'rasterizer', ready: 'onRasterizerReady'});

export class RasterizerPage {
  constructor(win, bridge) {
    this.win = win;
    this.bridge = bridge;
    this.properties = null;
  }

  // The error record of error; "message" repeats the summary, as in the editor's answers.
  record(error, details, logOnly = false) {
    const record = errorRecord(error, ++this.bridge.errorsSeen, details);
    record.message = record.summary;
    record.logOnly = logOnly;
    return record;
  }

  fail(requestId, error, details) {
    return this.bridge.send('onException', {requestId, value: this.record(error, details)});
  }

  warn(requestId, text, details) {
    return this.bridge.send('onException', {
      requestId, argument: 'logOnly', value: this.record(new Error(text), details, true),
    });
  }

  setProperties(properties) {
    try {
      const value = objectArgument(properties);
      if (Array.isArray(value)) throw new TypeError('The properties are not a JSON object');
      this.properties = value;
    } catch (error) {
      void this.warn(undefined, `Properties ignored: ${error.message}`, 'setProperties');
    }
  }

  async diagramRasterize(requestId, options) {
    const id = requestId === undefined || requestId === null ? '' : String(requestId);
    const started = Date.now();
    try {
      const request = readRequest(objectArgument(options));
      const picture = await rasterize(request, this.win.document);
      for (const text of request.warnings) await this.warn(id, text, 'diagramRasterize');
      if (picture.removed > 0) {
        await this.warn(id, `${picture.removed} unsafe item(s) left out of the diagram`,
                        'diagramRasterize');
      }
      const value = request.includePrefix ? picture.url
                                          : picture.url.slice(picture.url.indexOf(',') + 1);
      await this.bridge.send('diagramImage', {
        requestId: id,
        value,
        argument: {
          actualImageSize: {width: picture.width, height: picture.height},
          attachmentPositions: picture.attachmentPositions,
        },
      });
      await this.bridge.send('status', {
        value: `Rasterized ${id}: ${picture.width} x ${picture.height} ${request.format}` +
               ` in ${Date.now() - started} ms`,
      });
    } catch (error) {
      await this.fail(id, error, 'diagramRasterize');
    }
  }

  // Calls the host's pool may forward but this page does not serve.
  unsupported(name, requestId) {
    const id = requestId === undefined || requestId === null ? '' : String(requestId);
    return this.fail(id, new Error(`${name} is not served by the rasterizer page`), name);
  }

  install() {
    const cef = {
      setProperties: (properties) => this.setProperties(properties),
      diagramRasterize: (requestId, options) => { void this.diagramRasterize(requestId, options); },
      diagramRunTasks: (requestId) => { void this.unsupported('diagramRunTasks', requestId); },
      diagramLoadStore: (requestId) => { void this.unsupported('diagramLoadStore', requestId); },
    };
    const tarvon = this.win.tarvon ?? (this.win.tarvon = {});
    tarvon.cef = cef;
    return cef;
  }
}

export const options = {...PAGE_DEFAULTS, ...readOptions(window.location.search)};
export const bridge = new Bridge(window, options);
bridge.installErrorReporting();
export const page = new RasterizerPage(window, bridge);
page.install();
// Only the ready event: the editor's ready() also reports command states, which the pool would
// take for error reports.
void bridge.send(bridge.readyEvent);
