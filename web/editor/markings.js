// Road markings: crosswalks, parking stalls, free stripes, and the eraser that cuts gaps into
// free stripes and street stripes.
//
// Contract:
//  - installMarkings(editor, bridge) registers "rira_crosswalk", "rira_parkingStalls",
//    "rira_freeStripe" and "rira_stripeEraser" (enabled unless read-only, with an active layer).
//    Each starts and ends as the figure tools do; a shape made (or a cut) is one history step;
//    Escape or "abortCurrentRira" ends the tool and takes back what is unfinished.
//  - Crosswalk: a press on a street and its release on the same point lay a crosswalk across the
//    street there (its centre line from the right curb to the left one, "bsnapToStreet" true);
//    elsewhere, or with a drag, the drag is the centre line. Width CROSSWALK_WIDTH, bar style.
//    Written as the crosswalk writer writes it: group (stroke-width, stroke, fill #FFFFFF),
//    metadata (nversion 1, sstripeType, bsnapToStreet, the four end-cap angles (0 when drawn),
//    sstrokePattern), lines core, coreWidth, coreTop, coreBottom, the "crosswalkStripes" group
//    (turned by the centre line's angle about its middle) with the core rect inset by the stroke
//    width and one bar a foot wide every 2.5 feet, the row centred.
//  - Parking stalls: the drag is the curb line; a stall every STALL_WIDTH along it, each
//    STALL_LENGTH long on the left of the drag's direction, square to the curb, its lines
//    "stripeWidth" wide. Written as the
//    parking stall writer writes it: group (stroke-width, stroke), metadata (nversion 1,
//    sstrokePattern, sseparator "line", nwidth, nlength, nrotation 0, stype), path core
//    (stroke-opacity "0.0", fill none), path riraPath (the curb to the last stall, then each
//    stall line) and path selectable (the same, a selection line).
//  - Free stripe: a left press per point, a double click or Enter ends it (two points at
//    least), Backspace takes one back. Written as the free stripe writer writes it: group
//    (stroke-width = "stripeWidth", stroke), metadata (nversion 1, sstrokePattern, the
//    "patterns" list, the "handles" list), path core (polyArc, a selection line) and path
//    visibleCore (stripes.js). Pattern: editor.markings.pattern ("singlesolid" unless set).
//  - Stripe eraser: a left press on a free stripe or a street stripe (within 8 pixels), a drag
//    along it and the release cut an invisible stretch between the two points into its
//    patterns, one step; the tool then ends. A press on nothing does nothing.
//  - The crosswalk panel (`#crosswalk-panel`, one crosswalk selected, editable): style (bars, or
//    lines: two bands a stroke width thick along its edges, "sstripeType" "horizontal"), width
//    and the four end-cap angles (whole degrees, -89 to 89; a band's ends are cut at them as the
//    crosswalk writer cuts them, mitredBand); "Apply" lays it again from its centre line, one
//    step. A crosswalk laid again keeps its end-cap angles.
//  - The parking panel (`#parking-panel`, one parking row selected, editable): stall width,
//    length, angle (degrees from the curb, 90 square) and separator (line or tee: a half-foot
//    stem at the stall's end and a foot-long bar across it); "Apply" lays the row again from its
//    curb line, one step ("nrotation" the angle less 90, "stype" "parallel1"/"parallel2" when
//    the stalls are wider than long).
//  - editor.markings: {pattern, setPattern(g, pattern)} (a free stripe's whole pattern list
//    replaced by one pattern, one step).

import {capturePointer} from './drag.js';
import {isTextEntry} from './keys.js';
import {
  geom, lengthOf, offsetProfile, pathData, pointAt, segmentsOf, sideOf,
} from './streetgeom.js';
import {isStreet, readStreet, streetSettings, widthOf, writeStreet} from './streets.js';
import {panelSection} from './sections.js';
import {formatLength} from './texttools.js';
import {PATTERNS, readItems, stripePath, withGap, writeItems} from './stripes.js';
import {
  appendShape, DEFAULT_STROKE_WIDTH, endTool, length, number, startTool, SVG_NS,
} from './tools.js';
import {parseLength, strokeWidthOf} from './units.js';

export const MARKING_TOOLS = Object.freeze(['rira_crosswalk', 'rira_parkingStalls',
                                            'rira_freeStripe', 'rira_stripeEraser']);
export const CROSSWALK_WIDTH = 96;
export const STALL_WIDTH = 108;
export const STALL_LENGTH = 216;
const BAR = 12;
const BAR_GAP = 18;
const HIT = 8;
const PLACE_TOLERANCE = 3;
const {sub, add, mul, len, unit, left} = geom;

function make(doc, name, attributes = []) {
  const e = doc.createElementNS(SVG_NS, name);
  for (const [k, v] of attributes) e.setAttribute(k, v);
  return e;
}
const SELECTION = [['stroke-opacity', '0'], ['stroke-dasharray', 'none'],
                   ['class', 'trv-selection-line'], ['stroke-linecap', 'butt']];
