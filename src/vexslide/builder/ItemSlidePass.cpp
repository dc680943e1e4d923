// The photo and video slide pass: template slides appended per item, filled, linked back.
#include "vexslide/builder/ItemSlidePass.h"

#include <string>
#include <vector>

#include "foundation/FileUtil.h"
#include "fw/core/Text.h"
#include "vexslide/builder/PictureFiles.h"
#include "vexslide/builder/ReturnLinks.h"
#include "vexslide/builder/ShapeFill.h"
#include "vexslide/builder/StepLog.h"
#include "vexslide/builder/TableFill.h"
#include "vexslide/builder/TemplateRules.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/RecordField.h"
#include "vexslide/store/RunLog.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

using Record = FormItemInfoCls::Record;

// Record fields: ID, Guid, Count, and the meta items from field 10 on, four fields each.
constexpr std::size_t kFieldId = 0;
constexpr std::size_t kFieldGuid = 6;
constexpr std::size_t kFieldCount = 9;
constexpr std::size_t kFieldFirstMeta = 10;

// Item numbers start at 1. Offset 0 is the item's name, 2 its value and 3 its type, so the type of
// item 2 is at 10 + 4 * 1 + 3 = 17.
std::size_t MetaField(int item, std::size_t offset) {
  return kFieldFirstMeta + 4 * static_cast<std::size_t>(item - 1) + offset;
}

constexpr std::wstring_view kItem = L"the item";

// Works through the records one at a time. record_, slide_ and metaCount_ describe the current
// item, so the fill methods may run only after Item has set the record and MakeSlide the slide.
// Work on the deck goes through steps_, so a failing step costs that step and not the whole pass.
class ItemSlidePass {
 public:
  // The arguments are held by reference and must outlive the pass.
  ItemSlidePass(FormItemInfoCls& store, RunLog& log, Presentation*& deck, ProgressCaption& progress,
                Application& app, const ItemSlideKind& kind)
      : store_(store),
        log_(log),
        deck_(deck),
        progress_(progress),
        app_(app),
        kind_(kind),
        steps_(log, kind.procedure) {}

  bool Run() {
    // Element 0 is not an item: a list of size 4 gives items 1 to 3, and one of size 1 gives none.
    const std::int16_t count = ToInt16Count(static_cast<int>(kind_.records->size()) - 1);
    bool result = true;
    // The counter is an int so that it can go past a count of 32767 and end the loop.
    for (int i = 1; i <= count; ++i) {
      // A missing template makes the final result false, but the remaining items still get their
      // slides.
      if (!Item(static_cast<std::int16_t>(i), count)) result = false;
    }
    return result;
  }

 private:
  // False when the item's template is missing.
  bool Item(std::int16_t i, std::int16_t count) {
    steps_.Step([&] {
      progress_.SetCaption(LanguageText(store_, L"206", kind_.captionDefault) + L" " +
                           std::to_wstring(i) + L" - " + std::to_wstring(count));
    });
    record_ = &(*kind_.records)[static_cast<std::size_t>(i)];
    slide_ = nullptr;
    steps_.Step([&] { log_.SetCurrentTemplate(RecordField(*record_, kFieldId, kItem)); });
    // A record without a selector is logged and skipped, yet it does not turn the result of the
    // pass false.
    if (!HasSelector()) {
      log_.LogProcessError(kind_.missingSelector);
      return true;
    }
    std::wstring file;
    bool found = false;
    // found stays false when the field cannot be read, so that case is reported as a missing
    // template too. FindTemplate may change file, and the changed name is the one used from here
    // on.
    steps_.Step([&] {
      file = RecordField(*record_, MetaField(1, 2), kItem);
      found = FindTemplate(file);
    });
    if (!found) {
      log_.LogProcessError(L"0 (" + std::wstring(kProgramBaseName) +
                           L") Could not find template (" + store_.TemplatePath() + L"\\" + file +
                           L") to add to presentation.");
      return false;
    }
    if (!MakeSlide(file, i)) return true;
    std::vector<std::wstring> names;
    // The names are copied before any filling, because filling renames and deletes shapes and
    // would upset a walk over the live collection.
    steps_.Step([&] { names = FillableNames(); });
    steps_.Arm();
    FillSlide(file, i, names);
    LinkBack();
    return true;
  }

