// A diagram in place of a drawing report page's placeholder: the framing job when the
// placeholder's text holds one (cut to the placeholder's ratio, or grown by the frame bands),
// the picture stacked behind the text, one invisible rectangle per link with a bookmark on its
// text, and the return-link entry. Every failing step is logged and the next one runs.
#include "vexslide/report/WordDiagram.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/builder/PictureFiles.h"
#include "vexslide/builder/PlacementGeometry.h"
#include "vexslide/builder/StepLog.h"
#include "vexslide/builder/TemplateBox.h"
#include "vexslide/framer/Pictrane.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/report/ReportText.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/RecordField.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

// Places one diagram through a short-lived object whose fields carry results from step to step.
// Run reads the placeholder and the record, takes the framed or the unframed path, then deletes
// the placeholder and adds the hotspots. The order matters: box, text and anchor are captured
// while the placeholder exists, and the hotspots need the box and scale that the chosen path left
// behind. A step may fail without ending the run, so later code has to cope with fields that kept
// their starting values.
constexpr std::wstring_view kProcedure = L"FormItemInfoCls::AddWordDiagram - ";
constexpr std::wstring_view kReleaseabilityItem = L"IncidentSecurityClassReleaseability";
constexpr std::wstring_view kFrameColour = L"0,255,0";
constexpr std::wstring_view kRecord = L"the diagram record";
// The links follow the count, so the first one is field 8.
constexpr std::size_t kLinkCountField = 7;

// *shape; kErrNoSuchItem when an earlier step gave none.
word::Shape& Require(word::Shape* shape) { return RequireShape(shape, L"the placeholder"); }

// Holds references to the caller's objects and must not outlive the call that builds it. caller_
// is the caller's own pointer and placeholder_ a copy of it, so caller_ can move on to a hotspot
// on its own.
class WordDiagram {
 public:
  WordDiagram(FormItemInfoCls& store, RunLog& log, word::Document& doc, word::Shape*& placeholder)
      : store_(store),
        log_(log),
        doc_(doc),
        caller_(placeholder),
        placeholder_(placeholder),
        steps_(log, kProcedure, true) {}

  bool Run(std::int16_t index) {
    ReadPlaceholder();
    // Comes before any change to the document and keeps the later divisions by dw_ and dh_ away
    // from 0. A size field that could not be read is still 0 and ends the run here too.
    if (!ReadRecord(index) || dw_ <= 0 || dh_ <= 0) return false;
    if (boxRead_ && (box_.width <= 0 || box_.height <= 0)) {
      Skip(L"The placeholder " + PlaceholderName() + L" has no width or height");
      CompleteBox(box_, dw_, dh_);
    } else if (text_.size() >= 2) {
      Frame();
    }
    // rc_ starts at -1 and changes only when the frame job returns, so a job that threw leads here
    // as well.
    if (!framed_ || rc_ != 0) PlaceUnframed();
    (void)steps_.Step([&] {
      Require(placeholder_).Delete();
      // Both pointers are cleared only once Delete has returned; if it throws, the caller keeps
      // its shape.
      placeholder_ = nullptr;
      caller_ = nullptr;
    });
    AddHotspots();
    if (linkCount_ != 0) {
      (void)steps_.Step([&] {
        const std::wstring& d = store_.Delimiter();
        // names_ ends each name with the delimiter, so with "~" and two hotspots the entry reads
        // like "2~Name~12~13~". The count is the record's own, even when fewer hotspots were
        // placed.
        store_.ReturnLinks().push_back(std::to_wstring(linkCount_) + d + doc_.Name() + d + names_);
      });
    }
    return true;
  }

 private:
  // Three separate steps, so that a text that cannot be read does not cost the box or the anchor.
  void ReadPlaceholder() {
    (void)steps_.Step([&] {
      box_ = ReadBox(Require(placeholder_));
      boxRead_ = true;
    });
    (void)steps_.Step([&] { text_ = Require(placeholder_).TextFrame().TextRange().Text(); });
    (void)steps_.Step([&] { anchor_.emplace(Require(placeholder_).Anchor()); });
  }

