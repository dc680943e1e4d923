// Painted stripes along a profile: the pattern list of a stripe, its visible path data, and the
// gaps the stripe eraser cuts.
//
// Contract:
//  - A pattern item is {pattern, start (fraction 0..1), paintable, dash, gap, initDash, initGap,
//    innerGap}; readItems(patternsElement) reads the writer's "patterns" list, writeItems(doc,
//    items) writes one ("item" with spattern, nstartPct, bpaintable and, for the kinds other
//    than invisible, singlesolid and doublesolid, ndashLength, ngapLength, ninitDash, ninitGap).
//  - stripePath(profile, items, {kept, width, innerGap}) is the visible path data: each
//    pattern from its start to the next one's, inside the kept stretches [from, to] (the whole
//    profile when not given): solid, dashes (initial dash, then dash and gap; no dash starts
//    within twice the stripe width of a stretch's end), double kinds on the two side lines
//    max(width, innerGap) apart (dashsolid: dashes on the left line, soliddash on the right,
//    doubledash paired), circles of innerGap across every gap length, irregular a jagged line
//    every 18 units on a straight profile (solid on a curved one), invisible nothing.
//  - withGap(items, from, to) is the pattern list with an invisible stretch from the fraction
//    `from` to `to`, the pattern there before resuming after it.

import {lengthOf, offsetProfile, pathData, pieces, pointAt, sideOf} from './streetgeom.js';
import {number, SVG_NS} from './tools.js';

export const DASHED = new Set(['singledash', 'doubledash', 'soliddash', 'dashsolid', 'circles',
                               'irregular']);
const SIDES = {doublesolid: ['singlesolid', 'singlesolid'], doubledash: ['singledash', 'singledash'],
               soliddash: ['singlesolid', 'singledash'], dashsolid: ['singledash', 'singlesolid']};
export const PATTERNS = Object.freeze(['invisible', 'singlesolid', 'singledash', 'doublesolid',
                                       'dashsolid', 'soliddash', 'circles', 'irregular',
                                       'doubledash']);

const num = (text, fallback) => {
  const v = Number(text);
  return text !== null && text !== undefined && text !== '' && Number.isFinite(v) ? v : fallback;
};

export function readItems(patterns, defaults = {}) {
  if (!patterns) return [];
  return [...patterns.children].filter((e) => e.localName === 'item').map((e) => {
    const dash = num(e.getAttribute('ndashLength'), defaults.dash ?? 96);
    const gap = num(e.getAttribute('ngapLength'), defaults.gap ?? 48);
    return {pattern: e.getAttribute('spattern') || 'singlesolid',
            start: num(e.getAttribute('nstartPct'), 0),
            paintable: e.getAttribute('bpaintable') !== 'false',
            dash, gap, initDash: num(e.getAttribute('ninitDash'), dash),
            initGap: num(e.getAttribute('ninitGap'), 0)};
  }).sort((a, b) => a.start - b.start);
}

export function writeItems(doc, items) {
  const list = doc.createElementNS(SVG_NS, 'patterns');
  list.setAttribute('type', 'array');
  list.append('\n');
  for (const item of items) {
    if (item.start >= 0.999) continue;
    const e = doc.createElementNS(SVG_NS, 'item');
    e.setAttribute('spattern', item.pattern);
    e.setAttribute('nstartPct', number(Number(item.start.toFixed(4))));
    e.setAttribute('bpaintable', item.paintable === false ? 'false' : 'true');
    if (!['invisible', 'singlesolid', 'doublesolid'].includes(item.pattern)) {
      e.setAttribute('ndashLength', number(Number(item.dash.toFixed(2))));
      e.setAttribute('ngapLength', number(Number(item.gap.toFixed(2))));
      e.setAttribute('ninitDash', number(Number((item.initDash ?? item.dash).toFixed(2))));
      e.setAttribute('ninitGap', number(Number((item.initGap ?? 0).toFixed(2))));
    }
    list.append(e, '\n');
  }
  return list;
}

// The dashes of one run from p to q: [[from, to], ...].
function dashRun(p, q, item, rest) {
  const out = [];
  let position = p;
  let dash = item.initDash > 0 ? item.initDash : item.dash;
  let gap = !(item.initDash > 0) && item.initGap > 0 ? item.initGap : item.gap;
  let onDash = !(!(item.initDash > 0) && item.initGap > 0);
  if (!(item.dash > 0) && !(dash > 0)) return [[p, q]];
  while (q - position > rest) {
    if (onDash) {
      out.push([position, Math.min(position + dash, q)]);
      position += dash;
      dash = item.dash;
    } else {
      position += gap;
      gap = item.gap;
    }
    onDash = !onDash;
    if (!(item.dash + item.gap > 0)) break;
  }
  return out;
}

const isStraight = (profile) => profile.every((s) => s.type === 'L') &&
    profile.every((s, i) => i === 0 || Math.abs((s.b.x - s.a.x) * (profile[0].b.y - profile[0].a.y) -
                                                (s.b.y - s.a.y) * (profile[0].b.x - profile[0].a.x)) < 1e-6);

