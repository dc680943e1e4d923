// Streets: the street shape read from and written to its writer's form, laid out from its lanes,
// shoulders, divider and stripes, the street surfaces under every stripe, and the crossings.
//
// Contract:
//  - readStreet(g) is the street of a `g` trv-agent "street" whose metadata carries its
//    components (stripes, lanes, shoulders, dividers with their widths and patterns) and whose
//    "axis" path the page can read: {element, key, axis, closed, comps, laneWidth, stripeWidth,
//    surface}; null otherwise (such a street stays as it was converted).
//  - standardComps(layout) lays a street's components from the outer left edge to the right:
//    edge stripe, shoulder and its stripe, the left lanes with lane stripes between, the centre
//    (one stripe, or a stripe, the divider, a stripe), the right lanes, shoulder, edge stripe.
//    layoutOf(street) reads {left, right, laneWidth, shoulder, divider, patterns} back.
//  - writeStreet(doc, street, others, settings) re-lays the street's element: metadata
//    (nversion 5, nkey, nlaneWidth, stravelDirBorder, ssurfaceType, sstrokePattern and the
//    components), the "axis" selection path and one "stripe" group per painted stripe, each
//    cut where it crosses another street (edge stripes at the curb return setback beyond the
//    other street's curb, inner stripes "interiorStripeSetback" further). Other children and
//    attributes of the element stay as they are.
//  - laneDirectionAt(layer, p, dirOfTravel): the direction a vehicle faces on the lane under p
//    (lanes left of the travel border against the axis, right of it along it; "notNormal" the
//    other way round), or null off every lane.
//  - settleStreets(layerElement, before, settings) runs when a history step ends: streets moved
//    or turned take the transform into their geometry, every street that changed and every
//    re-layable one that touches it is laid again, the layer's "streetSurface" group (before the
//    streets) gets one "streetFill" path per street (trv-link its key), crossings of straight
//    streets get a rounded "isectFill" and four "curbReturn" groups; a removed street's surface
//    and curb returns go.

import {
  arcSegment, geom, keptIntervals, lengthOf, offsetProfile, pathData, pointAt, segmentsOf, sideOf,
} from './streetgeom.js';
import {readItems, stripePath, writeItems} from './stripes.js';
import {number, SVG_NS} from './tools.js';
import {parseLength} from './units.js';

export const STREET_DEFAULTS = Object.freeze({
  laneWidth: '10 ft', shoulderWidth: '4 ft', stripeWidth: '4 in', stripeDashLength: '8 ft',
  stripeGapLength: '4 ft', interiorStripeSetback: '4 ft', curbReturnSetback_paved: '5 ft',
  curbReturnSetback_gravel: '5 ft', curbReturnSetback_dirt: '5 ft', dirOfTravel: 'normal',
  showCurbReturnApex: false,
});

const {sub, add, mul, cross, dot, len, unit, left} = geom;

// The street settings: setProperties first, then the create options' userSettings, then the
// program's defaults; lengths in diagram units.
export function streetSettings(editor) {
  const from = (name) => {
    for (const source of [editor.properties, editor.options?.userSettings]) {
      if (source && typeof source === 'object' && source[name] !== undefined) return source[name];
    }
    return STREET_DEFAULTS[name];
  };
  const lengthOf = (name) => {
    const v = parseLength(from(name));
    return Number.isFinite(v) ? v : parseLength(STREET_DEFAULTS[name]);
  };
  return {
    laneWidth: lengthOf('laneWidth'), shoulderWidth: lengthOf('shoulderWidth'),
    stripeWidth: lengthOf('stripeWidth'), dash: lengthOf('stripeDashLength'),
    gap: lengthOf('stripeGapLength'), interiorSetback: lengthOf('interiorStripeSetback'),
    setback: {paved: lengthOf('curbReturnSetback_paved'),
              gravel: lengthOf('curbReturnSetback_gravel'),
              dirt: lengthOf('curbReturnSetback_dirt')},
    dirOfTravel: from('dirOfTravel') === 'notNormal' ? 'notNormal' : 'normal',
    showApex: from('showCurbReturnApex') === true,
  };
}

const child = (e, name) => [...e.children].find((c) => c.localName === name) ?? null;
export const isStreet = (e) => e?.localName === 'g' && e.getAttribute('trv-agent') === 'street';
const streetsOf = (layer) => [...layer.children].filter(isStreet);

function make(doc, name, attributes = []) {
  const e = doc.createElementNS(SVG_NS, name);
  for (const [k, v] of attributes) e.setAttribute(k, v);
  return e;
}

const num = (text, fallback = 0) => {
  const v = Number(text);
  return Number.isFinite(v) ? v : fallback;
};

