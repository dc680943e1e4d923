// The frame properties of a shape's or a table cell's text: insets, anchor, wrapping, auto-size.
#include "vexslide/ooxml/TextFrame.h"

#include <string_view>

#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {

constexpr std::int64_t kSideInset = 91440;
constexpr std::int64_t kTopBottomInset = 45720;
constexpr std::string_view kAutofits[] = {"a:noAutofit", "a:normAutofit", "a:spAutoFit"};
constexpr std::string_view kAfterAutofit[] = {"a:scene3d", "a:sp3d", "a:flatTx", "a:extLst"};

// Where a shape's text keeps its frame properties: its a:bodyPr, or a cell's a:tcPr.
pugi::xml_node FrameProps(const ooxml::TextHost& host) {
  if (host.IsCell()) return host.owner.child("a:tcPr");
  return host.Body().child("a:bodyPr");
}

pugi::xml_node MakeFrameProps(const ooxml::TextHost& host) {
  if (host.IsCell()) return ooxml::ChildOrInsertBefore(host.owner, "a:tcPr", {"a:extLst"});
  return ooxml::ChildOrPrepend(host.MakeBody(), "a:bodyPr");
}

// The body properties proper (a cell's too).
pugi::xml_node MakeBodyProps(const ooxml::TextHost& host) {
  return ooxml::ChildOrPrepend(host.MakeBody(), "a:bodyPr");
}

void SetAttr(pugi::xml_node node, const char* name, const char* value) {
  pugi::xml_attribute attribute = ooxml::AttrOrAppend(node, name);
  attribute = value;
}

// The inset attribute of the frame properties: lIns ... bIns, a cell's marL ... marB.
const char* InsetName(const ooxml::TextHost& host, int side) {
  static constexpr const char* kBody[] = {"lIns", "rIns", "tIns", "bIns"};
  static constexpr const char* kCell[] = {"marL", "marR", "marT", "marB"};
  return host.IsCell() ? kCell[side] : kBody[side];
}

float ReadInset(const ooxml::TextHost& host, int side) {
  const std::int64_t fallback = side < 2 ? kSideInset : kTopBottomInset;
  return ooxml::EmuToPoints(ooxml::AttrInt(FrameProps(host), InsetName(host, side), fallback));
}

void WriteInset(const ooxml::TextHost& host, int side, float points) {
  if (!(points >= 0.0F)) throw VexError(kErrBadArgument, L"A text inset cannot be negative.");
  const std::string emu = std::to_string(ooxml::PointsToEmu(points));
  SetAttr(MakeFrameProps(host), InsetName(host, side), emu.c_str());
}

}  // namespace

int TextFrame::AutoSize() const {
  const bool fits = host_.Body().child("a:bodyPr").child("a:spAutoFit");
  return fits ? kAutoSizeShapeToFitText : kAutoSizeNone;
}

void TextFrame::SetAutoSize(int mode) {
  if (mode != kAutoSizeNone && mode != kAutoSizeShapeToFitText) {
    throw VexError(kErrBadArgument, L"An auto-size mode must be 0 or 1.");
  }
  pugi::xml_node props = MakeBodyProps(host_);
  for (std::string_view name : kAutofits) props.remove_child(std::string(name).c_str());
  // An explicit a:noAutofit also overrides what a placeholder would inherit.
  ooxml::InsertBefore(props, mode == kAutoSizeNone ? "a:noAutofit" : "a:spAutoFit", kAfterAutofit);
}

float TextFrame::MarginLeft() const { return ReadInset(host_, 0); }
float TextFrame::MarginRight() const { return ReadInset(host_, 1); }
float TextFrame::MarginTop() const { return ReadInset(host_, 2); }
float TextFrame::MarginBottom() const { return ReadInset(host_, 3); }
void TextFrame::SetMarginLeft(float points) { WriteInset(host_, 0, points); }
void TextFrame::SetMarginRight(float points) { WriteInset(host_, 1, points); }
void TextFrame::SetMarginTop(float points) { WriteInset(host_, 2, points); }
void TextFrame::SetMarginBottom(float points) { WriteInset(host_, 3, points); }

int TextFrame::VerticalAnchor() const {
  const std::string_view anchor = FrameProps(host_).attribute("anchor").value();
  if (anchor == "ctr") return kAnchorMiddle;
  if (anchor == "b") return kAnchorBottom;
  return kAnchorTop;
}

void TextFrame::SetVerticalAnchor(int anchor) {
  const char* value = anchor == kAnchorTop      ? "t"
                      : anchor == kAnchorMiddle ? "ctr"
                      : anchor == kAnchorBottom ? "b"
                                                : nullptr;
  if (!value) throw VexError(kErrBadArgument, L"A vertical anchor must be 1, 3 or 4.");
  SetAttr(MakeFrameProps(host_), "anchor", value);
}

bool TextFrame::WordWrap() const {
  return std::string_view(host_.Body().child("a:bodyPr").attribute("wrap").value()) != "none";
}

void TextFrame::SetWordWrap(bool wrap) {
  SetAttr(MakeBodyProps(host_), "wrap", wrap ? "square" : "none");
}

}  // namespace vex
