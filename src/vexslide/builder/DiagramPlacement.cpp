// A diagram in place of its placeholder: the framing job when the placeholder's text asks for
// it (cut to the placeholder's ratio, or grown by the frame bands), the picture inserted where
// the placeholder was, one invisible hotspot per link field, and the slide registered for the
// return links. Every failing step is logged and the next one runs.
#include "vexslide/builder/DiagramPlacement.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/builder/PictureFiles.h"
#include "vexslide/builder/PlacementGeometry.h"
#include "vexslide/builder/ReturnLinks.h"
#include "vexslide/builder/StepLog.h"
#include "vexslide/builder/TemplateBox.h"
#include "vexslide/framer/Pictrane.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/RecordField.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

// Put before the log records of the steps.
constexpr std::wstring_view kProcedure = L"FormItemInfoCls::AddDiagram - ";
constexpr std::wstring_view kReleaseabilityItem = L"IncidentSecurityClassReleaseability";
// Index of the link count in a diagram record; the link fields follow from index 8 on.
constexpr std::size_t kLinkCountField = 7;

constexpr std::wstring_view kRecord = L"the diagram record";

// Run reads the placeholder and the record into members, places one picture, then lays the
// hotspots over it. The steps communicate through these members: L_, T_, W_, H_ are the picture's
// box on the slide, target_ the size of the framed image, s_ the factor from image pixels to slide
// units. A failed step leaves its member at the earlier value, so the defaults below are what the
// later steps work with.
class DiagramPlacement {
 public:
  DiagramPlacement(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide,
                   Shape*& placeholder)
      : store_(store),
        log_(log),
        deck_(deck),
        slide_(slide),
        caller_(placeholder),
        placeholder_(placeholder),
        steps_(log, kProcedure, true) {}

  // Gives false only when the record yields no positive image size, and then the slide is still
  // untouched. In the other cases it gives true, even if single steps were logged as failed.
  bool Run(std::int16_t index) {
    ReadPlaceholder();
    ReadRecord(index);
    if (iw_ <= 0 || ih_ <= 0) return false;
    if (!text_.empty() && (W_ <= 0 || H_ <= 0)) {
      Skip(L"The placeholder " + name_ + L" has no width or height");
    } else if (!text_.empty()) {
      Frame();
    }
    // Catches each way in which no framed picture came about: no text, a box without size, no crop
    // target or a failed job.
    if (!framedPlaced_) PlaceUnframed();
    AddHotspots();
    Register();
    return true;
  }

 private:
  // Everything needed from the placeholder later is read now, since Insert deletes it before the
  // picture gets its name and group. Each value has a step of its own, so an unreadable text does
  // not cost the name.
  void ReadPlaceholder() {
    (void)steps_.Step([&] {
      const TemplateBox box = ReadBox(*placeholder_);
      L_ = box.left;
      T_ = box.top;
      W_ = box.width;
      H_ = box.height;
    });
    (void)steps_.Step([&] { text_ = placeholder_->TextFrame().TextRange().Text(); });
    (void)steps_.Step([&] { name_ = placeholder_->Name(); });
    (void)steps_.Step([&] { group_ = GetShapeTag(*placeholder_, L"Group", L""); });
  }

  void ReadRecord(std::int16_t index) {
    const FormItemInfoCls::Record* record = nullptr;
    (void)steps_.Step([&] { record = &RecordAt(store_.DiagramItems(), index, L"diagram"); });
    // Without a record the image size stays 0, which makes Run stop.
    if (record == nullptr) return;
    record_ = *record;
    (void)steps_.Step([&] { iw_ = ToInt32(RecordField(record_, 1, kRecord)); });
    (void)steps_.Step([&] { ih_ = ToInt32(RecordField(record_, 2, kRecord)); });
    (void)steps_.Step([&] { path_ = RecordField(record_, 3, kRecord); });
    (void)steps_.Step([&] { class_ = RecordField(record_, 5, kRecord); });
    // The whole image is the starting target. If a geometry step fails, the size is still usable.
    target_.width = iw_;
    target_.height = ih_;
  }

  // Logs why the framing is left out; the unframed image is placed.
  void Skip(const std::wstring& reason) {
    steps_.Log(VexError(kErrBadArgument,
                        reason + L"; the diagram " + path_ + L" is placed without its frame."));
  }

