// Shape geometry for the handles and the transform commands: boxes in diagram units and the
// turns, flips and resizes of top-level shapes.
//
// Contract:
//  - A matrix is [a, b, c, d, e, f] as SVG's matrix(): x' = a·x + c·y + e, y' = b·x + d·y + f.
//    multiply(m, n) is m after n; rotation(degrees, cx, cy) turns counter-clockwise with y up
//    (as rotate() does in the layer's space); scaling(sx, sy, ax, ay) keeps (ax, ay) in place;
//    mirror('horizontal' | 'vertical', at) mirrors about the line x = at or y = at.
//  - Diagram units are those inside the viewport group (canvas.toDiagram). matrixToDiagram(e)
//    maps e's own user space into them; boxOf(shape) is the box of the shape's drawn geometry
//    through that matrix, {x, y, width, height} (from the attributes in doubles for rects,
//    circles, ellipses, lines, polygons, polylines and paths without arcs, getBBox for the
//    rest); boxOfAll(list) their common box.
//  - prependTransform(text, m) puts m in front of a transform text, joined into a leading
//    translate, rotate or matrix (as pick.js joins moves); it writes translate(x,y),
//    rotate(deg x,y) or matrix(a b c d e f) with at most six decimals, '' for the identity.
//  - transformShape(shape, m) applies m (diagram units) to a top-level shape. A modelled figure
//    (a "cluster" or "axial" group, moved at most by a translate, whose parts the writers'
//    forms can express after m) takes m into its geometry: a rect core keeps the writers'
//    rectangle forms (turned about the origin with its centre counter-turned and "rotate(%f)"
//    before x when rx is "0.1px" or its transform stands there; else turned about its centre,
//    "rotate(%f cx,cy)" after height), an ellipse core "rotate(%f)" about the origin before cx
//    (six decimals: the writer's two would move a turned ellipse far from the origin),
//    a circle moves its centre and scales its radius, paths of M/L/A/z commands, lines,
//    polygons and polylines take the mapped points (an arc keeps its form under turns, flips
//    and even scales; it flips its sweep under a mirror), a square stays a square, a text group
//    "scale(1,-1)[, rotate(-deg)]" follows the figure's centre and turns with it (never
//    mirrored: under a mirror its angle is mirrored to the upright one of the two readings). Anything else (unmodelled
//    content, a turned rectangle resized unevenly, an arc scaled unevenly) takes m in front of
//    its own transform. Answers 'geometry' or 'transform'.
//  - rotateShape, scaleShape, flipShape: transformShape with the matching matrix.
//  - A length is written as the writers write one: up to six decimals and "px".

const EPS = 1e-9;

// A number as written: at most six decimals, no trailing zeros, no "-0".
export function number(value) {
  const text = String(Math.round(value * 1e6) / 1e6);
  return text === '-0' ? '0' : text;
}

export function length(value) { return `${number(value)}px`; }

// A length attribute read as a number of units ("12.5px" → 12.5); NaN when absent or broken.
export function readLength(element, name) {
  const text = element.getAttribute(name);
  if (text === null) return NaN;
  const m = /^\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)\s*(px)?\s*$/.exec(text);
  return m === null ? NaN : Number(m[1]);
}

// --- matrices -------------------------------------------------------------------------------

export const IDENTITY = Object.freeze([1, 0, 0, 1, 0, 0]);

export function multiply(m, n) {
  return [m[0] * n[0] + m[2] * n[1], m[1] * n[0] + m[3] * n[1],
          m[0] * n[2] + m[2] * n[3], m[1] * n[2] + m[3] * n[3],
          m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5]];
}

export function invert(m) {
  const det = m[0] * m[3] - m[1] * m[2];
  if (Math.abs(det) < 1e-300) return null;
  return [m[3] / det, -m[1] / det, -m[2] / det, m[0] / det,
          (m[2] * m[5] - m[3] * m[4]) / det, (m[1] * m[4] - m[0] * m[5]) / det];
}