export function readStreet(g) {
  if (!isStreet(g)) return null;
  const metadata = child(g, 'metadata');
  const components = metadata && child(metadata, 'components');
  const axisPath = [...g.children].find((c) => c.getAttribute('trv-role') === 'axis');
  if (!components || !axisPath) return null;
  const axis = segmentsOf(axisPath.getAttribute('d'));
  if (axis === null) return null;
  const comps = [];
  for (const c of components.children) {
    const tag = c.localName;
    const key = num(c.getAttribute('nkey'));
    if (tag === 'stripe') {
      const items = readItems(c.querySelector('primary > patterns'));
      comps.push({tag, key, width: 0, items, pattern: items[0]?.pattern ?? 'singlesolid',
                  dash: items[0]?.dash ?? NaN, gap: items[0]?.gap ?? NaN});
    } else if (tag === 'lane' || tag === 'shoulder' || tag === 'divider') {
      const width = num(c.getAttribute('nwidth'), NaN);
      if (!(width >= 0)) return null;
      comps.push({tag, key, width, divider: num(c.getAttribute('ndivider'), 0),
                  laneType: num(c.getAttribute('nlaneType'), 0)});
    }
  }
  if (!comps.some((c) => c.tag === 'lane')) return null;
  const border = segmentsOf(metadata.getAttribute('stravelDirBorder'));
  return {
    element: g, key: num(metadata.getAttribute('nkey')), axis: axis.segments,
    closed: axis.closed, comps, laneWidth: num(metadata.getAttribute('nlaneWidth'), 120),
    stripeWidth: num(g.getAttribute('stroke-width'), 4),
    surface: metadata.getAttribute('ssurfaceType') || 'paved',
    border: border?.segments ?? null,
  };
}

export const widthOf = (street) => street.comps.reduce((w, c) => w + c.width, 0);

// Each component's offset from the axis (positive left), the axis at the street's middle.
export function offsets(street) {
  let at = widthOf(street) / 2;
  return street.comps.map((c) => {
    const o = at - c.width / 2;
    at -= c.width;
    return o;
  });
}

// The index of the stripe where the right-hand lanes begin.
export function borderIndex(street) {
  const offs = offsets(street);
  if (street.border !== null) {
    const p = street.border[0].a;
    const q = sideOf(street.axis, p);
    let best = -1;
    street.comps.forEach((c, i) => {
      if (c.tag === 'stripe' && (best < 0 || Math.abs(offs[i] - q.offset) <
                                              Math.abs(offs[best] - q.offset))) best = i;
    });
    if (best >= 0) return best;
  }
  const lanes = street.comps.map((c, i) => (c.tag === 'lane' ? i : -1)).filter((i) => i >= 0);
  const middle = lanes[Math.floor(lanes.length / 2)];
  for (let i = middle; i >= 0; i--) if (street.comps[i].tag === 'stripe') return i;
  return 0;
}

export function layoutOf(street) {
  const b = borderIndex(street);
  const lanes = (from, to) => street.comps.slice(from, to).filter((c) => c.tag === 'lane');
  const leftLanes = lanes(0, b);
  const rightLanes = lanes(b);
  const shoulder = street.comps.find((c) => c.tag === 'shoulder');
  const divider = street.comps.find((c) => c.tag === 'divider');
  const stripes = street.comps.filter((c) => c.tag === 'stripe');
  const lane = street.comps.find((c) => c.tag === 'lane');
  const laneStripe = street.comps.find((c, i) => c.tag === 'stripe' && i > 0 &&
      street.comps[i - 1].tag === 'lane' && street.comps[i + 1]?.tag === 'lane' && i !== b);
  return {
    left: leftLanes.length, right: rightLanes.length,
    laneWidth: lane?.width ?? street.laneWidth,
    shoulder: shoulder?.width ?? 0,
    divider: divider ? {width: divider.width, kind: divider.divider} : null,
    patterns: {edge: stripes[0]?.pattern ?? 'singlesolid',
               lane: laneStripe?.pattern ?? 'singledash',
               centre: street.comps[b]?.pattern ?? 'doublesolid'},
    dash: (laneStripe ?? street.comps[b])?.dash,
    gap: (laneStripe ?? street.comps[b])?.gap,
  };
}