  // Meta item 1 is the selector; a record without meta items has none.
  bool HasSelector() {
    bool selector = false;
    steps_.Step([&] {
      // The size test must come first: the selector is field 10, so the record needs at least 11
      // fields before it can be indexed.
      selector = record_->size() > MetaField(1, 0) &&
                 fw::EqualsNoCase((*record_)[MetaField(1, 0)], L"SlideSelector");
    });
    return selector;
  }

  // The template's slides added and the last named by the Guid; false when none was added.
  bool MakeSlide(const std::wstring& file, std::int16_t i) {
    if (!steps_.Step([&] { AddTemplateSlides(store_.TemplatePath() + L"\\" + file); })) {
      return false;
    }
    steps_.Step([&] {
      log_.SetCurrentTemplate(file + L" " + std::wstring(kind_.templateWord) + L" #" +
                              std::to_wstring(i));
    });
    // New slides go to the end, so the deck's last slide is the template's last. With 5 slides in
    // the deck and a template of 2, slides 6 and 7 are added and only 7 is named and filled.
    if (!steps_.Step([&] { slide_ = &deck_->GetSlides().Item(deck_->GetSlides().Count()); })) {
      return false;
    }
    steps_.Step([&] { slide_->SetName(RecordField(*record_, kFieldGuid, kItem)); });
    return true;
  }

  // A plain name of the template folder; a missing X.ppt is looked for as X.pptx.
  bool FindTemplate(std::wstring& file) const {
    const auto exists = [&](const std::wstring& name) {
      return !name.empty() && IsPlainTemplateName(name) &&
             FileUtil::FileExists(store_.TemplatePath() + L"\\" + name);
    };
    if (exists(file)) return true;
    if (!file.ends_with(L".ppt")) return false;
    // "A.ppt" becomes "A.pptx" in the caller's string and stays so even when that file is missing
    // too, so the log then shows the longer name.
    file += L"x";
    return exists(file);
  }

  // The template's slides behind the deck's last; without a deck the template becomes it.
  void AddTemplateSlides(const std::wstring& path) {
    if (deck_ == nullptr) {
      // deck_ refers to the caller's pointer, so the caller sees the opened deck, and later items
      // are inserted into it.
      deck_ = &app_.GetPresentations().Open(path, false, true, false);
      return;
    }
    Slides& slides = deck_->GetSlides();
    slides.InsertFromFile(path, slides.Count(), 1, -1);
  }

  // The slide's shape names in order, without the placeholder, the buttons and "SkipMe".
  std::vector<std::wstring> FillableNames() {
    std::vector<std::wstring> names;
    Shapes& shapes = slide_->Shapes();
    const int count = shapes.Count();
    for (int index = 1; index <= count; ++index) {
      std::wstring name = shapes.Item(index).Name();
      bool leftOut =
          fw::EqualsNoCase(name, L"SkipMe") || fw::EqualsNoCase(name, kind_.placeholderName);
      for (std::wstring_view button : kReturnButtons) {
        leftOut = leftOut || fw::EqualsNoCase(name, button);
      }
      if (!leftOut) names.push_back(std::move(name));
    }
    return names;
  }

