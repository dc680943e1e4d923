// What the side panels and the page's dialogs share: their style sheet and their sections in
// the page's <aside id="panels">.
//
// Contract:
//  - usePanelStyles(win) links editor/panels.css into the page once.
//  - panelSection(win, id, title) answers the section of that id inside #panels, made (with an
//    h2 title) and appended when missing; the aside shows while it has a section.
//  - formatNumber(value) writes a number with at most six decimals, no trailing zeros, no "-0".

const STYLE_ID = 'panel-styles';

export function usePanelStyles(win) {
  const page = win.document;
  if (page.getElementById(STYLE_ID) !== null) return;
  const link = page.createElement('link');
  link.id = STYLE_ID;
  link.rel = 'stylesheet';
  link.href = new URL('panels.css', import.meta.url).href;
  page.head.append(link);
}

export function panelSection(win, id, title) {
  const page = win.document;
  usePanelStyles(win);
  let section = page.getElementById(id);
  if (section !== null) return section;
  section = page.createElement('section');
  section.id = id;
  section.className = 'panel';
  const heading = page.createElement('h2');
  heading.textContent = title;
  section.append(heading);
  page.getElementById('panels').append(section);
  return section;
}

export function formatNumber(value) {
  const text = String(Math.round(value * 1e6) / 1e6);
  return text === '-0' ? '0' : text;
}
