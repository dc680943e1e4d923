import "./Toolbar.JS";
export const ready = true;