export function standardComps(layout, settings) {
  const dash = layout.dash >= 0 ? layout.dash : settings.dash;
  const gap = layout.gap >= 0 ? layout.gap : settings.gap;
  const comps = [];
  const stripe = (pattern) => comps.push({tag: 'stripe', width: 0, pattern, dash, gap,
                                          items: [{pattern, start: 0, paintable: true, dash, gap,
                                                   initDash: dash, initGap: 0}]});
  const lanes = (n) => {
    for (let i = 0; i < n; i++) {
      if (i > 0) stripe(layout.patterns.lane);
      comps.push({tag: 'lane', width: layout.laneWidth, laneType: 0});
    }
  };
  const shoulder = () => {
    if (layout.shoulder > 0) {
      comps.push({tag: 'shoulder', width: layout.shoulder});
      stripe(layout.patterns.edge);
    }
  };
  stripe(layout.patterns.edge);
  shoulder();
  lanes(layout.left);
  let border = comps.length;
  if (layout.left > 0 && layout.right > 0) {
    stripe(layout.patterns.centre);
    border = comps.length;
    if (layout.divider !== null) {
      comps.push({tag: 'divider', width: layout.divider.width, divider: layout.divider.kind});
      border = comps.length;
      stripe(layout.patterns.centre);
    }
  } else if (layout.left > 0) {
    border = comps.length;
  }
  lanes(layout.right);
  if (layout.shoulder > 0) {
    stripe(layout.patterns.edge);
    comps.push({tag: 'shoulder', width: layout.shoulder});
  }
  stripe(layout.patterns.edge);
  if (layout.left === 0) border = 0;
  comps.forEach((c, i) => { c.key = i + 1; });
  // The travel border is the stripe where the right-hand lanes begin.
  const at = Math.min(border, comps.length - 1);
  return {comps, borderAt: comps[at].tag === 'stripe' ? at : Math.max(0, at - 1)};
}

// A new street in the settings' standard layout along the axis.
export function newStreet(axis, closed, layout, settings) {
  const {comps, borderAt} = standardComps(layout, settings);
  const street = {element: null, key: 0, axis, closed, comps, laneWidth: layout.laneWidth,
                  stripeWidth: settings.stripeWidth, surface: 'paved', border: null};
  street.border = profileOf(street, offsets(street)[borderAt]);
  return street;
}

// The street with new lane counts, its other choices kept.
export function withLanes(street, leftCount, rightCount, settings) {
  return withLayout(street, {left: leftCount, right: rightCount}, settings);
}

// The street laid in the standard layout with some of its choices changed (layoutOf's members).
export function withLayout(street, changes, settings) {
  const old = layoutOf(street);
  const layout = {...old, ...changes, patterns: {...old.patterns, ...(changes.patterns ?? {})}};
  const {comps, borderAt} = standardComps(layout, settings);
  const next = {...street, comps};
  next.border = profileOf(next, offsets(next)[borderAt]);
  return next;
}

const profileOf = (street, offset) => offsetProfile(street.axis, offset, street.closed);

const pt = (p) => `${number(p.x)},${number(p.y)}`;

// --- the regions of streets, for cuts and crossings -----------------------------------------

function regionTest(other, margin) {
  const half = widthOf(other) / 2 + margin;
  const total = lengthOf(other.axis);
  const box = boxOf(other, margin);
  return (p) => {
    if (p.x < box.l || p.x > box.r || p.y < box.b || p.y > box.t) return false;
    const q = sideOf(other.axis, p);
    if (q === null || Math.abs(q.offset) >= half) return false;
    return other.closed || (q.s > 1e-6 && q.s < total - 1e-6);
  };
}

// The kept stretches of a straight profile among open straight streets, worked out exactly:
// each street covers the open rectangle over its axis (half its width and the margin either
// side); null when the profile or a street is not one straight piece.
function straightKept(profile, others, margin) {
  if (profile.length !== 1 || profile[0].type !== 'L') return null;
  if (others.some((o) => o.closed || o.axis.length !== 1 || o.axis[0].type !== 'L')) return null;
  const {a, b} = profile[0];
  const total = len(sub(b, a));
  if (total === 0) return [];
  const d = mul(sub(b, a), 1 / total);
  const covered = [];
  for (const other of others) {
    const o = other.axis[0];
    const l = len(sub(o.b, o.a));
    if (l === 0) continue;
    const u = mul(sub(o.b, o.a), 1 / l);
    const half = widthOf(other) / 2 + margin;
    // along(t) = dot(a + d t - o.a, u) in (0, l); across(t) = cross(u, a + d t - o.a) in (-half, half).
    let lo = 0;
    let hi = total;
    for (const [v0, dv, min, max] of [[dot(sub(a, o.a), u), dot(d, u), 0, l],
                                       [cross(u, sub(a, o.a)), cross(u, d), -half, half]]) {
      if (Math.abs(dv) < 1e-12) {
        if (!(v0 > min && v0 < max)) hi = -1;
        continue;
      }
      const t1 = (min - v0) / dv;
      const t2 = (max - v0) / dv;
      lo = Math.max(lo, Math.min(t1, t2));
      hi = Math.min(hi, Math.max(t1, t2));
    }
    if (hi > lo) covered.push([lo, hi]);
  }
  covered.sort((x, y) => x[0] - y[0]);
  const kept = [];
  let at = 0;
  for (const [x, y] of covered) {
    if (x > at) kept.push([at, x]);
    at = Math.max(at, y);
  }
  if (at < total) kept.push([at, total]);
  return kept.filter(([x, y]) => y - x > 1e-3);
}

