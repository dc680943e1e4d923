// The metadata forms of attachments, one labelled text item a line.
#include "app/AttachmentMetadataForms.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/FormPageLayout.h"
#include "forms/items/fiText.h"
#include "fw/core/LogFont.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"

namespace app {
namespace {

using namespace form_page;

constexpr std::int32_t kLabelWidth = 2000;
constexpr std::int32_t kFieldLeft = 2700;

struct Field {
  const wchar_t* label;
  const wchar_t* name;
};

kRect Cell(int line, std::int32_t left, std::int32_t width) {
  const std::int32_t height = kLineHeight - 100;
  const std::int32_t top = kFirstLineTop - line * kLineHeight;
  return kRect(SPoint(left + width / 2, top - 50 - height / 2), width, height, 0.0);
}

void SetTextStyle(kShape& shape, std::int32_t height, bool bold, const std::wstring& text) {
  ksText* node =
      shape.GetStyle().GetOrAddText(Font(height, bold), ksText::kAlignLeft, ksText::kAlignMiddle);
  // The setters mark the font and the alignments as the node's own.
  node->SetFont(Font(height, bold));
  node->SetAlignHorz(ksText::kAlignLeft);
  node->SetAlignVert(ksText::kAlignMiddle);
  node->SetText(text);
}

void Label(kLayer& lines, const kRect& rect, const std::wstring& text, std::int32_t height,
           bool bold) {
  ksText style(Font(height, bold), ksText::kAlignLeft, ksText::kAlignMiddle);
  style.SetFont(Font(height, bold));
  style.SetAlignHorz(ksText::kAlignLeft);
  style.SetAlignVert(ksText::kAlignMiddle);
  style.SetText(text);
  auto label = std::make_unique<kCfTxt>(style, rect, 0.0);
  label->SetProperty(kShape::kPropName, L"Label " + text);
  label->Exec_SaveOriginalProps();
  lines.AddShape(std::move(label), 0);
}

std::unique_ptr<kDrawing> MetadataForm(const wchar_t* name, const std::vector<Field>& fields) {
  auto page =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  // The sheet on a layer of its own, so that the page rectangle is the sheet.
  page->AddLayer(L"Page")->AddShape(
      std::make_unique<kCfWrap>(SPoint(kPageWidth / 2, -kPageHeight / 2), kPageWidth, kPageHeight),
      0);
  kLayer* lines = page->AddLayer(L"Form Lines");
  kLayer* entry = page->AddLayer(L"Form Entry");
  Label(*lines, Cell(-1, kMargin, kPageWidth - 2 * kMargin), name, kTitleHeight, true);
  int line = 1;
  for (const Field& field : fields) {
    Label(*lines, Cell(line, kMargin, kLabelWidth), field.label, kTextHeight, false);
    auto item = std::make_unique<fiText>(Cell(line, kFieldLeft, kPageWidth - kMargin - kFieldLeft),
                                         field.name);
    SetTextStyle(*item, kTextHeight, false, L"");
    item->Exec_SaveOriginalProps();
    entry->AddShape(std::move(item), 0);
    ++line;
  }
  return page;
}

}  // namespace

std::unique_ptr<kDrawing> MakeImageMetadataForm() {
  return MetadataForm(kImageMetadataFormName, {{L"Description", L"Description"},
                                               {L"Latitude", L"Image_Latitude"},
                                               {L"Longitude", L"Image_Longitude"},
                                               {L"Altitude", L"Image_Altitude"},
                                               {L"Camera Direction", L"Image_CameraDir"},
                                               {L"File Type", L"Attachment_MimeType"},
                                               {L"Extension", L"Attachment_FileExt"}});
}

std::unique_ptr<kDrawing> MakeAttachmentMetadataForm() {
  return MetadataForm(kAttachmentMetadataFormName, {{L"Description", L"Description"},
                                                    {L"File Type", L"Attachment_MimeType"},
                                                    {L"Extension", L"Attachment_FileExt"}});
}

}  // namespace app