  // False when the record itself is missing.
  bool ReadRecord(std::int16_t index) {
    const FormItemInfoCls::Record* record = nullptr;
    (void)steps_.Step([&] { record = &RecordAt(store_.DiagramItems(), index, L"diagram"); });
    if (record == nullptr) return false;
    record_ = *record;
    (void)steps_.Step([&] { dw_ = ToInt32(RecordField(record_, 1, kRecord)); });
    (void)steps_.Step([&] { dh_ = ToInt32(RecordField(record_, 2, kRecord)); });
    (void)steps_.Step([&] { path_ = RecordField(record_, 3, kRecord); });
    (void)steps_.Step([&] { class_ = RecordField(record_, 5, kRecord); });
    (void)steps_.Step(
        [&] { linkCount_ = ToInt32(RecordField(record_, kLinkCountField, kRecord)); });
    return true;
  }

  // Logs why the framing is left out; the unframed diagram is placed instead.
  void Skip(const std::wstring& reason) {
    steps_.Log(VexError(kErrBadArgument,
                        reason + L"; the diagram " + path_ + L" is placed without its frame."));
  }

  std::wstring PlaceholderName() const {
    return placeholder_ != nullptr ? placeholder_->Name() : std::wstring();
  }

  // The order is fixed by what each step leaves for the next: the strategy picks the geometry, the
  // geometry sets the target size that SetUpJob hands over, and the box it leaves is the one
  // Insert uses.
  void Frame() {
    Pictrane job(log_, doc_.GetApplication().PrivateFolder());
    (void)steps_.Step(
        [&] { outPath_ = FramedFilePath(doc_.GetApplication(), path_, L"NEW_PIC_"); });
    framed_ = true;
    (void)steps_.Step([&] { job.SetXMLText(text_); });
    (void)steps_.Step([&] {
      const std::int16_t item = store_.FindFormItem(kReleaseabilityItem);
      if (item == -1) return;
      rel_ = RecordField(store_.FormItems()[static_cast<std::size_t>(item)], 2, L"a form item");
      // rel_ is also kept for SetUpJob, which sets the frame text again: the record's
      // classification if it has one, else rel_.
      job.SetFrameText(rel_);
    });
    // Starts as the whole image, so a cutting or growing step that fails leaves a usable size.
    target_.height = dh_;
    target_.width = dw_;
    (void)steps_.Step([&] { crop_ = job.GetScaleStrategy() == L"Crop"; });
    if (crop_) {
      if (!CropGeometry()) {
        // Sends Run to PlaceUnframed and makes HotspotBox use the formulas without bands.
        framed_ = false;
        Skip(L"The crop target has no width or height");
        return;
      }
    } else {
      GrowGeometry();
    }
    // Points per target pixel: a box 360 wide over a target 1200 wide gives 0.3.
    s_ = static_cast<double>(box_.width) / target_.width;
    SetUpJob(job);
    (void)steps_.Step([&] { rc_ = ToInt16Count(job.AddClassificationFrame()); });
    Insert(outPath_);
    (void)steps_.Step([&] {
      // Has to precede the delete, after which the file is gone. Both share one step, so if the
      // hold fails the file stays on disk.
      doc_.GetShapes().HoldPictureFile(outPath_);
      DeleteFramedFile(outPath_);
    });
  }

  // The image cut to the placeholder's ratio, centred, and a narrow target enlarged; false
  // when the target would have no width or height.
  bool CropGeometry() {
    // Divided as double, so a box of 300 by 200 gives 1.5 and not 1.
    const double ratio = static_cast<double>(box_.width) / box_.height;
    (void)steps_.Step([&] { target_ = CutCentred(dw_, dh_, ratio); });
    // Checked here because Frame divides by target_.width next.
    if (target_.width <= 0 || target_.height <= 0) return false;
    (void)steps_.Step([&] { target_ = EnlargedCrop(target_); });
    return true;
  }

  // The whole image with room for the bands; the box narrows to the grown ratio.
  void GrowGeometry() {
    (void)steps_.Step([&] { target_.width = GrownWidth(dw_); });
    (void)steps_.Step([&] { target_.height = GrownHeight(dh_, topPct_); });
    // The pixels added to each side length, which HotspotBox needs to shift the links: 1000 grown
    // to 1060 gives 60.
    vGrow_ = target_.height - dh_;
    hGrow_ = target_.width - dw_;
    // Applies to a target at least twice as wide as high; 1600 by 800 gives exactly 0.5 and
    // qualifies. SetUpJob and HotspotBox read the new value.
    if (static_cast<double>(target_.height) / target_.width <= 0.5) topPct_ = 5;
    FitToAspect(box_.left, box_.top, box_.width, box_.height,
                static_cast<double>(target_.width) / target_.height);
  }

