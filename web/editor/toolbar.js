// The page's own toolbar: with the "showToolbar" option, #toolbar shows a button for each
// registered command, in groups.
//
// Contract:
//  - installToolbar(editor, bridge) does nothing unless options.showToolbar is true. Then
//    #toolbar is shown and holds one button (data-command = the command's name, a short text
//    label, the name as its title) for every command registered with the bridge, grouped as
//    TOOLBAR_GROUPS lists them (registered commands missing there come last, in the host's order).
//  - The buttons follow the command states: after each report of them (and each tool's begin
//    and end) a button is disabled exactly when its command is, and a tool's button is pressed
//    (aria-pressed "true") while that tool is editor.activeTool. Commands registered later are
//    added at the next report.
//  - A click runs the command as the host's executeCommand does, without operands.

import {EDITOR_COMMANDS} from './bridge.js';

export const TOOLBAR_GROUPS = Object.freeze([
  ['Edit', [['undo', 'Undo'], ['redo', 'Redo'], ['cut', 'Cut'], ['copy', 'Copy'],
            ['paste', 'Paste'], ['delete', 'Delete'], ['selectAll', 'All']]],
  ['Draw', [['rira_selectRectangle', 'Select'], ['rira_line', 'Line'],
            ['rira_polyArc', 'Polyline'], ['rira_closedPolyArc', 'Closed'], ['rira_arc', 'Arc'],
            ['rira_rect', 'Rect'], ['rira_square', 'Square'], ['rira_ellipse', 'Ellipse'],
            ['rira_circle', 'Circle'], ['rira_textBox', 'Text'], ['rira_callout', 'Callout'],
            ['rira_dimensionLine', 'Dimension'], ['rira_streetStraight', 'Street'],
            ['rira_streetCurved', 'Curved street'], ['rira_streetRoundabout', 'Roundabout'],
            ['rira_streetClosed', 'Closed street'], ['rira_crosswalk', 'Crosswalk'],
            ['rira_parkingStalls', 'Parking'], ['rira_stairs', 'Stairs'],
            ['rira_counterTop', 'Counter'], ['rira_structure', 'Structure'],
            ['rira_freeStripe', 'Stripe'], ['rira_stripeEraser', 'Stripe eraser'],
            ['imageImport', 'Image']]],
  ['Arrange', [['bringToFront', 'Front'], ['sendToBack', 'Back'], ['group', 'Group'],
               ['ungroup', 'Ungroup'], ['align_Left', 'Align left'],
               ['align_Center', 'Align centre'], ['align_Right', 'Align right'],
               ['align_Top', 'Align top'], ['align_Middle', 'Align middle'],
               ['align_Bottom', 'Align bottom'], ['flipHorizontal', 'Flip H'],
               ['flipVertical', 'Flip V'], ['rotateCounterClockwise', 'Turn left'],
               ['rotateClockwise', 'Turn right'], ['changeOrientation', 'Reverse']]],
  ['Format', [['editProperties', 'Properties'], ['textLarger', 'Text +'],
              ['textSmaller', 'Text −']]],
  ['Zoom', [['zoomIn', 'Zoom in'], ['zoomOut', 'Zoom out'], ['zoomToFit', 'Fit'],
            ['rira_zoomToSelectRectangle', 'Zoom area'], ['enableGrid', 'Grid']]],
  ['Views', [['addView', 'Add view'], ['rira_view', 'Draw view'], ['renameView', 'Rename view'],
             ['resizeView', 'Resize view'], ['deleteActiveView', 'Delete view'],
             ['setViewSuppressMap', 'No map']]],
  ['Diagram', [['copyDrawing', 'Copy picture'], ['eraseAndStartOver', 'Start over'],
               ['gisConfiguration', 'Map'], ['save', 'Save'], ['saveas', 'Save as']]],
]);

const LISTED = new Set(TOOLBAR_GROUPS.flatMap(([, commands]) => commands.map(([name]) => name)));

export class Toolbar {
  constructor(editor, bridge, element) {
    this.editor = editor;
    this.bridge = bridge;
    this.element = element;
    this.buttons = new Map();
    this.pending = false;
    element.hidden = false;
    element.setAttribute('aria-label', 'Diagram commands');
    element.addEventListener('click', (event) => {
      const button = event.target.closest?.('button[data-command]');
      if (button && !button.disabled) {
        void bridge.executeCommand(button.dataset.command, []);
      }
    });
    // A tool's constructor reports its begin before it becomes the active tool: draw after.
    bridge.onCommandStates(() => {
      if (this.pending) return;
      this.pending = true;
      queueMicrotask(() => {
        this.pending = false;
        this.draw();
      });
    });
  }

  registered() { return EDITOR_COMMANDS.filter((name) => this.bridge.commands.has(name)); }

  build() {
    const doc = this.element.ownerDocument;
    const registered = new Set(this.registered());
    const groups = TOOLBAR_GROUPS.map(([title, commands]) => [
      title, commands.filter(([name]) => registered.has(name)),
    ]);
    const rest = [...registered].filter((name) => !LISTED.has(name)).map((name) => [name, name]);
    if (rest.length > 0) groups.push(['More', rest]);
    this.buttons = new Map();
    const parts = [];
    for (const [title, commands] of groups) {
      if (commands.length === 0) continue;
      const group = doc.createElement('div');
      group.className = 'toolbar-group';
      group.setAttribute('role', 'group');
      group.setAttribute('aria-label', title);
      for (const [name, label] of commands) {
        const button = doc.createElement('button');
        button.type = 'button';
        button.dataset.command = name;
        button.textContent = label;
        button.title = name;
        if (name.startsWith('rira_') || name === 'resizeView') {
          button.setAttribute('aria-pressed', 'false');
        }
        group.append(button);
        this.buttons.set(name, button);
      }
      parts.push(group);
    }
    this.element.replaceChildren(...parts);
  }

  draw() {
    if (this.registered().length !== this.buttons.size) this.build();
    const active = this.editor.activeTool?.name ?? null;
    for (const [name, button] of this.buttons) {
      button.disabled = !this.bridge.isEnabled(name);
      if (button.hasAttribute('aria-pressed')) {
        button.setAttribute('aria-pressed', String(name === active));
      }
    }
  }
}

export function installToolbar(editor, bridge) {
  if (editor.options.showToolbar !== true) return null;
  const element = editor.win.document.getElementById('toolbar');
  if (element === null) return null;
  const toolbar = new Toolbar(editor, bridge, element);
  editor.toolbar = toolbar;
  return toolbar;
}
