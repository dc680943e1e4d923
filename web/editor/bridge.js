// The page's side of the bridge to the host: messages go out through window.cefQuery as
// {editorType, action, requestId?, argument?, value?}; the host calls the functions of
// window.tarvon.cef. Waited calls carry the request id as their last argument and are answered
// with it. See web/README.md for the whole contract.

// The host's editor commands, in the order the host lists them.
export const EDITOR_COMMANDS = Object.freeze([
  'align_Bottom', 'align_Center', 'align_Left', 'align_Middle', 'align_Right', 'align_Top',
  'bringToFront', 'copy', 'cut', 'rira_arc', 'rira_callout', 'rira_circle',
  'rira_closedPolyArc', 'rira_counterTop', 'rira_crosswalk', 'rira_dimensionLine',
  'rira_ellipse', 'rira_line', 'rira_parkingStalls', 'rira_polyArc', 'rira_rect',
  'rira_selectRectangle', 'rira_square', 'rira_stairs', 'rira_streetStraight',
  'rira_streetRoundabout', 'rira_streetCurved', 'rira_streetClosed', 'rira_freeStripe',
  'rira_stripeEraser', 'rira_structure', 'rira_textBox', 'eraseAndStartOver',
  'changeOrientation', 'flipHorizontal', 'flipVertical', 'enableGrid', 'group', 'imageImport',
  'paste', 'redo', 'rotateCounterClockwise', 'rotateClockwise', 'save', 'saveas', 'selectAll',
  'sendToBack', 'editProperties', 'delete', 'textLarger', 'textSmaller', 'addView', 'rira_view',
  'renameView', 'resizeView', 'deleteActiveView', 'copyDrawing', 'undo', 'ungroup',
  'zoomToFit', 'zoomIn', 'rira_zoomToSelectRectangle', 'zoomOut', 'gisConfiguration',
  'setViewSuppressMap',
]);

const DEFAULT_READY_EVENT = 'onEditorReady';
const DEFAULT_EDITOR_TYPE = 'editor';
const DEFAULT_MAX_LOG_EXCEPTIONS = 20;

// The error record of an "onException" message.
export function errorRecord(error, errNbr, details = '') {
  const isError = error instanceof Error;
  let summary = isError ? error.message : String(error);
  if (isError && error.name && error.name !== 'Error') summary = `${error.name}: ${summary}`;
  return {
    summary: summary || 'Unknown error',
    details: String(details),
    stack: isError && typeof error.stack === 'string' ? error.stack : '',
    errNbr,
    logOnly: false,
  };
}

export class Bridge {
  // win: the page's window; options: the create options (readOptions).
  constructor(win, options = {}) {
    this.win = win;
    this.editorType = typeof options.editorType === 'string' ? options.editorType
                                                             : DEFAULT_EDITOR_TYPE;
    this.readyEvent = typeof options.ready === 'string' && options.ready !== ''
                          ? options.ready : DEFAULT_READY_EVENT;
    this.maxLogExceptions = Number.isInteger(options.maxLogExceptions)
                                ? options.maxLogExceptions : DEFAULT_MAX_LOG_EXCEPTIONS;
    this.exceptionsSent = 0;
    this.errorsSeen = 0;
    this.changed = false;
    this.commands = new Map();
    this.operations = new Map();
    this.stateListeners = new Set();
    this.reported = new Map();
    this.dialogDepth = 0;
  }

  // Sends one message; resolves to the host's reply text ('' without a host or on failure).
  send(action, {requestId, argument, value} = {}) {
    const message = {editorType: this.editorType, action};
    if (requestId !== undefined && requestId !== null) message.requestId = String(requestId);
    if (argument !== undefined) message.argument = argument;
    if (value !== undefined) message.value = value;
    const query = this.win.cefQuery;
    if (typeof query !== 'function') return Promise.resolve('');
    const request = JSON.stringify(message);
    // Never rejects: a failing send must not come back as an unhandled rejection to report.
    return new Promise((resolve) => {
      try {
        query({
          request,
          persistent: false,
          onSuccess: (reply) => resolve(typeof reply === 'string' ? reply : ''),
          onFailure: () => resolve(''),
        });
      } catch {
        resolve('');
      }
    });
  }

  // Sends a message whose value is the JSON text given as it stands (a double written with a
  // fraction, "1.0", which JSON.stringify would write as 1).
  sendRaw(action, fields, valueJson) {
    const query = this.win.cefQuery;
    if (typeof query !== 'function') return Promise.resolve('');
    const head = JSON.stringify({editorType: this.editorType, action, ...fields});
    const request = `${head.slice(0, -1)},"value":${valueJson}}`;
    return new Promise((resolve) => {
      try {
        query({request, persistent: false, onSuccess: (r) => resolve(typeof r === 'string' ? r : ''),
               onFailure: () => resolve('')});
      } catch {
        resolve('');
      }
    });
  }

  // --- waited calls -------------------------------------------------------------------------

  // Runs work (sync or async) and answers action with its result's {argument, value} and the
  // request id; a failure answers "onException" with the same id so the host's wait ends at once.
  answer(action, requestId, work) {
    return Promise.resolve()
        .then(work)
        .then(
            (result = {}) => this.send(action, {requestId, ...result}),
            (error) => this.sendFailure(error, requestId));
  }

