// The drawing: its record, its layers and active layer, selection by id path and its scale. The
// editor dispatchers live in DrawingDispatch.cpp.
#include "model/drawing/Drawing.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/FitDrawingToPage.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StreetLayerHooks.h"
#include "resources/StringIds.h"
#include "foundation/ContentFile.h"
#include "model/cmd/BroadcastResources.h"
#include "model/ConversionContext.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/BM.h"
#include "fw/core/StringTable.h"
#include "model/drawing/PrtSettings.h"
#include "model/shape/LabelText.h"
#include "model/shape/SearchData.h"
// Counter tops.
#include "model/figure/OutlineFigure.h"
#include "model/shape/LinearHooks.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "model/xml/SvgViewBox.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/ScreenMetrics.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysFonts.h"

// Keeps a drawing as an ordered set of layers over one shared style and scale, and reads and
// writes its versioned record. Loading runs ReadRecord for the stored schema, then
// NormalizeAfterLoad, which settles the scene kind and converts older form data. Loaded layers may
// stay a stored block; Layers() inflates it on first use and then does the form line split that
// had to wait, so lookups, selection and searches go through it, while saving and copying can work
// on layers_ as it stands. The active layer is kept as an id, 0 for none, and looked up at each
// use.
FW_IMPLEMENT_SERIAL(kDrawing, kShape, 1)

namespace {

// The text of a new drawing: 10 points in the default character set.
constexpr std::int32_t kNewTextHeight = -200;
constexpr std::uint8_t kNewTextCharSet = 1;

// Largest SVG text a record may carry (bytes, both stored and inflated).
constexpr std::uint32_t kMaxSvgBytes = 1u << 30;
// Deflate's largest ratio: no zlib stream of n bytes inflates to more than 1032 n bytes.
constexpr std::uint64_t kMaxInflateRatio = 1032;

// The bytes an inflated buffer needs: the claimed size, unless the stored bytes cannot hold that
// much.
std::size_t InflatedBufferSize(std::uint32_t claimed, std::uint32_t stored) {
  // The product is taken in 64 bits, so it cannot wrap. With 100 stored bytes and a claim of
  // 1,000,000 the buffer gets 103,200 bytes; with a claim of 5,000 it gets 5,000. A result below
  // the claim therefore means that the claim cannot be true.
  return static_cast<std::size_t>(std::min<std::uint64_t>(claimed, kMaxInflateRatio * stored));
}

}  // namespace

kDrawing::kDrawing() : history_(std::make_unique<kCmdHistory>()) {}

kDrawing::kDrawing(std::wstring name, const kScale& scale)
    : name_(std::move(name)), scale_(scale), history_(std::make_unique<kCmdHistory>()) {
  Style.SetLinePattern(0);
  Style.SetLineColorRgb(0, 0);
  Style.SetFillRgb(0xFFFFFF, 0, 0);
  Style.SetBkMode(1);
  Style.SetRop2(13);
  const kConversionContext& context = kConversionContext::Current();
  // The fixed road takes height, character set, face and text height from the conversion context,
  // so the result does not depend on the user's settings; the other road reads those settings.
  const bool fixed = context.drawingSetupFixedDefaults;
  // The fixed road starts from a cleared font: the default one reads the shapes' face setting.
  fw::LogFont font;
  if (!fixed) InitDefaultLogFont(font);
  font.height = fixed ? context.defaultFontHeight : kNewTextHeight;
  font.charSet = fixed ? context.defaultFontCharSet : kNewTextCharSet;
  // An empty face name leaves the font with the face it already has.
  if (const std::wstring face = fixed ? context.defaultFontFace : setting::kTextTypeFace.Get();
      !face.empty()) {
    SetLogFontFaceName(font, face);
  }
  Style.EnsureText(font, 1, 1, viColor(viColor::kBlack, 0), viColor(viColor::kNone, 0),
                   ksText::kDefaultMarginPts);
  // Runs after EnsureText, so that when the setting is refused the text block still has the height
  // given to the font above.
  if (!SetDefaultTextHeight(fixed ? context.diagramTextHeight : setting::kTextHeight.Get())) {
    KLOG(Log::kWrn, "kDrawing::kDrawing", "text height setting not understood; 10 points kept");
  }
}

kDrawing::~kDrawing() = default;

// ---- Record ----

void kDrawing::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    fw::SerializeSchema(archive, kSchema, L"kDrawing");
    archive << drawingFlags_;
    kShape::Serialize(archive);
    archive << history_->Qry_ChangeCounter();
    // The lookup goes through Layers(), so saving a drawing that has an attached shape inflates a
    // held block. The copy has to come before attached_ and the layers are written below, so that
    // the record holds its result.
    if (attached_) {
      if (kLayer* symbol = FindLayerByName(L"Symbol")) attached_->CopyProperties(*symbol);
    }
    WriteSvgBlock(archive);
    archive.WriteString(name_);
    archive.WriteObject(attached_.get());
    SerializeSettings(archive);
    return;
  }
  const int schema = fw::SerializeSchema(archive, kSchema, L"kDrawing");
  ReadRecord(archive, schema);
  NormalizeAfterLoad(archive.FilePath());
}

