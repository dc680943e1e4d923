// Table operations not written yet.
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBlank.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/ooxml/WordTables.h"

namespace vex::word {

namespace {
// Makes the table operations of a document fail with kErrNotAvailable. The helper takes no label,
// so the message is the same for each and does not tell which operation was called.
[[noreturn]] void Pending() { throw VexError(kErrNotAvailable, L"not available"); }
}  // namespace

word::Tables Range::Tables() const { Pending(); }

Table Tables::Item(int) const { Pending(); }
Table Tables::Add(const Range&, int, int) { Pending(); }
// Throws instead of returning 0, so a caller cannot mistake this for an empty table.
int Table::RowCount() const { Pending(); }
int Table::ColumnCount() const { Pending(); }
void Table::AddRow() { Pending(); }
Range Table::Cell(int, int) const { Pending(); }
void Table::Delete() { Pending(); }

}  // namespace vex::word
