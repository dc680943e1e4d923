// A small Chrome DevTools Protocol client over --remote-debugging-pipe: the browser reads
// commands on its fd 3 and writes answers and events on its fd 4, each message one JSON text
// ended by a NUL byte. Sessions are flat (Target.attachToTarget with flatten: true): a command
// for a page carries its sessionId, and so do the page's events.

import { EventEmitter } from 'node:events';

export class CdpError extends Error {
  constructor(method, error) {
    super(`${method}: ${error.message}${error.data ? ` (${error.data})` : ''}`);
    this.code = error.code;
  }
}

export class CdpConnection extends EventEmitter {
  // out: the writable end the browser reads (its fd 3); input: the readable end it writes (fd 4).
  constructor(out, input) {
    super();
    this.out = out;
    this.nextId = 1;
    this.pending = new Map();
    this.closed = false;
    let buffered = [];
    input.on('data', (chunk) => {
      let start = 0;
      for (let end = chunk.indexOf(0); end !== -1; end = chunk.indexOf(0, start)) {
        buffered.push(chunk.subarray(start, end));
        this.dispatch(Buffer.concat(buffered).toString('utf8'));
        buffered = [];
        start = end + 1;
      }
      if (start < chunk.length) buffered.push(chunk.subarray(start));
    });
    input.on('close', () => this.closeWith(new Error('the browser closed its pipe')));
    input.on('error', (error) => this.closeWith(error));
    out.on('error', (error) => this.closeWith(error));
  }

  dispatch(text) {
    let message;
    try {
      message = JSON.parse(text);
    } catch {
      return;
    }
    if (message.id !== undefined) {
      const waiter = this.pending.get(message.id);
      if (!waiter) return;
      this.pending.delete(message.id);
      clearTimeout(waiter.timer);
      if (message.error) waiter.reject(new CdpError(waiter.method, message.error));
      else waiter.resolve(message.result);
      return;
    }
    // Events: 'event' with (method, params, sessionId) for every one, and the method's own name.
    this.emit('event', message.method, message.params, message.sessionId);
    this.emit(message.method, message.params, message.sessionId);
  }

  // Sends a command and answers its result; rejects on a protocol error, a closed pipe, or when
  // no answer came within timeoutMs.
  send(method, params = {}, sessionId = undefined, timeoutMs = 15000) {
    if (this.closed) return Promise.reject(new Error(`${method}: the connection is closed`));
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`${method}: no answer within ${timeoutMs} ms`));
      }, timeoutMs);
      this.pending.set(id, { method, resolve, reject, timer });
      this.out.write(JSON.stringify(message) + '\0');
    });
  }

  // Resolves with the params of the first event `method` (of the session, when given) for which
  // predicate holds; rejects after timeoutMs or when the connection closes.
  waitForEvent(method, { sessionId, predicate = () => true, timeoutMs = 15000 } = {}) {
    return new Promise((resolve, reject) => {
      const done = (finish, value) => {
        clearTimeout(timer);
        this.off(method, listener);
        this.off('closed', onClosed);
        finish(value);
      };
      const listener = (params, eventSession) => {
        if (sessionId && eventSession !== sessionId) return;
        if (predicate(params)) done(resolve, params);
      };
      const onClosed = (error) => done(reject, error);
      const timer = setTimeout(
        () => done(reject, new Error(`${method}: no event within ${timeoutMs} ms`)),
        timeoutMs,
      );
      this.on(method, listener);
      this.on('closed', onClosed);
    });
  }

  closeWith(error) {
    if (this.closed) return;
    this.closed = true;
    for (const waiter of this.pending.values()) {
      clearTimeout(waiter.timer);
      waiter.reject(new Error(`${waiter.method}: ${error.message}`));
    }
    this.pending.clear();
    this.emit('closed', error);
  }
}