// A little generator that repeats its values after seed 1.
function generator() {
  let seed = 1;
  return () => {
    seed = (seed * 214013 + 2531011) >>> 0;
    return (seed >>> 16) & 0x7fff;
  };
}

export function stripePath(profile, items, {kept = null, width = 1, innerGap = 0, closed = false} = {}) {
  const total = lengthOf(profile);
  if (total === 0) return '';
  const list = items.length > 0 ? items : [{pattern: 'singlesolid', start: 0, dash: 100, gap: 50,
                                            initDash: 100, initGap: 0}];
  const stretches = kept ?? [[0, total]];
  const c = Math.max(width, innerGap) || 20;
  let side = null;
  const sideProfile = (k) => {
    side ??= [offsetProfile(profile, c / 2, closed), offsetProfile(profile, -c / 2, closed)];
    return side[k];
  };
  // A distance along the base profile carried to a side line.
  const onSide = (k, s) => {
    if (s <= 0) return 0;
    const p = pointAt(profile, s);
    const q = sideOf(sideProfile(k), {x: p.x - p.tangent.y * (k === 0 ? c / 2 : -c / 2),
                                      y: p.y + p.tangent.x * (k === 0 ? c / 2 : -c / 2)});
    return Math.min(q.s, lengthOf(sideProfile(k)));
  };
  const parts = [];
  const solid = (prof, a, b) => {
    if (b - a > 1e-6) parts.push(pathData(pieces(prof, a, b)));
  };
  list.forEach((item, i) => {
    const from = item.start * total;
    const to = i + 1 < list.length ? list[i + 1].start * total : total;
    for (const [ka, kb] of stretches) {
      const a = Math.max(from, ka);
      const b = Math.min(to, kb);
      if (b - a <= 1e-6) continue;
      const rest = 2 * width;
      switch (item.pattern) {
        case 'invisible':
          break;
        case 'singledash':
          for (const [x, y] of dashRun(a, b, item, rest)) solid(profile, x, y);
          break;
        case 'doubledash':
          for (const [x, y] of dashRun(a, b, item, rest)) {
            for (const k of [0, 1]) solid(sideProfile(k), onSide(k, x), onSide(k, y));
          }
          break;
        case 'doublesolid':
        case 'dashsolid':
        case 'soliddash':
          SIDES[item.pattern].forEach((kind, k) => {
            if (kind === 'singlesolid') {
              solid(sideProfile(k), onSide(k, a), onSide(k, b));
            } else {
              for (const [x, y] of dashRun(a, b, item, rest)) {
                solid(sideProfile(k), onSide(k, x), onSide(k, y));
              }
            }
          });
          break;
        case 'circles': {
          const r = Math.trunc(innerGap / 2 * 1000) / 1000 || width / 2;
          const step = item.gap > 0 ? item.gap : 100;
          for (let s = a; s < b; s += step) {
            const p = pointAt(profile, s);
            parts.push(`M${number(p.x - r)},${number(p.y)} a${number(r)},${number(r)} 0 1 1 ` +
                       `${number(2 * r)},0 a${number(r)},${number(r)} 0 1 1 ${number(-2 * r)},0`);
          }
          break;
        }
        case 'irregular': {
          if (!isStraight(profile)) {
            solid(profile, a, b);
            break;
          }
          const next = generator();
          const start = pointAt(profile, a);
          let d = `M${number(start.x)},${number(start.y)}`;
          for (let s = a + 18; s < b; s += 18) {
            const p = pointAt(profile, s);
            const off = width * 0.5 * (2 * next() - 32767) / 32767;
            d += `L${number(p.x - p.tangent.y * off)},${number(p.y + p.tangent.x * off)}`;
          }
          const end = pointAt(profile, b);
          parts.push(`${d}L${number(end.x)},${number(end.y)}`);
          break;
        }
        default:
          solid(profile, a, b);
      }
    }
  });
  return parts.join(' ');
}

// The items with an invisible stretch between two fractions.
export function withGap(items, from, to) {
  const a = Math.max(0, Math.min(from, to));
  const b = Math.min(1, Math.max(from, to));
  const list = items.length > 0 ? items.map((i) => ({...i}))
                                : [{pattern: 'singlesolid', start: 0, paintable: true, dash: 100,
                                    gap: 50, initDash: 100, initGap: 0}];
  const at = (f) => {
    let found = list[0];
    for (const item of list) if (item.start <= f + 1e-12) found = item;
    return found;
  };
  const resume = {...at(b), start: b};
  const kept = list.filter((i) => i.start < a - 1e-9 || i.start > b + 1e-9);
  const out = [...kept.filter((i) => i.start < a), {...at(a), pattern: 'invisible', start: a,
                                                    paintable: true},
               ...(b < 0.999 ? [resume] : []), ...kept.filter((i) => i.start > b)];
  if (out[0].start > 0) out.unshift({...list[0], start: 0});
  // An invisible stretch from the start replaces the first pattern.
  return out.filter((item, i) => !(i + 1 < out.length && Math.abs(out[i + 1].start - item.start) < 1e-9));
}