// Reads the fields in the order their schema stored them; the archive has no field names, so one
// read too many or too few shifts everything after it. Flags, attached shape and SVG text are
// cleared first because older schemas lack them and a reused object would otherwise keep its
// previous values.
void kDrawing::ReadRecord(fw::Archive& archive, int schema) {
  drawingFlags_ = 0;
  attached_.reset();
  svgText_.clear();
  // Up to schema 4 the settings come before the name, and there are no drawing flags, attached
  // shape or SVG text. Print settings follow the name inline in schemas 2 and 3 and as an archive
  // object in 4; they are read only to move past them.
  if (schema <= 4) {
    kShape::Serialize(archive);
    SerializeSettings(archive);
    name_ = archive.ReadString();
    if (schema == 2 || schema == 3) {
      kPrtSettingsDrawing dropped;
      dropped.Serialize(archive);
    } else if (schema == 4) {
      static_cast<void>(archive.ReadObjectAs<kPrtSettingsDrawing>());
    }
    // Replaces the id that SerializeSettings has just read: drawings of these schemas open with no
    // active layer.
    activeLayerId_ = 0;
    return;
  }
  if (schema >= 7) drawingFlags_ = archive.Read<std::uint32_t>();
  kShape::Serialize(archive);
  if (schema >= 8) {
    const auto counter = archive.Read<std::uint32_t>();
    // The change counter only moves forward: restoring an undo snapshot must not make a stale
    // cache look current.
    if (counter > history_->Qry_ChangeCounter()) history_->SetChangeCounter(counter);
  }
  // Schemas 5 to 9 have no SVG text at this point, 10 has a plain string, and 11 onwards has the
  // sized block of WriteSvgBlock.
  if (schema == 10) {
    svgText_ = archive.ReadString();
  } else if (schema >= 11) {
    ReadSvgBlock(archive);
  }
  name_ = archive.ReadString();
  attached_ = archive.ReadObjectAs<kShape>();
  if (schema == 5) {
    ReadNestedSettings(archive);
    return;
  }
  // Of the schemas that get here, 6 to 8 still carry a print settings object ahead of the layers;
  // it is read and dropped.
  if (schema <= 8) static_cast<void>(archive.ReadObjectAs<kPrtSettingsDrawing>());
  SerializeSettings(archive);
}

// Schema 5: raw size R, stored size S, then the print settings and the settings block, inline
// when R equals S, else deflated into S bytes; nothing when either is 0.
void kDrawing::ReadNestedSettings(fw::Archive& archive) {
  const auto rawSize = archive.Read<std::uint32_t>();
  const auto storedSize = archive.Read<std::uint32_t>();
  if (rawSize == 0 || storedSize == 0) return;
  // Shared by the inline and the deflated form, which hold the same two items in the same order
  // and differ only in the archive they come from.
  const auto readSettings = [this](fw::Archive& from) {
    static_cast<void>(from.ReadObjectAs<kPrtSettingsDrawing>());
    SerializeSettings(from);
  };
  if (rawSize == storedSize) {
    readSettings(archive);
    return;
  }
  // Checked before the allocations, as both sizes come straight from the record. The inline form
  // above needs no buffer and so no limit.
  if (rawSize > kMaxSvgBytes || storedSize > kMaxSvgBytes) {
    throw fw::ArchiveException(fw::ArchiveException::kGeneric,
                               L"kDrawing: settings block larger than the limit");
  }
  // Nothing is allocated for sizes the archive's bytes cannot back.
  archive.RequireAvailable(storedSize);
  std::vector<std::uint8_t> packed(storedSize);
  archive.ReadBytes(packed.data(), packed.size());
  std::vector<std::uint8_t> raw(InflatedBufferSize(rawSize, storedSize));
  uLongf inflated = raw.size();
  // A buffer smaller than the claimed size already proves the header wrong, so zlib is not run.
  // The check below also rejects a stream that inflates cleanly to fewer bytes than claimed.
  const int result = raw.size() == rawSize
                         ? uncompress(raw.data(), &inflated, packed.data(), storedSize)
                         : Z_DATA_ERROR;
  if (result != Z_OK || inflated != rawSize) {
    // Never a drawing without layers that a save would write back.
    throw fw::ArchiveException(fw::ArchiveException::kGeneric,
                               L"kDrawing: the settings block of drawing \"" + name_ +
                                   L"\" does not inflate (zlib " + std::to_wstring(result) + L")");
  }
  // The stream reads from raw without owning it, so raw has to outlive the inner archive.
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(raw)};
  fw::Archive inner(stream, fw::Archive::Mode::kLoad);
  // The inner archive is a separate object and gets the outer one's document, so that what is read
  // from the inflated bytes sees the same document as the rest of the record.
  inner.SetDocument(archive.GetDocument());
  readSettings(inner);
}

