// The evidence link and drawing view branches of the drawing report: the placeholder shape
// named like the bookmark receives the linked photo, the custom image or the diagrams; a link
// that names nothing empties the placeholder or the bookmark.
#include "vexslide/report/DrawingBranches.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "vexslide/builder/StepLog.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/report/PageTemplates.h"
#include "vexslide/report/PhotoToWord.h"
#include "vexslide/report/ReportText.h"
#include "vexslide/report/WordDiagram.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/RecordField.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

constexpr std::wstring_view kProcedure = L"FormItemInfoCls::UpdateBookmark - ";
constexpr std::wstring_view kCustomImage = L"a custom image";
constexpr std::wstring_view kPageTemplate = L"drawing.doc";
constexpr std::size_t kKeyField = 5;
// The field with the number of views; the keys follow it, so view 1 is read from field 5 and view
// 2 from field 6.
constexpr std::size_t kLinkCountField = 4;

word::Shape& Require(word::Shape* shape, std::wstring_view name) {
  return RequireShape(shape, L"the shape " + std::wstring(name));
}

// The placeholder's box (each value rounded) and anchor, read before it goes.
struct Placeholder {
  word::Shape* shape = nullptr;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  // Stays empty when the anchor could not be read, which PlaceCustomImage tests before using it.
  std::optional<word::Range> anchor;
};

// Finding the shape, reading its box and reading its anchor are separate steps whose results are
// discarded, so callers must go by the fields: a null shape, a zero box or an empty anchor.
Placeholder ReadPlaceholder(StepLog& steps, word::Document& doc, const std::wstring& name) {
  Placeholder p;
  (void)steps.Step([&] { p.shape = &doc.GetShapes().Item(name); });
  (void)steps.Step([&] {
    word::Shape& shape = Require(p.shape, name);
    // All four values are read before any is stored, so a failure partway leaves the box at zero
    // instead of half filled.
    const std::int32_t width = RoundToInt32(shape.Width());
    const std::int32_t height = RoundToInt32(shape.Height());
    const std::int32_t left = RoundToInt32(shape.Left());
    const std::int32_t top = RoundToInt32(shape.Top());
    p.width = width;
    p.height = height;
    p.left = left;
    p.top = top;
  });
  (void)steps.Step([&] { p.anchor.emplace(Require(p.shape, name).Anchor()); });
  return p;
}

// The custom image fitted into the placeholder's box, behind the other shapes. The bookmark
// goes first; the placeholder goes after the insertion, so that the picture takes the
// placeholder's position frames (its box is measured in them).
void PlaceCustomImage(const FormItemInfoCls& store, RunLog& log, StepLog& steps,
                      word::Document& doc, word::Bookmark& bookmark, Placeholder& p,
                      std::int16_t index, const std::wstring& name) {
  (void)steps.Step([&] { bookmark.Delete(); });
  // The index must be one that FindCustomImage returned, not its -1.
  const FormItemInfoCls::Record& record = store.CustomImageItems()[static_cast<std::size_t>(index)];
  std::wstring path;
  std::int32_t width = 0;
  std::int32_t height = 0;
  (void)steps.Step([&] { path = RecordField(record, 3, kCustomImage); });
  (void)steps.Step([&] { width = ToInt32(RecordField(record, 1, kCustomImage)); });
  (void)steps.Step([&] { height = ToInt32(RecordField(record, 2, kCustomImage)); });
  bool placed = false;
  // A size that could not be read is still 0. The test then skips the picture and avoids dividing
  // by zero, but the placeholder is removed all the same.
  if (width > 0 && height > 0) {
    // The cast keeps the fraction: 800 by 600 gives 1.33, where whole numbers would give 1.
    FitToAspect(p.left, p.top, p.width, p.height, static_cast<double>(width) / height);
    try {
      // Raised inside the try so that a missing anchor is logged like a failed insertion, and the
      // empty optional is not read.
      if (!p.anchor) throw VexError(kErrNoSuchItem, L"Object variable not set: the anchor");
      word::Shape& picture = doc.GetShapes().AddPicture(
          path, false, true, static_cast<float>(p.left), static_cast<float>(p.top),
          static_cast<float>(p.width), static_cast<float>(p.height), *p.anchor);
      // The box was measured in the placeholder's frames.
      if (p.shape != nullptr) picture.TakePositionFrames(*p.shape);
      placed = true;
    } catch (const std::exception& error) {
      log.LogProcessError(FailureDescription(error));
    }
  }
  (void)steps.Step([&] {
    Require(p.shape, name).Delete();
    // The shape is gone, so the pointer must not be used again.
    p.shape = nullptr;
  });
  // Without a new picture the last shape is some other one, and the step below would change its
  // place in the stacking order.
  if (!placed) return;
  (void)steps.Step([&] {
    word::Shapes& shapes = doc.GetShapes();
    shapes.Item(shapes.Count()).ZOrder(1);
  });
}

}  // namespace

