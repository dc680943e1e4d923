// Fuzz target of the document layer: opens the input as a word-processor document from memory,
// walks its bookmarks with their texts and first tables, its floating shapes with their boxes,
// text boxes and anchors, rewrites every bookmark's text, deletes its tables and shapes and saves
// it to memory; and inserts the input as a file at the end of a blank document and saves that,
// catching the layer's failures.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>

#include "FuzzTempFolder.h"
#include "fw/core/PosixPath.h"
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

void EditBookmarks(vex::word::Document& document) {
  vex::word::Bookmarks& bookmarks = document.GetBookmarks();
  for (int i = 1; i <= bookmarks.Count(); ++i) {
    try {
      bookmarks.Item(i).Range().SetText(L"New text\r2nd\tline");
    } catch (const vex::VexError&) {
      // A bookmark whose marks do not make a range.
    }
  }
}

void DeleteTables(vex::word::Document& document) {
  const vex::word::Tables tables = document.Content().Tables();
  for (int i = 1; i <= tables.Count(); ++i) {
    try {
      tables.Item(i).Delete();
    } catch (const vex::VexError&) {
      // Gone with a table deleted before it.
    }
  }
}

void DeleteShapes(vex::word::Document& document) {
  vex::word::Shapes& shapes = document.GetShapes();
  for (int i = shapes.Count(); i >= 1; --i) {
    try {
      shapes.Item(i).Delete();
    } catch (const vex::VexError&) {
      // A shape the layer cannot remove.
    }
  }
}

void OpenWalkAndEdit(vex::Application& app, std::span<const std::uint8_t> bytes) {
  const std::unique_ptr<vex::word::Document> document = vex::word::Document::FromMemory(app, bytes);
  static_cast<void>(document->Name());
  static_cast<void>(document->Content().Text());
  WalkBookmarks(*document);
  WalkShapes(*document);
  static_cast<void>(document->SaveToMemory());
  EditBookmarks(*document);
  DeleteTables(*document);
  DeleteShapes(*document);
  static_cast<void>(document->SaveToMemory());
}

void InsertIntoBlank(vex::Application& app, const std::filesystem::path& file) {
  const std::unique_ptr<vex::word::Document> blank = vex::word::Document::CreateBlank(app);
  vex::word::Range end = blank->Content();
  end.Collapse(0);
  end.InsertBreak(7);
  end.InsertFile(fw::FromPosixPath(file));
  static_cast<void>(blank->SaveToMemory());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TempFolder folder("WordDocumentFuzz");
  static const auto app = vex::Application::Create();
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    OpenWalkAndEdit(*app, bytes);
  } catch (const vex::VexError&) {
    // Refused input.
  }
  const std::filesystem::path input = folder.Path() / "input.docx";
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    InsertIntoBlank(*app, input);
  } catch (const vex::VexError&) {
    // Refused input.
  }
  return 0;
}