function boxOf(street, margin = 0) {
  const w = widthOf(street) / 2 + margin;
  let box = null;
  for (const s of street.axis) {
    const points = [s.a, s.b];
    if (s.type === 'A') points.push(add(s.c, {x: s.r, y: 0}), add(s.c, {x: -s.r, y: 0}),
                                    add(s.c, {x: 0, y: s.r}), add(s.c, {x: 0, y: -s.r}));
    for (const p of points) {
      box = box === null ? {l: p.x, r: p.x, b: p.y, t: p.y}
                         : {l: Math.min(box.l, p.x), r: Math.max(box.r, p.x),
                            b: Math.min(box.b, p.y), t: Math.max(box.t, p.y)};
    }
  }
  return {l: box.l - w, r: box.r + w, b: box.b - w, t: box.t + w};
}

const boxesMeet = (a, b) => a.l <= b.r && b.l <= a.r && a.b <= b.t && b.b <= a.t;

// --- writing ---------------------------------------------------------------------------------

function componentElement(doc, c, d) {
  if (c.tag === 'stripe') {
    const e = make(doc, 'stripe', [['nkey', String(c.key)]]);
    const primary = make(doc, 'primary', [['sprofile', d]]);
    primary.append('\n', writeItems(doc, c.items), '\n');
    e.append('\n', primary, '\n');
    return e;
  }
  const e = make(doc, c.tag, [['nkey', String(c.key)], ['nwidth', number(c.width)],
                              ['sprofile', d]]);
  if (c.tag === 'lane') e.setAttribute('nlaneType', String(c.laneType ?? 0));
  if (c.tag === 'divider') e.setAttribute('ndivider', String(c.divider ?? 0));
  return e;
}

// A stripe's path data, cut where the other streets cover it.
function stripeData(street, c, offset, others, margin) {
  const profile = profileOf(street, offset);
  let kept = straightKept(profile, others, margin);
  if (kept === null) {
    const tests = others.map((other) => regionTest(other, margin));
    kept = keptIntervals(profile, tests.length === 0 ? null : (p) => tests.some((t) => t(p)));
  }
  return stripePath(profile, c.items, {kept, width: street.stripeWidth,
                                       innerGap: 1.5 * street.stripeWidth, closed: street.closed});
}

function stripeGroup(doc, key, d) {
  const g = make(doc, 'g', [['trv-agent', 'stripe']]);
  const core = make(doc, 'path', [['trv-role', 'visibleCore'], ['fill', 'none'], ['d', d]]);
  g.append('\n', make(doc, 'metadata', [['nversion', '1'], ['sstrokePattern', 'solid'],
                                        ['nkey', String(key)]]), '\n', core, '\n');
  g.pyrStripe = {key, node: core};
  return g;
}

// A new street element (no children yet) for the layer.
export function streetElement(doc, street) {
  return make(doc, 'g', [['trv-agent', 'street'], ['stroke-linecap', 'butt'],
                         ['stroke-width', number(street.stripeWidth)]]);
}

