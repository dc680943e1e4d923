// kFormHelper: the bands of a banded page, adding rows from the formset page, moving and deleting
// rows.
#include "model/drawing/FormsetForms.h"
#include "model/drawing/FormHelper.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/TextRoutines.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "settings/FormsetServices.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace {

constexpr const wchar_t* kLayerRows = L"Form Rows";
constexpr const wchar_t* kLayerLines = L"Form Lines";
constexpr const wchar_t* kLayerEntry = L"Form Entry";
constexpr std::uint16_t kPropGuid = 60;
constexpr std::uint16_t kPropFormsetName = 1003;
constexpr std::uint16_t kPropRowCount = 1017;

struct BandName {
  const wchar_t* name;
  std::int32_t rowIndex;
};
constexpr std::array<BandName, 5> kBandNames{{
    {L"DYNPAGEHEADER", kFormRowHelper::kIndexPageHeader},
    {L"DYNINITIALHEADER", kFormRowHelper::kIndexInitialHeader},
    {L"DYNROWHEADER", kFormRowHelper::kIndexRowHeader},
    {L"DYNROWFOOTER", kFormRowHelper::kIndexRowFooter},
    {L"DYNPAGEFOOTER", kFormRowHelper::kIndexPageFooter},
}};

bool Contains(const LRect& rect, std::int32_t x, std::int32_t y) {
  return x >= rect.left && x <= rect.right && y >= rect.bottom && y <= rect.top;
}

std::int32_t Height(const kFormRowHelper& row) { return row.rect.top - row.rect.bottom; }

}  // namespace

kFormHelper::~kFormHelper() { Clear(); }

void kFormHelper::Clear() {
  rows_.clear();
  pageHeader_.reset();
  initialHeader_.reset();
  rowHeader_.reset();
  rowFooter_.reset();
  pageFooter_.reset();
}

bool kFormHelper::Qry_HasFormRows() const {
  kLayer* rows = owner_.FindLayerByName(kLayerRows);
  if (rows == nullptr) return false;
  for (const auto& member : rows->Manager().Members()) {
    if (member->IsKindOf("kFormLayout")) return false;
  }
  return true;
}

void kFormHelper::EnsureRowHelpers() {
  if (rows_.empty() && Qry_HasFormRows()) BuildRowHelpers();
}

std::unique_ptr<kFormRowHelper> kFormHelper::MakeBandHelper(const std::wstring& band,
                                                            std::int32_t rowIndex) const {
  kLayer* rows = owner_.FindLayerByName(kLayerRows);
  if (rows == nullptr) return nullptr;
  for (const auto& member : rows->Manager().Members()) {
    if (member->Qry_Property(kShape::kPropName) != band) continue;
    if (dynamic_cast<const kCfWrap*>(member.get()) == nullptr) return nullptr;
    return std::make_unique<kFormRowHelper>(rowIndex, static_cast<std::uint32_t>(member->GetId()),
                                            RowFigureRect(*member));
  }
  return nullptr;
}

std::vector<kFormRowHelper*> kFormHelper::Bands() const {
  std::vector<kFormRowHelper*> bands;
  for (kFormRowHelper* band : {pageHeader_.get(), initialHeader_.get(), rowHeader_.get()}) {
    if (band != nullptr) bands.push_back(band);
  }
  for (const auto& row : rows_) bands.push_back(row.get());
  for (kFormRowHelper* band : {rowFooter_.get(), pageFooter_.get()}) {
    if (band != nullptr) bands.push_back(band);
  }
  return bands;
}

void kFormHelper::BuildRowHelpers() {
  Clear();
  kLayer* rows = owner_.FindLayerByName(kLayerRows);
  if (rows == nullptr) return;
  std::int32_t index = 0;
  for (const auto& member : rows->Manager().Members()) {
    if (member->Qry_Property(kShape::kPropName) != kBandContent) continue;
    if (dynamic_cast<const kCfWrap*>(member.get()) != nullptr) {
      rows_.push_back(std::make_unique<kFormRowHelper>(
          index, static_cast<std::uint32_t>(member->GetId()), RowFigureRect(*member)));
    }
    ++index;
  }
  std::array<std::unique_ptr<kFormRowHelper>*, 5> slots{&pageHeader_, &initialHeader_, &rowHeader_,
                                                        &rowFooter_, &pageFooter_};
  for (std::size_t i = 0; i < kBandNames.size(); ++i) {
    *slots[i] = MakeBandHelper(kBandNames[i].name, kBandNames[i].rowIndex);
  }
  const std::vector<kFormRowHelper*> bands = Bands();
  const auto assign = [&bands](kLayer* layer, bool lines) {
    if (layer == nullptr) return;
    for (const auto& member : layer->Manager().Members()) {
      const LRect box = member->Qry_BoundRect();
      const std::int32_t x = box.left + (box.right - box.left) / 2;
      const std::int32_t y = box.bottom + (box.top - box.bottom) / 2;
      for (kFormRowHelper* band : bands) {
        if (!Contains(band->rect, x, y)) continue;
        (lines ? band->lineIds : band->entryIds)
            .push_back(static_cast<std::uint32_t>(member->GetId()));
        break;
      }
    }
  };
  assign(owner_.FindLayerByName(kLayerLines), true);
  assign(owner_.FindLayerByName(kLayerEntry), false);
}

