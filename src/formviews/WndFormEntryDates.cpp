// The form entry window's date and time buttons: the shared month calendar (1784 and its
// selection), the current time stamp (1785) and the date and time dialog (1786). The button's
// properties name the target items; each target is filled through its editor, in its own Format
// or the default of its place, and posted as a final value.
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/items/OleDate.h"
#include "forms/items/fiBtn.h"
#include "model/cmd/ParentResources.h"
#include "formviews/FormControls.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"

namespace {

namespace msg = fw::ui::msg;

// The pattern follows strftime. Dates chosen in the dialog are stored on the button in this form,
// and InitialDateText relies on reading the stored text back as a date.
constexpr wchar_t kFullDateTime[] = L"%d-%b-%Y %H:%M:%S";
constexpr wchar_t kTimeOfDay[] = L"%H:%M";
// The calendar's and the stamp's texts are formatted into this many characters.
constexpr std::size_t kShortBuffer = 128;

// The first editor whose item Name is the name, ignoring case; null for none (and for an empty
// name).
feItem* TargetEditor(const std::vector<std::unique_ptr<feItem>>& editors,
                     const std::wstring& name) {
  // The pointer belongs to the editor list and is valid as long as the list keeps that editor. If
  // several editors share a name, the first one in list order is filled.
  if (name.empty()) return nullptr;
  for (const auto& editor : editors)
    if (fw::EqualsNoCase(editor->Name(), name)) return editor.get();
  return nullptr;
}

// The target's own Format property wins, so one picked time can appear differently in each target.
// The fallback is used when that property is empty.
std::wstring TargetFormat(const feItem& target, const wchar_t* fallback) {
  std::wstring format = target.GetItemProperty(formItem::kPropFormat);
  return format.empty() ? std::wstring(fallback) : format;
}

// Case 1 is upper and 2 is lower; every other value leaves the text as formatted.
std::wstring WithTextCase(const std::wstring& text, int textCase) {
  if (textCase == 1) return fw::ToUpper(text);
  if (textCase == 2) return fw::ToLower(text);
  return text;
}

void WriteTarget(feItem& target, const std::wstring& text) {
  // The text has to be in the editor before its value is posted, as PostValue is given no text of
  // its own.
  target.SetText(text);
  target.PostValue(true);
}

// A date text with its time-zone suffix read back to the picked time; empty when it is no date.
std::wstring ReadBack(std::wstring text, const OleSpan& span) {
  // The reverse of what OnPickDateTime does when it fills a target. With a span of two hours, a
  // picked 10:00 is written as 12:00, and reading 12:00 back subtracts the two hours to give
  // 10:00. Without this the dialog would drift by the span each time it opened.
  double date = 0.0;
  if (!VarDateFromStr(text, date)) return {};
  return FormatOleDate(kFullDateTime, SubtractSpan(OleDate{date, OleDate::Status::kValid}, span));
}

// The dialog's initial text: the full-date target's date, else the date last chosen with the
// button, else the date of the item DateTmAltDef names.
std::wstring InitialDateText(formItem& button, kDrawing& drawing, kParentResources* resources) {
  // Three sources are tried in turn, and the first that yields a readable date wins. An empty
  // result means that the dialog gets no initial date.
  std::wstring full = button.Qry_Property(fiBtn::kPropBtnDestDateFull);
  if (!full.empty()) {
    OleSpan span;
    // The suffix is part of the property that names the target, not of the target's text. It must
    // be cut off before the lookup, or no item would match the name.
    SplitTimeZoneSuffix(full, span);
    const kShape* item = full.empty() ? nullptr
                                      : drawing.FindFormEntryItem(formItem::StaticClass(),
                                                                  formItem::kPropName, full);
    if (item != nullptr) {
      std::wstring text = ReadBack(item->Qry_Text(), span);
      if (!text.empty()) return text;
    }
  }
  const std::wstring last = button.Qry_Property(fiBtn::kPropBtnLastSelected);
  double date = 0.0;
  // This text was stored without a time-zone shift, so it is returned as it stands after checking
  // that it reads as a date.
  if (!last.empty() && VarDateFromStr(last, date)) return last;
  const std::wstring other = button.Qry_Property(fiBtn::kPropDateTmAltDef);
  if (other.empty()) return {};
  kDrawing* page = nullptr;
  formItem* item = nullptr;
  if (button.Qry_LinkedDravelinItem(other, resources, page, item) != 1 || item == nullptr)
    return {};
  // The named item may itself be a date button. Then its last chosen date is taken, since that is
  // where a button keeps it; any other item gives its text.
  std::wstring text = dynamic_cast<const fiBtn*>(item) != nullptr
                          ? item->Qry_Property(fiBtn::kPropBtnLastSelected)
                          : item->Qry_Text();
  OleSpan span;
  SplitTimeZoneSuffix(text, span);
  return ReadBack(text, span);
}

// Moves the dialog's result into a tm, whose years count from 1900 and whose months count from 0:
// the year 2000 becomes 100 and March becomes 2. A result not marked valid, or one that can't be
// converted, comes back with the invalid status instead of an error.
OleDate DateOf(const CDlgDateTime::Result& chosen) {
  std::tm fields{};
  fields.tm_year = static_cast<int>(chosen.day.year()) - 1900;
  fields.tm_mon = static_cast<int>(static_cast<unsigned>(chosen.day.month())) - 1;
  fields.tm_mday = static_cast<int>(static_cast<unsigned>(chosen.day.day()));
  fields.tm_hour = static_cast<int>(chosen.time.hours().count());
  fields.tm_min = static_cast<int>(chosen.time.minutes().count());
  fields.tm_sec = static_cast<int>(chosen.time.seconds().count());
  OleDate date;
  if (!chosen.valid || !OleDateFromFields(fields, date.value))
    date.status = OleDate::Status::kInvalid;
  return date;
}

}  // namespace