  void SetUpJob(Pictrane& job) {
    (void)steps_.Step([&] { job.SetImageFilePathIn(path_); });
    (void)steps_.Step([&] { job.SetImageFilePathOut(outPath_); });
    (void)steps_.Step([&] { job.SetImageTargetHeight(std::to_wstring(target_.height)); });
    (void)steps_.Step([&] { job.SetImageTargetWidth(std::to_wstring(target_.width)); });
    (void)steps_.Step([&] { job.SetTopFrame_SizePct(std::to_wstring(RoundToInt32(topPct_))); });
    (void)steps_.Step([&] { job.SetGraphicFilepathIn(BandGraphicPath(store_)); });
    (void)steps_.Step([&] { job.SetFrameBkgndColor(kFrameColour); });
    (void)steps_.Step([&] { job.SetFrameText(class_.empty() ? rel_ : class_); });
  }

  // s_ is taken after the fitting because that can change the width: a picture 1000 wide in a box
  // fitted to 250 gives 0.25.
  void PlaceUnframed() {
    FitToAspect(box_.left, box_.top, box_.width, box_.height, static_cast<double>(dw_) / dh_);
    s_ = static_cast<double>(box_.width) / dw_;
    Insert(path_);
  }

  // The picture in the box, at the placeholder's anchor, behind the text.
  void Insert(const std::wstring& file) {
    // Stays null when AddPicture fails, and the stacking is then left out. Stacking is a step of
    // its own, so a failure there keeps the picture in place.
    word::Shape* picture = nullptr;
    (void)steps_.Step([&] {
      picture = &doc_.GetShapes().AddPicture(
          file, false, true, static_cast<float>(box_.left), static_cast<float>(box_.top),
          static_cast<float>(box_.width), static_cast<float>(box_.height), Anchor());
      // The box was measured in the placeholder's frames; the hotspots follow the picture.
      if (placeholder_ != nullptr) picture->TakePositionFrames(*placeholder_);
      // Reached only if taking the frames did not throw, so hotspots copy frames from a picture
      // whose position is settled.
      framesOf_ = picture;
    });
    if (picture != nullptr) (void)steps_.Step([&] { picture->ZOrder(1); });
  }

  // Called inside steps, so an anchor that was never read becomes a log line for each shape that
  // needs it.
  const word::Range& Anchor() const {
    if (!anchor_) throw VexError(kErrNoSuchItem, L"Object variable not set: the anchor");
    return *anchor_;
  }

  void AddHotspots() {
    // The test keeps the unsigned subtraction from wrapping on a short record. A record of 10
    // fields gives 10 - 7 - 1 = 2 links, in fields 8 and 9.
    const std::size_t present =
        record_.size() > kLinkCountField + 1 ? record_.size() - kLinkCountField - 1 : 0;
    // Stops at the smaller of the links present and the stated count. The signed comparison makes
    // a negative count add none.
    for (std::size_t i = 1; i <= present && static_cast<std::int64_t>(i) <= linkCount_; ++i) {
      AddHotspot(record_[kLinkCountField + i]);
    }
  }

  void AddHotspot(const std::wstring& link) {
    const std::vector<std::wstring> parts = SplitAll(link, L",");
    // A link is a target name and two corners, x1, y1, x2, y2; anything else is passed over
    // without a log line.
    if (parts.size() != 5) return;
    std::optional<TemplateBox> box;
    (void)steps_.Step([&] { box = HotspotBox(parts); });
    // A region without area, or one starting left of or above 0, gets no hotspot and no log line.
    if (!box || box->top < 0 || box->width <= 0 || box->height <= 0 || box->left < 0) return;
    word::Shape* spot = nullptr;
    (void)steps_.Step([&] {
      spot = &doc_.GetShapes().AddShape(
          1, static_cast<float>(box->left), static_cast<float>(box->top),
          static_cast<float>(box->width), static_cast<float>(box->height), Anchor());
      if (framesOf_ != nullptr) spot->TakePositionFrames(*framesOf_);
    });
    // Null only when AddShape failed; a spot that could not take the frames is still named and
    // bookmarked.
    if (spot == nullptr) return;
    caller_ = spot;
    (void)steps_.Step([&] { spot->SetName(std::to_wstring(spot->ID())); });
    (void)steps_.Step([&] { names_ += spot->Name() + store_.Delimiter(); });
    (void)steps_.Step([&] { spot->Fill().SetTransparency(1.0F); });
    (void)steps_.Step([&] { spot->Line().SetTransparency(1.0F); });
    (void)steps_.Step([&] {
      // Word allows no hyphen in a bookmark name, so a target "A-12" becomes "A12".
      doc_.GetBookmarks().Add(fw::ReplaceAll(parts[0], L"-", L""), spot->TextFrame().TextRange());
    });
  }

