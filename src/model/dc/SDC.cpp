// The drawing context: construction, restoration and the copy of state between contexts.
#include "model/dc/SDC.h"

#include <memory>

#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "fw/draw/DrawConstants.h"
#include "model/drawing/WrkBk.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/SettingKeysDisplay.h"

namespace {

// Binds a drawing context to a device it does not own and puts the device back as it was found.
// Attaching records the selected objects, colours and modes, usually also saves the device's whole
// state, and then calls SaveMapping; RestoreDCState undoes this on detaching or destruction.
// CopyStateFrom carries drawing settings from one context to another, and the last two methods
// find the scene being drawn through the workbook and scene id.
constexpr int kMaxCacheSize = 50;

int CacheCapacity() {
  const setting::IntSetting& size = setting::kGdiCacheSize;
  const int stored = size.Get();
  if (stored >= 1 && stored <= kMaxCacheSize) return stored;
  // A stored size outside 1 to 50 is replaced by the default in the settings too; a failed write
  // is only logged, and the default is still used.
  if (!size.Set(size.defaultValue)) {
    KLOG(Log::kWrn, "SDCObjectCache::Init", "Could not write back the cache size");
  }
  return size.defaultValue;
}

}  // namespace

SDC::SDC() {
  grayInactiveLayers = setting::kGrayInactiveLayers.Get();
  if (const kGlobals* globals = kGlobalOptions::Current();
      globals != nullptr && globals->layoutRTL) {
    rtlFlags = fw::kTaRtlReading;
  }
  InitCaches();
}

// Delegating first sets up the options and caches. While printing, or with noSave set, no
// whole-state save is made, and RestoreDCState then puts back just the recorded objects, colours
// and modes.
SDC::SDC(fw::DeviceContext& device, const kScale& drawingScale, int noSave) : SDC() {
  dc_ = &device;
  RecordRestorationState();
  scale = kScale(drawingScale.paperUnit, drawingScale.realUnit, drawingScale.ratio,
                 drawingScale.divisor);
  zoom = fontScale = secondScale = 1.0;
  noStateSave = noSave;
  if (!device.IsPrinting() && noSave == 0) SaveDeviceState(true);
  SaveMapping();
}

SDC::~SDC() {
  // Must run while dc_ is still set and before the caches are emptied, so that the device has its
  // initial objects selected again when the cached ones are let go.
  RestoreDCState();
  dc_ = nullptr;
  gradientVertices.clear();
  gradientTriangles.clear();
  gradientRect.reset();
  brushCache_.Forget();
  penCache_.Clear();
  fontCache_.Clear();
}

void SDC::InitCaches() {
  const int capacity = CacheCapacity();
  penCache_.Init(capacity);
  fontCache_.Init(capacity);
}

// Needs a device. The shared pointers keep the initial font, brush and pen alive until they are
// selected back.
void SDC::RecordRestorationState() {
  initialFont_ = dc_->CurrentFont();
  initialBrush_ = dc_->CurrentBrush();
  initialPen_ = dc_->CurrentPen();
  initialTextColor_ = dc_->GetTextColor();
  initialBkColor_ = dc_->GetBkColor();
  initialBkMode_ = dc_->GetBkMode();
  initialRop2_ = dc_->GetROP2();
  recorded_ = true;
}

void SDC::SaveDeviceState(bool /*alsoAttribute*/) {
  // Output and attribute device are one object here: one saved state covers both.
  savedStateId_ = dc_->SaveDC();
}

// Overwrites the recorded state without restoring a device attached before, so call DetachDC first
// when changing devices. Unlike the constructor, it saves the device state even when printing or
// when noStateSave is set.
void SDC::AttachDC(fw::DeviceContext* device) {
  dc_ = device;
  if (dc_ == nullptr) return;
  RecordRestorationState();
  SaveDeviceState(false);
  SaveMapping();
}

void SDC::DetachDC() {
  RestoreDCState();
  penCache_.Clear();
  fontCache_.Clear();
  currentPen_.reset();
  currentFont_.reset();
  dc_ = nullptr;
}

// Does nothing without a device, so destruction after DetachDC is harmless. Called again with the
// device still attached, it finds recorded_ false and selects the stock font, pen and brush.
void SDC::RestoreDCState() {
  if (dc_ == nullptr) return;
  dc_->SelectFont(recorded_ && initialFont_ ? initialFont_ : fw::Font::StockSystem());
  dc_->SelectPen(recorded_ && initialPen_ ? initialPen_ : fw::Pen::StockBlack());
  dc_->SelectBrush(recorded_ && initialBrush_ ? initialBrush_ : fw::Brush::StockNull());
  dc_->SetTextColor(initialTextColor_);
  dc_->SetBkColor(initialBkColor_);
  dc_->SetBkMode(initialBkMode_);
  dc_->SetROP2(initialRop2_);
  // An id of 0 means that no state was saved.
  if (savedStateId_ != 0) dc_->RestoreDC(savedStateId_);
  savedStateId_ = 0;
  initialFont_.reset();
  initialPen_.reset();
  initialBrush_.reset();
  recorded_ = false;
}

// The mapping comes from the other context's saved copy, not from its device. The scale, dim level
// and selected pen, brush and font are not copied.
void SDC::CopyStateFrom(const SDC& other) {
  ApplyMapping(other.saved_.mapMode, other.saved_.windowExt, other.saved_.viewportExt,
               other.saved_.viewportOrg, other.saved_.windowOrg);
  SetBkColor(other.bkColor);
  // Background mode and raster operation are read from the other device, so they carry over only
  // when both contexts have one.
  if (dc_ != nullptr && other.dc_ != nullptr) {
    dc_->SetBkMode(other.dc_->GetBkMode());
    dc_->SetROP2(other.dc_->GetROP2());
  }
  SetTextColor(other.textColor);
  textBkColor = other.textBkColor;
  noStateSave = other.noStateSave;
  grayInactiveLayers = other.grayInactiveLayers;
  fullImage = other.fullImage;
  offscreen = other.offscreen;
  cacheReuse = other.cacheReuse;
  cacheScale = other.cacheScale;
  editorDisplay = other.editorDisplay;
  formDisplay = other.formDisplay;
  printPreview = other.printPreview;
  deviceArcBan = other.deviceArcBan;
  suppressMeasurements = other.suppressMeasurements;
  dashEmulation = other.dashEmulation;
  SaveMapping();
  zoom = other.zoom;
  fontScale = other.fontScale;
  secondScale = other.secondScale;
  document = other.document;
  documentPart = other.documentPart;
  workbook = other.workbook;
  sceneId = other.sceneId;
  negatedEscapement = 0;
}

std::shared_ptr<kParentResources> SDC::MakeParentResources() const {
  if (document == nullptr || workbook == nullptr) return nullptr;
  kDrawing* scene = workbook->FindSceneById(sceneId);
  if (scene == nullptr) return nullptr;
  auto resources = std::make_shared<kParentResources>();
  // The cast from void* is unchecked: document must have been stored as a kCaseDocument pointer.
  resources->document = static_cast<kCaseDocument*>(document);
  resources->workbook = workbook;
  resources->drawing = scene;
  return resources;
}

// Answers a scene only for a form display, a condition MakeParentResources does not apply.
kDrawing* SDC::Qry_Drawing() const {
  if (formDisplay == 0 || workbook == nullptr) return nullptr;
  return workbook->FindSceneById(sceneId);
}