void kWndFormEntry::InstallDateHandlers() {
  SetMessageHandler(msg::kFormCalendar,
                    [this](std::uintptr_t w, std::intptr_t l) { return OnShowCalendar(w, l); });
  SetMessageHandler(msg::kFormCurrentTime,
                    [this](std::uintptr_t w, std::intptr_t) { return OnStampTime(w); });
  SetMessageHandler(msg::kFormDateTimeDialog,
                    [this](std::uintptr_t w, std::intptr_t) { return OnPickDateTime(w); });
  SetMessageHandler(msg::kNotify, [this](std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
    // For this message wParam is the control's id and lParam the notification code. Notifications
    // from other controls, and other codes of the calendar, are answered with 0.
    if (w == kMonthCalId && static_cast<unsigned>(l) == msg::kMcnSelect) return OnDateSelected();
    return 0;
  });
}

std::intptr_t kWndFormEntry::OnShowCalendar(std::uintptr_t index, std::intptr_t lParam) {
  feItem* editor = EditorAt(static_cast<int>(index));
  if (editor == nullptr || !monthCal_) return 0;
  // An editor without any area on screen offers no place for the calendar to open at.
  if (ToDeviceRect(editor->Rect()).Normalized().IsEmpty()) return 0;
  monthCal_->ShowAt(*editor, fw::Point{msg::XOf(lParam), msg::YOf(lParam)});
  return 0;
}

std::intptr_t kWndFormEntry::OnDateSelected() {
  if (!monthCal_) return 0;
  const std::chrono::year_month_day day = monthCal_->Selection();
  if (day.ok()) {
    std::tm fields{};
    fields.tm_year = static_cast<int>(day.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(day.day()));
    // Minus one lets mktime work out whether summer time applies on that day. A fixed value could
    // move midnight by an hour and so land on the neighbouring day.
    fields.tm_isdst = -1;
    std::time_t when = 0;
    if (fields.tm_year >= 0) when = std::mktime(&fields);
    std::tm local{};
    feItem* button = EditorAt(monthCal_->BoundIndex());
    // Minus one is how mktime reports a time it can't represent. Converting back with localtime_r
    // fills in the weekday and the day of the year too, so a target's format may use them.
    if (when != -1 && localtime_r(&when, &local) != nullptr && button != nullptr) {
      // The button's edit is ended before the targets are written.
      button->EndEdit();
      for (const fiBtn::DateTarget& place : fiBtn::kDateTargets) {
        // Places without a date-only format are skipped, because the calendar delivers a day but
        // no time.
        if (place.dateOnly == nullptr) continue;
        feItem* target = TargetEditor(editors_, button->GetItemProperty(place.property));
        if (target == nullptr) continue;
        const std::wstring text =
            FormatTimeFields(TargetFormat(*target, place.dateOnly), local, kShortBuffer);
        WriteTarget(*target, WithTextCase(text, target->GetTextCase()));
      }
    }
  }
  // The calendar is hidden whether or not a target could be filled, so an invalid selection
  // doesn't leave it open.
  monthCal_->HideControl();
  return 0;
}

