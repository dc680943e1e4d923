// Geometry of street profiles: connected straight and circular segments in diagram units (y up),
// their offsets, lengths, pieces and path data.
//
// Contract:
//  - A segment is {type: 'L', a, b} or {type: 'A', a, b, c, r, delta}: an arc about c of
//    radius r from a to b turning by delta radians (positive counter-clockwise, y up).
//  - segmentsOf(d) reads path data of absolute M, L, A (circular arcs) and a final z into
//    {segments, closed}; null for anything else. pathData(segments, closed) writes it back in
//    the writers' form ("M x,y L x,y A r,r 0 large sweep x,y", " z" when closed).
//  - offsetProfile(segments, d, closed) is the profile d units to the left of the direction of
//    travel: lines shifted and mitred where two lines meet, arcs concentric; a gap between two
//    offset pieces is bridged by a line.
//  - lengthOf, pointAt(segments, s) ({x, y, tangent}), pieces(segments, from, to) (the part
//    between two distances along the profile), sideOf(segments, p) ({s, offset} of the nearest
//    point: offset positive on the left).
//  - keptIntervals(segments, inside) are the stretches [from, to] along the profile whose points
//    do not satisfy inside(p) (null: the whole profile); their ends are found to a thousandth
//    of a unit.

import {number} from './tools.js';

const TAU = 2 * Math.PI;
const sub = (p, q) => ({x: p.x - q.x, y: p.y - q.y});
const add = (p, q) => ({x: p.x + q.x, y: p.y + q.y});
const mul = (p, k) => ({x: p.x * k, y: p.y * k});
const cross = (p, q) => p.x * q.y - p.y * q.x;
const dot = (p, q) => p.x * q.x + p.y * q.y;
const len = (p) => Math.hypot(p.x, p.y);
const unit = (p) => {
  const l = len(p);
  return l === 0 ? {x: 0, y: 0} : {x: p.x / l, y: p.y / l};
};
const left = (p) => ({x: -p.y, y: p.x});
export const geom = {sub, add, mul, cross, dot, len, unit, left};

// The arc from a to b of radius r with the path's flags, or a line when no circle fits.
export function arcSegment(a, b, r, large, sweep) {
  const chord = sub(b, a);
  const half = len(chord) / 2;
  if (half === 0 || !(r > 0)) return {type: 'L', a, b};
  const radius = Math.max(r, half);
  const rise = Math.sqrt(Math.max(0, radius * radius - half * half));
  // A short counter-clockwise arc has its centre on the left of the chord.
  const side = large !== sweep ? 1 : -1;
  const c = add(mul(add(a, b), 0.5), mul(unit(left(chord)), side * rise));
  let delta = Math.atan2(b.y - c.y, b.x - c.x) - Math.atan2(a.y - c.y, a.x - c.x);
  if (sweep) {
    while (delta <= 0) delta += TAU;
  } else {
    while (delta >= 0) delta -= TAU;
  }
  return {type: 'A', a, b, c, r: radius, delta};
}

// The arc through a, the point t and b; a line when they lie on one line.
export function arcThrough(a, t, b) {
  const chord = sub(b, a);
  const toT = sub(t, a);
  const d = 2 * cross(toT, chord);
  if (Math.abs(d) <= 1e-9 * dot(chord, chord)) return {type: 'L', a, b};
  const a2 = dot(toT, toT);
  const b2 = dot(chord, chord);
  const c = add(a, {x: (chord.y * a2 - toT.y * b2) / d, y: (toT.x * b2 - chord.x * a2) / d});
  const r = len(sub(a, c));
  const angle = (p) => Math.atan2(p.y - c.y, p.x - c.x);
  const ccw = cross(sub(t, a), sub(b, t)) > 0;
  let delta = angle(b) - angle(a);
  if (ccw) {
    while (delta <= 0) delta += TAU;
  } else {
    while (delta >= 0) delta -= TAU;
  }
  return {type: 'A', a, b, c, r, delta};
}

