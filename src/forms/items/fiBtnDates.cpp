// The date-time last chosen with a date button, normalised and written into its destination
// items. Times are counted as wall-clock seconds since 1970 (the fields read as UTC), so that
// offsets move the clock by exactly their hours and minutes; local time only decides "(gmt)".
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "forms/formula/LocaleDate.h"
#include "forms/items/OleDate.h"
#include "forms/items/fiBtn.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/style/StyleText.h"

namespace {

// Turns the chosen date-time text into the texts of up to eight destination items. The text is
// normalised, parsed into fields and counted as wall-clock seconds; this base time may be replaced
// by what the full date item already holds. For each target the offset in its name is then added
// to the base, and the result is formatted, put in the item's text case and stored. The base is
// settled before the first write, so filling one destination does not influence the next.
constexpr wchar_t kFormEntry[] = L"Form Entry";
constexpr std::size_t kMaxFormatted = 65536;

// The fields are taken by value because timegm normalises the structure it is given.
std::int64_t WallSeconds(std::tm fields) { return timegm(&fields); }

std::tm WallFields(std::int64_t wall) {
  const auto seconds = static_cast<std::time_t>(wall);
  std::tm fields{};
  // gmtime_r fails when the year does not fit its field; the fields are then all zero rather than
  // partly filled.
  if (gmtime_r(&seconds, &fields) == nullptr) fields = std::tm{};
  return fields;
}

// The fields of the wall-clock time with the local zone of that date, for "%Z" and "%z".
std::tm LocalFields(std::int64_t wall) {
  const std::tm fields = WallFields(wall);
  std::tm local = fields;
  // The value -1 lets mktime find out whether daylight saving applies on that date.
  local.tm_isdst = -1;
  // A clock time skipped by the change to daylight saving does not exist locally, and mktime would
  // move it, for example from 02:30 to 03:30. The comparison notices this and the unmoved fields
  // are used, so the printed clock stays right at the cost of the local zone name.
  if (std::mktime(&local) == -1 || local.tm_hour != fields.tm_hour ||
      local.tm_min != fields.tm_min || local.tm_mday != fields.tm_mday) {
    return fields;
  }
  return local;
}

// UTC minus local time at the wall-clock time.
std::int64_t UtcMinusLocal(std::int64_t wall) {
  std::tm fields = WallFields(wall);
  fields.tm_isdst = -1;
  // Reading the wall clock as local time gives the true UTC count. In a zone five hours behind
  // UTC, 14:30 becomes 19:30 UTC, and the difference is 18000 seconds. A failed conversion counts
  // as no difference.
  const std::time_t utc = std::mktime(&fields);
  return utc == -1 ? 0 : static_cast<std::int64_t>(utc) - wall;
}

// The text in the date-time library's simple form ("2023-Jun-15 14:30:00"), read in its ISO form
// ("2023-06-15 14:30:00"); nothing when it cannot be read.
std::optional<std::wstring> SimpleForm(const std::wstring& text) {
  try {
    // The library reports unreadable text by throwing, which the handler turns into an empty
    // result.
    const boost::posix_time::ptime time = boost::posix_time::time_from_string(fw::WideToUtf8(text));
    return fw::Utf8ToWide(boost::posix_time::to_simple_string(time));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Whole minutes from 1 January 00:00 of the time's year.
std::int64_t MinutesIntoYear(std::int64_t wall) {
  std::tm start{};
  start.tm_year = WallFields(wall).tm_year;
  // Days of the month count from 1, so a zero here would mean 31 December of the year before. For
  // 1 February 00:10 the result is 31 * 1440 + 10 = 44650.
  start.tm_mday = 1;
  return (wall - WallSeconds(start)) / 60;
}

std::wstring Strftime(const std::wstring& format, const std::tm& fields) {
  if (format.empty()) return {};
  std::vector<wchar_t> buffer(256);
  for (;;) {
    const std::size_t length = std::wcsftime(buffer.data(), buffer.size(), format.c_str(), &fields);
    // wcsftime returns 0 both for a buffer that is too small and for a text that is really empty.
    // The buffer therefore grows from 256 to 65536 characters in steps of four and then gives up
    // with an empty text, instead of looping forever.
    if (length > 0) return std::wstring(buffer.data(), length);
    if (buffer.size() >= kMaxFormatted) return {};
    buffer.resize(buffer.size() * 4);
  }
}

constexpr wchar_t kFullWithTime[] = L"%d-%b-%Y %H:%M:%S";
constexpr wchar_t kFullDate[] = L"%m/%d/%Y";

}  // namespace

const std::array<fiBtn::DateTarget, 8> fiBtn::kDateTargets = {{
    {kPropBtnDestDateFull, kFullWithTime, kFullDate},
    {kPropBtnDestDateM, L"%m", L"%m"},
    {kPropBtnDestDateD, L"%d", L"%d"},
    {kPropBtnDestDateY, L"%Y", L"%Y"},
    {kPropBtnDestDateOth1, kFullWithTime, kFullDate},
    {kPropBtnDestDateOth2, kFullWithTime, kFullDate},
    {kPropBtnDestDateOth3, kFullWithTime, kFullDate},
    {kPropBtnDestTime, L"%H:%M", nullptr},
}};

// The difference for "(gmt)" changes with daylight saving, so it is worked out for the given time
// and not when the name is split.
std::int64_t fiBtn::Offset::At(std::int64_t wall) const {
  return gmt ? UtcMinusLocal(wall) : seconds;
}

fiBtn::Offset fiBtn::SplitOffset(std::wstring_view text) {
  Offset offset;
  offset.rest = std::wstring(text);
  // "(GMT)" stands for the machine's difference between GMT and local time.
  const std::size_t open = text.rfind(L'(');
  if (open != std::wstring_view::npos) {
    std::wstring_view part = text.substr(open + 1);
    if (!part.empty() && part.back() == L')') part.remove_suffix(1);
    if (fw::EqualsNoCase(fw::Trim(part), L"gmt")) {
      offset.rest = fw::TrimRight(text.substr(0, open));
      offset.gmt = true;
      return offset;
    }
  }
  DateTimeSpan span;
  TakeTimeZoneSuffix(offset.rest, span);
  // A span past the range of dates shifts nothing.
  if (span.valid) offset.seconds = std::llround(span.days * 86400.0);
  return offset;
}

std::wstring fiBtn::FormatDateTime(const std::wstring& format, std::int64_t wall,
                                   std::int64_t minutesBase) {
  // wcsftime does not know "%EM", so the token has to be replaced before the format reaches it.
  const std::wstring expanded = ReplaceElapsedMinutes(format, MinutesIntoYear(minutesBase));
  return Strftime(expanded, LocalFields(wall));
}

void fiBtn::Exec_SetDateTimeFormats(kParentResources* resources) {
  const std::wstring stored = Qry_Property(kPropBtnLastSelected);
  // Without a "." find returns npos and substr keeps the whole text.
  const std::optional<std::wstring> simple = SimpleForm(stored.substr(0, stored.find(L'.')));
  std::tm chosen{};
  if (!simple || !ParseLocaleDateTime(*simple, chosen)) {
    KLOG(Log::kErr, "fiBtn::Exec_SetDateTimeFormats", "Invalid date format: " << stored);
    return;
  }
  // Written after both readings have succeeded and before the drawing is looked up, so the
  // property is normalised even when there is no form layer to fill.
  SetProperty(kPropBtnLastSelected, *simple);

  kDrawing* drawing = resources != nullptr ? resources->drawing : nullptr;
  kLayer* layer = drawing != nullptr ? drawing->FindLayerByName(kFormEntry) : nullptr;
  if (layer == nullptr) return;
  const auto find = [drawing](const std::wstring& name) {
    return name.empty()
               ? nullptr
               : AsFormItem(drawing->FindFormEntryItem(formItem::StaticClass(), kPropName, name));
  };

  std::int64_t base = WallSeconds(chosen);
  const Offset full = SplitOffset(Qry_Property(kPropBtnDestDateFull));
  // When the full date item holds a readable date-time, that becomes the base instead of the
  // chosen one. Subtracting its offset takes it back to the button's own clock: 19:30 in an item
  // named with "(gmt)", five hours behind UTC, gives 14:30.
  if (const formItem* provider = find(full.rest)) {
    std::tm held{};
    if (ParseLocaleDateTime(provider->Qry_Text(), held)) {
      const std::int64_t wall = WallSeconds(held);
      base = wall - full.At(wall);
    }
  }

  const std::int32_t action = Qry_PropertyInt(kPropBtnAction);
  const bool withTime = action == 10 || action == 11;
  for (const DateTarget& destination : kDateTargets) {
    const wchar_t* fallback = withTime ? destination.withTime : destination.dateOnly;
    const std::wstring name = Qry_Property(destination.property);
    if (fallback == nullptr || name.empty()) continue;
    const Offset offset = SplitOffset(name);
    formItem* item = find(offset.rest);
    if (item == nullptr) continue;
    std::wstring format = item->Qry_Property(kPropFormat);
    if (format.empty()) format = fallback;
    // The destination's offset moves the printed clock but not the "%EM" minutes, which are
    // counted from the base itself. With a base of 14:30, a name ending in "(1:00)" receives
    // 15:30.
    std::wstring text = FormatDateTime(format, base + offset.At(base), base);
    const std::int32_t textCase = item->Qry_PropertyInt(kPropTextCase);
    // The case is applied to the finished text, so 15-Jun-2023 becomes 15-JUN-2023 for case 1;
    // changing the format instead would alter its conversion letters.
    if (textCase == 1) text = fw::ToUpper(text);
    if (textCase == 2) text = fw::ToLower(text);
    item->EnsureFormText(drawing, {layer->Qry_Id(), item->Qry_Id()}).SetText(text);
    item->Ntfy_changed();
  }
}