const pt = (p) => `${number(p.x)},${number(p.y)}`;
const lineAttrs = (a, b) => [['x1', length(a.x)], ['y1', length(a.y)], ['x2', length(b.x)],
                             ['y2', length(b.y)]];

// --- crosswalk ---------------------------------------------------------------------------------

// One end of a band of thickness t along direction u, cut at whole degrees (0 square; counter-
// clockwise from square): the corner on the side `sign` (1 left) and the one across from it.
function mitredEnd(p, u, sign, t, degrees) {
  const off = add(p, mul(left(u), sign * t / 2));
  if (degrees === 0) return [off, add(off, mul(unit(sub(p, off)), t))];
  const turn = (degrees * Math.PI) / 180;
  const r = sub(off, p);
  const side = add(p, {x: r.x * Math.cos(turn) - r.y * Math.sin(turn),
                       y: r.x * Math.sin(turn) + r.y * Math.cos(turn)});
  // A cut along the edge (an odd multiple of 90 degrees) reaches half the thickness.
  const cosine = Math.abs(degrees) % 180 === 90 ? 0 : Math.cos((Math.abs(degrees) * Math.PI) / 180);
  const k = cosine === 0 ? t / 2 : t / 2 / cosine;
  const near = add(p, mul(unit(sub(side, p)), k));
  return [near, add(near, mul(unit(sub(p, near)), 2 * k))];
}

// The band of thickness t along a to b, its ends cut at the angles: start left, start right, end
// right, end left.
export function mitredBand(a, b, t, startAngle, endAngle) {
  const u = unit(sub(b, a));
  return [...mitredEnd(a, u, 1, t, startAngle), ...mitredEnd(b, u, -1, t, endAngle)];
}

const wholeAngle = (v) => Math.max(-32768, Math.min(32767, Math.trunc(Number(v) || 0)));
const END_CAPS = ['ntopLeftEndCapAngle', 'ntopRightEndCapAngle', 'nbottomLeftEndCapAngle',
                  'nbottomRightEndCapAngle'];

export function crosswalkElement(doc, from, to, {width, strokeWidth, snapped, style = 'bars',
                                                 colour = '#000000', angles = [0, 0, 0, 0]}) {
  const caps = angles.map(wholeAngle);
  const g = make(doc, 'g', [['trv-agent', 'crosswalk'], ['stroke-width', number(strokeWidth)],
                            ['stroke', colour], ['fill', '#FFFFFF']]);
  const lines = style === 'lines';
  const metadata = make(doc, 'metadata', [['nversion', '1'],
                                          ['sstripeType', lines ? 'horizontal' : 'vertical'],
                                          ['bsnapToStreet', snapped ? 'true' : 'false'],
                                          ...END_CAPS.map((name, i) => [name, String(caps[i])]),
                                          ['sstrokePattern', 'solid']]);
  const u = unit(sub(to, from));
  const n = left(u);
  const h = width / 2;
  const centre = mul(add(from, to), 0.5);
  const invisible = [['stroke-width', '0'], ['stroke-opacity', '0']];
  const core = make(doc, 'line', [['trv-role', 'core'], ...lineAttrs(from, to), ...invisible]);
  const across = make(doc, 'line', [['trv-role', 'coreWidth'],
                                    ...lineAttrs(add(centre, mul(n, h)), add(centre, mul(n, -h))),
                                    ...invisible]);
  const top = make(doc, 'line', [['trv-role', 'coreTop'],
                                 ...lineAttrs(add(from, mul(n, h)), add(to, mul(n, h))), ...SELECTION]);
  const bottom = make(doc, 'line', [['trv-role', 'coreBottom'],
                                    ...lineAttrs(add(from, mul(n, -h)), add(to, mul(n, -h))),
                                    ...SELECTION]);
  const stripes = make(doc, 'g', [['trv-role', 'crosswalkStripes']]);
  let degrees = (Math.atan2(u.y, u.x) * 180) / Math.PI;
  if (degrees < 0) degrees += 360;
  if (degrees !== 0 && degrees !== 360) {
    stripes.setAttribute('transform', `rotate(${degrees.toFixed(6)} ${pt(centre)})`);
  }
  const total = len(sub(to, from));
  const x0 = centre.x - total / 2;
  const y0 = centre.y - h;
  const inset = strokeWidth < total ? strokeWidth : 0;
  stripes.append('\n', make(doc, 'rect', [['x', length(x0 + inset / 2)], ['y', length(y0)],
                                          ['width', length(total - inset)], ['height', length(width)],
                                          ...invisible]), '\n');
  if (lines) {
    // Two bands a stroke width thick along the edges (top, then bottom), their ends cut at the
    // end-cap angles, in the group's unturned frame.
    const t = strokeWidth;
    if (t > 0) {
      for (const [y, i] of [[centre.y + h, 0], [centre.y - h, 2]]) {
        const band = mitredBand({x: x0, y}, {x: x0 + total, y}, t, caps[i], caps[i + 1]);
        stripes.append(make(doc, 'path', [['d', `M${pt(band[0])} L${pt(band[1])} L${pt(band[2])} ` +
                                                `L${pt(band[3])} z`],
                                          ['fill', colour], ...invisible]), '\n');
      }
    }
  } else {
    for (let s = (BAR_GAP + (total % (BAR + BAR_GAP))) / 2; BAR + s < total; s += BAR + BAR_GAP) {
      stripes.append(make(doc, 'rect', [['x', length(x0 + s)], ['y', length(y0)],
                                        ['width', length(BAR)], ['height', length(width)],
                                        ['fill', colour]]), '\n');
    }
  }
  g.append('\n', metadata, '\n', core, '\n', across, '\n', top, '\n', bottom, '\n', stripes, '\n');
  return g;
}