export function writeStreet(doc, street, others, settings) {
  const g = street.element;
  let metadata = child(g, 'metadata');
  if (metadata === null) {
    metadata = make(doc, 'metadata');
    g.prepend('\n', metadata);
  }
  const set = (name, value) => metadata.setAttribute(name, value);
  set('nversion', '5');
  set('nkey', String(street.key));
  set('nlaneWidth', number(street.laneWidth));
  set('stravelDirBorder', street.border ? `${pathData(street.border)} ` : '');
  set('ssurfaceType', street.surface);
  if (!metadata.hasAttribute('sstrokePattern')) set('sstrokePattern', 'solid');
  const offs = offsets(street);
  const profiles = street.comps.map((c, i) => pathData(profileOf(street, offs[i])));
  if (!updateComponents(metadata, street.comps, profiles)) {
    const components = make(doc, 'components', [['type', 'array']]);
    components.append('\n');
    street.comps.forEach((c, i) => {
      const e = componentElement(doc, c, profiles[i]);
      if (c.tag === 'stripe') e.pyrItems = {sig: itemsSignature(c.items), node: e.firstElementChild.firstElementChild};
      components.append(e, '\n');
    });
    const old = child(metadata, 'components');
    if (old !== null) {
      // With the line breaks around it, so laying a street again does not pile them up.
      if (old.previousSibling?.nodeType === 3) old.previousSibling.remove();
      if (old.nextSibling?.nodeType === 3) old.nextSibling.remove();
      old.remove();
    }
    metadata.append('\n', components, '\n');
  }
  const axisData = pathData(street.axis, street.closed);
  const setback = settings.setback[street.surface] ?? settings.setback.paved;
  // Only the streets near this one can cut its stripes.
  const near = boxOf(street, setback + settings.interiorSetback);
  others = others.filter((o) => boxesMeet(boxOf(o), near));
  const stripes = [];
  street.comps.forEach((c, i) => {
    if (c.tag !== 'stripe') return;
    const edge = i === 0 || i === street.comps.length - 1;
    const margin = edge ? setback : setback + settings.interiorSetback;
    const d = stripeData(street, c, offs[i], others, margin);
    if (d !== '') stripes.push({key: c.key, d});
  });
  // The axis and the stripes are the page's; anything else (a name) stays. When the street's
  // own elements are the ones a last write left, only their path data changes.
  const mine = [...g.children].filter((e) => e.getAttribute('trv-role') === 'axis' ||
                                             e.getAttribute('trv-agent') === 'stripe');
  const cores = mine.slice(1).map((e) => e.pyrStripe);
  if (mine.length === stripes.length + 1 && mine[0].getAttribute('trv-role') === 'axis' &&
      stripes.every((x, k) => cores[k]?.key === x.key && cores[k].node.parentNode === mine[k + 1])) {
    setIfChanged(mine[0], 'd', axisData);
    stripes.forEach((x, k) => setIfChanged(cores[k].node, 'd', x.d));
    return;
  }
  for (const e of mine) {
    if (e.previousSibling?.nodeType === 3) e.previousSibling.remove();
    e.remove();
  }
  const axis = make(doc, 'path', [['trv-role', 'axis'], ['trv-agent', 'polyArc'], ['d', axisData],
                                  ['fill', 'none'], ['stroke-width', '0'], ['stroke-opacity', '0'],
                                  ['class', 'trv-selection-line'], ['stroke-linecap', 'butt']]);
  const nodes = ['\n', axis];
  for (const x of stripes) nodes.push('\n', stripeGroup(doc, x.key, x.d));
  metadata.after(...nodes);
  if (g.lastChild?.nodeType !== 3) g.append('\n');
}

const setIfChanged = (e, name, value) => {
  if (e.getAttribute(name) !== value) e.setAttribute(name, value);
};

const itemsSignature = (items) => JSON.stringify(items);

// The components of the last write brought up to date in place: false when they are not the
// same components (their tags, keys or stripe patterns differ) and must be written anew.
function updateComponents(metadata, comps, profiles) {
  const list = child(metadata, 'components');
  if (list === null) return false;
  const elements = [...list.children];
  if (elements.length !== comps.length) return false;
  const ok = comps.every((c, i) => {
    const e = elements[i];
    if (e.localName !== c.tag || e.getAttribute('nkey') !== String(c.key)) return false;
    if (c.tag !== 'stripe') return true;
    const cache = e.pyrItems;
    return cache !== undefined && cache.sig === itemsSignature(c.items) &&
           cache.node.parentNode?.parentNode === e;
  });
  if (!ok) return false;
  comps.forEach((c, i) => {
    const e = elements[i];
    if (c.tag === 'stripe') {
      setIfChanged(e.firstElementChild, 'sprofile', profiles[i]);
      return;
    }
    setIfChanged(e, 'nwidth', number(c.width));
    setIfChanged(e, 'sprofile', profiles[i]);
    if (c.tag === 'lane') setIfChanged(e, 'nlaneType', String(c.laneType ?? 0));
    if (c.tag === 'divider') setIfChanged(e, 'ndivider', String(c.divider ?? 0));
  });
  return true;
}

// --- surfaces and crossings --------------------------------------------------------------------

const reversed = (segments) => segments.slice().reverse().map((s) => (
  s.type === 'L' ? {type: 'L', a: s.b, b: s.a} : {...s, a: s.b, b: s.a, delta: -s.delta}));

export function surfaceData(street) {
  const w = widthOf(street) / 2;
  const l = profileOf(street, w);
  const r = profileOf(street, -w);
  if (street.closed) return `${pathData(l, true)} ${pathData(r, true)}`;
  const back = reversed(r);
  return `${pathData(l)} ${pathData(back).replace(/^M/, 'L')}`;
}

function surfaceGroup(doc, layer, surface) {
  const found = [...layer.children].find((e) => e.getAttribute('trv-agent') === 'streetSurface' &&
      child(e, 'metadata')?.getAttribute('ssurfaceType') === surface);
  if (found) return found;
  const g = make(doc, 'g', [['trv-agent', 'streetSurface'], ['fill', '#FFFFFF'],
                            ['stroke-width', '0'], ['stroke-opacity', '0']]);
  g.append('\n', make(doc, 'metadata', [['nversion', '1'], ['ssurfaceType', surface]]), '\n');
  const first = [...layer.children].find((e) => e.localName !== 'metadata');
  if (first) {
    first.before(g, '\n');
  } else {
    layer.append(g, '\n');
  }
  return g;
}