// Tries the key as a photo, then as a custom image, and clears the placeholder when neither is
// found. The first lookups run outside the steps, so their exceptions reach the caller.
void FillEvidenceLink(FormItemInfoCls& store, RunLog& log, word::Document& doc,
                      word::Bookmark& bookmark) {
  const std::wstring key = CurrentItemField(store, kKeyField);
  // Taken now because PlaceCustomImage deletes the bookmark and still needs the name for the
  // shape.
  const std::wstring name = bookmark.Name();
  const std::int16_t photo = store.FindPhoto(key);
  StepLog steps(log, kProcedure, true);
  Placeholder p = ReadPlaceholder(steps, doc, name);
  if (photo != -1) {
    (void)steps.Step([&] { (void)AddPhotoToWord(store, log, doc, Require(p.shape, name), photo); });
    return;
  }
  // Stays -1 when the search fails, so the link is then treated as naming nothing.
  std::int16_t image = -1;
  (void)steps.Step([&] { image = store.FindCustomImage(key); });
  if (image != -1) {
    PlaceCustomImage(store, log, steps, doc, bookmark, p, image, name);
    return;
  }
  // The shape's text is cleared when the shape was found; otherwise the text of the bookmark
  // itself.
  if (p.shape != nullptr) {
    (void)steps.Step([&] { p.shape->TextFrame().TextRange().SetText(L""); });
  } else {
    (void)steps.Step([&] { bookmark.Range().SetText(L""); });
  }
  (void)steps.Step([&] { Require(p.shape, name).SetName(L"Skip"); });
}

// The first view goes into the shape already in the document. Each later view with a diagram first
// appends a page from the template and uses the shape of that name found there.
void FillDrawingView(FormItemInfoCls& store, RunLog& log, word::Document& doc,
                     word::Bookmark& bookmark) {
  const std::int16_t views = ToInt16(CurrentItemField(store, kLinkCountField));
  const std::wstring name = bookmark.Name();
  StepLog steps(log, kProcedure, true);
  word::Shape* shape = nullptr;
  (void)steps.Step([&] { shape = &doc.GetShapes().Item(name); });
  if (views <= 0) {
    if (shape != nullptr) {
      (void)steps.Step([&] { shape->TextFrame().TextRange().SetText(L""); });
    } else {
      (void)steps.Step([&] { bookmark.Range().SetText(L""); });
    }
    return;
  }
  const std::wstring pageTemplate = PageTemplatePath(store, kPageTemplate);
  for (int view = 1; view <= views; ++view) {
    // Set anew for each view, so a failed search skips the view instead of drawing the previous
    // diagram again.
    std::int16_t diagram = -1;
    (void)steps.Step([&] {
      diagram = store.FindDiagram(
          CurrentItemField(store, kLinkCountField + static_cast<std::size_t>(view)));
    });
    // Comes before the insertion, so a view without a diagram adds no page.
    if (diagram == -1) continue;
    if (view > 1) {
      (void)steps.Step([&] {
        word::Range end = doc.Content();
        end.Collapse(0);
        end.InsertFile(pageTemplate);
      });
      (void)steps.Step([&] { doc.GetBookmarks().Item(L"SinglePage").Delete(); });
      // Cleared so that a failed lookup does not leave the previous view's shape to receive this
      // diagram too. LastNamed is used because the inserted pages can repeat the name.
      shape = nullptr;
      (void)steps.Step([&] { shape = &LastNamed(doc, name); });
    }
    (void)steps.Step([&] { (void)AddWordDiagram(store, log, doc, shape, diagram); });
  }
}

}  // namespace vex