export function segmentsOf(d) {
  const tokens = (d ?? '').match(/[MLAZmlaz]|[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?/g);
  if (tokens === null || tokens[0] !== 'M') return null;
  const segments = [];
  let closed = false;
  let at = null;
  let command = null;
  let i = 0;
  const take = (n) => {
    const values = tokens.slice(i, i + n).map(Number);
    if (values.length < n || values.some((v) => !Number.isFinite(v))) return null;
    i += n;
    return values;
  };
  while (i < tokens.length) {
    if (/^[A-Za-z]$/.test(tokens[i])) {
      command = tokens[i++];
      if (!'MLAZz'.includes(command)) return null;
      if (command === 'Z' || command === 'z') {
        if (i !== tokens.length) return null;
        closed = true;
        break;
      }
      continue;
    }
    if (command === 'M') {
      if (at !== null) return null;
      const v = take(2);
      if (v === null) return null;
      at = {x: v[0], y: v[1]};
      command = 'L';
    } else if (command === 'L') {
      const v = take(2);
      if (v === null) return null;
      const b = {x: v[0], y: v[1]};
      segments.push({type: 'L', a: at, b});
      at = b;
    } else if (command === 'A') {
      const v = take(7);
      if (v === null || v[0] !== v[1]) return null;
      const b = {x: v[5], y: v[6]};
      segments.push(arcSegment(at, b, v[0], v[3] === 1, v[4] === 1));
      at = b;
    } else {
      return null;
    }
  }
  if (segments.length === 0) return null;
  return {segments, closed};
}

const pt = (p) => `${number(p.x)},${number(p.y)}`;

function segmentText(s) {
  if (s.type === 'L') return `L${pt(s.b)}`;
  const large = Math.abs(s.delta) > Math.PI ? 1 : 0;
  const sweep = s.delta > 0 ? 1 : 0;
  return `A${number(s.r)},${number(s.r)} 0 ${large} ${sweep} ${pt(s.b)}`;
}

export function pathData(segments, closed = false) {
  if (segments.length === 0) return '';
  let d = `M${pt(segments[0].a)}`;
  for (const s of segments) {
    // An arc of a whole turn cannot be written as one: two halves.
    if (s.type === 'A' && Math.abs(s.delta) >= TAU - 1e-9) {
      const mid = pointOnSegment(s, segmentLength(s) / 2);
      d += ` ${segmentText(subSegment(s, 0, segmentLength(s) / 2))}`;
      d += ` ${segmentText({...s, a: mid, delta: s.delta / 2})}`;
      continue;
    }
    d += ` ${segmentText(s)}`;
  }
  return closed ? `${d} z` : d;
}

export const segmentLength = (s) => (s.type === 'L' ? len(sub(s.b, s.a)) : s.r * Math.abs(s.delta));

export function lengthOf(segments) {
  let total = 0;
  for (const s of segments) total += segmentLength(s);
  return total;
}

function pointOnSegment(s, at) {
  if (s.type === 'L') {
    const l = segmentLength(s);
    const t = l === 0 ? 0 : at / l;
    return add(s.a, mul(sub(s.b, s.a), t));
  }
  const angle = Math.atan2(s.a.y - s.c.y, s.a.x - s.c.x) + Math.sign(s.delta) * at / s.r;
  return {x: s.c.x + s.r * Math.cos(angle), y: s.c.y + s.r * Math.sin(angle)};
}

function tangentOf(s, at) {
  if (s.type === 'L') return unit(sub(s.b, s.a));
  const p = pointOnSegment(s, at);
  const radial = unit(sub(p, s.c));
  return s.delta > 0 ? left(radial) : mul(left(radial), -1);
}

function subSegment(s, from, to) {
  const a = pointOnSegment(s, from);
  const b = pointOnSegment(s, to);
  if (s.type === 'L') return {type: 'L', a, b};
  return {...s, a, b, delta: Math.sign(s.delta) * (to - from) / s.r};
}

export function pointAt(segments, distance) {
  let rest = distance;
  for (let i = 0; i < segments.length; i++) {
    const s = segments[i];
    const l = segmentLength(s);
    if (rest <= l || i === segments.length - 1) {
      const at = Math.max(0, Math.min(l, rest));
      return {...pointOnSegment(s, at), tangent: tangentOf(s, at)};
    }
    rest -= l;
  }
  return null;
}

// The segments between two distances along the profile.
export function pieces(segments, from, to) {
  const out = [];
  let start = 0;
  for (const s of segments) {
    const l = segmentLength(s);
    const a = Math.max(from, start);
    const b = Math.min(to, start + l);
    if (b > a + 1e-9) out.push(subSegment(s, a - start, b - start));
    start += l;
  }
  return out;
}

function offsetSegment(s, d) {
  if (s.type === 'L') {
    const n = mul(unit(left(sub(s.b, s.a))), d);
    return {type: 'L', a: add(s.a, n), b: add(s.b, n)};
  }
  // The centre lies on the left of a counter-clockwise arc.
  const r = s.delta > 0 ? s.r - d : s.r + d;
  if (!(r > 1e-6)) return null;
  const at = (p) => add(s.c, mul(unit(sub(p, s.c)), r));
  return {...s, a: at(s.a), b: at(s.b), r};
}

function lineCrossing(p, q) {
  const u = sub(p.b, p.a);
  const v = sub(q.b, q.a);
  const den = cross(u, v);
  if (Math.abs(den) < 1e-9 * len(u) * len(v)) return null;
  const t = cross(sub(q.a, p.a), v) / den;
  return add(p.a, mul(u, t));
}

export function offsetProfile(segments, d, closed = false) {
  if (d === 0) return segments.map((s) => ({...s}));
  const shifted = segments.map((s) => offsetSegment(s, d)).filter((s) => s !== null);
  const n = shifted.length;
  for (let i = 0; i < n; i++) {
    const j = i + 1;
    if (j >= n && !closed) break;
    const p = shifted[i];
    const q = shifted[j % n];
    if (p.type === 'L' && q.type === 'L' && p !== q) {
      const x = lineCrossing(p, q);
      if (x !== null) {
        p.b = x;
        q.a = x;
      }
    }
  }
  const out = [];
  for (let i = 0; i < n; i++) {
    const s = shifted[i];
    if (out.length > 0) {
      const last = out[out.length - 1];
      if (len(sub(last.b, s.a)) > 1e-6) out.push({type: 'L', a: last.b, b: s.a});
    }
    out.push(s);
  }
  if (closed && out.length > 1 && len(sub(out[out.length - 1].b, out[0].a)) > 1e-6) {
    out.push({type: 'L', a: out[out.length - 1].b, b: out[0].a});
  }
  return out;
}

// The nearest point of the profile to p: {s, offset, distance}, offset positive on the left.
export function sideOf(segments, p) {
  let best = null;
  let start = 0;
  for (const s of segments) {
    const l = segmentLength(s);
    let at;
    if (s.type === 'L') {
      const u = sub(s.b, s.a);
      at = l === 0 ? 0 : Math.max(0, Math.min(l, dot(sub(p, s.a), u) / l));
    } else {
      const a0 = Math.atan2(s.a.y - s.c.y, s.a.x - s.c.x);
      let turn = (Math.atan2(p.y - s.c.y, p.x - s.c.x) - a0) * Math.sign(s.delta);
      while (turn < 0) turn += TAU;
      const end = Math.abs(s.delta);
      at = turn <= end ? turn * s.r : (turn - end < TAU - turn ? l : 0);
    }
    const q = pointOnSegment(s, at);
    const distance = len(sub(p, q));
    if (best === null || distance < best.distance - 1e-9) {
      const side = cross(tangentOf(s, at), sub(p, q)) >= 0 ? 1 : -1;
      best = {s: start + at, offset: side * distance, distance,
              inside: at > 1e-9 && at < l - 1e-9};
    }
    start += l;
  }
  return best;
}

export function keptIntervals(segments, inside) {
  const total = lengthOf(segments);
  if (total === 0) return [];
  if (inside === null) return [[0, total]];
  // A foot apart: a crossing is many feet wide; the edges are then found by halving.
  const steps = Math.max(16, Math.min(4000, Math.ceil(total / 12)));
  const at = (s) => inside(pointAt(segments, s));
  const edge = (a, b, insideAtA) => {
    for (let k = 0; k < 40 && b - a > 1e-4; k++) {
      const m = (a + b) / 2;
      if (at(m) === insideAtA) a = m; else b = m;
    }
    return (a + b) / 2;
  };
  const kept = [];
  let prev = at(0);
  let from = prev ? null : 0;
  for (let k = 1; k <= steps; k++) {
    const s = (total * k) / steps;
    const now = at(s);
    if (now !== prev) {
      const x = edge((total * (k - 1)) / steps, s, prev);
      if (now) {
        kept.push([from, x]);
        from = null;
      } else {
        from = x;
      }
      prev = now;
    }
  }
  if (from !== null) kept.push([from, total]);
  return kept.filter(([a, b]) => b - a > 1e-3);
}
