// Fuzz target of the document layer: opens the input as a word-processor document from memory,
// walks its bookmarks with their texts and first tables, its floating shapes with their boxes,
// text boxes and anchors, and saves it to memory, catching the layer's failures.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/ooxml/WordTables.h"

namespace {

void WalkFirstTable(const vex::word::Range& range) {
  vex::word::Tables tables = range.Tables();
  if (tables.Count() == 0) return;
  vex::word::Table table = tables.Item(1);
  const int rows = table.RowCount();
  const int columns = table.ColumnCount();
  if (rows > 0 && columns > 0) {
    static_cast<void>(table.Cell(1, 1).Text());
    static_cast<void>(table.Cell(rows, columns).Text());
  }
}

void WalkBookmarks(vex::word::Document& document) {
  vex::word::Bookmarks& bookmarks = document.GetBookmarks();
  for (int i = 1; i <= bookmarks.Count(); ++i) {
    try {
      const vex::word::Bookmark bookmark = bookmarks.Item(i);
      static_cast<void>(bookmarks.Exists(bookmark.Name()));
      static_cast<void>(bookmark.Column());
      const vex::word::Range range = bookmark.Range();
      static_cast<void>(range.Text());
      WalkFirstTable(range);
    } catch (const vex::VexError&) {
      // A bookmark whose marks do not make a range.
    }
  }
}

void WalkShapes(vex::word::Document& document) {
  vex::word::Shapes& shapes = document.GetShapes();
  for (int i = 1; i <= shapes.Count(); ++i) {
    try {
      vex::word::Shape& shape = shapes.Item(i);
      static_cast<void>(shape.Name());
      static_cast<void>(shape.ID());
      static_cast<void>(shape.Type());
      static_cast<void>(shape.AlternativeText());
      static_cast<void>(shape.Left() + shape.Top() + shape.Width() + shape.Height());
      if (shape.TextFrame().HasTextFrame()) {
        static_cast<void>(shape.TextFrame().TextRange().Text());
      }
      static_cast<void>(shape.Anchor().Text());
    } catch (const vex::VexError&) {
      // A shape without a box or anchor the layer can read.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto app = vex::Application::Create();
  try {
    const std::unique_ptr<vex::word::Document> document =
        vex::word::Document::FromMemory(*app, std::span<const std::uint8_t>(data, size));
    static_cast<void>(document->Name());
    static_cast<void>(document->Content().Text());
    WalkBookmarks(*document);
    WalkShapes(*document);
    static_cast<void>(document->SaveToMemory());
  } catch (const vex::VexError&) {
    // Refused input.
  }
  return 0;
}
