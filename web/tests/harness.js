// Browser tests of the web pages: a headless Chromium driven over --remote-debugging-pipe by
// our own CDP client (cdp.js), pages served from web/ by a loopback HTTP server (server.js).
//
//   const browser = await launchBrowser();
//   const page = await browser.openPage('tests/pages/echo.html', { options, onQuery });
//   await page.callBridge('setValue', 'x', 'req-1');
//   const answer = await page.waitForMessage((m) => m.requestId === 'req-1');
//   await page.close();
//   await browser.close();
//
// Each page gets a recording window.cefQuery before any of its scripts runs: every request is
// appended to page.messages (its parsed JSON, or the raw text when it does not parse), and the
// query's onSuccess is called with what onQuery(message) answers ("" without onQuery); when
// onQuery throws or rejects, onFailure(error.code ?? -1, error.message) is called instead.
//
// Chromium runs with --no-sandbox when the tests run as root (its sandbox does not start for
// root); the program itself never does this. Each browser has its own temporary profile folder
// /tmp/page-tests-*, removed on close; the browser's processes are killed when the test process
// exits.

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { CdpConnection } from './cdp.js';
import { startServer } from './server.js';

export const WEB_ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

const BINDING = '__harnessCefQuery';
const VIEWPORT = { width: 1024, height: 768 };

// The "c" parameter of the page address as the host writes it: base64 of the UTF-16LE bytes of
// the JSON text of the options.
export function encodeOptions(options) {
  return Buffer.from(JSON.stringify(options), 'utf16le').toString('base64');
}

// The full path of chromium: $CHROMIUM, else the first "chromium" on PATH; "" when none.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder || '.', 'chromium');
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {}
  }
  return '';
}