  void Frame() {
    Pictrane job(log_, deck_.GetApplication().PrivateFolder());
    (void)steps_.Step([&] { outPath_ = FramedFilePath(deck_, path_, L"NEW_PIC_"); });
    (void)steps_.Step([&] { job.SetXMLText(text_); });
    (void)steps_.Step([&] {
      const std::int16_t item = store_.FindFormItem(kReleaseabilityItem);
      // No such form item: releaseability_ stays empty and the job gets no text from here.
      if (item == -1) return;
      releaseability_ =
          RecordField(store_.FormItems()[static_cast<std::size_t>(item)], 2, L"a form item");
      job.SetFrameText(releaseability_);
    });
    // The text can be a bare strategy word instead of a job description. Either word takes the
    // crop geometry, "Resize" included; for any other text the job's own strategy decides.
    const bool strategyWord = text_ == L"Crop" || text_ == L"Resize";
    (void)steps_.Step([&] { cropMode_ = strategyWord || job.GetScaleStrategy() == L"Crop"; });
    if (cropMode_) {
      if (!CropGeometry()) {
        Skip(L"The crop target has no width or height");
        return;
      }
    } else {
      FrameGeometry();
    }
    // Comes after the geometry, because it hands target_ to the job and derives s_ from the final
    // box.
    SetUpJob(job, strategyWord);
    (void)steps_.Step([&] { frameResult_ = job.AddClassificationFrame(); });
    PlaceFramed();
  }

  // Cuts the image to the placeholder's ratio, centred, and enlarges a narrow target; false
  // when the target would have no width or height.
  bool CropGeometry() {
    // The cast keeps the fraction: a box of 300 by 200 gives 1.5, where integer division would
    // give 1.
    const double ratio = static_cast<double>(W_) / H_;
    (void)steps_.Step([&] { target_ = CutCentred(iw_, ih_, ratio); });
    if (target_.width <= 0 || target_.height <= 0) return false;
    (void)steps_.Step([&] { target_ = EnlargedCrop(target_); });
    return true;
  }

  // The whole image with the bands' room around it; the box narrows to the framed ratio.
  void FrameGeometry() {
    (void)steps_.Step([&] { target_.width = GrownWidth(iw_); });
    (void)steps_.Step([&] { target_.height = GrownHeight(ih_, pct_); });
    // What the bands add to the image, in pixels; HotspotBox shifts the link regions by a share of
    // it.
    addH_ = target_.height - ih_;
    addW_ = target_.width - iw_;
    // Wide, flat images take 5: 1000 by 480 gives 0.48 and switches, 1000 by 600 gives 0.6 and
    // stays at 3. The height above was grown with the earlier value, so moving this line up would
    // change it.
    if (static_cast<double>(target_.height) / target_.width <= 0.5) pct_ = 5;
    FitToAspect(L_, T_, W_, H_, static_cast<double>(target_.width) / target_.height);
  }

  void SetUpJob(Pictrane& job, bool strategyWord) {
    // Slide units per target pixel: a box 400 wide for a target of 1000 gives 0.4.
    s_ = static_cast<double>(W_) / target_.width;
    (void)steps_.Step([&] { job.SetImageFilePathIn(path_); });
    (void)steps_.Step([&] { job.SetImageFilePathOut(outPath_); });
    (void)steps_.Step([&] { job.SetImageTargetHeight(std::to_wstring(target_.height)); });
    (void)steps_.Step([&] { job.SetImageTargetWidth(std::to_wstring(target_.width)); });
    (void)steps_.Step([&] { job.SetTopFrame_SizePct(std::to_wstring(RoundToInt32(pct_))); });
    (void)steps_.Step([&] { job.SetGraphicFilepathIn(BandGraphicPath(store_)); });
    // The diagram's own class comes first; the releaseability text stands in when the record has
    // none.
    const std::wstring& frameText = class_.empty() ? releaseability_ : class_;
    std::wstring colour;
    (void)steps_.Step([&] { colour = GetShapeTag(*placeholder_, L"FrameColor", frameText); });
    (void)steps_.Step([&] { job.SetFrameBkgndColor(colour); });
    (void)steps_.Step([&] { job.SetFrameText(frameText); });
    // Bands only for a class with a colour; a band without one is refused by the job.
    const bool bands = !class_.empty() && !colour.empty();
    (void)steps_.Step([&] { job.SetTopFrame_SizePct(bands ? L"4" : L"0"); });
    (void)steps_.Step([&] { job.SetBottomFrame_SizePct(bands ? L"1" : L"0"); });
    // Passes on the bare word, "Crop" or "Resize", as the job's scale strategy.
    if (strategyWord) (void)steps_.Step([&] { job.SetScaleStrategy(text_); });
  }