function removeWithBlank(e) {
  if (e.previousSibling?.nodeType === 3 && e.previousSibling.data.trim() === '') {
    e.previousSibling.remove();
  }
  e.remove();
}

// The straight crossing of two streets: its four corners in counter-clockwise order, each with
// the tangent points of its curb return, or null.
function crossingOf(a, b, setback) {
  if (a.closed || b.closed) return null;
  for (const sa of a.axis) {
    for (const sb of b.axis) {
      if (sa.type !== 'L' || sb.type !== 'L') continue;
      const corners = straightCrossing(sa, widthOf(a) / 2, sb, widthOf(b) / 2, setback);
      if (corners !== null) return corners;
    }
  }
  return null;
}

function lineMeet(p, u, q, v) {
  const den = cross(u, v);
  if (Math.abs(den) < 1e-9) return null;
  return add(p, mul(u, cross(sub(q, p), v) / den));
}

function straightCrossing(sa, wa, sb, wb, r) {
  const ua = unit(sub(sa.b, sa.a));
  const ub = unit(sub(sb.b, sb.a));
  const o = lineMeet(sa.a, ua, sb.a, ub);
  if (o === null) return null;
  const la = len(sub(sa.b, sa.a));
  const lb = len(sub(sb.b, sb.a));
  const corners = [];
  for (const da of [wa, -wa]) {
    for (const db of [wb, -wb]) {
      const x = lineMeet(add(sa.a, mul(left(ua), da)), ua, add(sb.a, mul(left(ub), db)), ub);
      if (x === null) return null;
      const oa = mul(ua, Math.sign(dot(sub(x, o), ua)) || 1);
      const ob = mul(ub, Math.sign(dot(sub(x, o), ub)) || 1);
      const phi = Math.acos(Math.max(-1, Math.min(1, dot(oa, ob))));
      const t = r / Math.tan(phi / 2);
      const pa = add(x, mul(oa, t));
      const pb = add(x, mul(ob, t));
      // Both curb returns' ends lie on the streets.
      const along = (p, s, u, l) => dot(sub(p, s.a), u) >= 0 && dot(sub(p, s.a), u) <= l;
      if (!along(pa, sa, ua, la) || !along(pb, sb, ub, lb)) return null;
      const centre = add(x, mul(unit(add(oa, ob)), r / Math.sin(phi / 2)));
      corners.push({x, pa, pb, centre, r, da, db});
    }
  }
  corners.sort((p, q) => Math.atan2(p.x.y - o.y, p.x.x - o.x) - Math.atan2(q.x.y - o.y, q.x.x - o.x));
  return corners;
}

function arcText(from, to, c) {
  const r = len(sub(from, c));
  const sweep = cross(sub(from, c), sub(to, c)) > 0 ? 1 : 0;
  return `A${number(r)},${number(r)} 0 0 ${sweep} ${pt(to)}`;
}

// Corner k's entry and exit: the exit lies on the curb it shares with the corner before.
function cornerEnds(corners, k) {
  const c = corners[k];
  const prev = corners[(k + 3) % 4];
  const exitOnA = prev.da === c.da;
  return exitOnA ? {entry: c.pb, exit: c.pa} : {entry: c.pa, exit: c.pb};
}

function isectFillData(corners) {
  let d = '';
  corners.forEach((c, k) => {
    const {entry, exit} = cornerEnds(corners, k);
    d += `${k === 0 ? 'M' : ' L'}${pt(entry)} ${arcText(entry, exit, c.centre)}`;
  });
  return `${d} Z`;
}

function curbReturnGroup(doc, key, a, b, corner, surface, stripeWidth) {
  const d = `M${pt(corner.pb)} ${arcText(corner.pb, corner.pa, corner.centre)}`;
  const g = make(doc, 'g', [['trv-agent', 'curbReturn'], ['stroke-width', number(stripeWidth)]]);
  const metadata = make(doc, 'metadata', [['nversion', '3'], ['ssurfaceType', surface],
                                          ['nkey', String(key)], ['sptApex', pt(corner.x)],
                                          ['sstrokePattern', 'solid']]);
  const list = make(doc, 'streetstripes', [['type', 'array']]);
  const edgeKey = (street, side) => {
    const stripes = street.comps.filter((c) => c.tag === 'stripe');
    return String((side > 0 ? stripes[0] : stripes[stripes.length - 1]).key);
  };
  list.append('\n',
              make(doc, 'stripe', [['nkeyStreet', String(b.key)], ['nkeyStripe', edgeKey(b, corner.db)],
                                   ['sptSetback', pt(corner.pb)]]), '\n',
              make(doc, 'stripe', [['nkeyStreet', String(a.key)], ['nkeyStripe', edgeKey(a, corner.da)],
                                   ['sptSetback', pt(corner.pa)]]), '\n');
  metadata.append('\n', list, '\n');
  g.append('\n', metadata, '\n',
           make(doc, 'path', [['trv-agent', 'polyArc'], ['trv-role', 'core'], ['d', d],
                              ['fill', 'none'], ['stroke-opacity', '0'],
                              ['stroke-dasharray', 'none'], ['class', 'trv-selection-line'],
                              ['stroke-linecap', 'butt']]), '\n',
           make(doc, 'path', [['trv-agent', 'polyArc'], ['trv-role', 'visibleCore'], ['d', d],
                              ['fill', 'none']]), '\n');
  return g;
}