export function apply(m, p) {
  return {x: m[0] * p.x + m[2] * p.y + m[4], y: m[1] * p.x + m[3] * p.y + m[5]};
}

// The linear part only (a direction or a displacement).
function applyLinear(m, p) { return {x: m[0] * p.x + m[2] * p.y, y: m[1] * p.x + m[3] * p.y}; }

export function translation(dx, dy) { return [1, 0, 0, 1, dx, dy]; }

export function rotation(degrees, cx = 0, cy = 0) {
  const r = (degrees * Math.PI) / 180;
  const cos = Math.cos(r);
  const sin = Math.sin(r);
  return [cos, sin, -sin, cos, cx - cos * cx + sin * cy, cy - sin * cx - cos * cy];
}

export function scaling(sx, sy, ax = 0, ay = 0) {
  return [sx, 0, 0, sy, ax - sx * ax, ay - sy * ay];
}

export function mirror(direction, at) {
  return direction === 'horizontal' ? scaling(-1, 1, at, 0) : scaling(1, -1, 0, at);
}

const isTranslation = (m) => Math.abs(m[0] - 1) < EPS && Math.abs(m[1]) < EPS &&
                             Math.abs(m[2]) < EPS && Math.abs(m[3] - 1) < EPS;

// A turn (orthonormal, no mirror): its angle in degrees, else null.
function turnAngle(m) {
  if (Math.abs(m[0] - m[3]) > EPS || Math.abs(m[1] + m[2]) > EPS) return null;
  if (Math.abs(m[0] * m[0] + m[1] * m[1] - 1) > 1e-9) return null;
  return (Math.atan2(m[1], m[0]) * 180) / Math.PI;
}

// A similarity (equal scale on every direction): its scale factor, else null.
function similarityScale(m) {
  const ex = Math.hypot(m[0], m[1]);
  const ey = Math.hypot(m[2], m[3]);
  if (Math.abs(ex - ey) > 1e-9 * Math.max(1, ex)) return null;
  if (Math.abs(m[0] * m[2] + m[1] * m[3]) > 1e-9 * Math.max(1, ex * ey)) return null;
  return ex;
}

const determinant = (m) => m[0] * m[3] - m[1] * m[2];

// --- transform texts ------------------------------------------------------------------------

const ITEM = /\s*(matrix|translate|scale|rotate|skewX|skewY)\s*\(([^)]*)\)\s*,?\s*/y;

// The transform text's items [{name, values, text}], or null when it does not parse.
export function parseTransform(text) {
  const items = [];
  const source = text ?? '';
  ITEM.lastIndex = 0;
  let at = 0;
  while (at < source.length) {
    if (source.slice(at).trim() === '') break;
    ITEM.lastIndex = at;
    const m = ITEM.exec(source);
    if (m === null) return null;
    const values = m[2].trim() === '' ? [] : m[2].trim().split(/[\s,]+/).map(Number);
    if (!values.every(Number.isFinite)) return null;
    items.push({name: m[1], values, text: m[0]});
    at = ITEM.lastIndex;
  }
  return items;
}

export function itemMatrix({name, values: v}) {
  switch (name) {
    case 'matrix': return v.length === 6 ? v.slice() : null;
    case 'translate': return v.length >= 1 && v.length <= 2 ? translation(v[0], v[1] ?? 0) : null;
    case 'scale': return v.length >= 1 && v.length <= 2 ? scaling(v[0], v[1] ?? v[0]) : null;
    case 'rotate':
      if (v.length === 1) return rotation(v[0]);
      return v.length === 3 ? rotation(v[0], v[1], v[2]) : null;
    case 'skewX': return v.length === 1 ? [1, 0, Math.tan((v[0] * Math.PI) / 180), 1, 0, 0] : null;
    case 'skewY': return v.length === 1 ? [1, Math.tan((v[0] * Math.PI) / 180), 0, 1, 0, 0] : null;
    default: return null;
  }
}