  // A waited call that failed: the error record as JSON text, which the host both reports and
  // shows as the call's error text ("message"). Not counted against maxLogExceptions.
  sendFailure(error, requestId) {
    const record = errorRecord(error, ++this.errorsSeen);
    record.message = record.summary;
    return this.send('onException', {requestId, value: JSON.stringify(record)});
  }

  // --- exceptions ----------------------------------------------------------------------------

  // Reports an error the page did not handle, at most maxLogExceptions times in the page's life.
  reportException(error, details = '') {
    const errNbr = ++this.errorsSeen;
    if (this.exceptionsSent >= this.maxLogExceptions) return Promise.resolve('');
    this.exceptionsSent++;
    return this.send('onException', {value: errorRecord(error, errNbr, details)});
  }

  // Window errors and rejected promises nobody handled become "onException" messages.
  installErrorReporting() {
    this.win.addEventListener('error', (event) => {
      const where = event.filename ? `${event.filename}:${event.lineno}:${event.colno}` : '';
      void this.reportException(event.error ?? event.message ?? 'Script error', where);
    });
    this.win.addEventListener('unhandledrejection', (event) => {
      void this.reportException(event.reason ?? 'Unhandled promise rejection',
                                'unhandled promise rejection');
    });
  }

  // Raises an error outside any call, so it travels the window's error path like any other.
  throwTestException() {
    this.win.setTimeout(() => {
      throw new Error('Test exception raised on request');
    }, 0);
  }

  // --- commands ------------------------------------------------------------------------------

  // Makes a command of the host's table available: run(...operands) executes it, enabled()
  // tells whether it can run now. Commands never registered report disabled.
  registerCommand(name, {run, enabled = () => true}) {
    if (!EDITOR_COMMANDS.includes(name)) {
      throw new Error(`Not an editor command: ${name}`);
    }
    this.commands.set(name, {run, enabled});
  }

  // An operation the host sends through executeCommand under a name outside the command table
  // (activateView, setPrimaryView, deleteView, ...): run(...operands).
  registerOperation(name, run) {
    if (EDITOR_COMMANDS.includes(name)) throw new Error(`An editor command: ${name}`);
    this.operations.set(name, run);
  }

  // listener() runs after each report of the command states and each tool's begin or end.
  onCommandStates(listener) {
    this.stateListeners.add(listener);
    return () => this.stateListeners.delete(listener);
  }

  notifyCommandStates() {
    for (const listener of [...this.stateListeners]) listener();
  }

  // An operation that runs only while enabled() says so ("rotate" with its angle follows the
  // state of "rotateCounterClockwise"); never reported in "onCommandEnable".
  registerPageCommand(name, {run, enabled = () => true}) {
    this.registerOperation(name, (...operands) => (enabled() ? run(...operands) : undefined));
  }

  isEnabled(name) {
    const command = this.commands.get(name);
    if (command === undefined) return false;
    try {
      return Boolean(command.enabled());
    } catch (error) {
      void this.reportException(error, `enabled state of ${name}`);
      return false;
    }
  }

  // Sends "onCommandEnable" for every command (all) or for those whose state changed since it
  // was last sent.
  reportCommands(all = false) {
    for (const name of EDITOR_COMMANDS) {
      const enabled = this.isEnabled(name);
      if (!all && this.reported.get(name) === enabled) continue;
      this.reported.set(name, enabled);
      void this.send('onCommandEnable', {argument: name, value: enabled});
    }
    this.notifyCommandStates();
  }

  // executeCommand(name, ...operands): a registered, enabled command or a registered operation
  // runs; anything else does nothing.
  executeCommand(name, operands) {
    const operation = this.operations.get(name);
    if (operation !== undefined) return operation(...operands);
    const command = this.commands.get(name);
    if (command === undefined || !this.isEnabled(name)) return;
    return command.run(...operands);
  }

  // Tools report their activity so the host shows them pressed and sends "abortCurrentRira".
  commandBegin(name) {
    const sent = this.send('onCommandBegin', {argument: name});
    this.notifyCommandStates();
    return sent;
  }

  commandEnd(name) {
    const sent = this.send('onCommandEnd', {argument: name});
    this.notifyCommandStates();
    return sent;
  }

  // --- document state ------------------------------------------------------------------------

  // The editor calls this on every change of the diagram: the first one after a load or a store
  // sends "onDiagramStateChange" true; command states are brought up to date each time.
  markChanged() {
    if (!this.changed) {
      this.changed = true;
      void this.send('onDiagramStateChange', {value: true});
    }
    this.reportCommands();
  }

  // After a load or a store the diagram counts as unchanged again.
  markUnchanged() { this.changed = false; }

  ready() {
    this.reportCommands(true);
    return this.send(this.readyEvent);
  }

  // --- requests the host answers ---------------------------------------------------------------

  // The program's information {productVersion, productAcronym, features}; null without one.
  async info() { return parseReply(await this.send('info')); }