void kFormHelper::AppendRowHelpers(std::vector<kFormRowHelper*>& out) {
  EnsureRowHelpers();
  for (const auto& row : rows_) out.push_back(row.get());
}

bool kFormHelper::Qry_CanAddRow() {
  if (!Qry_HasFormRows()) return false;
  EnsureRowHelpers();
  if (rows_.empty()) return false;
  const std::int32_t max = rows_.front()->Qry_RowMax(owner_);
  if (max > 0 && static_cast<std::int32_t>(rows_.size()) >= max) return false;
  return rows_.front()->Qry_RowButtonId(owner_) != 0;
}

void kFormHelper::WriteRowCount() {
  owner_.SetPropertyInt(kPropRowCount, static_cast<std::int32_t>(rows_.size()));
}

void kFormHelper::PlaceFooters(std::int32_t top, bool toFront) {
  if (rowFooter_ != nullptr) {
    if (rowFooter_->rect.top != top) rowFooter_->Offset(owner_, 0, top - rowFooter_->rect.top);
    if (toFront) rowFooter_->BringToFront(owner_);
    top = rowFooter_->rect.bottom;
  }
  if (pageFooter_ != nullptr) {
    if (pageFooter_->rect.top != top) pageFooter_->Offset(owner_, 0, top - pageFooter_->rect.top);
    if (toFront) pageFooter_->BringToFront(owner_);
  }
}

void kFormHelper::AddRow(kCaseDocument* document) {
  if (!Qry_CanAddRow()) return;
  kLayer* lines = owner_.FindLayerByName(kLayerLines);
  kLayer* entry = owner_.FindLayerByName(kLayerEntry);
  kLayer* rowsLayer = owner_.FindLayerByName(kLayerRows);
  if (lines != nullptr && entry != nullptr && rowsLayer != nullptr && document != nullptr) {
    std::int32_t top = 0;
    if (!rows_.empty()) {
      top = rows_.back()->rect.bottom;
    } else if (kFormRowHelper* header =
                   rowHeader_ ? rowHeader_.get()
                              : (initialHeader_ ? initialHeader_.get() : pageHeader_.get())) {
      top = header->rect.bottom;
    } else if (rowFooter_ != nullptr) {
      top = rowFooter_->rect.top;
    } else if (pageFooter_ != nullptr) {
      top = pageFooter_->rect.top;
    }
    // The formset's copy of this page holds the band the row is cloned from.
    std::shared_ptr<kDrawing> formsetPage;
    if (kGlobals* globals = kGlobalOptions::Current()) {
      formsetPage = kFormsetForms::Of(*globals).Qry_FormsetForm(
          *document, owner_.Qry_Property(kPropFormsetName));
    }
    std::vector<std::unique_ptr<kShape>> lineClones;
    std::vector<std::unique_ptr<kShape>> entryClones;
    std::unique_ptr<kShape> anchor;
    if (formsetPage != nullptr && formsetPage->GetFormHelper().CopyRowTemplate(
                                      kBandContent, top, lineClones, entryClones, anchor)) {
      anchor->SetProperty(kPropGuid, CreateGuidString());
      const LRect rect = RowFigureRect(*anchor);
      auto row = std::make_unique<kFormRowHelper>(
          static_cast<std::int32_t>(rows_.size()),
          static_cast<std::uint32_t>(rowsLayer->AddShape(std::move(anchor), 0)), rect);
      for (auto& clone : lineClones) {
        row->lineIds.push_back(static_cast<std::uint32_t>(lines->AddShape(std::move(clone), 0)));
      }
      for (auto& clone : entryClones) {
        row->entryIds.push_back(static_cast<std::uint32_t>(entry->AddShape(std::move(clone), 0)));
      }
      const std::int32_t bottom = row->rect.bottom;
      rows_.push_back(std::move(row));
      PlaceFooters(bottom, true);
    }
  }
  WriteRowCount();
}