// The street of the layer under p with the line across it there, or null.
function acrossStreet(layer, p) {
  for (const g of [...layer.children].reverse()) {
    if (!isStreet(g)) continue;
    const street = readStreet(g);
    if (street === null) continue;
    const q = sideOf(street.axis, p);
    const half = widthOf(street) / 2;
    if (q === null || Math.abs(q.offset) > half) continue;
    const at = pointAt(street.axis, q.s);
    const n = left(at.tangent);
    return {from: add(at, mul(n, -half)), to: add(at, mul(n, half))};
  }
  return null;
}

// --- parking stalls -----------------------------------------------------------------------------

// Tee separators are half a foot: a stem of that at the stall's far end and a bar twice that.
const TEE = 6;

// The stall angle (degrees from the curb, counter-clockwise) as the writer's "nrotation": the
// angle less 90, in whole degrees 0 to 359.
function rotationText(degrees) {
  let a = ((degrees - 90) % 360 + 360) % 360;
  if (a < 0.5 || a > 359.5) a = 0;
  const r = Math.round(a);
  return String(r === 360 ? 0 : r);
}

export function parkingElement(doc, from, to, {width, length: stallLength, strokeWidth,
                                               angle = 90, separator = 'line'}) {
  const g = make(doc, 'g', [['trv-agent', 'parkingStalls'], ['stroke-width', number(strokeWidth)],
                            ['stroke', '#000000']]);
  const tee = separator === 'tee';
  const type = width > stallLength ? (tee ? 'parallel2' : 'parallel1') : 'standard';
  g.append('\n', make(doc, 'metadata', [['nversion', '1'], ['sstrokePattern', 'solid'],
                                        ['sseparator', tee ? 'tee' : 'line'],
                                        ['nwidth', number(width)], ['nlength', number(stallLength)],
                                        ['nrotation', rotationText(angle)], ['stype', type]]));
  const d = `M${pt(from)} L${pt(to)}`;
  g.append('\n', make(doc, 'path', [['trv-role', 'core'], ['trv-agent', 'polyArc'], ['d', d],
                                    ['fill', 'none'], ['stroke-opacity', '0.0']]));
  const u = unit(sub(to, from));
  const turn = (angle * Math.PI) / 180;
  const dir = add(mul(u, Math.cos(turn)), mul(left(u), Math.sin(turn)));
  const total = len(sub(to, from));
  const starts = [];
  for (let k = 0; width > 0 && k * width <= total + 1e-9; k++) starts.push(add(from, mul(u, k * width)));
  if (starts.length === 0) starts.push(from);
  let text = `M${pt(from)} L${pt(starts[starts.length - 1])}`;
  for (const s of starts) {
    const e = add(s, mul(dir, stallLength));
    if (!tee) {
      text += ` M${pt(s)} L${pt(e)}`;
      continue;
    }
    // The stem from the stall's far end back by the tee size (the whole line when shorter), then
    // the bar across its end.
    const r = add(s, mul(dir, Math.max(0, stallLength - TEE)));
    text += ` M${pt(r)} L${pt(e)}`;
    const half = len(sub(e, r)) / 2 + TEE / 2;
    const across = left(unit(sub(r, e)));
    text += ` M${pt(add(e, mul(across, half)))} L${pt(add(e, mul(across, -half)))}`;
  }
  g.append('\n', make(doc, 'path', [['trv-role', 'riraPath'], ['trv-agent', 'polyArc'],
                                    ['d', text], ['fill', 'none']]),
           '\n', make(doc, 'path', [['trv-role', 'selectable'], ['trv-agent', 'polyArc'],
                                    ['d', text], ...SELECTION, ['fill', 'none']]), '\n');
  return g;
}

const isParking = (e) => e?.localName === 'g' && e.getAttribute('trv-agent') === 'parkingStalls';