// The street keys a curb return joins.
const curbStreets = (g) => [...g.querySelectorAll('streetstripes > stripe')]
                               .map((s) => num(s.getAttribute('nkeyStreet')));

function layerKeys(layer) {
  const keys = [];
  for (const e of layer.children) {
    const agent = e.getAttribute('trv-agent');
    if (agent === 'street' || agent === 'curbReturn') {
      keys.push(num(child(e, 'metadata')?.getAttribute('nkey')));
    }
  }
  return keys;
}

export const nextStreetKey = (layer) => Math.max(0, ...layerKeys(layer)) + 1;

// What settleStreets compares: each street element with the text of its geometry.
export function streetSignatures(layer) {
  const map = new Map();
  for (const g of streetsOf(layer)) {
    const street = readStreet(g);
    map.set(g, {text: signatureOf(g), street});
  }
  return map;
}

function signatureOf(g) {
  const serializer = new XMLSerializer();
  const metadata = child(g, 'metadata');
  const axis = [...g.children].find((c) => c.getAttribute('trv-role') === 'axis');
  return `${g.getAttribute('transform') ?? ''}|${metadata ? serializer.serializeToString(metadata) : ''}|` +
         `${axis?.getAttribute('d') ?? ''}|${g.getAttribute('stroke-width') ?? ''}`;
}

// The street's own transform taken into its axis (a similarity only); false when it cannot be.
function foldTransform(street) {
  const g = street.element;
  const list = g.transform?.baseVal;
  if (!list || list.numberOfItems === 0) return true;
  const m = list.consolidate().matrix;
  const scale = Math.hypot(m.a, m.b);
  const similar = Math.abs(Math.hypot(m.c, m.d) - scale) < 1e-9 * Math.max(1, scale) &&
                  Math.abs(m.a * m.c + m.b * m.d) < 1e-9 * Math.max(1, scale * scale);
  if (!similar || scale === 0) return false;
  const mirrored = m.a * m.d - m.b * m.c < 0;
  const map = (p) => ({x: m.a * p.x + m.c * p.y + m.e, y: m.b * p.x + m.d * p.y + m.f});
  const mapAll = (segments) => segments.map((s) => (s.type === 'L' ? {type: 'L', a: map(s.a), b: map(s.b)}
      : arcSegment(map(s.a), map(s.b), s.r * scale, Math.abs(s.delta) > Math.PI,
                   mirrored ? s.delta < 0 : s.delta > 0)));
  street.axis = mapAll(street.axis);
  if (street.border) street.border = mapAll(street.border);
  if (mirrored) {
    street.comps.reverse();
    const swap = (p) => ({soliddash: 'dashsolid', dashsolid: 'soliddash'}[p] ?? p);
    street.comps.forEach((c) => {
      if (c.items) c.items = c.items.map((i) => ({...i, pattern: swap(i.pattern)}));
    });
  }
  street.comps = street.comps.map((c) => ({
    ...c, width: c.width * scale,
    items: c.items?.map((i) => ({...i, dash: i.dash * scale, gap: i.gap * scale,
                                 initDash: i.initDash * scale, initGap: i.initGap * scale})),
  }));
  street.laneWidth *= scale;
  // Whatever else the street holds (its name) keeps the transform.
  for (const e of g.children) {
    if (e.localName === 'metadata' || e.getAttribute('trv-role') === 'axis' ||
        e.getAttribute('trv-agent') === 'stripe') continue;
    const own = e.getAttribute('transform');
    e.setAttribute('transform', `matrix(${[m.a, m.b, m.c, m.d, m.e, m.f].map(number).join(' ')})` +
                                (own ? ` ${own}` : ''));
  }
  g.removeAttribute('transform');
  return true;
}

