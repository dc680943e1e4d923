window.toolbar = {};