  void PlaceFramed() {
    // The result starts at -1, so a job that throws counts as failed as well.
    if (frameResult_ == 0) {
      // Set before the insertion: Insert deletes the placeholder and may already have placed the
      // picture, so PlaceUnframed must not run a second insertion even if a step in there fails.
      framedPlaced_ = true;
      Insert(outPath_);
    }
    (void)steps_.Step([&] {
      // Hold and delete share a step, in this order: if holding the file fails, the deletion is
      // skipped and the file remains.
      slide_.Shapes().HoldPictureFile(outPath_);
      DeleteFramedFile(outPath_);
    });
  }

  void PlaceUnframed() {
    // Fits the box to the image's own ratio before s_ is taken from its width, so one factor
    // serves both directions.
    FitToAspect(L_, T_, W_, H_, static_cast<double>(iw_) / ih_);
    s_ = static_cast<double>(W_) / iw_;
    Insert(path_);
  }

  // The picture takes the placeholder's place, name and group, behind the other shapes.
  void Insert(const std::wstring& file) {
    (void)steps_.Step([&] {
      placeholder_->Delete();
      // The shape is gone after Delete, so both pointers are cleared, the caller's too. If Delete
      // throws, they stay on the shape that still exists.
      placeholder_ = nullptr;
      caller_ = nullptr;
    });
    Shape* picture = nullptr;
    (void)steps_.Step([&] {
      picture = &slide_.Shapes().AddPicture(file, false, true, static_cast<float>(L_),
                                            static_cast<float>(T_), static_cast<float>(W_),
                                            static_cast<float>(H_));
    });
    if (picture == nullptr) return;
    // The caller's pointer now names the picture; AddHotspot moves it on, so in the end it names
    // the last shape added.
    caller_ = picture;
    (void)steps_.Step([&] { picture->SetName(name_); });
    (void)steps_.Step([&] { picture->Tags().Add(L"Skip", L"Skip"); });
    (void)steps_.Step([&] { picture->ZOrder(1); });
    // The group tag is written only if the placeholder had one.
    if (!group_.empty()) (void)steps_.Step([&] { picture->Tags().Add(L"Group", group_); });
  }

  void AddHotspots() {
    (void)steps_.Step([&] { n_ = ToInt32(RecordField(record_, kLinkCountField, kRecord)); });
    // Guards the unsigned subtraction. A record of 10 fields has 2 link fields, at 8 and 9; one of
    // 8 fields or fewer has none.
    const std::size_t present =
        record_.size() > kLinkCountField + 1 ? record_.size() - kLinkCountField - 1 : 0;
    // Stops at the smaller of the stated and the present number: a count of 5 with 2 fields
    // present handles 2, a count of 1 handles just the field at 8. A negative count handles none.
    for (std::size_t i = 1; i <= present && static_cast<std::int64_t>(i) <= n_; ++i) {
      const std::wstring& field = record_[kLinkCountField + i];
      if (!field.empty()) AddHotspot(field);
    }
  }

  void AddHotspot(const std::wstring& field) {
    const std::vector<std::wstring> parts = SplitFields(field, L",");
    // A link field is the target and four edges, x1, y1, x2, y2. Anything else is passed over
    // without a record.
    if (parts.size() != 5) return;
    std::optional<TemplateBox> box;
    (void)steps_.Step([&] { box = HotspotBox(parts); });
    // Passes over a region whose numbers could not be read, that has no extent left, for example
    // after clipping to the crop, or that starts beyond the slide's left or top edge.
    if (!box || box->top < 0 || box->width <= 0 || box->height <= 0 || box->left < 0) return;
    Shape* spot = nullptr;
    (void)steps_.Step([&] {
      spot = &slide_.Shapes().AddShape(1, static_cast<float>(box->left),
                                       static_cast<float>(box->top), static_cast<float>(box->width),
                                       static_cast<float>(box->height));
    });
    if (spot == nullptr) return;
    caller_ = spot;
    (void)steps_.Step([&] { spot->SetName(std::to_wstring(spot->Id())); });
    (void)steps_.Step([&] { spot->Tags().Add(L"Skip", L"Skip"); });
    (void)steps_.Step([&] { hotspotNames_ += spot->Name() + store_.Delimiter(); });
    (void)steps_.Step([&] { spot->Fill().SetTransparency(1.0F); });
    (void)steps_.Step([&] { spot->Line().SetTransparency(1.0F); });
    (void)steps_.Step([&] { spot->ActionSettings(1).SetAction(ActionSetting::kActionHyperlink); });
    (void)steps_.Step([&] { spot->ActionSettings(1).Hyperlink().SetSubAddress(parts[0]); });
  }