  void FillSlide(const std::wstring& file, std::int16_t i, const std::vector<std::wstring>& names) {
    if (kind_.numberShape) {
      Shape* number = nullptr;
      steps_.Step([&] { number = slide_->Shapes().Find(L"PhotoNumber"); });
      if (number != nullptr) {
        steps_.Step([&] {
          number->TextFrame().TextRange().SetText(LanguageText(store_, L"405", L"Photo"));
        });
        // "PhotoNumber" is still in names. The new name keeps FillName from finding the shape,
        // which it would otherwise fill again or delete.
        steps_.Step([&] { number->SetName(std::to_wstring(number->Id())); });
      }
    }
    Shape* placeholder = nullptr;
    steps_.Step([&] { placeholder = slide_->Shapes().Find(kind_.placeholderName); });
    if (placeholder != nullptr) {
      steps_.Step([&] { kind_.place(*deck_, *slide_, placeholder, i); });
    } else {
      log_.LogProcessError(L"Template, " + file + L", does not have the \"" +
                           std::wstring(kind_.placeholderName) + L"\" shape.");
    }
    // Cleared first, so that a count that cannot be read leaves 0 and not the count of the item
    // before.
    metaCount_ = 0;
    steps_.Step([&] { metaCount_ = ToInt16(RecordField(*record_, kFieldCount, kItem)); });
    for (const std::wstring& name : names) FillName(name);
  }

  // From the form item of that name, else the item's meta item, else the logo or removal.
  void FillName(const std::wstring& name) {
    Shape* shape = nullptr;
    steps_.Step([&] { shape = slide_->Shapes().Find(name); });
    // An earlier fill may have taken the shape away. When two shapes share a name, the list holds
    // it twice, and the second entry reaches the other shape once the first has been renamed or
    // deleted.
    if (shape == nullptr) return;
    std::int16_t index = -1;
    steps_.Step([&] {
      index = store_.FindFormItem(name);
      store_.SetCurrentFormItemIndex(index);
    });
    if (index != -1) {
      FillFromFormItem(index, shape);
      return;
    }
    // The order decides who wins: a form item goes before a meta item of the same name, and a
    // shape named "logo" gets the logo only when neither exists.
    if (FillFromMetaItem(name, shape)) return;
    if (fw::EqualsNoCase(name, L"logo")) {
      steps_.Step([&] { PlaceLogo(store_, log_, *slide_, shape); });
      return;
    }
    steps_.Step([&] { shape->Delete(); });
  }

  void FillFromFormItem(std::int16_t index, Shape*& shape) {
    // UpdateShape is not handed the item, so the store's current item has to be set before the
    // call. An index out of range makes at() throw and the step fail.
    steps_.Step(
        [&] { store_.CurrentFormItem() = store_.FormItems().at(static_cast<std::size_t>(index)); });
    bool filled = false;
    steps_.Step([&] { filled = UpdateShape(store_, log_, *deck_, slide_, shape); });
    if (filled && shape != nullptr) RenameToId(*shape);
  }

  // True when a meta item (from the second) names the shape.
  bool FillFromMetaItem(const std::wstring& name, Shape*& shape) {
    // The count includes the selector, so a count of 3 compares the names in fields 14 and 18. The
    // first match ends the search.
    for (int j = 2; j <= metaCount_; ++j) {
      bool match = false;
      steps_.Step(
          [&] { match = fw::EqualsNoCase(RecordField(*record_, MetaField(j, 0), kItem), name); });
      if (!match) continue;
      std::wstring value;
      std::wstring type;
      // If either field cannot be read, type stays empty and no branch of FillByType applies. The
      // shape is then kept as it is and still counts as matched, so FillName does not delete it.
      steps_.Step([&] {
        value = RecordField(*record_, MetaField(j, 2), kItem);
        type = RecordField(*record_, MetaField(j, 3), kItem);
      });
      FillByType(shape, type, value);
      if (shape != nullptr) RenameToId(*shape);
      return true;
    }
    return false;
  }