// The whole transform text as one matrix, or null when it does not parse.
export function transformMatrix(text) {
  const items = parseTransform(text);
  if (items === null) return null;
  let m = IDENTITY.slice();
  for (const item of items) {
    const n = itemMatrix(item);
    if (n === null) return null;
    m = multiply(m, n);
  }
  return m;
}

// One transform item for a matrix, '' for the identity.
export function matrixText(m) {
  if (isTranslation(m)) {
    if (Math.abs(m[4]) < 5e-7 && Math.abs(m[5]) < 5e-7) return '';
    return `translate(${number(m[4])},${number(m[5])})`;
  }
  const angle = turnAngle(m);
  if (angle !== null) {
    // The fixed point p of the turn: (I - R) p = t.
    const a = 1 - m[0], b = -m[2], c = -m[1], d = 1 - m[3];
    const det = a * d - b * c;
    const cx = (d * m[4] - b * m[5]) / det;
    const cy = (a * m[5] - c * m[4]) / det;
    return `rotate(${number(angle)} ${number(cx)},${number(cy)})`;
  }
  return `matrix(${m.map(number).join(' ')})`;
}

// The transform text with m in front, joined into a leading translate, rotate or matrix.
export function prependTransform(text, m) {
  const items = parseTransform(text);
  let rest = (text ?? '').trim();
  let lead = m;
  if (items !== null && items.length > 0 &&
      ['translate', 'rotate', 'matrix'].includes(items[0].name)) {
    const first = itemMatrix(items[0]);
    if (first !== null) {
      lead = multiply(m, first);
      rest = items.slice(1).map((i) => i.text.trim().replace(/,$/, '')).join(' ');
    }
  }
  const head = matrixText(lead);
  return [head, rest].filter((t) => t !== '').join(' ');
}

function setTransform(element, text) {
  if (text === '') element.removeAttribute('transform');
  else element.setAttribute('transform', text);
}

// --- boxes ----------------------------------------------------------------------------------

function viewportOf(element) {
  for (let e = element; e !== null; e = e.parentElement) {
    if (e.getAttribute?.('data-dojo-attach-point') === 'viewport') return e;
  }
  return null;
}

// The matrix from the element's own user space into diagram units (inside the viewport).
export function matrixToDiagram(element) {
  const viewport = viewportOf(element);
  let m = IDENTITY.slice();
  for (let e = element; e !== null && e !== viewport; e = e.parentElement) {
    const own = transformMatrix(e.getAttribute('transform'));
    if (own !== null) m = multiply(own, m);
  }
  return m;
}

// The matrix from the element's parent's user space into diagram units.
export function parentMatrix(element) {
  return element.parentElement === null ? IDENTITY.slice() : matrixToDiagram(element.parentElement);
}

function boxOfPoints(points) {
  const xs = points.map((p) => p.x);
  const ys = points.map((p) => p.y);
  const x = Math.min(...xs);
  const y = Math.min(...ys);
  return {x, y, width: Math.max(...xs) - x, height: Math.max(...ys) - y};
}

// Corners of a box through a matrix, as a box.
function mapBox(m, b) {
  return boxOfPoints([{x: b.x, y: b.y}, {x: b.x + b.width, y: b.y},
                      {x: b.x, y: b.y + b.height}, {x: b.x + b.width, y: b.y + b.height}]
                         .map((p) => apply(m, p)));
}

function unionOf(boxes) {
  if (boxes.length === 0) return null;
  return boxOfPoints(boxes.flatMap((b) => [{x: b.x, y: b.y},
                                           {x: b.x + b.width, y: b.y + b.height}]));
}

