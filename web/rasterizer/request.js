// The options of a rasterize request read into what the picture needs.
//
// Contract of readRequest(options) → {data, resolution, width, height, margin, format, quality,
// viewKey, includeAttachments, includeFieldMeasurements, includePrefix, trim, warnings}:
//  - data: the SVG text ("data"); a missing or non-text "data" is an error.
//  - resolution: pixels per inch: "resolutionPixels" (a positive number, default 96) per
//    "resolutionUnit" ("inch" or absent; "cm" and "mm" are converted); another unit is an error.
//  - width, height, margin: a number is pixels; a text is a length ("8.5 in", "2 cm", read by
//    units.js) turned into pixels at the resolution; absent, null or 0 means not given (margin
//    0). A negative number or a text that is no length is an error.
//  - format: "image/png" (also for an absent or empty "format", "png") or "image/jpeg" ("jpeg",
//    "jpg"); anything else is an error.
//  - quality: "imageQuality" in 0..1 for JPEG; absent gives 0.75; a value outside 0..1 or not a
//    number is ignored (0.75) with a warning.
//  - viewKey: the integer "viewKey" when above 0, else 0 (the whole diagram).
//  - the four flags are true only for true (the host's JSON booleans); "trim" also for 1.
//  - warnings: texts of what was ignored.

import { parseLength } from '../editor/units.js';

export const DEFAULT_RESOLUTION = 96;
export const DEFAULT_JPEG_QUALITY = 0.75;

const UNIT_PER_INCH = Object.freeze({'inch': 1, 'in': 1, 'cm': 2.54, 'mm': 25.4});
const FORMATS = Object.freeze({
  '': 'image/png', 'png': 'image/png', 'image/png': 'image/png',
  'jpeg': 'image/jpeg', 'jpg': 'image/jpeg', 'image/jpeg': 'image/jpeg',
});

function resolutionOf(options) {
  const pixels = options.resolutionPixels;
  const perUnit = Number.isFinite(pixels) && pixels > 0 ? pixels : DEFAULT_RESOLUTION;
  const unit = options.resolutionUnit;
  if (unit === undefined || unit === null || unit === '') return perUnit;
  const factor = UNIT_PER_INCH[String(unit).toLowerCase()];
  if (factor === undefined) throw new Error(`Unknown resolution unit "${unit}"`);
  return perUnit * factor;
}

// A size option in pixels; undefined when not given.
function pixelsOf(options, name, resolution) {
  const value = options[name];
  if (value === undefined || value === null || value === 0 || value === '') return undefined;
  if (typeof value === 'number') {
    if (!Number.isFinite(value) || value < 0) throw new Error(`"${name}" is not a size: ${value}`);
    return value;
  }
  const inches = parseLength(value);
  if (Number.isNaN(inches)) throw new Error(`"${name}" is not a size: ${JSON.stringify(value)}`);
  return inches > 0 ? inches * resolution : undefined;
}

export function readRequest(options) {
  if (typeof options.data !== 'string') throw new Error('The request holds no diagram text');
  const warnings = [];
  const resolution = resolutionOf(options);
  const formatName = options.format === undefined || options.format === null
    ? '' : String(options.format).toLowerCase();
  const format = FORMATS[formatName];
  if (format === undefined) throw new Error(`Output format unrecognized: ${options.format}`);
  let quality = DEFAULT_JPEG_QUALITY;
  if (options.imageQuality !== undefined) {
    const q = options.imageQuality;
    if (typeof q === 'number' && q >= 0 && q <= 1) {
      quality = q;
    } else {
      warnings.push(`imageQuality ${JSON.stringify(q)} ignored: not a number from 0 to 1`);
    }
  }
  const key = Number(options.viewKey);
  return {
    data: options.data,
    resolution,
    width: pixelsOf(options, 'width', resolution),
    height: pixelsOf(options, 'height', resolution),
    margin: pixelsOf(options, 'margin', resolution) ?? 0,
    format,
    quality,
    viewKey: Number.isInteger(key) && key > 0 ? key : 0,
    includeAttachments: options.includeAttachments === true,
    includeFieldMeasurements: options.includeFieldMeasurements === true,
    includePrefix: options.includePrefix === true,
    trim: options.trim === true || options.trim === 1,
    warnings,
  };
}