  // Types are compared exactly, and an unknown one leaves the shape unchanged. Shape may come back
  // null, so the caller tests it before renaming.
  void FillByType(Shape*& shape, const std::wstring& type, const std::wstring& value) {
    if (type == L"fiCombo") {
      FillWithColours(shape, value);
    } else if (type == L"fiText") {
      bool table = false;
      steps_.Step([&] { table = shape->Type() == kShapeTable; });
      if (!table) {
        FillWithColours(shape, value);
        return;
      }
      // A table is looked up by slide index and shape name, and value is not used. This relies on
      // the shape still having its template name, as RenameToId runs only afterwards.
      steps_.Step([&] {
        (void)FillTable(store_, log_, *shape, ToInt16Count(slide_->SlideIndex()), shape->Name());
      });
    } else if (type == L"fiRichText") {
      steps_.Step([&] { (void)FillText(log_, shape, value); });
    } else if (type == L"fiCBox") {
      steps_.Step([&] { shape->TextFrame().SetVerticalAnchor(kAnchorMiddle); });
      // An empty value removes the box. Any other value leaves the shape's own text in place and
      // is not written into it.
      if (value.empty()) {
        steps_.Step([&] {
          shape->Delete();
          shape = nullptr;
        });
      }
    }
  }

  // The fill and text colours the shape's tags give for value, then the text.
  void FillWithColours(Shape*& shape, const std::wstring& value) {
    int tags = 0;
    steps_.Step([&] { tags = shape->Tags().Count(); });
    if (tags > 0) {
      std::wstring fill;
      steps_.Step([&] { fill = GetShapeTag(*shape, L"FillColor", value); });
      // Without a colour for this value the template's own colour stays.
      if (!fill.empty()) {
        steps_.Step([&] { shape->Fill().ForeColor().SetRGB(ColorFromComponents(fill)); });
      }
      std::wstring text;
      steps_.Step([&] { text = GetShapeTag(*shape, L"TextColor", value); });
      if (!text.empty()) {
        steps_.Step([&] {
          shape->TextFrame().TextRange().Font().Color().SetRGB(ColorFromComponents(text));
        });
      }
    }
    // The text comes last because the colour steps need the shape, while callers allow for a null
    // shape after this call.
    steps_.Step([&] { (void)FillText(log_, shape, value); });
  }

  // The Id as name takes a filled shape out of later searches by its template name.
  void RenameToId(Shape& shape) {
    steps_.Step([&] { shape.SetName(std::to_wstring(shape.Id())); });
  }

  // Links the hotspots that name the slide to it and back; unused buttons go.
  void LinkBack() {
    bool linked = false;
    steps_.Step([&] { linked = AddReturnLinks(store_, log_, *deck_, slide_->SlideIndex()); });
    for (std::wstring_view name : kReturnButtons) {
      // With links made, the first button always stays and the others stay only if they have a
      // link target. Without links, or when linking failed, every button found is deleted.
      if (linked && name == kReturnButtons.front()) continue;
      steps_.Step([&] {
        Shape* button = slide_->Shapes().Find(name);
        // This return leaves only the step; the loop goes on with the next button.
        if (button == nullptr) return;
        if (linked && !button->ActionSettings(1).Hyperlink().SubAddress().empty()) return;
        button->Delete();
      });
    }
  }

  FormItemInfoCls& store_;
  RunLog& log_;
  Presentation*& deck_;
  ProgressCaption& progress_;
  Application& app_;
  const ItemSlideKind& kind_;
  StepLog steps_;
  // Points into the list of kind_, which must not be resized while an item is being worked on.
  const Record* record_ = nullptr;
  Slide* slide_ = nullptr;
  std::int16_t metaCount_ = 0;
};

}  // namespace

// deck may be null on entry and is set when the first template is opened. The result is false when
// the template of at least one item was not found; other failures are only logged.
bool RunItemSlidePass(FormItemInfoCls& store, RunLog& log, Presentation*& deck,
                      ProgressCaption& progress, Application& app, const ItemSlideKind& kind) {
  return ItemSlidePass(store, log, deck, progress, app, kind).Run();
}

}  // namespace vex