bool kFormHelper::CopyRowTemplate(const std::wstring& band, std::int32_t top,
                                  std::vector<std::unique_ptr<kShape>>& lines,
                                  std::vector<std::unique_ptr<kShape>>& entries,
                                  std::unique_ptr<kShape>& anchor) {
  EnsureRowHelpers();
  kFormRowHelper* source = nullptr;
  if (fw::EqualsNoCase(band, kBandContent)) {
    source = rows_.empty() ? nullptr : rows_.front().get();
  } else {
    std::array<kFormRowHelper*, 5> slots{pageHeader_.get(), initialHeader_.get(), rowHeader_.get(),
                                         rowFooter_.get(), pageFooter_.get()};
    for (std::size_t i = 0; i < kBandNames.size(); ++i) {
      if (fw::EqualsNoCase(band, kBandNames[i].name)) source = slots[i];
    }
  }
  if (source == nullptr) return false;
  const auto* wrap = dynamic_cast<const kCfWrap*>(source->Qry_RowShape(owner_));
  if (wrap != nullptr) {
    anchor = wrap->Clone(nullptr);
  } else {
    const LRect& r = source->rect;
    anchor = std::make_unique<kCfWrap>(
        kRect(SPoint{r.left + (r.right - r.left) / 2, r.bottom + (r.top - r.bottom) / 2},
              r.right - r.left, r.top - r.bottom, 0.0));
  }
  if (anchor == nullptr) return false;
  source->CloneShapesAt(owner_, top, lines, entries);
  // The figure's top, not the drawn extent's, lies on the row above.
  anchor->Offset(0, top - RowFigureRect(*anchor).top);
  anchor->SetProperty(kShape::kPropName, band);
  return true;
}

void kFormHelper::MoveRow(std::int32_t from, std::int32_t to) {
  EnsureRowHelpers();
  const auto count = static_cast<std::int32_t>(rows_.size());
  if (from == to || from < 0 || from >= count || to < 0 || to >= count) return;
  kFormRowHelper& moved = *rows_[static_cast<std::size_t>(from)];
  const std::int32_t height = Height(moved);
  // The rows passed over move by the moved row's height, the moved row by theirs together.
  std::int32_t passed = 0;
  const std::int32_t first = std::min(from, to) + (from < to ? 1 : 0);
  const std::int32_t last = std::max(from, to) - (from < to ? 0 : 1);
  for (std::int32_t i = first; i <= last; ++i) {
    kFormRowHelper& row = *rows_[static_cast<std::size_t>(i)];
    passed += Height(row);
    row.Offset(owner_, 0, from < to ? height : -height);
  }
  moved.Offset(owner_, 0, from < to ? -passed : passed);
  std::unique_ptr<kFormRowHelper> taken = std::move(rows_[static_cast<std::size_t>(from)]);
  rows_.erase(rows_.begin() + from);
  rows_.insert(rows_.begin() + to, std::move(taken));
  for (std::int32_t i = std::min(from, to); i < count; ++i) {
    rows_[static_cast<std::size_t>(i)]->BringToFront(owner_);
  }
  for (std::int32_t i = 0; i < count; ++i) rows_[static_cast<std::size_t>(i)]->rowIndex = i;
}

bool kFormHelper::DeleteRow(std::int32_t index) {
  EnsureRowHelpers();
  if (rows_.size() == 1) return false;
  bool deleted = false;
  if (index >= 0 && index < static_cast<std::int32_t>(rows_.size())) {
    kFormRowHelper& row = *rows_[static_cast<std::size_t>(index)];
    const std::int32_t height = Height(row);
    row.DeleteShapes(owner_);
    rows_.erase(rows_.begin() + index);
    for (std::size_t i = static_cast<std::size_t>(index); i < rows_.size(); ++i) {
      rows_[i]->rowIndex = static_cast<std::int32_t>(i);
      rows_[i]->Offset(owner_, 0, height);
    }
    deleted = true;
  }
  if (!rows_.empty()) PlaceFooters(rows_.back()->rect.bottom, false);
  WriteRowCount();
  return deleted;
}