// Ids of the living processes of a browser: those of its process group (the browser is started
// as a group leader) and those whose command line names its profile folder.
export function browserProcesses(groupId, profile) {
  const found = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (fields[0] === 'Z') continue;
      const inGroup = Number(fields[2]) === groupId;
      const named =
        profile && fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes(profile);
      if (inGroup || named) found.push(Number(entry));
    } catch {}
  }
  return found;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function withTimeout(promise, ms, what) {
  let timer;
  const expired = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: not done within ${ms} ms`)), ms);
  });
  return Promise.race([promise, expired]).finally(() => clearTimeout(timer));
}

// The script every page runs first: window.cefQuery and window.cefQueryCancel, handing each
// request to the harness through the binding and waiting for its answer.
const CEF_QUERY_SCRIPT = `(() => {
  const send = window[${JSON.stringify(BINDING)}];
  const waiting = new Map();
  let last = 0;
  window.cefQuery = (query) => {
    const id = ++last;
    waiting.set(id, query || {});
    send(JSON.stringify({ id, request: String(query ? query.request : query) }));
    return id;
  };
  window.cefQueryCancel = (id) => { waiting.delete(id); };
  Object.defineProperty(window, '__harnessAnswer', {
    value: (id, ok, value, code) => {
      const query = waiting.get(id);
      if (!query) return;
      waiting.delete(id);
      if (ok) { if (typeof query.onSuccess === 'function') query.onSuccess(value); }
      else if (typeof query.onFailure === 'function') query.onFailure(code, value);
    },
  });
})();`;

// Key names of Input.dispatchKeyEvent: [windowsVirtualKeyCode, code, text].
const KEYS = {
  Enter: [13, 'Enter', '\r'],
  Tab: [9, 'Tab', ''],
  Backspace: [8, 'Backspace', ''],
  Escape: [27, 'Escape', ''],
  Delete: [46, 'Delete', ''],
  Insert: [45, 'Insert', ''],
  Home: [36, 'Home', ''],
  End: [35, 'End', ''],
  PageUp: [33, 'PageUp', ''],
  PageDown: [34, 'PageDown', ''],
  ArrowLeft: [37, 'ArrowLeft', ''],
  ArrowUp: [38, 'ArrowUp', ''],
  ArrowRight: [39, 'ArrowRight', ''],
  ArrowDown: [40, 'ArrowDown', ''],
  Shift: [16, 'ShiftLeft', ''],
  Control: [17, 'ControlLeft', ''],
  Alt: [18, 'AltLeft', ''],
  Meta: [91, 'MetaLeft', ''],
  ' ': [32, 'Space', ' '],
};
for (let n = 1; n <= 12; ++n) KEYS[`F${n}`] = [111 + n, `F${n}`, ''];

// The modifiers bit set of the Input domain from {altKey, ctrlKey, metaKey, shiftKey}.
function modifierBits({ altKey, ctrlKey, metaKey, shiftKey } = {}) {
  return (altKey ? 1 : 0) | (ctrlKey ? 2 : 0) | (metaKey ? 4 : 0) | (shiftKey ? 8 : 0);
}

function keyParams(key, options) {
  let known = KEYS[key];
  if (!known) {
    if ([...key].length !== 1) throw new Error(`page.key: unknown key ${JSON.stringify(key)}`);
    const upper = key.toUpperCase();
    const code = /[A-Z]/.test(upper) ? `Key${upper}` : /[0-9]/.test(key) ? `Digit${key}` : '';
    known = [/[A-Z0-9]/.test(upper) ? upper.charCodeAt(0) : 0, code, key];
  }
  const [windowsVirtualKeyCode, code, keyText] = known;
  const modifiers = modifierBits(options);
  // A key held with Control, Alt or Meta types nothing.
  const text = options.text ?? (modifiers & 7 ? '' : keyText);
  return { key, code: options.code ?? code, windowsVirtualKeyCode, modifiers, text };
}

const MOUSE_TYPES = {
  down: 'mousePressed',
  up: 'mouseReleased',
  move: 'mouseMoved',
  wheel: 'mouseWheel',
};
const TOUCH_TYPES = { start: 'touchStart', move: 'touchMove', end: 'touchEnd', cancel: 'touchCancel' };
const BUTTON_BITS = { none: 0, left: 1, right: 2, middle: 4, back: 8, forward: 16 };

class Page {
  constructor(browser, targetId, sessionId, onQuery) {
    this.browser = browser;
    this.cdp = browser.cdp;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.onQuery = onQuery;
    // Each cefQuery request in order: its parsed JSON, or the raw text when it does not parse.
    this.messages = [];
    // Console calls ({type, text}); uncaught exceptions (their description text) and files
    // that did not load ("Failed to load resource: ... <address>").
    this.console = [];
    this.errors = [];
    this.messageWaiters = new Set();
    this.closed = false;
    this.listener = (method, params, eventSession) => {
      if (eventSession === this.sessionId) this.onEvent(method, params);
    };
    this.cdp.on('event', this.listener);
  }

  send(method, params = {}, timeoutMs = undefined) {
    return this.cdp.send(method, params, this.sessionId, timeoutMs);
  }

  onEvent(method, params) {
    if (method === 'Runtime.bindingCalled' && params.name === BINDING) {
      this.onRequest(JSON.parse(params.payload), params.executionContextId);
    } else if (method === 'Runtime.consoleAPICalled') {
      const text = params.args
        .map((arg) => (arg.value !== undefined ? String(arg.value) : arg.description ?? ''))
        .join(' ');
      this.console.push({ type: params.type, text });
    } else if (method === 'Runtime.exceptionThrown') {
      const details = params.exceptionDetails;
      this.errors.push(details.exception?.description ?? details.text);
    } else if (method === 'Log.entryAdded' && params.entry.level === 'error') {
      // Files the page could not load (a missing module, image, style sheet); not the icon the
      // browser asks for by itself, nor the program's template routes, which this server does
      // not serve (the template tests answer them in the page).
      const { text, url = '' } = params.entry;
      if (url !== `${this.browser.url}favicon.ico` &&
          !url.startsWith(`${this.browser.url}no-server/templates/`)) {
        this.errors.push(`${text} ${url}`.trim());
      }
    }
  }

  onRequest({ id, request }, contextId) {
    let message = request;
    try {
      message = JSON.parse(request);
    } catch {}
    this.messages.push(message);
    for (const waiter of this.messageWaiters) waiter(message);
    Promise.resolve()
      .then(() => (this.onQuery ? this.onQuery(message) : ''))
      .then(
        (reply) => [true, reply == null ? '' : String(reply), 0],
        (error) => {
          const code = Number.isInteger(error?.code) ? error.code : -1;
          return [false, String(error?.message ?? error), code];
        },
      )
      .then(([ok, value, code]) => {
        const call = `window.__harnessAnswer(${id}, ${ok}, ${JSON.stringify(value)}, ${code})`;
        return this.send('Runtime.evaluate', { expression: call, contextId });
      })
      // The page may have gone (navigated or closed) before its answer.
      .catch(() => {});
  }

  // Loads the address and waits for its load event.
  async navigate(url, timeoutMs = 15000) {
    const loaded = this.cdp.waitForEvent('Page.loadEventFired', {
      sessionId: this.sessionId,
      timeoutMs,
    });
    loaded.catch(() => {});
    const result = await this.send('Page.navigate', { url });
    if (result.errorText) throw new Error(`${url}: ${result.errorText}`);
    await loaded;
    const status = await this.evaluate(
      "performance.getEntriesByType('navigation')[0]?.responseStatus ?? 0",
    );
    if (status !== 200) throw new Error(`${url}: HTTP ${status}`);
  }

  // Runs an expression (or a function with JSON arguments) in the page and answers its value,
  // awaiting a promise; throws the page's exception.
  async evaluate(expression, ...args) {
    if (typeof expression === 'function') {
      expression = `(${expression})(${args.map(toSource).join(', ')})`;
    }
    const result = await this.send('Runtime.evaluate', {
      expression,
      returnByValue: true,
      awaitPromise: true,
      userGesture: true,
    });
    if (result.exceptionDetails) {
      const details = result.exceptionDetails;
      throw new Error(`evaluate: ${details.exception?.description ?? details.text}`);
    }
    return result.result.value;
  }

  // Calls window.tarvon.cef[name](...args) as the host does; answers what it returns.
  callBridge(name, ...args) {
    const call = `window.tarvon.cef[${JSON.stringify(name)}](${args.map(toSource).join(', ')})`;
    return this.evaluate(call);
  }

  // The first message, recorded already or still to come, for which predicate holds (a string
  // matches the message's action); rejects after timeoutMs listing the messages seen.
  waitForMessage(predicate, timeoutMs = 5000) {
    const test =
      typeof predicate === 'string'
        ? (message) => typeof message === 'object' && message?.action === predicate
        : predicate;
    return new Promise((resolve, reject) => {
      let timer;
      // Answers whether the wait is over; a predicate that throws ends it with its error.
      const settle = (message) => {
        try {
          if (!test(message)) return false;
          resolve(message);
        } catch (error) {
          reject(error);
        }
        clearTimeout(timer);
        this.messageWaiters.delete(settle);
        return true;
      };
      if (this.messages.some(settle)) return;
      timer = setTimeout(() => {
        this.messageWaiters.delete(settle);
        const seen = this.messages.map((m) => JSON.stringify(m)).join('\n  ');
        reject(new Error(`no such message within ${timeoutMs} ms; messages:\n  ${seen}`));
      }, timeoutMs);
      this.messageWaiters.add(settle);
    });
  }

  // Writes a PNG of the viewport to file (its folder is made); answers file.
  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.mkdirSync(path.dirname(path.resolve(file)), { recursive: true });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
    return file;
  }

  // A mouse event at viewport point (x, y); the page sees it as pointer and mouse events.
  // type: 'down', 'up', 'move' or 'wheel'. options: button ('left' by default for down/up,
  // 'right', 'middle'), buttons (the bit set of held buttons: 1 left, 2 right, 4 middle; by
  // default the pressed button on down, none otherwise), clickCount (1; 2 for a double click's
  // second press), deltaX/deltaY (wheel), altKey/ctrlKey/metaKey/shiftKey.
  pointer(type, x, y, options = {}) {
    const cdpType = MOUSE_TYPES[type];
    if (!cdpType) throw new Error(`page.pointer: unknown type ${JSON.stringify(type)}`);
    const pressing = type === 'down' || type === 'up';
    const button = options.button ?? (pressing ? 'left' : 'none');
    const params = {
      type: cdpType,
      x,
      y,
      button,
      buttons: options.buttons ?? (type === 'down' ? BUTTON_BITS[button] : 0),
      clickCount: options.clickCount ?? (pressing ? 1 : 0),
      modifiers: modifierBits(options),
    };
    if (type === 'wheel') {
      params.deltaX = options.deltaX ?? 0;
      params.deltaY = options.deltaY ?? 0;
    }
    return this.send('Input.dispatchMouseEvent', params);
  }

  // Touch input: points are fingers {x, y, id} in viewport points. type 'start' puts down the
  // listed fingers not yet down (list those down too), 'move' moves the listed ones, 'end' and
  // 'cancel' lift the listed ones, or all when none is listed. The page sees touch and pointer
  // events of pointerType "touch".
  touch(type, points = []) {
    const cdpType = TOUCH_TYPES[type];
    if (!cdpType) throw new Error(`page.touch: unknown type ${JSON.stringify(type)}`);
    return this.send('Input.dispatchTouchEvent', {
      type: cdpType,
      touchPoints: points.map(({ x, y, id }) => ({ x, y, id, radiusX: 1, radiusY: 1, force: 1 })),
    });
  }

  // A key: pressed and released (type 'press', the default), or only 'down' or 'up'. key is a
  // DOM key name ('a', 'A', '1', 'Enter', 'Escape', 'Delete', 'ArrowLeft', 'F2', ...); options:
  // altKey/ctrlKey/metaKey/shiftKey, code and text to override the defaults.
  async key(key, options = {}) {
    const type = options.type ?? 'press';
    const params = keyParams(key, options);
    if (type === 'down' || type === 'press') {
      await this.send('Input.dispatchKeyEvent', {
        ...params,
        type: params.text ? 'keyDown' : 'rawKeyDown',
      });
    }
    if (type === 'up' || type === 'press') {
      await this.send('Input.dispatchKeyEvent', { ...params, type: 'keyUp', text: undefined });
    }
  }

  async close() {
    if (this.closed) return;
    this.closed = true;
    this.cdp.off('event', this.listener);
    this.browser.pages.delete(this);
    await this.cdp.send('Target.closeTarget', { targetId: this.targetId }).catch(() => {});
  }
}

function toSource(value) {
  return value === undefined ? 'undefined' : JSON.stringify(value);
}

class Browser {
  constructor(child, cdp, server, profile) {
    this.child = child;
    this.cdp = cdp;
    this.server = server;
    this.profile = profile;
    this.pages = new Set();
    this.closed = false;
    this.exited = new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) resolve();
      else child.once('exit', () => resolve());
    });
  }

  // The base address of the pages' server, ending in "/".
  get url() {
    return this.server.url;
  }

  // Opens web/<pagePath> in a new tab of 1024 x 768 CSS pixels and waits for its load event.
  // options (an object) become the address's "c" parameter as the host writes it; onQuery
  // (message) answers each cefQuery request (a text, or a promise of one).
  async openPage(pagePath, { options, onQuery, timeoutMs = 15000 } = {}) {
    const { targetId } = await this.cdp.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.cdp.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId, onQuery);
    this.pages.add(page);
    try {
      await page.send('Page.enable');
      await page.send('Runtime.enable');
      await page.send('Log.enable');
      await page.send('Runtime.addBinding', { name: BINDING });
      await page.send('Page.addScriptToEvaluateOnNewDocument', { source: CEF_QUERY_SCRIPT });
      await page.send('Emulation.setDeviceMetricsOverride', {
        ...VIEWPORT,
        deviceScaleFactor: 1,
        mobile: false,
      });
      let url = this.server.url + pagePath.replace(/^\/+/, '');
      if (options !== undefined) url += `?c=${encodeOptions(options)}`;
      await page.navigate(url, timeoutMs);
    } catch (error) {
      await page.close();
      throw error;
    }
    return page;
  }

  // The ids of the browser's living processes.
  processes() {
    return browserProcesses(this.child.pid, this.profile);
  }

  // Closes the browser (killing what is left of it after a few seconds), removes its profile
  // folder and stops the server.
  async close() {
    if (this.closed) return;
    this.closed = true;
    if (!this.cdp.closed) await this.cdp.send('Browser.close', {}, undefined, 5000).catch(() => {});
    await withTimeout(this.exited, 5000, 'browser exit').catch(() => {});
    killAll(this);
    for (let waited = 0; this.processes().length > 0 && waited < 5000; waited += 50) {
      await sleep(50);
    }
    running.delete(this);
    fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 5 });
    await this.server.close();
  }
}

// Browsers not closed yet, killed when the test process ends.
const running = new Set();

function killAll(browser) {
  try {
    process.kill(-browser.child.pid, 'SIGKILL');
  } catch {}
  for (const pid of browserProcesses(browser.child.pid, browser.profile)) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {}
  }
}

let exitHooked = false;
function hookExit() {
  if (exitHooked) return;
  exitHooked = true;
  process.on('exit', () => {
    for (const browser of running) {
      killAll(browser);
      try {
        fs.rmSync(browser.profile, { recursive: true, force: true });
      } catch {}
    }
  });
  for (const signal of ['SIGINT', 'SIGTERM']) {
    process.once(signal, () => process.exit(128 + os.constants.signals[signal]));
  }
}

// Starts the pages' server over web/ and a headless chromium; answers the browser once it
// answers over the pipe (within timeoutMs).
export async function launchBrowser({ timeoutMs = 20000 } = {}) {
  const chromium = findChromium();
  if (!chromium) throw new Error('chromium is not installed');
  const server = await startServer(WEB_ROOT);
  // Under /tmp, not $TMPDIR: chromium makes its singleton socket in $TMPDIR, and a socket's
  // path must stay short (the test folders of the build are too deep).
  const profile = fs.mkdtempSync('/tmp/page-tests-');
  const args = [
    '--headless=new',
    '--disable-gpu',
    '--remote-debugging-pipe',
    `--user-data-dir=${profile}`,
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-extensions',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-default-apps',
    '--disable-sync',
    '--disable-dev-shm-usage',
    '--hide-scrollbars',
    '--mute-audio',
    '--password-store=basic',
    '--use-mock-keychain',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  args.push('about:blank');
  hookExit();
  const child = spawn(chromium, args, {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
    detached: true,
    // Chromium keeps crash reports and settings below its home: the profile folder is its home,
    // however the tests are started.
    env: {
      ...process.env,
      TMPDIR: profile,
      HOME: profile,
      XDG_CONFIG_HOME: `${profile}/config`,
      XDG_CACHE_HOME: `${profile}/cache`,
    },
  });
  // A test that forgets close() must not keep its process running: the exit hook kills the
  // browser.
  child.unref();
  for (const stream of child.stdio.slice(2)) stream.unref();
  let stderr = '';
  child.stdio[2].on('data', (chunk) => {
    stderr = (stderr + chunk.toString('utf8')).slice(-4000);
  });
  const cdp = new CdpConnection(child.stdio[3], child.stdio[4]);
  const browser = new Browser(child, cdp, server, profile);
  running.add(browser);
  const failed = new Promise((_, reject) => {
    child.once('error', reject);
    child.once('exit', (code, signal) =>
      reject(new Error(`chromium ended (${signal ?? code}) at start:\n${stderr}`)),
    );
  });
  failed.catch(() => {});
  try {
    await Promise.race([cdp.send('Browser.getVersion', {}, undefined, timeoutMs), failed]);
  } catch (error) {
    await withTimeout(browser.exited, 2000, 'browser exit').catch(() => {});
    await browser.close();
    throw new Error(`chromium did not start: ${error.message}\n${stderr}`);
  }
  return browser;
}
