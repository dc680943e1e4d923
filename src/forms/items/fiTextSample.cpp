// Sample values of text boxes, inserting another item's text, and the property editor's lists.
#include <cwchar>
#include <random>
#include <string>

#include "forms/SampleRandom.h"
#include "forms/items/fiText.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/XmlDocument.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/LabelText.h"
#include "model/style/StyleText.h"

namespace {

// Makes up sample values for empty text boxes, joins another item's text to a box, and gives the
// property editor its ids, options and error reports. A sample is chosen by the kind of characters
// allowed, then cut and changed in case by the box's own properties before it is stored. Both the
// joining of text and the check of auto-grow boxes depend on the layer named "Form Entry", the one
// to address the item and the other to find its parent row.
enum TextAllowed { kDigits = 2, kLetters = 3, kLettersAndDigits = 4, kDecimal = 5 };
constexpr int kUpperCase = 1;
constexpr int kLowerCase = 2;

std::wstring Sample(int allowed, const std::wstring& name, const std::wstring& tag) {
  std::mt19937& random = SampleRandom();
  switch (allowed) {
    case kDigits:
      // One digit from 1 to 9, both ends included.
      return std::to_wstring(std::uniform_int_distribution<int>(1, 9)(random));
    case kLetters:
      return L"ABCDEFG";
    case kLettersAndDigits:
      return L"A1B2C3D4E5F6G7";
    case kDecimal: {
      wchar_t text[32];
      // The longest result is 1000.00 after rounding, well within the 32 characters.
      std::swprintf(text, 32, L"%.2f", std::uniform_real_distribution<double>(0.0, 1000.0)(random));
      return text;
    }
    default:
      // Any other setting gives a text that tells where it came from: name City and tag 3 give
      // City-3- followed by a number up to 32767.
      return name + L"-" + tag + L"-" +
             std::to_wstring(std::uniform_int_distribution<int>(0, 32767)(random));
  }
}

}  // namespace

void fiText::MakeSampleValue(const std::wstring& tag, kParentResources* resources) {
  // Text already present is kept, and a box without a text node gets no sample; the dependents are
  // refreshed in either case.
  if (Qry_Text().empty() && Style.Qry_Text() != nullptr) {
    std::wstring sample = Sample(Qry_PropertyInt(kPropTextAllowed), Qry_Property(kPropName), tag);
    const std::int32_t most = Qry_PropertyInt(kPropMaxChars);
    // A limit of 4 cuts A1B2C3D4E5F6G7 to A1B2; zero or less means no limit.
    if (most > 0 && sample.size() > static_cast<std::size_t>(most)) sample.resize(most);
    const std::int32_t textCase = Qry_PropertyInt(kPropTextCase);
    if (textCase == kUpperCase) sample = fw::ToUpper(sample);
    if (textCase == kLowerCase) sample = fw::ToLower(sample);
    if (sample != Qry_Text()) SetItemText(sample);
  }
  RefreshDependents(resources);
}

bool fiText::LinkWithItem(formItem& source, const std::wstring& position, kEventContext* context,
                          std::wstring& message) {
  const std::wstring inserted = source.Qry_Text();
  // An empty source changes nothing: the caller gets false and a message naming the source by its
  // label, or by its name if it has no label.
  if (inserted.empty()) {
    std::wstring label = source.Qry_Property(kPropLabel);
    if (label.empty()) label = source.Qry_Property(kPropName);
    message = fw::StringTable::LoadFormat(kStrSourceEmpty, {label});
    return false;
  }
  // Only "start", in any case, puts the inserted text first; every other position puts it last.
  // Box text "one" and source text "two" give "two", a line break and "one" at the start.
  const std::wstring text = fw::EqualsNoCase(position, L"start") ? inserted + L"\r\n" + Qry_Text()
                                                                 : Qry_Text() + L"\r\n" + inserted;
  kDrawing* drawing = context != nullptr ? context->drawing : nullptr;
  if (kLayer* layer = drawing != nullptr ? drawing->FindLayerByName(L"Form Entry") : nullptr) {
    // The path leads from the layer's id to the item's id.
    const ShapeIdPath path{layer->Qry_Id(), Qry_Id()};
    EnsureLabelText(*this, drawing, path, text);
    Ntfy_changed();
  }
  if (context != nullptr) context->InvalidateLogicalRect(Qry_BoundRect());
  return true;
}

