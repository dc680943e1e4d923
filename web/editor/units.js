// Lengths of the create options and the panels, read as diagram units (one unit a real inch).
//
// Contract:
//  - parseLength(value) answers the length in inches of a number (taken as inches) or of a text
//    "<number> <unit>" with the unit one of in, inch, inches, ", ft, foot, feet, ', yd, mm, cm,
//    m, pt (blanks between optional, any case; no unit means inches). Anything else, a negative
//    or a non-finite number answers NaN, so a caller falls back to its default.
//  - strokeWidthOf(options, fallback) is userSettings.strokeWidth read that way when it is a
//    positive length, else the fallback.

const PER_INCH = Object.freeze({
  '': 1, 'in': 1, 'inch': 1, 'inches': 1, '"': 1,
  'ft': 12, 'foot': 12, 'feet': 12, '\'': 12,
  'yd': 36,
  'mm': 1 / 25.4, 'cm': 1 / 2.54, 'm': 1000 / 25.4,
  'pt': 1 / 72,
});

export function parseLength(value) {
  if (typeof value === 'number') return Number.isFinite(value) && value >= 0 ? value : NaN;
  if (typeof value !== 'string') return NaN;
  const match = /^\s*([+]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?)\s*([a-zA-Z]*|"|')\s*$/.exec(value);
  if (match === null) return NaN;
  const factor = PER_INCH[match[2].toLowerCase()];
  if (factor === undefined) return NaN;
  const inches = Number(match[1]) * factor;
  // Twelve digits: "25.4 mm" is one inch, not a hair under it.
  return Number.isFinite(inches) ? Number(inches.toPrecision(12)) : NaN;
}

export function strokeWidthOf(options, fallback) {
  const width = parseLength(options?.userSettings?.strokeWidth);
  return width > 0 ? width : fallback;
}
