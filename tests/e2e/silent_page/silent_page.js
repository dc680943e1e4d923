// An editor page for the diagram editor road: it gets ready, loads diagrams, reports a change
// once its diagram is loaded, and never answers a store.

function send(message) {
  window.cefQuery({ request: JSON.stringify(message), onSuccess() {}, onFailure() {} });
}

window.tarvon = {
  cef: {
    loadDiagram(argument, requestId) {
      send({ editorType: 'editor', action: 'loadComplete', requestId });
      setTimeout(() => send({ editorType: 'editor', action: 'onDiagramStateChange', value: true }),
                 300);
    },
    storeDiagram() {},
  },
};

send({ editorType: 'editor', action: 'onEditorReady' });
