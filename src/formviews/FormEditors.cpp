// The form entry window's editors.
#include "formviews/FormEditors.h"

#include "formviews/FormControls.h"
#include "formviews/WndFormEntry.h"

kWndFormEntry* EntryWindowOf(const feItem& item) {
  return dynamic_cast<kWndFormEntry*>(item.Window());
}

void fvText::Relocate() {}
void fvText::OnScrolled(int /*dy*/) {}
void fvText::BeginEdit(const fw::Rect& /*rect*/, const fw::Point* /*click*/) {}
void fvText::EndEdit() {}
void fvText::PostValue(bool /*final*/) {}
bool fvText::IsActive() const { return false; }
bool fvText::CanEditCommand(unsigned /*commandId*/) const { return false; }
std::uint32_t fvText::EditStyleBits() const { return 0; }

void fvCheckbox::Relocate() {}
void fvCheckbox::BeginEdit(const fw::Rect& /*rect*/, const fw::Point* /*click*/) {}
void fvCheckbox::EndEdit() {}
void fvCheckbox::PostValue(bool /*final*/) {}
bool fvCheckbox::IsActive() const { return false; }

void fvViewport::Relocate() {}
void fvViewport::BeginEdit(const fw::Rect& /*rect*/, const fw::Point* /*click*/) {}
void fvViewport::EndEdit() {}
bool fvViewport::IsActive() const { return false; }

void fvImagePort::BeginEdit(const fw::Rect& /*rect*/, const fw::Point* /*click*/) {}
void fvImagePort::EndEdit() {}
bool fvImagePort::IsActive() const { return false; }

fvBtn::~fvBtn() = default;
void fvBtn::Attach(feHost* window, std::int32_t index) { feBtn::Attach(window, index); }
void fvBtn::DestroyControl() { button_.reset(); }
void fvBtn::Relocate() {}
void fvBtn::BeginEdit(const fw::Rect& /*rect*/, const fw::Point* /*click*/) {}
void fvBtn::EndEdit() {}
int fvBtn::Qry_State(std::int32_t& value) const {
  value = 0;
  return 0;
}