  // Puts a shapes record ({type: "shapes", ...}) on the clipboard.
  setClipboardContent(shapes) { return this.send('clipboard-set-content', {value: shapes}); }

  // What the clipboard offers: a shapes record, an image record {type: "image", width, height,
  // value: PNG data URL}, or null when it holds nothing the editor can paste.
  async getClipboardContent() { return parseReply(await this.send('clipboard-get-content')); }

  // Modal dialogs are bracketed so the host keeps its own window from taking input meanwhile.
  modalDialogBegin() {
    if (this.dialogDepth++ === 0) void this.send('modal-dialog-begin');
  }

  modalDialogEnd() {
    if (this.dialogDepth === 0) return;
    if (--this.dialogDepth === 0) void this.send('modal-dialog-end');
  }

  // Runs a dialog (a function answering a value or a promise) between the two messages.
  async withModalDialog(dialog) {
    this.modalDialogBegin();
    try {
      return await dialog();
    } finally {
      this.modalDialogEnd();
    }
  }

  // --- the host's calls ------------------------------------------------------------------------

  // Builds window.tarvon.cef over the editor (see main.js for the members it must have).
  install(editor) {
    const bridge = this;
    // Plain calls: errors are reported, never thrown back into the host's statement.
    const guard = (name, fn) => (...args) => {
      try {
        const result = fn(...args);
        if (result && typeof result.then === 'function') {
          result.catch((error) => bridge.reportException(error, name));
        }
      } catch (error) {
        void bridge.reportException(error, name);
      }
    };
    const store = (storeOptions) => ({value: editor.store(objectArgument(storeOptions))});
    const cef = {
      storeDiagram: (argument, requestId) =>
          bridge.answer('store', requestId, () => store(argument)),
      loadDiagram: (argument, requestId) => bridge.answer('loadComplete', requestId, () => {
        editor.load(diagramText(argument));
        return {};
      }),
      exportImage: (argument, requestId) => bridge.answer('export', requestId, async () => ({
        argument: argumentText(argument),
        value: await editor.exportImage(objectArgument(argument)),
      })),
      setAvailableAttachmentsAndStore: (argument, requestId) =>
          bridge.answer('store', requestId, () => {
            editor.setAvailable('attachments', argument);
            editor.refreshMarkers?.('attachments');
            return store(editor.defaultStoreOptions());
          }),
      setAvailableEvidenceAndStore: (argument, requestId) =>
          bridge.answer('store', requestId, () => {
            editor.setAvailable('evidence', argument);
            editor.refreshMarkers?.('evidence');
            return store(editor.defaultStoreOptions());
          }),
      setAvailableAttachments: guard('setAvailableAttachments',
                                     (argument) => editor.setAvailable('attachments', argument)),
      setAvailableEvidence: guard('setAvailableEvidence',
                                  (argument) => editor.setAvailable('evidence', argument)),
      addAttachment: guard('addAttachment', (argument) => editor.addAttachment(argument)),
      setPreferences: guard('setPreferences', (argument) => editor.setPreferences(argument)),
      setProperties: guard('setProperties', (argument) => editor.setProperties(argument)),
      setLocation: guard('setLocation', (argument) => editor.setLocation(argument)),
      printDiagram: guard('printDiagram', (argument) => editor.print(objectArgument(argument))),
      printView: guard('printView', (argument) => editor.print(objectArgument(argument))),
      viewSupressMap: guard('viewSupressMap',
                            (key, suppress) => editor.suppressMap(Number(key), suppress === true)),
      clipboardContentChanged: guard('clipboardContentChanged', (offers) => {
        editor.clipboardOffers = offers === true;
        bridge.reportCommands();
      }),
      executeCommand: guard('executeCommand', (name, ...operands) => {
        if (name === 'throwTestException') return bridge.throwTestException();
        if (name === 'abortCurrentRira') return editor.abortTool();
        return bridge.executeCommand(String(name), operands);
      }),
    };
    const tarvon = this.win.tarvon ?? (this.win.tarvon = {});
    tarvon.cef = cef;
    return cef;
  }
}

// The host writes JSON arguments as object literals; a text holding JSON is read too.
export function objectArgument(argument) {
  if (argument === undefined || argument === null) return {};
  if (typeof argument === 'string') {
    if (argument.trim() === '') return {};
    const parsed = JSON.parse(argument);
    return parsed !== null && typeof parsed === 'object' ? parsed : {};
  }
  if (typeof argument !== 'object') throw new TypeError('The argument is not a JSON object');
  return argument;
}

// The diagram of a loadDiagram argument {"diagram": svg}; '' means a new empty diagram.
function diagramText(argument) {
  const diagram = objectArgument(argument).diagram;
  if (diagram === undefined || diagram === null) return '';
  if (typeof diagram !== 'string') throw new TypeError('The diagram is not a text');
  return diagram;
}

// The argument as the text the host hands back to its caller.
function argumentText(argument) {
  if (argument === undefined || argument === null) return '';
  return typeof argument === 'string' ? argument : JSON.stringify(argument);
}

function parseReply(reply) {
  if (reply === '') return null;
  try {
    return JSON.parse(reply);
  } catch {
    return null;
  }
}