  // The region of a link field on the placed picture, in points.
  TemplateBox HotspotBox(const std::vector<std::wstring>& parts) const {
    // The coordinates refer to the original image, so they need the enlargement only if the framed
    // image was placed.
    const double scale = framedPlaced_ ? target_.scale : 1.0;
    std::int32_t x1 = RoundToInt32(ToDecimal(parts[1]) * scale);
    std::int32_t y1 = RoundToInt32(ToDecimal(parts[2]) * scale);
    std::int32_t x2 = RoundToInt32(ToDecimal(parts[3]) * scale);
    std::int32_t y2 = RoundToInt32(ToDecimal(parts[4]) * scale);
    TemplateBox box;
    if (framedPlaced_ && cropMode_) {
      // The edges are brought into the cut image first; the lengths and positions below are all
      // taken from the clipped values.
      ClipToCrop(target_, x1, y1, x2, y2);
      box.width = ScaledLength(x1, x2, s_);
      box.height = ScaledLength(y1, y2, s_);
      box.left = ScaledAt(x1, s_, L_);
      box.top = ScaledAt(y1, s_, T_);
      // Moves the region down past the top band. With pct_ 3, a target height of 1000 and s_ 0.5
      // the shift is 0.03 * 1000 * 0.5 * 0.75 = 11.25, so a top of 100 becomes 111.
      box.top = RoundToInt32(pct_ / 100 * target_.height * s_ * (pct_ / (pct_ + 1)) + box.top);
      box.left = PastLeftBand(target_, s_, box.left);
      return box;
    }
    // The lengths are taken before x1 and y1 are shifted below; afterwards they would come out too
    // small.
    box.width = ScaledLength(x1, x2, s_);
    box.height = ScaledLength(y1, y2, s_);
    if (framedPlaced_) {
      x1 = PastGrownSide(x1, addW_);
      // The top gets the larger share of the added height: with pct_ 3 it is 3/4, so 40 added
      // pixels move y1 by 30. With pct_ 5 it is 5/6, and a y1 of 10 becomes 43.
      y1 = RoundToInt32(pct_ / (pct_ + 1) * addH_ + y1);
    }
    box.left = ScaledAt(x1, s_, L_);
    box.top = ScaledAt(y1, s_, T_);
    return box;
  }

  // A slide with link fields is renamed and gets its return-link entry.
  void Register() {
    // Uses the count stated in the record, not the number of hotspots that were really made.
    if (n_ == 0) return;
    RegisterLinkSlide(steps_, store_, slide_, n_, hotspotNames_);
  }

  FormItemInfoCls& store_;
  RunLog& log_;
  Presentation& deck_;
  Slide& slide_;
  // A reference to the caller's pointer, so each assignment is seen outside. placeholder_ is the
  // working copy for the original shape.
  Shape*& caller_;
  Shape* placeholder_;
  StepLog steps_;

  FormItemInfoCls::Record record_;
  std::wstring text_;
  std::wstring name_;
  std::wstring group_;
  std::wstring path_;
  std::wstring class_;
  std::wstring releaseability_;
  std::wstring outPath_;
  std::wstring hotspotNames_;
  std::int32_t L_ = 0;
  std::int32_t T_ = 0;
  std::int32_t W_ = 0;
  std::int32_t H_ = 0;
  std::int32_t iw_ = 0;
  std::int32_t ih_ = 0;
  CropTarget target_;
  std::int32_t addW_ = 0;
  std::int32_t addH_ = 0;
  std::int32_t n_ = 0;
  // Serves the frame height and the shift of the hotspots alike, so both have to see matching
  // values. Only FrameGeometry changes it; in crop mode it stays 3.
  double pct_ = 3.0;
  double s_ = 0.0;
  bool cropMode_ = false;
  bool framedPlaced_ = false;
  std::int32_t frameResult_ = -1;
};

}  // namespace

// The object lives for this one call. The placeholder pointer must name a shape on entry; on
// return it names the last shape added, or is null if the placeholder was deleted and nothing
// could be added.
bool AddDiagram(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide,
                Shape*& placeholder, std::int16_t diagramIndex) {
  return DiagramPlacement(store, log, deck, slide, placeholder).Run(diagramIndex);
}

}  // namespace vex