// A parking row's curb line and stall settings, or null when its core is no single line.
function parkingOf(g) {
  const core = [...g.children].find((e) => e.getAttribute('trv-role') === 'core');
  const parsed = core && segmentsOf(core.getAttribute('d'));
  if (!parsed || parsed.segments.length !== 1 || parsed.segments[0].type !== 'L') return null;
  const metadata = child(g, 'metadata');
  const read = (name, fallback) => {
    const v = Number(metadata?.getAttribute(name));
    return Number.isFinite(v) && v > 0 ? v : fallback;
  };
  return {from: parsed.segments[0].a, to: parsed.segments[0].b,
          width: read('nwidth', STALL_WIDTH), length: read('nlength', STALL_LENGTH),
          angle: (Number(metadata?.getAttribute('nrotation')) || 0) + 90,
          separator: metadata?.getAttribute('sseparator') === 'tee' ? 'tee' : 'line',
          strokeWidth: Number(g.getAttribute('stroke-width')) || DEFAULT_STROKE_WIDTH};
}

// --- free stripes -------------------------------------------------------------------------------

const child = (e, name) => [...e.children].find((c) => c.localName === name) ?? null;
const isFreeStripe = (e) => e?.localName === 'g' && e.getAttribute('trv-agent') === 'freeStripe';

function tangentDegrees(t) {
  let a = Math.atan2(t.y, t.x);
  if (a < 0) a += 2 * Math.PI;
  if (a < 0.0087266465 || Math.abs(a - 2 * Math.PI) < 0.0087266465) return 0;
  const d = Math.round(a / 0.017453293);
  return d === 360 ? 0 : d;
}

function handlesList(doc, profile, items) {
  const list = make(doc, 'handles', [['type', 'array']]);
  const total = lengthOf(profile);
  const constraint = pathData(profile);
  for (let i = 1; i < items.length; i++) {
    if (items[i - 1].paintable === false || items[i].paintable === false) continue;
    const p = pointAt(profile, total * items[i].start);
    if (list.childNodes.length === 0) list.append('\n');
    list.append(make(doc, 'item', [['nidStripe', '0'], ['sstripePart', 'primary'],
                                   ['nidHandle', '12'], ['nindex', String(i)],
                                   ['sptRef', pt(p)], ['sptHandle', pt(p)],
                                   ['ntangent', String(tangentDegrees(p.tangent))],
                                   ['spathConstraint', constraint]]), '\n');
  }
  return list;
}

// Writes the free stripe's patterns, handles and visible path from its core and items.
function layFreeStripe(g, profile, items) {
  const doc = g.ownerDocument;
  const width = Number(g.getAttribute('stroke-width')) || 1;
  const metadata = child(g, 'metadata');
  child(metadata, 'patterns')?.remove();
  child(metadata, 'handles')?.remove();
  for (const n of [...metadata.childNodes]) if (n.nodeType === 3) n.remove();
  metadata.append('\n', writeItems(doc, items), '\n', handlesList(doc, profile, items), '\n');
  let visible = [...g.children].find((e) => e.getAttribute('trv-role') === 'visibleCore');
  const d = stripePath(profile, items, {width, innerGap: 1.5 * width});
  if (!visible) {
    visible = make(doc, 'path', [['trv-role', 'visibleCore'], ['fill', 'none']]);
    g.append(visible, '\n');
  }
  if (d === '') {
    visible.setAttribute('d', pathData(profile));
    visible.setAttribute('stroke-width', '0');
    visible.setAttribute('stroke-opacity', '0');
  } else {
    visible.setAttribute('d', d);
    visible.removeAttribute('stroke-width');
    visible.removeAttribute('stroke-opacity');
  }
}

export function freeStripeElement(doc, points, {strokeWidth, pattern, dash, gap}) {
  const g = make(doc, 'g', [['trv-agent', 'freeStripe'], ['stroke-width', number(strokeWidth)],
                            ['stroke', '#000000']]);
  g.append('\n', make(doc, 'metadata', [['nversion', '1'], ['sstrokePattern', 'solid']]), '\n');
  const profile = [];
  for (let i = 1; i < points.length; i++) profile.push({type: 'L', a: points[i - 1], b: points[i]});
  g.append(make(doc, 'path', [['trv-role', 'core'], ['trv-agent', 'polyArc'],
                              ['d', pathData(profile)], ['fill', 'none'], ...SELECTION]), '\n');
  layFreeStripe(g, profile, [{pattern, start: 0, paintable: true, dash, gap, initDash: dash,
                              initGap: 0}]);
  return g;
}

function freeStripeOf(g) {
  const core = [...g.children].find((e) => e.getAttribute('trv-role') === 'core');
  if (!core || core.localName !== 'path') return null;
  const parsed = segmentsOf(core.getAttribute('d'));
  if (parsed === null) return null;
  const items = readItems(child(child(g, 'metadata') ?? g, 'patterns'));
  return {profile: parsed.segments, items};
}

