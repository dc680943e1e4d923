// The text box: construction with the new-box style, the record and the copy.
#include "model/shape/CfTxt.h"

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "resources/StringIds.h"

FW_IMPLEMENT_SERIAL(kCfTxt, kCfWrap, 1)

kCfTxt::kCfTxt() { ApplyNewBoxStyle(); }

kCfTxt::kCfTxt(const kRect& rect) : kCfWrap(rect) { ApplyNewBoxStyle(); }

kCfTxt::kCfTxt(const ksText& text, const kRect& rect, double rotation) : kCfWrap(rect) {
  ApplyNewBoxStyle();
  Style.AddTextCopy(text);
  if (rotation != 0.0 && figure_) RotateAbout(rotation, figure_->Qry_Center());
}

kCfTxt::kCfTxt(const kCfTxt& other) : kCfWrap(other), autoSize_(other.autoSize_) {
  CopyAttributes(other);
}

kCfTxt::~kCfTxt() = default;

void kCfTxt::ApplyNewBoxStyle() {
  Style.SetNoFill();
  Style.SetLineColorRgb(viColor::kNone, 0);
}

void kCfTxt::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"kCfTxt");
  if (archive.IsStoring()) {
    archive << autoSize_;
  } else {
    autoSize_ = 0;
    if (schema >= 2) archive >> autoSize_;
    lastText_.clear();
  }
  kCfWrap::Serialize(archive);
}

std::unique_ptr<kShape> kCfTxt::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kCfTxt>(*this);
}

std::uint32_t kCfTxt::Qry_NameId() const {
  return static_cast<std::uint32_t>(ids::strings::kTextBoxName);
}
