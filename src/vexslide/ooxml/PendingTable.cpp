// Deck-layer operations declared for the builder that are not written yet: each fails with
// kErrNotAvailable.
#include "vexslide/ooxml/Font.h"
#include "vexslide/ooxml/ParagraphFormat.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/TextLayout.h"
#include "vexslide/ooxml/TextRange.h"
#include "vexslide/ooxml/TextStyle.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {
// Gives table, row, column and cell operations bodies that throw kErrNotAvailable, passing their
// own name to one helper that builds the message. Nothing is read or changed first, so even the
// const queries fail instead of returning a default.
[[noreturn]] void Pending(const wchar_t* what) {
  throw VexError(kErrNotAvailable, std::wstring(what) + L" is not available yet.");
}
}  // namespace

vex::TextFrame CellShape::TextFrame() { Pending(L"CellShape::TextFrame"); }
FillFormat CellShape::Fill() { Pending(L"CellShape::Fill"); }
// The message reads "Row::Height is not available yet."
float Row::Height() const { Pending(L"Row::Height"); }
void Row::SetHeight(float) { Pending(L"Row::SetHeight"); }
void Row::Delete() { Pending(L"Row::Delete"); }
int Rows::Count() const { Pending(L"Rows::Count"); }
// The index is not looked at, so valid and out-of-range values fail alike.
Row Rows::Item(int) { Pending(L"Rows::Item"); }
Row Rows::Add(int) { Pending(L"Rows::Add"); }
int Columns::Count() const { Pending(L"Columns::Count"); }
vex::Cell Table::Cell(int, int) { Pending(L"Table::Cell"); }
namespace ooxml {
// Throws whatever the slide holds, even when it has no table.
void SettleTables(Slide&) { Pending(L"SettleTables"); }
double TableHeight(Shape&) { Pending(L"TableHeight"); }
}  // namespace ooxml

}  // namespace vex