// The box of an element's geometry in its own user space (before its own transform), as
// getBBox gives it but from the attributes in doubles where the form is a simple one (the
// browser's boxes are single precision); null when it draws nothing.
function partBox(element) {
  const n = (name) => readLength(element, name);
  switch (element.localName) {
    case 'metadata': case 'title': case 'desc':
      return null;
    case 'rect':
      if ([n('x'), n('y'), n('width'), n('height')].every(Number.isFinite)) {
        return {x: n('x'), y: n('y'), width: n('width'), height: n('height')};
      }
      break;
    case 'circle':
      if ([n('cx'), n('cy'), n('r')].every(Number.isFinite)) {
        return {x: n('cx') - n('r'), y: n('cy') - n('r'), width: 2 * n('r'), height: 2 * n('r')};
      }
      break;
    case 'ellipse':
      if ([n('cx'), n('cy'), n('rx'), n('ry')].every(Number.isFinite)) {
        return {x: n('cx') - n('rx'), y: n('cy') - n('ry'), width: 2 * n('rx'),
                height: 2 * n('ry')};
      }
      break;
    case 'line':
      if ([n('x1'), n('y1'), n('x2'), n('y2')].every(Number.isFinite)) {
        return boxOfPoints([{x: n('x1'), y: n('y1')}, {x: n('x2'), y: n('y2')}]);
      }
      break;
    case 'polygon':
    case 'polyline': {
      const points = parsePoints(element.getAttribute('points'));
      if (points !== null && points.length > 0) return boxOfPoints(points);
      break;
    }
    case 'path': {
      const commands = parsePath(element.getAttribute('d'));
      if (commands !== null && commands.every((c) => c.cmd !== 'A')) {
        return boxOfPoints(commands.filter((c) => c.cmd !== 'Z')
                               .map(({values: v}) => ({x: v[0], y: v[1]})));
      }
      break;
    }
    case 'g': {
      const boxes = [];
      for (const child of element.children) {
        const box = partBox(child);
        if (box === null) continue;
        const own = transformMatrix(child.getAttribute('transform')) ?? IDENTITY;
        boxes.push(mapBox(own, box));
      }
      return unionOf(boxes);
    }
    default:
      break;
  }
  try {
    const b = element.getBBox();
    return {x: b.x, y: b.y, width: b.width, height: b.height};
  } catch {
    return null;
  }
}

// The shape's box in diagram units; null when it draws nothing.
export function boxOf(shape) {
  const box = partBox(shape);
  return box === null ? null : mapBox(matrixToDiagram(shape), box);
}

export function boxOfAll(shapes) {
  return unionOf(shapes.map(boxOf).filter((b) => b !== null));
}

// --- path data ------------------------------------------------------------------------------

const PATH_TOKEN = /\s*([MLAZmlaz])|\s*,?\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)/y;

// The path data as [{cmd, values}] of absolute M, L, A and Z commands (M first and only there),
// or null for anything else.
export function parsePath(d) {
  const commands = [];
  const text = (d ?? '').trim();
  let at = 0;
  while (at < text.length) {
    PATH_TOKEN.lastIndex = at;
    const m = PATH_TOKEN.exec(text);
    if (m === null) return null;
    at = PATH_TOKEN.lastIndex;
    if (m[1] !== undefined) {
      if (m[1] !== m[1].toUpperCase() && m[1] !== 'z') return null;
      commands.push({cmd: m[1].toUpperCase(), values: []});
    } else {
      if (commands.length === 0) return null;
      commands[commands.length - 1].values.push(Number(m[2]));
    }
    while (at < text.length && /\s/.test(text[at])) at++;
  }
  const arity = {M: 2, L: 2, A: 7, Z: 0};
  if (commands.length === 0 || commands[0].cmd !== 'M') return null;
  for (let i = 0; i < commands.length; i++) {
    const c = commands[i];
    if (c.values.length !== arity[c.cmd]) return null;
    if (c.cmd === 'M' && i > 0) return null;
    if (c.cmd === 'Z' && i !== commands.length - 1) return null;
  }
  return commands;
}

// Path data in the writers' form: "M x,y L x,y A r,r 0 large sweep x,y ... z".
export function pathText(commands) {
  return commands.map(({cmd, values: v}) => {
    if (cmd === 'Z') return 'z';
    if (cmd === 'A') {
      return `A${number(v[0])},${number(v[1])} ${number(v[2])} ${v[3]} ${v[4]} ` +
             `${number(v[5])},${number(v[6])}`;
    }
    return `${cmd}${number(v[0])},${number(v[1])}`;
  }).join(' ');
}