export function settleStreets(layer, before, settings) {
  const doc = layer.ownerDocument;
  const now = streetSignatures(layer);
  const changed = [];
  for (const [g, entry] of now) {
    if (before.get(g)?.text !== entry.text) changed.push(g);
  }
  const removed = [...before.entries()].filter(([g]) => !now.has(g) || g.parentNode !== layer);
  if (changed.length === 0 && removed.length === 0) return false;
  // Moved streets take their transform in.
  const models = new Map();
  for (const [g, entry] of now) {
    if (entry.street === null) continue;
    if (changed.includes(g) && !foldTransform(entry.street)) continue;
    models.set(g, entry.street);
  }
  // A street that came in with a key another street of the layer holds (a pasted copy) gets a
  // key of its own.
  const taken = new Set();
  for (const [g, street] of models) if (!changed.includes(g)) taken.add(street.key);
  let fresh = nextStreetKey(layer);
  for (const g of changed) {
    const street = models.get(g);
    if (!street) continue;
    if (taken.has(street.key) || street.key <= 0) street.key = fresh++;
    taken.add(street.key);
  }
  // The regions whose streets are laid again: those of the changed and the removed streets.
  const regions = [];
  for (const g of changed) if (models.has(g)) regions.push(boxOf(models.get(g), 2 * settings.setback.paved));
  for (const [, entry] of removed) if (entry.street) regions.push(boxOf(entry.street, 2 * settings.setback.paved));
  const relay = [...models.values()].filter((s) => changed.includes(s.element) ||
                                                     regions.some((r) => boxesMeet(r, boxOf(s))));
  const all = [...models.values()];
  for (const street of relay) {
    const others = all.filter((o) => o !== street && boxesMeet(boxOf(o, settings.setback.paved * 4),
                                                                boxOf(street)));
    writeStreet(doc, street, others, settings);
  }
  // Surfaces: one path per street laid again; those of removed streets go.
  const relaidKeys = new Set(relay.map((s) => s.key));
  const goneKeys = new Set(removed.map(([, e]) => e.street?.key).filter((k) => k !== undefined));
  for (const group of [...layer.children]) {
    if (group.getAttribute('trv-agent') !== 'streetSurface') continue;
    for (const p of [...group.children]) {
      const link = num(p.getAttribute('trv-link'), NaN);
      if (relaidKeys.has(link) || goneKeys.has(link) || p.getAttribute('trv-role') === 'isectFill') {
        removeWithBlank(p);
      }
    }
  }
  for (const street of relay) {
    const group = surfaceGroup(doc, layer, street.surface);
    group.append(make(doc, 'path', [['d', surfaceData(street)], ['trv-link', String(street.key)],
                                    ['trv-role', 'streetFill']]), '\n');
  }
  // Crossings: curb returns of the streets laid again are made anew.
  for (const e of [...layer.children]) {
    if (e.getAttribute('trv-agent') === 'curbReturn' &&
        curbStreets(e).some((k) => relaidKeys.has(k) || goneKeys.has(k))) {
      removeWithBlank(e);
    }
  }
  let key = nextStreetKey(layer);
  const done = new Set();
  for (let i = 0; i < all.length; i++) {
    for (let j = i + 1; j < all.length; j++) {
      const a = all[i];
      const b = all[j];
      if (a.surface !== b.surface) continue;
      const setback = settings.setback[a.surface] ?? settings.setback.paved;
      const corners = crossingOf(a, b, setback);
      if (corners === null) continue;
      const pair = `${a.key}/${b.key}`;
      if (done.has(pair)) continue;
      done.add(pair);
      const group = surfaceGroup(doc, layer, a.surface);
      group.append(make(doc, 'path', [['d', isectFillData(corners)], ['trv-role', 'isectFill']]),
                   '\n');
      if (!relaidKeys.has(a.key) && !relaidKeys.has(b.key)) continue;
      for (const corner of corners) {
        const g = curbReturnGroup(doc, key++, a, b, corner, a.surface, a.stripeWidth);
        layer.append(g, '\n');
        if (settings.showApex) {
          g.append(make(doc, 'circle', [['trv-role', 'apex'], ['cx', number(corner.x.x)],
                                        ['cy', number(corner.x.y)],
                                        ['r', number(a.stripeWidth)], ['fill', '#000000']]), '\n');
        }
      }
    }
  }
  return true;
}

// The direction (radians) a vehicle faces on the lane of the layer's streets under p, or null
// off every lane: lanes on the axis's left (before the travel border) face against the axis,
// those on its right along it; "notNormal" the other way round.
export function laneDirectionAt(layer, p, dirOfTravel) {
  for (const g of [...layer.children].reverse()) {
    if (!isStreet(g) || g.hasAttribute('transform')) continue;
    const street = readStreet(g);
    if (street === null) continue;
    const q = sideOf(street.axis, p);
    if (q === null) continue;
    const offs = offsets(street);
    const lane = street.comps.findIndex((c, i) => c.tag === 'lane' &&
        Math.abs(q.offset - offs[i]) <= c.width / 2);
    if (lane < 0) continue;
    const border = borderIndex(street);
    const at = pointAt(street.axis, q.s);
    let angle = Math.atan2(at.tangent.y, at.tangent.x);
    if ((lane < border) === (dirOfTravel !== 'notNormal')) angle += Math.PI;
    return Math.atan2(Math.sin(angle), Math.cos(angle));
  }
  return null;
}