void fiText::Qry_PropBarIds(const std::wstring& /*profile*/, std::vector<std::uint16_t>& ids,
                            std::vector<std::uint64_t>& optionCodes) const {
  // Both lists are added to at their end, so entries the caller already holds keep their place in
  // front.
  ids.insert(ids.end(), {1121, 17, 1117, 18, 21, 1122, 508,  1101, 1104, 1102, 1106, 1105, 1103,
                         1107, 54, 84,   93, 88, 59,   1401, 1113, 1114, 1115, 1119, 1116});
  // Each code pairs a flag word with a flag in it, so the two must be taken from the same set of
  // constants.
  optionCodes.insert(
      optionCodes.end(),
      {PropBarOption(kItemFlagWord, kCaseNote), PropBarOption(kItemFlagWord, kRememberMe),
       PropBarOption(kCfWrap::kFlagWord, kCfWrap::kFlagFitOption),
       PropBarOption(kCfWrap::kFlagWord, kCfWrap::kFlagFitText),
       PropBarOption(kCfWrap::kFlagWord, kCfWrap::kFlagFontFollows),
       PropBarOption(kItemFlagWord, kTextMultiline), PropBarOption(kItemFlagWord, kRowTextAuto),
       PropBarOption(kItemFlagWord, kReadOnly), PropBarOption(kItemFlagWord, kShellCheck),
       PropBarOption(kFlagWordMain, kHideInFrmEditor), PropBarOption(kFlagWordMain, kSuppressPrint),
       PropBarOption(kFlagWordMain, kSuppressXmlOut), PropBarOption(kItemFlagWord, kSuppressXmlVal),
       PropBarOption(kItemFlagWord, kRowCloneEmpty), PropBarOption(kItemFlagWord, kPreventPaste),
       PropBarOption(kFlagWordMain, kExcludeRowEmpty), PropBarOption(kFlagWordMain, kIgnoreItem),
       PropBarOption(kItemFlagWord, kModifiedNavLabel)});
}

void fiText::ValidateProperties(kBroadcastResources* resources) {
  formItem::ValidateProperties(resources);
  // What follows applies to auto-grow boxes only and needs a document to write the issues to; the
  // general checks have already run.
  if ((ItemFlags() & kRowTextAuto) == 0 || resources == nullptr ||
      resources->outputXml == nullptr) {
    return;
  }
  fw::XmlDocument& issues = *resources->outputXml;
  const std::wstring lead = L"This edit control is configured as an auto-grow text box. ";
  // One of the three flags is enough to raise the issue, and it is reported once, under
  // kFlagFitText. The checks don't exclude each other, so one box can get three errors.
  if (Qry_Flag(kCfWrap::kFlagWord,
               kCfWrap::kFlagFitText | kCfWrap::kFlagFitOption | kCfWrap::kFlagFontFollows) != 0) {
    AddFlagIssue(issues, L"Error", kCfWrap::kFlagWord, kCfWrap::kFlagFitText,
                 lead +
                     L"These flags must be set to False: Fit Text to Rect, Fit Text Vertical, "
                     L"Constrain Text Growth");
  }
  if ((ItemFlags() & kTextMultiline) == 0) {
    AddFlagIssue(issues, L"Error", kItemFlagWord, kTextMultiline,
                 lead + L"The Multiline Text Box flag must be set to True.");
  }
  const kParentResources* parent = resources->ParentResources();
  // The parent's drawing takes precedence; the resources' own drawing serves only when there is no
  // parent.
  kDrawing* page = parent != nullptr ? parent->drawing : resources->drawing;
  kLayer* layer = page != nullptr ? page->FindLayerByName(L"Form Entry") : nullptr;
  const formItem* row = layer != nullptr ? Qry_ParentRow(*layer) : nullptr;
  // A row that can't be found, also for want of a page or layer, is reported like a row without
  // the auto-grow flag.
  if (row == nullptr || (row->ItemFlags() & kRowTextAuto) == 0) {
    AddFlagIssue(issues, L"Error", kItemFlagWord, kRowTextAuto,
                 lead + L"It must be placed inside an auto-grow text row container");
  }
}
