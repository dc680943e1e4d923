// Document shape operations not written yet.
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"

namespace vex::word {

namespace {
// Stands in for the Word shape operations: apart from constructing and destroying a Shapes
// collection, each member here calls Pending, which throws VexError with kErrNotAvailable. The
// arguments are not looked at and the document is not changed, so a caller gets the same error
// whatever it passes. Because Pending is marked noreturn, members with a result need no return
// statement.
[[noreturn]] void Pending() { throw VexError(kErrNotAvailable, L"not available"); }
}  // namespace

// Construction succeeds, so the error comes with the first call on the collection and not when it
// is made.
Shapes::Shapes(Document& document) : document_(document) {}
Shapes::~Shapes() = default;
int Shapes::Count() const { Pending(); }
Shape& Shapes::Item(int) { Pending(); }
Shape& Shapes::Item(std::wstring_view) { Pending(); }
// Throws instead of returning null, so a caller cannot take the result for "no shape of that
// name".
Shape* Shapes::Find(std::wstring_view) { Pending(); }
Shape& Shapes::AddPicture(std::wstring_view, bool, bool, float, float, float, float, const Range&) {
  Pending();
}
Shape& Shapes::AddShape(int, float, float, float, float, const Range&) { Pending(); }
Shape& Shapes::AddTextbox(int, float, float, float, float, const Range&) { Pending(); }
Shape& Shapes::Wrap(pugi::xml_node) { Pending(); }
void Shapes::Forget(pugi::xml_node) { Pending(); }

// Even this query throws; it cannot be used as a test before TextRange.
bool TextFrame::HasTextFrame() const { Pending(); }
Range TextFrame::TextRange() const { Pending(); }
void ShapeFormat::SetTransparency(float) { Pending(); }
float ShapeFormat::Transparency() const { Pending(); }
std::wstring Shape::Name() const { Pending(); }
void Shape::SetName(std::wstring_view) { Pending(); }
std::int32_t Shape::ID() const { Pending(); }
int Shape::Type() const { Pending(); }
std::wstring Shape::AlternativeText() const { Pending(); }
void Shape::SetAlternativeText(std::wstring_view) { Pending(); }
float Shape::Left() const { Pending(); }
float Shape::Top() const { Pending(); }
float Shape::Width() const { Pending(); }
float Shape::Height() const { Pending(); }
Range Shape::Anchor() const { Pending(); }
void Shape::ZOrder(int) { Pending(); }
void Shape::Delete() { Pending(); }
pugi::xml_node Shape::AnchorElement() const { Pending(); }

}  // namespace vex::word
