// A page that answers the bridge's calls the way the editor page does, for the browser tests:
// each call is answered by a page message sent through window.cefQuery.

function send(message) {
  return new Promise((resolve) => {
    window.cefQuery({
      request: JSON.stringify(message),
      onSuccess: (reply) => resolve(reply),
      onFailure: (code, text) => resolve(`failure ${code} ${text}`),
    });
  });
}

let diagram = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>';
const calls = [];

function pngDataUrl() {
  const canvas = document.createElement('canvas');
  canvas.width = 3;
  canvas.height = 2;
  const context = canvas.getContext('2d');
  context.fillStyle = '#ff0000';
  context.fillRect(0, 0, 3, 2);
  return canvas.toDataURL('image/png');
}

window.tarvon = {
  cef: {
    storeDiagram(options, requestId) {
      calls.push('storeDiagram');
      send({ editorType: 'editor', action: 'store', requestId, value: diagram });
    },
    loadDiagram(argument, requestId) {
      calls.push('loadDiagram');
      diagram = argument.diagram;
      send({ editorType: 'editor', action: 'loadComplete', requestId });
    },
    exportImage(options, requestId) {
      calls.push('exportImage');
      send({ editorType: 'editor', action: 'export', requestId, argument: 'exported',
             value: pngDataUrl() });
    },
    clipboardContentChanged(available) {
      calls.push(`clipboardContentChanged(${available})`);
    },
    executeCommand(command, operand) {
      calls.push(operand === undefined ? command : `${command},${operand}`);
      if (command === 'copy') {
        send({ action: 'clipboard-set-content', value: { type: 'shapes', shapes: [diagram] } });
      } else if (command === 'paste') {
        send({ action: 'clipboard-get-content' }).then((reply) => {
          send({ action: 'onPasted', argument: reply });
        });
      } else if (command === 'info') {
        send({ action: 'info' }).then((reply) => send({ action: 'onInfo', argument: reply }));
      } else if (command === 'drop') {
        send({ action: 'onDropOnCanvas',
               argument: JSON.stringify({ filenames: operand.split('|'), clientX: 5, clientY: 6 }) });
      }
    },
  },
};

window.addEventListener('document_state', (event) => {
  send({ action: 'onDocumentState', argument: JSON.stringify(event.detail) });
});

const keys = [];
document.addEventListener('keydown', (event) => keys.push(event.key));
window.bridgeCalls = calls;
window.bridgeKeys = keys;
send({ editorType: 'editor', action: 'onEditorReady' });