// The scene kind when property 82 is empty: a drawing of a links file (the file's path holds the
// links extension) is a symbol drawing, others go by their layers. Then the legacy print mode of
// forms.
void kDrawing::NormalizeAfterLoad(const std::wstring& filePath) {
  if (Qry_Property(kPropSceneKind).empty()) {
    const kGlobals* globals = kGlobals::Current();
    const std::wstring linksExtension = globals != nullptr ? globals->linksExtension : L".tvps";
    static constexpr std::pair<const wchar_t*, int> kKindsByLayer[] = {
        {L"Form Entry", 1}, {L"Person", 2},  {L"Symbol", 9},
        {L"Circuit", 4},    {L"Vehicle", 5}, {L"Milveh", 5},
    };
    constexpr int kKindSymbols = 9;
    int kind = kKindNoLayout;
    // The path is tested before the layers, so a links file becomes kind 9 whatever layers it has.
    // An empty extension is excluded because find would match it in any path.
    if (!linksExtension.empty() && filePath.find(linksExtension) != std::wstring::npos) {
      kind = kKindSymbols;
    } else {
      // The first match wins, so the table's order is a priority: a drawing with both "Form Entry"
      // and "Person" becomes kind 1. Without a match the kind stays kKindNoLayout.
      for (const auto& [layerName, layerKind] : kKindsByLayer) {
        if (HasLayer(layerName)) {
          kind = layerKind;
          break;
        }
      }
    }
    // Storing the kind fills the empty property, so a later load of the saved record keeps it and
    // skips this search.
    SetPropertyInt(kPropSceneKind, kind);
  }
  // With drawingLoadFixups set, neither the form lines nor the print mode are converted here; the
  // scene kind has been settled by then either way.
  if (kConversionContext::Current().drawingLoadFixups) return;
  if (Qry_SceneKind() != kKindForm) return;
  // A stored block of layers is read when first used, so the lines wait for that.
  if (layers_.HoldsBlock()) {
    formLinesPending_ = true;
  } else {
    SeparateFormLines();
  }
  const std::wstring printMode = Qry_Property(kPropLegacyPrintMode);
  if (printMode.empty()) return;
  // Mode 10 shows the form in the editor and suppresses printing, mode 20 does the reverse, and
  // other values leave both flags alone. The property is then emptied, so a saved drawing is not
  // converted again over flags changed since.
  const int mode = fw::LeadingIntSaturated(printMode);
  if (mode == 10) {
    SetFlag(kFlagWordMain, kFlagHideInFormEditor, false);
    SetFlag(kFlagWordMain, kFlagSuppressPrint, true);
  } else if (mode == 20) {
    SetFlag(kFlagWordMain, kFlagHideInFormEditor, true);
    SetFlag(kFlagWordMain, kFlagSuppressPrint, false);
  }
  SetProperty(kPropLegacyPrintMode, L"");
}

// Without a "Form Lines" layer, the shapes of "Form Entry" that are no form items go, in reverse
// order, to a new one drawn first.
void kDrawing::SeparateFormLines() {
  if (HasLayer(L"Form Lines")) return;
  auto lines = std::make_unique<kLayer>(L"Form Lines");
  if (kLayer* entry = FindLayerByName(L"Form Entry")) {
    // Ids are gathered first because RemoveShape changes the member list that this loop walks.
    std::vector<std::int32_t> loose;
    for (const auto& member : entry->Manager().Members()) {
      if (!member->IsKindOf("formItem")) loose.push_back(member->Qry_Id());
    }
    for (const std::int32_t id : loose) {
      if (std::unique_ptr<kShape> shape = entry->RemoveShape(id)) {
        // Each shape goes in front of the one before, which gives the reversed order: loose shapes
        // 3, 5, 8 end up as 8, 5, 3.
        lines->AddShapeFirst(std::move(shape), 0);
      }
    }
  }
  lines->InheritStyle(&Style);
  // The layer is added even when it is empty, and its presence makes the check at the top return
  // on later calls.
  Layers().AddHead(std::move(lines));
}

// Writes or reads only the layers, the active layer id and the scale. No schema number goes with
// them, so both sides must agree on the layout; name, flags and SVG text are not part of it.
void kDrawing::SerializeState(fw::Archive& archive) { SerializeSettings(archive); }