// Makes target like source, keeping the elements that stay (the target of a press).
export function morph(target, source) {
  for (const a of [...target.attributes]) {
    if (!source.hasAttribute(a.name)) target.removeAttribute(a.name);
  }
  for (const a of source.attributes) {
    if (target.getAttribute(a.name) !== a.value) target.setAttribute(a.name, a.value);
  }
  const mine = [...target.childNodes];
  const theirs = [...source.childNodes];
  const same = mine.length === theirs.length && mine.every((n, i) => n.nodeType === theirs[i].nodeType &&
      n.nodeName === theirs[i].nodeName);
  if (!same) {
    target.replaceChildren(...theirs);
    return;
  }
  mine.forEach((n, i) => {
    if (n.nodeType === 1) {
      morph(n, theirs[i]);
    } else if (n.nodeValue !== theirs[i].nodeValue) {
      n.nodeValue = theirs[i].nodeValue;
    }
  });
}

// --- the tools -----------------------------------------------------------------------------------

class MarkingTool {
  constructor(editor, bridge, name) {
    this.editor = editor;
    this.bridge = bridge;
    this.name = name;
    this.shape = null;
    this.pressed = null;
    this.points = [];
    startTool(this, () => this.abort());
    const extra = [
      [editor.canvas.container, 'dblclick', (e) => {
        e.preventDefault();
        this.complete();
      }],
      [editor.win, 'keydown', (e) => this.key(e)],
    ];
    for (const [t, type, fn] of extra) t.addEventListener(type, fn);
    this.listeners.push(...extra);
  }

  get layer() { return this.editor.selection.activeLayer; }
  get options() { return this.editor.options; }
  get strokeWidth() { return strokeWidthOf(this.options, DEFAULT_STROKE_WIDTH); }

  point(event, snap = true) {
    const p = this.editor.canvas.toDiagram(event.clientX, event.clientY);
    if (!snap) return p;
    const q = this.editor.snap?.point(p, {exclude: this.shape ? [this.shape] : []}) ?? p;
    return {x: q.x, y: q.y};
  }

  screenDistance(a, b) {
    const p = this.editor.canvas.toScreen(a.x, a.y);
    const q = this.editor.canvas.toScreen(b.x, b.y);
    return Math.hypot(p.x - q.x, p.y - q.y);
  }

  // Diagram units per screen pixel.
  get unitsPerPixel() {
    const a = this.editor.canvas.toDiagram(0, 0);
    const b = this.editor.canvas.toDiagram(100, 0);
    return len(sub(b, a)) / 100;
  }

  get tolerance() { return this.editor.touchMode ? 2 * PLACE_TOLERANCE : PLACE_TOLERANCE; }

  // Shows the shape being drawn (inside the open step); the element stays the same one, so
  // the pointer's clicks keep their target.
  show(shape) {
    if (this.shape === null) {
      this.editor.history.begin(this.name);
      this.added = appendShape(this.layer.element, shape);
      this.shape = shape;
      return;
    }
    morph(this.shape, shape);
  }

  press() {}
  move() {}
  release() {}
  key(event) {
    if (event.key === 'Enter' && !isTextEntry(event.target)) this.complete();
  }
  complete() {}

  finish() {
    this.shape = null;
    this.editor.history.commit();
    this.stop();
  }

  stop() {
    if (this.editor.activeTool === this) this.editor.activeTool = null;
    this.editor.snap?.clear();
    endTool(this);
  }

  abort() {
    if (this.shape !== null) {
      for (const node of this.added) node.remove();
      this.shape = null;
      this.editor.history.cancel();
    }
    this.stop();
  }
}

// Crosswalk and parking stalls: a press, a drag and a release.
class DragMarkingTool extends MarkingTool {
  press(event) {
    if (event.button !== 0 || this.pressed !== null || this.layer === null) return;
    event.preventDefault();
    capturePointer(this.editor.canvas, event);
    this.pressed = {id: event.pointerId, at: this.point(event), raw: this.point(event, false)};
  }

  build(from, to, snapped) {
    const doc = this.layer.element.ownerDocument;
    if (this.name === 'rira_crosswalk') {
      return crosswalkElement(doc, from, to, {width: CROSSWALK_WIDTH,
                                              strokeWidth: this.strokeWidth, snapped});
    }
    // Stall lines are painted stripes: the stripe width.
    return parkingElement(doc, from, to, {width: STALL_WIDTH, length: STALL_LENGTH,
                                          strokeWidth: streetSettings(this.editor).stripeWidth});
  }

  move(event) {
    if (this.pressed === null || event.pointerId !== this.pressed.id) return;
    const to = this.point(event);
    if (this.screenDistance(to, this.pressed.at) < this.tolerance) return;
    this.show(this.build(this.pressed.at, to, false));
  }

  release(event) {
    const pressed = this.pressed;
    if (pressed === null || event.pointerId !== pressed.id) return;
    this.pressed = null;
    const to = this.point(event);
    if (this.screenDistance(to, pressed.at) < this.tolerance) {
      const across = this.name === 'rira_crosswalk' ? acrossStreet(this.layer.element, pressed.raw)
                                                     : null;
      if (across === null) {
        this.abort();
        return;
      }
      this.show(this.build(across.from, across.to, true));
    } else {
      this.show(this.build(pressed.at, to, false));
    }
    this.finish();
  }
}