  // The link's region on the placed picture, in points.
  TemplateBox HotspotBox(const std::vector<std::wstring>& parts) const {
    // The corners are first brought to the target's pixels; s_ turns them into points further
    // down.
    std::int32_t x1 = RoundToInt32(ToDecimal(parts[1]) * target_.scale);
    std::int32_t y1 = RoundToInt32(ToDecimal(parts[2]) * target_.scale);
    std::int32_t x2 = RoundToInt32(ToDecimal(parts[3]) * target_.scale);
    std::int32_t y2 = RoundToInt32(ToDecimal(parts[4]) * target_.scale);
    const bool framedPlaced = framed_ && rc_ == 0;
    TemplateBox box;
    if (framedPlaced && crop_) {
      // Clipping precedes the lengths, so they cover only what the crop left of the region.
      ClipToCrop(target_, x1, y1, x2, y2);
      box.width = ScaledLength(x1, x2, s_);
      box.height = ScaledLength(y1, y2, s_);
      box.left = ScaledAt(x1, s_, box_.left);
      box.top = ScaledAt(y1, s_, box_.top);
      // With topPct_ 3, a target 1000 high and s_ 0.3 this adds 0.03 * 1000 * 0.3 * 3 / 4 = 6.75
      // points, so a top of 100 becomes 107.
      box.top =
          RoundToInt32(box.top + topPct_ / 100 * target_.height * s_ * topPct_ / (topPct_ + 1));
      box.left = PastLeftBand(target_, s_, box.left);
      return box;
    }
    // Taken before x1 and y1 are shifted; afterwards the shift would shorten the region.
    box.width = ScaledLength(x1, x2, s_);
    box.height = ScaledLength(y1, y2, s_);
    if (framedPlaced) {
      x1 = PastGrownSide(x1, hGrow_);
      // The shift is in target pixels, so it precedes the scaling: with vGrow_ 60 and topPct_ 3 it
      // is 60 * 3 / 4 = 45, and y1 200 becomes 245.
      y1 = RoundToInt32(y1 + vGrow_ * topPct_ / (topPct_ + 1));
    }
    box.left = ScaledAt(x1, s_, box_.left);
    box.top = ScaledAt(y1, s_, box_.top);
    return box;
  }

  FormItemInfoCls& store_;
  RunLog& log_;
  word::Document& doc_;
  word::Shape*& caller_;
  word::Shape* placeholder_;
  // The placed picture, whose position frames the hotspots take.
  word::Shape* framesOf_ = nullptr;
  StepLog steps_;

  FormItemInfoCls::Record record_;
  std::optional<word::Range> anchor_;
  std::wstring text_;
  std::wstring path_;
  std::wstring class_;
  std::wstring rel_;
  std::wstring outPath_;
  std::wstring names_;
  TemplateBox box_;
  std::int32_t dw_ = 0;
  std::int32_t dh_ = 0;
  CropTarget target_;
  std::int32_t hGrow_ = 0;
  std::int32_t vGrow_ = 0;
  std::int32_t linkCount_ = 0;
  std::int32_t rc_ = -1;
  double topPct_ = 3.0;
  double s_ = 0.0;
  bool boxRead_ = false;
  bool framed_ = false;
  bool crop_ = false;
};

}  // namespace

bool AddWordDiagram(FormItemInfoCls& store, RunLog& log, word::Document& wrdDoc,
                    word::Shape*& placeholder, std::int16_t diagramIndex) {
  return WordDiagram(store, log, wrdDoc, placeholder).Run(diagramIndex);
}

}  // namespace vex