// Serves both directions, so layers, active id and scale must keep this order. The id travels as
// an unsigned 32-bit value and is cast back on reading.
void kDrawing::SerializeSettings(fw::Archive& archive) {
  layers_.Serialize(archive);
  if (archive.IsStoring()) {
    archive << static_cast<std::uint32_t>(activeLayerId_);
  } else {
    activeLayerId_ = static_cast<std::int32_t>(archive.Read<std::uint32_t>());
  }
  scale_.Serialize(archive);
}

// Writes the packed size, then the raw size in bytes, then the data. Two zeros mean no text; a
// packed size of 0 with a raw size above 0 means that the bytes follow uncompressed, which is how
// ReadSvgBlock tells the forms apart. 100 ASCII characters give a raw size of 200.
void kDrawing::WriteSvgBlock(fw::Archive& archive) {
  // UTF-16LE: a character outside the basic plane is stored as its surrogate pair.
  const std::string units = fw::WideToUtf16LeBytes(svgText_);
  const auto bytes = static_cast<uLong>(units.size());
  if (bytes == 0) {
    archive << std::uint32_t{0} << std::uint32_t{0};
    return;
  }
  const auto* raw = reinterpret_cast<const Bytef*>(units.data());
  uLongf packedSize = bytes + bytes / 16384 + bytes / 4096 + 11;
  std::vector<std::uint8_t> packed(packedSize);
  // On entry packedSize is the room in the buffer, on return the bytes used; only those are
  // written.
  const int result = compress(packed.data(), &packedSize, raw, bytes);
  if (result == Z_OK) {
    archive << static_cast<std::uint32_t>(packedSize) << static_cast<std::uint32_t>(bytes);
    archive.WriteBytes(packed.data(), packedSize);
    return;
  }
  KLOG(Log::kErr, "kDrawing::Serialize", "Error during zlib compress of drawing: " << result);
  archive << std::uint32_t{0} << static_cast<std::uint32_t>(bytes);
  archive.WriteBytes(units.data(), units.size());
  KLOG(Log::kWrn, "kDrawing::Serialize", "Wrote uncompressed drawing to the archive");
}

void kDrawing::ReadSvgBlock(fw::Archive& archive) {
  const auto packedSize = archive.Read<std::uint32_t>();
  const auto bytes = archive.Read<std::uint32_t>();
  if (packedSize > kMaxSvgBytes || bytes > kMaxSvgBytes) {
    throw fw::ArchiveException(fw::ArchiveException::kGeneric,
                               L"kDrawing: SVG block larger than the limit");
  }
  const auto toText = [](const std::uint8_t* data, std::size_t size) {
    return fw::Utf16LeBytesToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  };
  // Nothing is allocated for sizes the archive's bytes cannot back.
  if (packedSize > 0) {
    archive.RequireAvailable(packedSize);
    std::vector<std::uint8_t> packed(packedSize);
    archive.ReadBytes(packed.data(), packed.size());
    // When the text does not fit the size worked out from the header, uncompress reports an error
    // and the load fails instead of cutting the text short.
    std::vector<std::uint8_t> raw(InflatedBufferSize(bytes, packedSize));
    uLongf rawSize = raw.size();
    const int result = uncompress(raw.data(), &rawSize, packed.data(), packedSize);
    if (result != Z_OK) {
      KLOG(Log::kErr, "kDrawing::Serialize", "Error during zlib uncompress of drawing: " << result);
      // Never an empty diagram that a save would write back.
      throw fw::ArchiveException(
          fw::ArchiveException::kGeneric,
          L"kDrawing: the SVG block does not inflate (zlib " + std::to_wstring(result) + L")");
    }
    svgText_ = toText(raw.data(), rawSize);
    SetProperty(kPropSvgId, CreateGuidString());
    return;
  }
  if (bytes > 0) {
    archive.RequireAvailable(bytes);
    std::vector<std::uint8_t> raw(bytes);
    archive.ReadBytes(raw.data(), raw.size());
    svgText_ = toText(raw.data(), raw.size());
  }
}

// Hands out the address of drawingFlags_ and not a copy, so a write through it changes the
// drawing's own flags.
kShape::ExtFlagWord kDrawing::Qry_ExtFlags() { return {kFlagWordDrawing, &drawingFlags_}; }

// ---- Selected ids and broadcasts ----

bool kDrawing::Qry_CollectIds(std::vector<std::uint32_t>& ids) const {
  // The const_cast is needed because looking up the active layer may inflate the stored block.
  kLayer* layer = const_cast<kDrawing*>(this)->Qry_ActiveLayer();
  // Only a single selected shape in the active layer gives a result, appended as layer id then
  // shape id. With none or several selected, ids is left untouched.
  if (layer == nullptr || layer->Manager().Selection().size() != 1) return false;
  ids.push_back(static_cast<std::uint32_t>(layer->GetId()));
  ids.push_back(static_cast<std::uint32_t>(layer->Manager().Selection().front()));
  return true;
}

