// The style scope's requests: recording each attribute of the drawing context the first time a
// node asks for it, and putting values into the context.
#include "fw/draw/DrawConstants.h"
#include "model/dc/SDCStyleScope.h"

namespace {

// Records, compares and applies the attributes of a style scope, one switch case for each. Record
// copies the context's value into both saved_ and request_, the request methods then change
// request_ alone, and Differs compares the two. Put writes either set into the context, which
// serves both for applying and for restoring. A new attribute therefore needs a case in Record,
// Put and Differs, and a pen field that SamePen leaves out would not count as a change.
bool SamePen(const SDCExtLogPen& a, const SDCExtLogPen& b) {
  return a.pen == b.pen && a.lineStyle == b.lineStyle && a.dashUnit == b.dashUnit &&
         a.customDash == b.customDash && a.customGap == b.customGap;
}

}  // namespace

void SDCStyleScope::Record(Attribute attribute) {
  fw::DeviceContext* device = context_.Dc();
  switch (attribute) {
    case kFont:
      // The query may itself make and select a default font when the context has none yet; the pen
      // and brush queries do likewise.
      context_.Qry_CurrentFont(saved_.font);
      request_.font = saved_.font;
      break;
    case kPen:
      context_.Qry_CurrentPen(saved_.pen);
      request_.pen = saved_.pen;
      break;
    case kBrush:
      context_.Qry_CurrentBrush(saved_.brush);
      request_.brush = saved_.brush;
      break;
    case kBkColor:
      saved_.bkColor = request_.bkColor = context_.bkColor;
      break;
    case kBkMode:
      // Without a device the mode is recorded as 0, and Put skips it later.
      saved_.bkMode = request_.bkMode = device != nullptr ? device->GetBkMode() : 0;
      break;
    case kRop2:
      saved_.rop2 = request_.rop2 = device != nullptr ? device->GetROP2() : 0;
      break;
    case kPatternColor:
      saved_.patternColor = request_.patternColor = context_.deviceTextColor;
      break;
    case kTextColor:
      saved_.textColor = request_.textColor = context_.textColor;
      break;
    case kTextBkColor:
      saved_.textBkColor = request_.textBkColor = context_.textBkColor;
      break;
    case kAlignHorz:
      saved_.alignHorz = request_.alignHorz = context_.textAlignH;
      break;
    case kAlignVert:
      saved_.alignVert = request_.alignVert = context_.textAlignV;
      break;
    case kAttributeCount:
      // Returns before the flag is set, since this value lies outside the bitset and set would
      // throw.
      return;
  }
  recorded_.set(attribute);
}

// Recording again would copy the context's value over request_ and lose what earlier nodes of the
// chain asked for.
void SDCStyleScope::RecordOnce(Attribute attribute) {
  if (!recorded_.test(attribute)) Record(attribute);
}

void SDCStyleScope::Put(Attribute attribute, const Values& values) {
  fw::DeviceContext* device = context_.Dc();
  switch (attribute) {
    case kFont:
      context_.SelectFont(values.font);
      break;
    case kPen:
      context_.SelectPen(values.pen);
      break;
    case kBrush:
      // The brush still has its undimmed colour, so it also serves as the logical colour;
      // SelectBrush dims a copy for the device.
      context_.SelectBrush(values.brush, values.brush.color);
      break;
    case kBkColor:
      context_.SetBkColor(values.bkColor);
      break;
    case kBkMode:
      if (device != nullptr) device->SetBkMode(values.bkMode);
      break;
    case kRop2:
      if (device != nullptr) device->SetROP2(values.rop2);
      break;
    case kPatternColor:
      // The field keeps the undimmed colour for later recording, and only the device gets the
      // dimmed one.
      context_.deviceTextColor = values.patternColor;
      if (device != nullptr) device->SetTextColor(context_.DimColor(values.patternColor));
      break;
    case kTextColor:
      context_.SetTextColor(values.textColor);
      break;
    case kTextBkColor:
      // Only the field is set, with no device call: the text methods read it when they draw.
      context_.textBkColor = values.textBkColor;
      break;
    case kAlignHorz:
      context_.textAlignH = values.alignHorz;
      break;
    case kAlignVert:
      context_.textAlignV = values.alignVert;
      break;
    case kAttributeCount:
      break;
  }
}

// Compares the request with the recorded value, not with the context's present state, so the
// answer is the same before and after the values are applied.
bool SDCStyleScope::Differs(Attribute attribute) const {
  switch (attribute) {
    case kFont:
      return !(saved_.font == request_.font);
    case kPen:
      return !SamePen(saved_.pen, request_.pen);
    case kBrush:
      return !(saved_.brush == request_.brush);
    case kBkColor:
      return saved_.bkColor != request_.bkColor;
    case kBkMode:
      return saved_.bkMode != request_.bkMode;
    case kRop2:
      return saved_.rop2 != request_.rop2;
    case kPatternColor:
      return saved_.patternColor != request_.patternColor;
    case kTextColor:
      return saved_.textColor != request_.textColor;
    case kTextBkColor:
      return saved_.textBkColor != request_.textBkColor;
    case kAlignHorz:
      return saved_.alignHorz != request_.alignHorz;
    case kAlignVert:
      return saved_.alignVert != request_.alignVert;
    case kAttributeCount:
      break;
  }
  return false;
}

// The reference points into the scope's request. Changes through it reach the context only if made
// while the chain is being applied, before the constructor compares the values.
fw::LogFont& SDCStyleScope::FontRequest() {
  RecordOnce(kFont);
  return request_.font;
}

SDCExtLogPen& SDCStyleScope::PenRequest() {
  RecordOnce(kPen);
  return request_.pen;
}

fw::LogBrush& SDCStyleScope::BrushRequest() {
  RecordOnce(kBrush);
  return request_.brush;
}

// The colour stays as recorded; a brush that was already null with hatch 0 therefore causes no
// change.
void SDCStyleScope::RequestNullBrush() {
  fw::LogBrush& brush = BrushRequest();
  brush.style = fw::kBsNull;
  brush.hatch = 0;
}

void SDCStyleScope::RequestBkColor(fw::ColorRef color) {
  // The member pointer tells the shared template which field to set once the old value is
  // recorded.
  Request(kBkColor, &Values::bkColor, color);
}

void SDCStyleScope::RequestBkMode(int mode) { Request(kBkMode, &Values::bkMode, mode); }

void SDCStyleScope::RequestRop2(int rop) { Request(kRop2, &Values::rop2, rop); }

void SDCStyleScope::RequestPatternColor(fw::ColorRef color) {
  Request(kPatternColor, &Values::patternColor, color);
}

void SDCStyleScope::RequestTextColor(fw::ColorRef color) {
  Request(kTextColor, &Values::textColor, color);
}

void SDCStyleScope::RequestTextBkColor(fw::ColorRef color) {
  Request(kTextBkColor, &Values::textBkColor, color);
}

void SDCStyleScope::RequestAlignHorz(std::uint8_t align) {
  Request(kAlignHorz, &Values::alignHorz, align);
}

void SDCStyleScope::RequestAlignVert(std::uint8_t align) {
  Request(kAlignVert, &Values::alignVert, align);
}