std::intptr_t kWndFormEntry::OnStampTime(std::uintptr_t index) {
  const feItem* button = EditorAt(static_cast<int>(index));
  if (button == nullptr) return 0;
  // One named target gets the time. Its own format may still show the date as well, since all
  // fields of the local time are passed on.
  feItem* target = TargetEditor(editors_, button->GetItemProperty(fiBtn::kPropBtnDestTime));
  if (target == nullptr) return 0;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0;
  WriteTarget(*target, FormatTimeFields(TargetFormat(*target, kTimeOfDay), local, kShortBuffer));
  return 0;
}

std::intptr_t kWndFormEntry::OnPickDateTime(std::uintptr_t index) {
  // The resources are held until the method returns, because InitialDateText needs them to follow
  // a link to an item elsewhere.
  const std::unique_ptr<kParentResources> resources = Context().MakeParentResources();
  const feItem* editor = EditorAt(static_cast<int>(index));
  if (resources == nullptr || resources->drawing == nullptr || editor == nullptr ||
      editor->ItemPath().empty())
    return 0;
  // The id is kept next to the index, so that after the dialog it can be checked whether the index
  // still means the same item.
  const auto itemId = static_cast<std::int32_t>(editor->ItemPath().back());
  formItem* button = AsFormItem(resources->drawing->FindFormEntryItemById(itemId));
  if (button == nullptr) return 0;

  const std::wstring initial = InitialDateText(*button, *resources->drawing, resources.get());
  const fw::Rect rect = ToDeviceRect(editor->Rect()).Normalized();
  // The dialog gets two screen positions: the button's lower right corner as the preferred place
  // and its upper left corner as the fallback.
  const fw::Point place = ClientToScreen(fw::Point{rect.right, rect.bottom});
  const fw::Point fallback = ClientToScreen(fw::Point{rect.left, rect.top});
  CDlgDateTime dialog(this, initial, button->Qry_Property(formItem::kPropPromptText), fallback.x,
                      fallback.y, place.x, place.y);
  if (dialog.DoModal() != fw::ui::Dialog::kIdOk || !dialog.Chosen()) return 0;

  // The dialog ran a message loop: the editors and the item are found again.
  feItem* after = EditorAt(static_cast<int>(index));
  // The same index may hold another item by now, so the id is compared too. If it differs, the
  // chosen date is dropped instead of being written for the wrong button.
  if (after == nullptr || after->ItemPath().empty() ||
      static_cast<std::int32_t>(after->ItemPath().back()) != itemId || m_pDrawing == nullptr)
    return 0;
  button = AsFormItem(m_pDrawing->FindFormEntryItemById(itemId));
  if (button == nullptr) return 0;

  const OleDate chosen = DateOf(*dialog.Chosen());
  // The button's last choice is saved in case documents only, and without any time-zone shift, so
  // each target's span can be applied to the same base time.
  if (document_ != nullptr && document_->GetDocType() == CDravelinDoc::kTypeCase)
    button->SetProperty(fiBtn::kPropBtnLastSelected, FormatOleDate(kFullDateTime, chosen));
  for (const fiBtn::DateTarget& place : fiBtn::kDateTargets) {
    std::wstring name = button->Qry_Property(place.property);
    if (name.empty()) continue;
    OleSpan span;
    // Each place carries its own suffix, so one choice can fill several targets in different
    // zones. The span is added per target and the chosen time itself stays unchanged.
    SplitTimeZoneSuffix(name, span);
    feItem* target = TargetEditor(editors_, name);
    if (target == nullptr) continue;
    const std::wstring text =
        FormatOleDate(TargetFormat(*target, place.withTime), AddSpan(chosen, span));
    WriteTarget(*target, WithTextCase(text, target->GetTextCase()));
  }
  after->EndEdit();
  return 0;
}