// Tells the drawing's own shape part first and then each layer, and combines the answers with a
// bitwise or, so one layer's result cannot erase another's.
int kDrawing::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                             kBroadcastResources* payload) {
  int result = kShape::Ntfy_broadcast(name, text, payload);
  if (kConversionContext::Current().drawingBroadcasts) {
    // The payload names this drawing only while its layers are being told. Its parent resources
    // are refreshed after both changes, so that they follow the pointer.
    if (payload != nullptr) {
      payload->drawing = this;
      payload->RefreshParentResources();
    }
    for (const auto& layer : Layers().Members()) {
      result |= layer->Ntfy_broadcast(name, text, payload);
    }
    if (payload != nullptr) {
      payload->drawing = nullptr;
      payload->RefreshParentResources();
    }
    return result;
  }
  for (const auto& layer : Layers().Members()) result |= layer->Ntfy_broadcast(name, text, payload);
  // The form steps come after the layers have handled the message: row layouts are applied before
  // a save and the rows deleted after it. The drawingBroadcasts road above returns without them.
  if (Qry_IsForm()) {
    if (name == L"FORMSET_PRESAV") {
      Form_ApplyRowLayouts(payload);
    } else if (name == L"FORMSET_POSTSAV") {
      Form_DeleteRows();
    }
  }
  return result;
}

// ---- Layers ----

kShapeColl& kDrawing::Layers() {
  if (layers_.HoldsBlock()) {
    layers_.EnsureInflated();
    if (formLinesPending_) {
      // Cleared before the call because SeparateFormLines itself comes back through Layers(); with
      // the flag still set it could start a second split.
      formLinesPending_ = false;
      SeparateFormLines();
    }
  }
  return layers_;
}

kLayer* kDrawing::AddLayer(std::unique_ptr<kLayer> layer) {
  if (!layer) return nullptr;
  // The pointer is taken before the move; the collection owns the layer from then on and the
  // caller only borrows it.
  kLayer* added = layer.get();
  added->InheritStyle(&Style);
  Layers().AddTail(std::move(layer));
  return added;
}

kLayer* kDrawing::FindLayerById(std::int32_t id) {
  kShape* found = nullptr;
  if (!Layers().Lookup(id, found)) return nullptr;
  return found->Qry_AsLayer();
}

kLayer* kDrawing::FindLayerByName(std::wstring_view name) {
  // Names are compared exactly, case included, and the first match in layer order is returned when
  // two layers share a name.
  for (const auto& member : Layers().Members()) {
    kLayer* layer = member->Qry_AsLayer();
    if (layer != nullptr && layer->GetName() == name) return layer;
  }
  return nullptr;
}

kLayer* kDrawing::AddLayer(const std::wstring& name) {
  if (name == L"Streets") {
    // The street layer, built with the drawing's scale.
    if (std::unique_ptr<kLayer> streets = StreetLayerHooks::NewLayer(name, scale_)) {
      return AddLayer(std::move(streets));
    }
  }
  return AddLayer(std::make_unique<kLayer>(name));
}

void kDrawing::ClearLayers() {
  activeLayerId_ = 0;
  // A held block goes with the members.
  layers_.DeleteAll();
}

int kDrawing::DeleteLayer(std::wstring_view name) {
  kLayer* layer = FindLayerByName(name);
  if (layer == nullptr) return 0;
  const std::int32_t id = layer->GetId();
  // The active id must not go on naming a layer that is about to be destroyed.
  if (id == activeLayerId_) activeLayerId_ = 0;
  Layers().Remove(id);
  return 1;
}

std::vector<std::wstring> kDrawing::Qry_LayerNames() {
  std::vector<std::wstring> names;
  kGlobals* globals = kGlobalOptions::Current();
  for (const auto& member : Layers().Members()) {
    if (globals != nullptr) globals->PulseProgress();
    if (const kLayer* layer = member->Qry_AsLayer()) names.push_back(layer->GetName());
  }
  return names;
}

bool kDrawing::Qry_FieldMeasurementsLayer(kLayer*& layer) {
  layer = FindLayerByName(L"Field Measurements");
  return layer != nullptr;
}

// Deactivates the active layer but leaves activeLayerId_ set, so it still counts as active
// afterwards. The result is 0 whether or not there was one.
int kDrawing::ForwardToActiveLayer(kEventContext& context) {
  if (kLayer* active = Qry_ActiveLayer()) active->Deactivate(context);
  return 0;
}

std::int32_t kDrawing::AddShapeToLayer(std::unique_ptr<kShape> shape, std::wstring_view layerName) {
  kLayer* layer = FindLayerByName(layerName);
  // The shape is passed by value, so it is destroyed when the layer is missing; 0 tells the caller
  // that nothing was added.
  if (layer == nullptr || !shape) return 0;
  return layer->AddShape(std::move(shape), 0);
}