class FreeStripeTool extends MarkingTool {
  build(cursor) {
    const pts = [...this.points];
    if (cursor && this.screenDistance(cursor, pts[pts.length - 1]) >= this.tolerance) pts.push(cursor);
    if (pts.length < 2) return null;
    const settings = streetSettings(this.editor);
    return freeStripeElement(this.layer.element.ownerDocument, pts, {
      strokeWidth: settings.stripeWidth, pattern: this.editor.markings?.pattern ?? 'singlesolid',
      dash: settings.dash, gap: settings.gap});
  }

  redraw(cursor) {
    const shape = this.build(cursor);
    if (shape !== null) this.show(shape);
  }

  press(event) {
    if (event.button !== 0 || this.layer === null) return;
    event.preventDefault();
    const p = this.point(event);
    this.pressed = {id: event.pointerId, x: event.clientX, y: event.clientY};
    if (this.points.length === 0 ||
        this.screenDistance(p, this.points[this.points.length - 1]) >= this.tolerance) {
      this.points.push(p);
    }
    this.redraw(null);
  }

  move(event) {
    if (this.points.length > 0) this.redraw(this.point(event));
  }

  release(event) {
    const pressed = this.pressed;
    if (pressed === null || event.pointerId !== pressed.id) return;
    this.pressed = null;
    const moved = Math.hypot(event.clientX - pressed.x, event.clientY - pressed.y);
    const p = this.point(event);
    if (moved >= this.tolerance &&
        this.screenDistance(p, this.points[this.points.length - 1]) >= this.tolerance) {
      this.points.push(p);
    }
    this.redraw(null);
  }

  key(event) {
    if (isTextEntry(event.target)) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      this.complete();
    } else if (event.key === 'Backspace' && this.points.length > 0) {
      event.preventDefault();
      this.points.pop();
      if (this.points.length < 2 && this.shape !== null) {
        for (const node of this.added) node.remove();
        this.shape = null;
        this.editor.history.cancel();
      }
      this.redraw(null);
    }
  }

  complete() {
    if (this.shape === null || this.points.length < 2) {
      this.abort();
      return;
    }
    this.redraw(null);
    this.finish();
  }
}

// The stripes of the layer the eraser can cut: {profile, distance(p), cut(from, to)}.
function erasable(layer, settings) {
  const out = [];
  for (const g of layer.children) {
    if (isFreeStripe(g) && !g.hasAttribute('transform')) {
      const stripe = freeStripeOf(g);
      if (stripe === null) continue;
      out.push({profile: stripe.profile, cut: (a, b) => layFreeStripe(g, stripe.profile,
                                                                       withGap(stripe.items, a, b))});
    } else if (isStreet(g) && !g.hasAttribute('transform')) {
      const street = readStreet(g);
      if (street === null) continue;
      const offsets = [];
      let at = widthOf(street) / 2;
      for (const c of street.comps) {
        offsets.push(at - c.width / 2);
        at -= c.width;
      }
      street.comps.forEach((c, i) => {
        if (c.tag !== 'stripe') return;
        const profile = offsetProfileOf(street, offsets[i]);
        out.push({profile, cut: (a, b) => {
          c.items = withGap(c.items, a, b);
          writeStreet(g.ownerDocument, street, [], settings);
        }});
      });
    }
  }
  return out;
}

const offsetProfileOf = (street, o) => offsetProfile(street.axis, o, street.closed);

class EraserTool extends MarkingTool {
  press(event) {
    if (event.button !== 0 || this.pressed !== null || this.layer === null) return;
    const p = this.point(event, false);
    const reach = HIT * (this.editor.touchMode ? 2 : 1) * this.unitsPerPixel;
    let best = null;
    for (const stripe of erasable(this.layer.element, streetSettings(this.editor))) {
      const q = sideOf(stripe.profile, p);
      if (q !== null && q.distance <= reach && (best === null || q.distance < best.q.distance)) {
        best = {stripe, q};
      }
    }
    if (best === null) return;
    event.preventDefault();
    event.stopPropagation();
    capturePointer(this.editor.canvas, event);
    this.pressed = {id: event.pointerId, ...best};
  }

  release(event) {
    const pressed = this.pressed;
    if (pressed === null || event.pointerId !== pressed.id) return;
    this.pressed = null;
    const {stripe, q} = pressed;
    const total = lengthOf(stripe.profile);
    const end = sideOf(stripe.profile, this.point(event, false));
    const a = Math.min(q.s, end.s) / total;
    const b = Math.max(q.s, end.s) / total;
    if (b - a <= 1e-6) return;
    this.editor.history.record(this.name, () => stripe.cut(a, b));
    this.stop();
  }
}

const TOOLS = {rira_crosswalk: DragMarkingTool, rira_parkingStalls: DragMarkingTool,
               rira_freeStripe: FreeStripeTool, rira_stripeEraser: EraserTool};