// The path mapped by m, or null when an arc cannot stay an arc (m not a similarity).
function mapPath(commands, m) {
  const scale = similarityScale(m);
  const mirrored = determinant(m) < 0;
  const out = [];
  for (const {cmd, values} of commands) {
    if (cmd === 'Z') {
      out.push({cmd, values: []});
      continue;
    }
    const n = values.length;
    const p = apply(m, {x: values[n - 2], y: values[n - 1]});
    if (cmd === 'A') {
      if (scale === null) return null;
      const sweep = mirrored ? 1 - values[4] : values[4];
      out.push({cmd, values: [values[0] * scale, values[1] * scale, values[2], values[3], sweep,
                              p.x, p.y]});
    } else {
      out.push({cmd, values: [p.x, p.y]});
    }
  }
  return out;
}

const POINT_LIST = /[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/g;

export function parsePoints(text) {
  const n = (text ?? '').match(POINT_LIST)?.map(Number) ?? [];
  if (n.length % 2 !== 0) return null;
  const points = [];
  for (let i = 0; i < n.length; i += 2) points.push({x: n[i], y: n[i + 1]});
  return points;
}

export function pointsText(points) {
  return points.map((p) => `${number(p.x)},${number(p.y)}`).join(' ');
}

// --- modelled figures -----------------------------------------------------------------------

const PLAIN_RECT_RX = '0.1px';

// An angle in degrees in [0, 360), with a hair's difference from a whole turn made 0.
function normalAngle(degrees) {
  let a = degrees % 360;
  if (a < 0) a += 360;
  if (Math.abs(a) < 1e-7 || Math.abs(a - 360) < 1e-7) a = 0;
  return a;
}

// The angle a direction of angle `degrees` takes under m; under a mirror the one of the two
// opposite directions that keeps an upright reading (-90..90 degrees).
function mappedAngle(degrees, m) {
  const r = (degrees * Math.PI) / 180;
  const v = applyLinear(m, {x: Math.cos(r), y: Math.sin(r)});
  let a = normalAngle((Math.atan2(v.y, v.x) * 180) / Math.PI);
  if (determinant(m) < 0 && a > 90 + 1e-9 && a < 270 - 1e-9) a = normalAngle(a + 180);
  return a;
}

// A rotate item of a core's transform: {angle, cx, cy, about: 'origin' | 'centre'}, {angle: 0}
// without a transform, null for anything else.
function coreRotation(element) {
  const text = element.getAttribute('transform');
  if (text === null || text.trim() === '') return {angle: 0, about: null};
  const items = parseTransform(text);
  if (items === null || items.length !== 1 || items[0].name !== 'rotate') return null;
  const v = items[0].values;
  if (v.length === 1) return {angle: v[0], about: 'origin'};
  if (v.length === 3) return {angle: v[0], cx: v[1], cy: v[2], about: 'centre'};
  return null;
}

// Attributes put in the writer's order: `order` first (those present), the rest as they were.
function reorderAttributes(element, order) {
  const all = [...element.attributes].map((a) => [a.namespaceURI, a.name, a.value, a.localName]);
  const rank = (name) => {
    const i = order.indexOf(name);
    return i < 0 ? order.length : i;
  };
  const sorted = all.map((a, i) => [a, i]).sort((p, q) => rank(p[0][1]) - rank(q[0][1]) ||
                                                          p[1] - q[1]).map((p) => p[0]);
  if (sorted.every((a, i) => a === all[i])) return;
  for (const [ns, , , local] of all) element.removeAttributeNS(ns, local);
  for (const [ns, name, value] of sorted) element.setAttributeNS(ns, name, value);
}

// Plans for the figure's parts: each answers a function that writes the change, or null when
// the writers' form cannot take m.

function rectPlan(core, m, keepSquare) {
  const x = readLength(core, 'x'), y = readLength(core, 'y');
  const w = readLength(core, 'width'), h = readLength(core, 'height');
  const rot = coreRotation(core);
  if (![x, y, w, h].every(Number.isFinite) || rot === null) return null;
  const rx = core.getAttribute('rx');
  const transformFirst = rot.about === 'origin' ||
                         (rot.about === null && (rx === null || rx === PLAIN_RECT_RX));
  let centre = {x: x + w / 2, y: y + h / 2};
  if (rot.about === 'origin') centre = apply(rotation(rot.angle), centre);
  if (rot.about === 'centre' && (Math.abs(rot.cx - centre.x) > 1e-4 ||
                                 Math.abs(rot.cy - centre.y) > 1e-4)) {
    return null;
  }
  const r = (rot.angle * Math.PI) / 180;
  const e1 = applyLinear(m, {x: Math.cos(r) * w / 2, y: Math.sin(r) * w / 2});
  const e2 = applyLinear(m, {x: -Math.sin(r) * h / 2, y: Math.cos(r) * h / 2});
  const l1 = Math.hypot(e1.x, e1.y), l2 = Math.hypot(e2.x, e2.y);
  if (Math.abs(e1.x * e2.x + e1.y * e2.y) > 1e-9 * Math.max(1, l1 * l2)) return null;
  if (keepSquare && Math.abs(l1 - l2) > 1e-9 * Math.max(1, l1)) return null;
  const angle = mappedAngle(rot.angle, m);
  const c = apply(m, centre);
  const width = 2 * l1, height = 2 * l2;
  return {
    centre, newCentre: c,
    write() {
      let at = c;
      if (angle !== 0 && transformFirst) at = apply(rotation(-angle), c);
      core.setAttribute('x', length(at.x - width / 2));
      core.setAttribute('y', length(at.y - height / 2));
      core.setAttribute('width', length(width));
      core.setAttribute('height', length(height));
      if (angle === 0) {
        core.removeAttribute('transform');
      } else if (transformFirst) {
        core.setAttribute('transform', `rotate(${angle.toFixed(6)})`);
        reorderAttributes(core, ['trv-role', 'transform', 'x', 'y', 'width', 'height', 'rx', 'ry']);
      } else {
        core.setAttribute('transform', `rotate(${angle.toFixed(6)} ${number(c.x)},${number(c.y)})`);
        reorderAttributes(core, ['trv-role', 'x', 'y', 'width', 'height', 'transform', 'rx', 'ry']);
      }
    },
  };
}

function ellipsePlan(core, m) {
  const cx = readLength(core, 'cx'), cy = readLength(core, 'cy');
  const rx = readLength(core, 'rx'), ry = readLength(core, 'ry');
  const rot = coreRotation(core);
  if (![cx, cy, rx, ry].every(Number.isFinite) || rot === null || rot.about === 'centre') {
    return null;
  }
  const centre = rot.about === 'origin' ? apply(rotation(rot.angle), {x: cx, y: cy})
                                        : {x: cx, y: cy};
  const r = (rot.angle * Math.PI) / 180;
  const e1 = applyLinear(m, {x: Math.cos(r) * rx, y: Math.sin(r) * rx});
  const e2 = applyLinear(m, {x: -Math.sin(r) * ry, y: Math.cos(r) * ry});
  const l1 = Math.hypot(e1.x, e1.y), l2 = Math.hypot(e2.x, e2.y);
  if (Math.abs(e1.x * e2.x + e1.y * e2.y) > 1e-9 * Math.max(1, l1 * l2)) return null;
  const angle = mappedAngle(rot.angle, m);
  const c = apply(m, centre);
  return {
    centre, newCentre: c,
    write() {
      const at = angle === 0 ? c : apply(rotation(-angle), c);
      if (angle === 0) core.removeAttribute('transform');
      else core.setAttribute('transform', `rotate(${angle.toFixed(6)})`);
      core.setAttribute('cx', length(at.x));
      core.setAttribute('cy', length(at.y));
      core.setAttribute('rx', length(l1));
      core.setAttribute('ry', length(l2));
      reorderAttributes(core, ['trv-role', 'transform', 'cx', 'cy', 'rx', 'ry']);
    },
  };
}

function circlePlan(core, m) {
  const cx = readLength(core, 'cx'), cy = readLength(core, 'cy'), r = readLength(core, 'r');
  const scale = similarityScale(m);
  if (![cx, cy, r].every(Number.isFinite) || scale === null ||
      core.getAttribute('transform') !== null) {
    return null;
  }
  const centre = {x: cx, y: cy};
  const c = apply(m, centre);
  return {
    centre, newCentre: c,
    write() {
      core.setAttribute('cx', length(c.x));
      core.setAttribute('cy', length(c.y));
      core.setAttribute('r', length(r * scale));
    },
  };
}

// A path, line, polygon or polyline without a transform of its own, its points mapped by m.
function pointsPlan(element, m) {
  if (element.getAttribute('transform') !== null) return null;
  switch (element.localName) {
    case 'path': {
      const commands = parsePath(element.getAttribute('d'));
      const mapped = commands === null ? null : mapPath(commands, m);
      if (mapped === null) return null;
      return () => element.setAttribute('d', pathText(mapped));
    }
    case 'line': {
      const v = ['x1', 'y1', 'x2', 'y2'].map((n) => readLength(element, n));
      if (!v.every(Number.isFinite)) return null;
      const px = element.getAttribute('x1').trim().endsWith('px') ? length : number;
      const a = apply(m, {x: v[0], y: v[1]}), b = apply(m, {x: v[2], y: v[3]});
      return () => {
        element.setAttribute('x1', px(a.x));
        element.setAttribute('y1', px(a.y));
        element.setAttribute('x2', px(b.x));
        element.setAttribute('y2', px(b.y));
      };
    }
    case 'polygon':
    case 'polyline': {
      const points = parsePoints(element.getAttribute('points'));
      if (points === null) return null;
      return () => element.setAttribute('points', pointsText(points.map((p) => apply(m, p))));
    }
    default:
      return null;
  }
}

// The centre of a part drawn by points, from its box in its parent's space.
function localCentre(element) {
  try {
    const b = element.getBBox();
    return {x: b.x + b.width / 2, y: b.y + b.height / 2};
  } catch {
    return {x: 0, y: 0};
  }
}

const TEXT_TRANSFORM =
    /^\s*scale\(\s*1\s*[, ]\s*-1\s*\)\s*(?:,?\s*rotate\(\s*([-+.\deE]+)\s*\)\s*)?$/;

// A text group "scale(1,-1)[, rotate(-b)]" follows the figure: its lines keep their place
// relative to the figure's centre in the text's own frame, the frame takes the new angle.
function textPlan(group, from, to, m, turns) {
  const match = TEXT_TRANSFORM.exec(group.getAttribute('transform') ?? '');
  if (match === null) return null;
  const b = normalAngle(match[1] === undefined ? 0 : -Number(match[1]));
  const nb = turns ? mappedAngle(b, m) : b;
  // A layer point p in the text's frame: R(b)·S·p.
  const frame = (deg, p) => apply(rotation(deg), {x: p.x, y: -p.y});
  const was = frame(b, from);
  const now = frame(nb, to);
  const shift = {x: now.x - was.x, y: now.y - was.y};
  const lines = [...group.querySelectorAll('text, tspan')].filter((t) => t.hasAttribute('x') ||
                                                                          t.hasAttribute('y'));
  return () => {
    for (const line of lines) {
      for (const [name, delta] of [['x', shift.x], ['y', shift.y]]) {
        const v = readLength(line, name);
        if (!Number.isFinite(v)) continue;
        const px = line.getAttribute(name).trim().endsWith('px');
        line.setAttribute(name, px ? length(v + delta) : number(v + delta));
      }
    }
    let text = 'scale(1,-1)';
    if (nb !== 0) {
      const shown = nb > 180 ? nb - 360 : nb;
      text += `, rotate(${number(-shown)})`;
    }
    group.setAttribute('transform', text);
  };
}

const MODELLED_GROUPS = ['cluster', 'axial'];

// The writes that take m (in the group's own space) into a modelled group, or null.
function modelledPlan(group, m) {
  const writes = [];
  const children = [...group.children].filter((e) => e.localName !== 'metadata');
  const core = children.find((e) => e.getAttribute('trv-role') === 'core') ?? null;
  let figure = null;
  if (core !== null) {
    const square = core.getAttribute('trv-agent') === 'square';
    if (core.localName === 'rect') figure = rectPlan(core, m, square);
    else if (core.localName === 'ellipse') figure = ellipsePlan(core, m);
    else if (core.localName === 'circle') figure = circlePlan(core, m);
    else {
      const write = pointsPlan(core, m);
      if (write !== null) {
        const centre = localCentre(core);
        figure = {centre, newCentre: apply(m, centre), write};
      }
    }
    if (figure === null) return null;
    writes.push(() => figure.write());
  }
  for (const child of children) {
    if (child === core) continue;
    if (child.getAttribute('trv-agent') === 'text') {
      const from = figure?.centre ?? localCentre(child);
      const to = figure?.newCentre ?? apply(m, from);
      // A circle does not turn about itself, nor does its text.
      const write = textPlan(child, from, to, m, core?.localName !== 'circle');
      if (write === null) return null;
      writes.push(write);
      continue;
    }
    const geometry = child.localName === 'g' ? groupPointsPlan(child, m) : pointsPlan(child, m);
    if (geometry === null) return null;
    writes.push(geometry);
  }
  return () => writes.forEach((w) => w());
}

// A plain group of point-drawn parts (terminators, marks) without transforms.
function groupPointsPlan(group, m) {
  if (group.getAttribute('transform') !== null) return null;
  const writes = [];
  for (const child of group.children) {
    if (child.localName === 'metadata') continue;
    const write = child.localName === 'g' ? groupPointsPlan(child, m) : pointsPlan(child, m);
    if (write === null) return null;
    writes.push(write);
  }
  return () => writes.forEach((w) => w());
}

// Applies m (diagram units) to the top-level shape; answers 'geometry' when the figure's own
// form took it, 'transform' when it went in front of the shape's transform.
// Shapes whose own modules take a change into their geometry (placed symbols, symbols.js):
// each taker(shape, m in the parent's units) answers true when it did.
export const SHAPE_TAKERS = [];

export function transformShape(shape, m) {
  const toParent = parentMatrix(shape);
  const fromParent = invert(toParent) ?? IDENTITY.slice();
  const inParent = multiply(fromParent, multiply(m, toParent));
  if (SHAPE_TAKERS.some((take) => take(shape, inParent))) return 'geometry';
  const own = shape.getAttribute('transform');
  const ownItems = own === null ? [] : parseTransform(own);
  const ownMatrix = own === null ? IDENTITY.slice() : transformMatrix(own);
  const moved = ownItems !== null && ownMatrix !== null && isTranslation(ownMatrix);
  if (moved && MODELLED_GROUPS.includes(shape.getAttribute('trv-agent'))) {
    const local = multiply(invert(ownMatrix), multiply(inParent, ownMatrix));
    const plan = modelledPlan(shape, local);
    if (plan !== null) {
      plan();
      return 'geometry';
    }
  }
  if (own === null && shape.localName !== 'g') {
    const plan = pointsPlan(shape, inParent);
    if (plan !== null) {
      plan();
      return 'geometry';
    }
  }
  setTransform(shape, prependTransform(own, inParent));
  return 'transform';
}

export function rotateShape(shape, degrees, about) {
  return transformShape(shape, rotation(degrees, about.x, about.y));
}

export function scaleShape(shape, sx, sy, anchor) {
  return transformShape(shape, scaling(sx, sy, anchor.x, anchor.y));
}

export function flipShape(shape, direction, at) {
  return transformShape(shape, mirror(direction, at));
}