std::int32_t kDrawing::AddShapeToLayerHead(std::unique_ptr<kShape> shape,
                                           std::wstring_view layerName) {
  kLayer* layer = FindLayerByName(layerName);
  if (layer == nullptr || !shape) return 0;
  return layer->AddShapeFirst(std::move(shape), 0);
}

int kDrawing::Qry_SearchCount(const kSearchData& search, std::wstring path) {
  const std::size_t first = path.find(L'|');
  // True when the path has no bar or exactly one; the drawing's label, or its name if that is
  // empty, is then added as another part. "A" becomes "A|Label" and "A|B" becomes "A|B|Label",
  // while "A|B|C" stays as it is.
  if (first == path.rfind(L'|')) {
    const std::wstring label = Qry_Property(kPropLabel);
    path += L"|" + (label.empty() ? name_ : label);
  }
  // A loaded layer holds its members compressed until they are asked for.
  const auto matches = [&search, &path](kLayer& layer) {
    try {
      layer.Manager().EnsureInflated();
    } catch (const fw::ArchiveException&) {
      // A layer that cannot be inflated counts as no matches, so the remaining layers are still
      // searched.
      KLOG(Log::kWrn, "kDrawing::Qry_SearchCount", "a layer whose members do not read");
      return 0;
    }
    return layer.Qry_SearchMatches(search, path);
  };
  // In a form only "Form Entry" is searched; matches in other layers, such as "Form Lines", are
  // not counted.
  if (Qry_SceneKind() == kKindForm) {
    kLayer* entry = FindLayerByName(L"Form Entry");
    return entry != nullptr ? matches(*entry) : 0;
  }
  int count = 0;
  for (const auto& member : Layers().Members()) {
    if (kLayer* layer = member->Qry_AsLayer()) count += matches(*layer);
  }
  return count;
}

kLayer* kDrawing::Qry_ActiveLayer() {
  return activeLayerId_ != 0 ? FindLayerById(activeLayerId_) : nullptr;
}

std::wstring kDrawing::Qry_ActiveLayerName() {
  kLayer* layer = Qry_ActiveLayer();
  return layer != nullptr ? layer->GetName() : std::wstring();
}

// An unknown name changes nothing. The old layer is deactivated while activeLayerId_ still names
// it, and the new one is activated once the id has moved. Without a context only the id changes
// and neither layer is told. Naming the layer that is already active deactivates and reactivates
// it.
bool kDrawing::ActivateLayer(std::wstring_view name, kEventContext* context) {
  kLayer* layer = FindLayerByName(name);
  if (layer == nullptr) return false;
  kLayer* previous = Qry_ActiveLayer();
  if (previous != nullptr && context != nullptr) {
    previous->Deactivate(*context);
  }
  activeLayerId_ = layer->GetId();
  if (context != nullptr) layer->Activate(*context);
  return true;
}

// ---- Selection ----

void kDrawing::DeselectAllLayers(kEventContext& context) {
  for (const auto& member : Layers().Members()) {
    if (kLayer* layer = member->Qry_AsLayer()) layer->Manager().DeselectAll(context);
  }
}

void kDrawing::SelectByIdPath(const ShapeIdPath& path, kEventContext& context) {
  // The old selection goes even when the path turns out too short or names no layer, so such a
  // call works as deselecting everything.
  DeselectAllLayers(context);
  if (path.size() < 2) return;
  if (kLayer* layer = FindLayerById(path[0])) {
    // The path starts with the layer's id and continues with shape ids. For {3, 17} layer 3 gets
    // the index range 0 to 1.
    layer->Ntfy_idPath(path, 0, static_cast<int>(path.size()) - 1, context);
  }
}

std::vector<ShapeIdPath> kDrawing::Qry_ShapesOfClass(const fw::RuntimeClass& cls) {
  std::vector<ShapeIdPath> paths;
  for (const auto& member : Layers().Members()) {
    kLayer* layer = member->Qry_AsLayer();
    if (layer == nullptr) continue;
    for (const auto& shape : layer->Manager().Members()) {
      // Class records are compared by address, so shapes of derived classes are not reported. Only
      // direct members of a layer are looked at.
      if (shape->GetRuntimeClass() == &cls) paths.push_back({layer->GetId(), shape->GetId()});
    }
  }
  return paths;
}

