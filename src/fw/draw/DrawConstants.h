// Numeric codes of the drawing context's modes, kept at the values stored and passed around
// by the drawing code (map modes, raster operations, text alignment, pen and brush styles).
#pragma once

#include <cstdint>

namespace fw {

// Map modes.
inline constexpr int kMmText = 1;
inline constexpr int kMmLoMetric = 2;
inline constexpr int kMmHiMetric = 3;
inline constexpr int kMmLoEnglish = 4;
inline constexpr int kMmHiEnglish = 5;
inline constexpr int kMmTwips = 6;
inline constexpr int kMmIsotropic = 7;
inline constexpr int kMmAnisotropic = 8;

// Binary raster operations of pens and brushes (1 to 16).
inline constexpr int kR2Black = 1;
inline constexpr int kR2NotMergePen = 2;
inline constexpr int kR2MaskNotPen = 3;
inline constexpr int kR2NotCopyPen = 4;
inline constexpr int kR2MaskPenNot = 5;
inline constexpr int kR2Not = 6;
inline constexpr int kR2XorPen = 7;
inline constexpr int kR2NotMaskPen = 8;
inline constexpr int kR2MaskPen = 9;
inline constexpr int kR2NotXorPen = 10;
inline constexpr int kR2Nop = 11;
inline constexpr int kR2MergeNotPen = 12;
inline constexpr int kR2CopyPen = 13;
inline constexpr int kR2MergePenNot = 14;
inline constexpr int kR2MergePen = 15;
inline constexpr int kR2White = 16;

// Ternary raster operations of blits (pattern, source, destination).
inline constexpr std::uint32_t kSrcCopy = 0x00CC0020;
inline constexpr std::uint32_t kSrcPaint = 0x00EE0086;
inline constexpr std::uint32_t kSrcAnd = 0x008800C6;
inline constexpr std::uint32_t kSrcInvert = 0x00660046;
inline constexpr std::uint32_t kSrcErase = 0x00440328;
inline constexpr std::uint32_t kNotSrcCopy = 0x00330008;
inline constexpr std::uint32_t kNotSrcErase = 0x001100A6;
inline constexpr std::uint32_t kMergePaint = 0x00BB0226;
inline constexpr std::uint32_t kPatCopy = 0x00F00021;
inline constexpr std::uint32_t kPatInvert = 0x005A0049;
inline constexpr std::uint32_t kDstInvert = 0x00550009;
inline constexpr std::uint32_t kBlackness = 0x00000042;
inline constexpr std::uint32_t kWhiteness = 0x00FF0062;

// Background modes.
inline constexpr int kTransparent = 1;
inline constexpr int kOpaque = 2;

// Polygon fill modes.
inline constexpr int kAlternate = 1;
inline constexpr int kWinding = 2;

// How a region combines with the clip (SelectClipRegion).
inline constexpr int kRgnAnd = 1;
inline constexpr int kRgnCopy = 5;

// Arc directions, as seen on the output.
inline constexpr int kCounterClockwise = 1;
inline constexpr int kClockwise = 2;

// Text alignment flags.
inline constexpr unsigned kTaLeft = 0;
inline constexpr unsigned kTaRight = 2;
inline constexpr unsigned kTaCenter = 6;
inline constexpr unsigned kTaTop = 0;
inline constexpr unsigned kTaBottom = 8;
inline constexpr unsigned kTaBaseline = 24;
inline constexpr unsigned kTaRtlReading = 256;
inline constexpr unsigned kTaHorizontalMask = 6;
inline constexpr unsigned kTaVerticalMask = 24;

// Options of ExtTextOut.
inline constexpr unsigned kEtoOpaque = 2;
inline constexpr unsigned kEtoClipped = 4;

// Pen styles (low bits) and the geometric pen's end caps and joins.
inline constexpr int kPsSolid = 0;
inline constexpr int kPsDash = 1;
inline constexpr int kPsDot = 2;
inline constexpr int kPsDashDot = 3;
inline constexpr int kPsDashDotDot = 4;
inline constexpr int kPsNull = 5;
inline constexpr int kPsInsideFrame = 6;
inline constexpr int kPsUserStyle = 7;
inline constexpr int kPsStyleMask = 0x0F;
inline constexpr int kPsEndCapRound = 0x000;
inline constexpr int kPsEndCapSquare = 0x100;
inline constexpr int kPsEndCapFlat = 0x200;
inline constexpr int kPsEndCapMask = 0xF00;
inline constexpr int kPsJoinRound = 0x0000;
inline constexpr int kPsJoinBevel = 0x1000;
inline constexpr int kPsJoinMiter = 0x2000;
inline constexpr int kPsJoinMask = 0xF000;

// Brush styles and hatch kinds.
inline constexpr int kBsSolid = 0;
inline constexpr int kBsNull = 1;
inline constexpr int kBsHatched = 2;
inline constexpr int kBsPattern = 3;
inline constexpr int kHsHorizontal = 0;
inline constexpr int kHsVertical = 1;
inline constexpr int kHsFDiagonal = 2;
inline constexpr int kHsBDiagonal = 3;
inline constexpr int kHsCross = 4;
inline constexpr int kHsDiagCross = 5;

// Device capabilities answered by DeviceContext::NumColors for true-colour devices.
inline constexpr int kTrueColorNumColors = -1;

}  // namespace fw