const isCrosswalk = (e) => e?.localName === 'g' && e.getAttribute('trv-agent') === 'crosswalk';

// A crosswalk's centre line, width and style from its lines and metadata, or null.
function crosswalkOf(g) {
  const line = (roleName) => [...g.children].find((e) => e.getAttribute('trv-role') === roleName);
  const core = line('core');
  const across = line('coreWidth');
  if (!core || !across) return null;
  const read = (e, n) => parseFloat(e.getAttribute(n));
  const from = {x: read(core, 'x1'), y: read(core, 'y1')};
  const to = {x: read(core, 'x2'), y: read(core, 'y2')};
  const width = Math.hypot(read(across, 'x2') - read(across, 'x1'), read(across, 'y2') - read(across, 'y1'));
  if (![from.x, from.y, to.x, to.y, width].every(Number.isFinite)) return null;
  const metadata = child(g, 'metadata');
  return {from, to, width, style: metadata?.getAttribute('sstripeType') === 'horizontal' ? 'lines' : 'bars',
          snapped: metadata?.getAttribute('bsnapToStreet') === 'true',
          strokeWidth: Number(g.getAttribute('stroke-width')) || DEFAULT_STROKE_WIDTH,
          colour: g.getAttribute('stroke') || '#000000',
          angles: END_CAPS.map((name) => wholeAngle(metadata?.getAttribute(name)))};
}