// Counter tops.
std::vector<ShapeIdPath> kDrawing::Qry_ShapesLyingOn(const kShape& host) {
  constexpr int kLinePoints = 5;
  constexpr int kLineHits = 3;
  std::vector<ShapeIdPath> paths;
  for (const auto& member : Layers().Members()) {
    kLayer* layer = member->Qry_AsLayer();
    if (layer == nullptr) continue;
    for (const auto& shape : layer->Manager().Members()) {
      if (shape.get() == &host) continue;
      bool lies = false;
      if (const outlineFigure* line = LinearHooks::LineOutline(*shape)) {
        const double length = line->Qry_Length();
        int hits = 0;
        for (int k = 0; k < kLinePoints; ++k) {
          // The samples are evenly spaced and include both ends: a line of length 100 is tested at
          // 0, 25, 50, 75 and 100.
          const SPoint point = line->Qry_PointAtLength(length * k / (kLinePoints - 1));
          if (host.Qry_HitOutline(point, 0.0)) ++hits;
        }
        lies = hits >= kLineHits;
      } else {
        const LRect box = shape->Qry_BoundRect();
        // The sum is taken in 64 bits because two large 32-bit coordinates can overflow; the
        // halved value fits 32 bits again.
        const SPoint centre(static_cast<std::int32_t>((std::int64_t{box.left} + box.right) / 2),
                            static_cast<std::int32_t>((std::int64_t{box.top} + box.bottom) / 2));
        lies = host.Qry_HitOutline(centre, 0.0);
      }
      if (lies) paths.push_back({layer->GetId(), shape->GetId()});
    }
  }
  return paths;
}

// ---- Scale and properties ----

void kDrawing::SetScale(const kScale& scale) {
  // Has to be worked out before scale_ is overwritten, as it compares the old scale with the new
  // one.
  const double factor = scale_.RatioTo(scale);
  scale_ = scale;
  // The new scale is kept even when the factor is unusable; only the resizing of the content is
  // left out. This is logged once per run of the program, and the broadcast below is sent in every
  // case.
  if (factor == 0.0 || !std::isfinite(factor)) {
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true)) {
      KLOG(Log::kErr, "kDrawing::SetScale", "scale factor " << factor << " left unapplied");
    }
  } else if (factor != 1.0) {
    Scale(factor);
  }
  Ntfy_broadcast(L"SCALE_POST_CHANGE", L"", nullptr);
}

double kDrawing::Qry_TextZoomFactor(fw::DeviceContext* dc) {
  if (dc != nullptr) return FitDrawingToPage(*this, *dc);
  // The screen's resolution on a one-pixel stand-in.
  fw::ImageBuffer pixel(1, 1);
  // Declared after pixel so that it is destroyed first, as it works on that image.
  const std::unique_ptr<fw::DeviceContext> screen =
      fw::DeviceContext::ForImage(pixel, GetScreenDpiY());
  return screen ? FitDrawingToPage(*this, *screen) : 1.0;
}

void kDrawing::DropImageCache() {
  attached_.reset();
  SetProperty(kPropIconRevision, L"");
}

// ---- Names and copies ----

void kDrawing::SetName(std::wstring name) {
  name_ = std::move(name);
  // The flag is worked out anew for each name, so renaming a drawing from a GUID to plain text
  // clears it.
  drawingFlags_ =
      IsGuidShaped(name_) ? drawingFlags_ | kFlagGuidName : drawingFlags_ & ~kFlagGuidName;
}

bool kDrawing::IsGuidShaped(std::wstring_view text) {
  // A test of shape only: 32 digits in groups of 8, 4, 4, 4 and 12 plus four hyphens make 36
  // characters. Neither the digits nor the hyphen positions are checked.
  return text.size() == 36 && std::count(text.begin(), text.end(), L'-') == 4;
}

// Copies content but not history: the target's undo history is cleared, and no layer is active
// afterwards.
void kDrawing::Assign(const kDrawing& other) {
  if (&other == this) return;
  activeLayerId_ = 0;
  name_ = other.name_;
  // A source still holding its stored block is copied from the block.
  layers_.Assign(other.layers_);
  // The split is still owed only if the copy holds a block as well; the flag has no use for
  // members already inflated.
  formLinesPending_ = other.formLinesPending_ && layers_.HoldsBlock();
  history_->Clear();
  scale_ = other.scale_;
  CopyAttributes(other);
  // Ties the copied layers to this drawing's own Style, so that they do not depend on the
  // source's.
  layers_.InheritStyleAll(&Style);
  // Street layers rebuild their curb returns with the copied scale.
  for (const auto& member : layers_.Members()) {
    if (kLayer* layer = member->Qry_AsLayer()) {
      static_cast<void>(StreetLayerHooks::BuildCurbReturns(*layer, scale_));
    }
  }
  attached_ = other.attached_ ? other.attached_->Clone(nullptr) : nullptr;
  drawingFlags_ = other.drawingFlags_;
  // The copy does not stay in the form group of its source.
  SetProperty(kPropFormGroupId, L"");
  SetProperty(kPropFormGroupName, L"");
  // Unless the context asks for the SVG text to be copied, the target loses any text it had. The
  // saved views come along only with a text they can belong to.
  if (!kConversionContext::Current().drawingAssignCopiesSvg) {
    svgText_.clear();
    return;
  }
  svgText_ = other.svgText_;
  if (!svgText_.empty()) SetProperty(kPropDiagramViews, other.Qry_Property(kPropDiagramViews));
}

