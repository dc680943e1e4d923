// The harness's own fixture: a bridge that echoes, answers kept in window.replies, input events
// kept in window.events.

function decodeOptions(search) {
  // Not URLSearchParams: it reads a "+" of the base64 text as a space.
  const found = /[?&]c=([^&]*)/.exec(search);
  if (!found) return null;
  const encoded = decodeURIComponent(found[1]);
  const bytes = Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0));
  return JSON.parse(new TextDecoder('utf-16le').decode(bytes));
}

function send(message, onSuccess, onFailure) {
  const request = JSON.stringify({ editorType: 'editor', ...message });
  window.cefQuery({ request, onSuccess, onFailure });
}

window.replies = [];
window.events = [];

window.tarvon = {
  cef: {
    echo(argument, requestId) {
      send({ action: 'echo', requestId, argument });
      return 'sent';
    },
    ask(action) {
      send(
        { action },
        (reply) => window.replies.push({ action, reply }),
        (code, text) => window.replies.push({ action, failure: [code, text] }),
      );
    },
    raw(text) {
      window.cefQuery({ request: text });
    },
  },
};

const box = document.getElementById('box');
for (const type of ['pointerdown', 'pointermove', 'pointerup']) {
  box.addEventListener(type, (e) => {
    const { clientX: x, clientY: y, buttons, shiftKey } = e;
    window.events.push({ type, x, y, buttons, shiftKey });
  });
}
document.addEventListener('keydown', (e) =>
  window.events.push({ type: 'keydown', key: e.key, code: e.code, ctrlKey: e.ctrlKey }),
);

send({ action: 'loaded', value: decodeOptions(location.search) });