// The crosswalk panel: style (bars or lines) and width of the one selected crosswalk; "Apply"
// lays it again from its centre line, one step.
function installCrosswalkPanel(editor) {
  let section = null;
  const refresh = () => {
    const list = editor.selection.elements ?? [];
    const g = list.length === 1 && isCrosswalk(list[0]) && editor.editable ? list[0] : null;
    const walk = g && crosswalkOf(g);
    section?.remove();
    section = null;
    if (!walk) return;
    const doc = editor.win.document;
    section = panelSection(editor.win, 'crosswalk-panel', 'Crosswalk');
    const grid = doc.createElement('div');
    grid.className = 'property-grid';
    const style = doc.createElement('select');
    style.name = 'style';
    for (const [v, label] of [['bars', 'Bars'], ['lines', 'Lines']]) {
      const o = doc.createElement('option');
      o.value = v;
      o.textContent = label;
      style.append(o);
    }
    style.value = walk.style;
    const width = doc.createElement('input');
    width.type = 'text';
    width.name = 'width';
    width.value = formatLength(walk.width, editor.options.userSettings?.uom);
    const caps = ['Top left end', 'Top right end', 'Bottom left end', 'Bottom right end'].map(
        (label, i) => {
          const input = doc.createElement('input');
          input.type = 'number';
          input.step = '1';
          input.min = '-89';
          input.max = '89';
          input.name = END_CAPS[i];
          input.value = String(walk.angles[i]);
          return [label, input];
        });
    for (const [label, control] of [['Style', style], ['Width', width], ...caps]) {
      const l = doc.createElement('label');
      l.textContent = label;
      control.setAttribute('aria-label', label);
      grid.append(l, control);
    }
    const error = doc.createElement('p');
    error.className = 'property-error';
    const apply = doc.createElement('button');
    apply.type = 'button';
    apply.textContent = 'Apply';
    apply.addEventListener('click', () => {
      const w = parseLength(width.value.trim().replace(/^(\d+)' (\d+)"$/, (m, f, i) => `${Number(f) * 12 + Number(i)} in`));
      if (!(w > 0)) {
        error.textContent = 'Width: a length such as 8 ft.';
        return;
      }
      const angles = caps.map(([, input]) => Number(input.value));
      if (!angles.every((a) => Number.isInteger(a) && Math.abs(a) <= 89)) {
        error.textContent = 'End angles: whole degrees from -89 to 89.';
        return;
      }
      editor.history.record('crosswalk', () => {
        const next = crosswalkElement(g.ownerDocument, walk.from, walk.to, {
          width: w, strokeWidth: walk.strokeWidth, snapped: walk.snapped, style: style.value,
          colour: walk.colour, angles});
        for (const attr of [...g.attributes]) {
          if (!next.hasAttribute(attr.name)) next.setAttribute(attr.name, attr.value);
        }
        morph(g, next);
      });
      refresh();
    });
    const buttons = doc.createElement('div');
    buttons.className = 'panel-buttons';
    buttons.append(apply);
    section.append(grid, error, buttons);
  };
  editor.selection.onChange(refresh);
  editor.history.onRestore(refresh);
}

// The parking panel: stall width, length, angle and separator of the one selected parking row
// (one whose core is a single line); "Apply" lays it again, one step.
function installParkingPanel(editor) {
  let section = null;
  const refresh = () => {
    const list = editor.selection.elements ?? [];
    const g = list.length === 1 && isParking(list[0]) && editor.editable ? list[0] : null;
    const row = g && parkingOf(g);
    section?.remove();
    section = null;
    if (!row) return;
    const doc = editor.win.document;
    section = panelSection(editor.win, 'parking-panel', 'Parking stalls');
    const grid = doc.createElement('div');
    grid.className = 'property-grid';
    const uom = editor.options.userSettings?.uom;
    const field = (label, control) => {
      const l = doc.createElement('label');
      l.textContent = label;
      control.setAttribute('aria-label', label);
      grid.append(l, control);
      return control;
    };
    const text = (name, value) => {
      const input = doc.createElement('input');
      input.type = 'text';
      input.name = name;
      input.value = value;
      return input;
    };
    const width = field('Stall width', text('width', formatLength(row.width, uom)));
    const length = field('Stall length', text('length', formatLength(row.length, uom)));
    const angle = field('Angle', text('angle', String(row.angle)));
    const separator = doc.createElement('select');
    separator.name = 'separator';
    for (const [v, label] of [['line', 'Line'], ['tee', 'Tee']]) {
      const o = doc.createElement('option');
      o.value = v;
      o.textContent = label;
      separator.append(o);
    }
    separator.value = row.separator;
    field('Separator', separator);
    const error = doc.createElement('p');
    error.className = 'property-error';
    const apply = doc.createElement('button');
    apply.type = 'button';
    apply.textContent = 'Apply';
    apply.addEventListener('click', () => {
      const feetInches = (v) => v.trim().replace(/^(\d+)' (\d+)"$/, (m, f, i) => `${Number(f) * 12 + Number(i)} in`);
      const w = parseLength(feetInches(width.value));
      const l = parseLength(feetInches(length.value));
      const a = Number(angle.value);
      if (!(w > 0) || !(l > 0)) {
        error.textContent = 'Stall width and length: lengths such as 9 ft.';
        return;
      }
      if (!Number.isFinite(a) || a <= 0 || a >= 180) {
        error.textContent = 'Angle: degrees between 0 and 180.';
        return;
      }
      editor.history.record('parkingStalls', () => {
        const next = parkingElement(g.ownerDocument, row.from, row.to, {
          width: w, length: l, angle: a, separator: separator.value, strokeWidth: row.strokeWidth});
        // Attributes the page does not write stay.
        for (const attr of [...g.attributes]) {
          if (!next.hasAttribute(attr.name)) next.setAttribute(attr.name, attr.value);
        }
        morph(g, next);
      });
      refresh();
    });
    const buttons = doc.createElement('div');
    buttons.className = 'panel-buttons';
    buttons.append(apply);
    section.append(grid, error, buttons);
  };
  editor.selection.onChange(refresh);
  editor.history.onRestore(refresh);
}

// The stripe panel: the pattern of the one selected free stripe; a choice is one step.
function installStripePanel(editor) {
  let section = null;
  const refresh = () => {
    const list = editor.selection.elements ?? [];
    const g = list.length === 1 && isFreeStripe(list[0]) && editor.editable ? list[0] : null;
    const stripe = g && freeStripeOf(g);
    section?.remove();
    section = null;
    if (!stripe) return;
    const doc = editor.win.document;
    section = panelSection(editor.win, 'stripe-panel', 'Stripe');
    const label = doc.createElement('label');
    label.textContent = 'Pattern';
    const select = doc.createElement('select');
    select.setAttribute('aria-label', 'Pattern');
    for (const p of PATTERNS) {
      const o = doc.createElement('option');
      o.value = p;
      o.textContent = p;
      select.append(o);
    }
    select.value = stripe.items.length === 1 ? stripe.items[0].pattern : '';
    select.addEventListener('change', () => {
      editor.markings.setPattern(g, select.value);
      refresh();
    });
    label.append(' ', select);
    section.append(label);
  };
  editor.selection.onChange(refresh);
  editor.history.onRestore(refresh);
}

export function installMarkings(editor, bridge) {
  const enabled = () => editor.editable && editor.selection.activeLayer !== null;
  for (const name of MARKING_TOOLS) {
    bridge.registerCommand(name, {
      enabled,
      run: () => {
        editor.abortTool();
        editor.activeTool = new TOOLS[name](editor, bridge, name);
      },
    });
  }
  editor.markings = {
    pattern: 'singlesolid',
    setPattern(g, pattern) {
      const stripe = isFreeStripe(g) ? freeStripeOf(g) : null;
      if (stripe === null || !editor.editable) return false;
      const settings = streetSettings(editor);
      const first = stripe.items[0] ?? {dash: settings.dash, gap: settings.gap};
      editor.history.record('stripePattern', () => layFreeStripe(g, stripe.profile, [{
        pattern, start: 0, paintable: true, dash: first.dash, gap: first.gap,
        initDash: first.initDash ?? first.dash, initGap: first.initGap ?? 0}]));
      return true;
    },
  };
  installStripePanel(editor);
  installParkingPanel(editor);
  installCrosswalkPanel(editor);
}