std::unique_ptr<kShape> kDrawing::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kDrawing>();
  copy->Assign(*this);
  return copy;
}

// ---- Caption, default diagram, attached picture, form index ----

std::wstring kDrawing::Qry_Caption() const {
  // The label comes first, then the name within the form set, then the drawing's own name.
  if (std::wstring label = Qry_Property(kPropLabel); !label.empty()) return label;
  if (std::wstring inFormset = Qry_Property(kWrkBk::kPropNameInFormset); !inFormset.empty()) {
    return inFormset;
  }
  return name_;
}

std::unique_ptr<kDrawing> kDrawing::CreateDefaultDiagram() {
  const kConversionContext& context = kConversionContext::Current();
  const auto divisor = [](int unitsPerReal) {
    // Keeps the setting within what a positive 16-bit divisor can hold: 0 becomes 1 and 40000
    // becomes 32767.
    return static_cast<std::int16_t>(std::clamp(unitsPerReal, 1, 32767));
  };
  kScale scale;
  std::wstring name;
  if (context.drawingSetupFixedDefaults) {
    scale = kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, context.imperialDivisor);
    name = context.defaultDrawingName + L" 1";
  } else {
    scale = kScale::UserIsMetric() ? kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 2.5,
                                            divisor(setting::kLuPerMeter.Get()))
                                   : kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0,
                                            divisor(setting::kLuPerFoot.Get()));
    name = fw::StringTable::Load(static_cast<unsigned>(ids::strings::kDefaultDiagramName)) + L" 1";
  }
  // The scale is passed to the constructor because adding "Streets" below builds that layer with
  // the drawing's scale.
  auto drawing = std::make_unique<kDrawing>(name, scale);
  drawing->SetPropertyInt(kPropSceneKind, 3);
  for (const wchar_t* layer : {L"Streets", L"Symbols", L"Field Measurements"}) {
    drawing->AddLayer(std::wstring(layer));
  }
  drawing->InitAfterCreate(name, 0);
  return drawing;
}

bool kDrawing::WriteAttachedPicture(ContentFile& file) const {
  const auto* bitmap = dynamic_cast<const kBM*>(attached_.get());
  // Without a bitmap, or with an empty one, the result is false and the file has not been touched.
  if (bitmap == nullptr || bitmap->IsEmpty()) return false;
  file.Seek(0);
  file.Write(bitmap->Dib().data(), bitmap->Dib().size());
  return true;
}

std::unique_ptr<kShape> kDrawing::Qry_AttachedPictureCopy() const {
  if (dynamic_cast<const kBM*>(attached_.get()) == nullptr) return nullptr;
  std::unique_ptr<kShape> copy = attached_->Clone(nullptr);
  // Changes only the copy, which belongs to the caller; the drawing's picture keeps its flag.
  copy->SetFlag(kFlagWordMain, kFlagIconBorderRira, false);
  return copy;
}

std::shared_ptr<kFormIndex> kDrawing::Qry_FormIndex() {
  // Built on the first call; later calls share the same index.
  if (!formIndex_) formIndex_ = std::make_shared<kFormIndex>(*this);
  return formIndex_;
}

// ---- SVG diagram ----

void kDrawing::SetSvgText(kParentResources& resources, std::wstring text) {
  // Equal text returns early, so the SVG id stays the same and dependencies are not resolved
  // again. The id changes exactly when this method changes the text.
  if (text == svgText_) return;
  svgText_ = std::move(text);
  SetProperty(kPropSvgId, CreateGuidString());
  // Comes after the text is stored, because Qry_SvgExtent reads the view box from svgText_.
  ResolveDependencies(resources, Qry_SvgExtent());
}

LRect kDrawing::Qry_SvgExtent() const {
  std::array<double, 4> box{};
  GetSvgViewBox(svgText_, box);
  const auto truncated = [](double value) {
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so NaN becomes 0
    // and large values stop at the 32-bit limits. Fractions are cut towards zero: -20.7 gives -20.
    if (std::isnan(value)) return std::int32_t{0};
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
  };
  const double x = box[0];
  const double y = box[1];
  // SVG's y axis points down, so the y values are negated. A view box of 10 20 100 50 gives left
  // 10, top -20, right 110 and bottom -70.
  return LRect{truncated(x), truncated(-y), truncated(x + box[2]), truncated(-y - box[3])};
}
