// One open presentation.
#include "vexslide/ooxml/Presentation.h"

#include "fw/core/PosixPath.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {
// Presents one deck under a file name. The slides and page size come straight from impl_->deck,
// while Name and Path depend on the stored file name and the untitled flag, which SaveAs updates
// after a successful write. Close hands the object back to the application's collection.
constexpr int kFormatDefault = 11;
constexpr int kFormatOpenXml = 24;
}  // namespace

Presentation::Presentation(Application& app, std::unique_ptr<Impl> impl)
    : app_(app), impl_(std::move(impl)) {
  // The deck owns the Slides view, and the view is built on this presentation, so impl_ must be
  // set first.
  impl_->deck.SetSlidesView(std::unique_ptr<Slides>(new Slides(*this)));
}

Presentation::~Presentation() = default;

Slides& Presentation::GetSlides() { return impl_->deck.SlidesView(); }

float Presentation::SlideWidth() const { return impl_->deck.Width(); }

float Presentation::SlideHeight() const { return impl_->deck.Height(); }

std::wstring Presentation::Name() const {
  if (impl_->untitled) return impl_->fileName;
  return fw::FromPosixPath(fw::ToPosixPath(impl_->fileName).filename());
}

std::wstring Presentation::Path() const {
  if (impl_->untitled) return {};
  return fw::FromPosixPath(fw::ToPosixPath(impl_->fileName).parent_path());
}

void Presentation::SaveAs(std::wstring_view fileName, int fileFormat, int embedTrueTypeFonts) {
  (void)embedTrueTypeFonts;
  // Both checks come before the write, so a refused call leaves the file and the presentation's
  // name as they were.
  if (fileName.empty()) {
    throw VexError(kErrBadArgument, L"The presentation cannot be saved under an empty name.");
  }
  if (fileFormat != kFormatDefault && fileFormat != kFormatOpenXml) {
    throw VexError(kErrBadArgument, L"The file format " + std::to_wstring(fileFormat) +
                                        L" is not supported; the presentation is saved as .pptx "
                                        L"(format 11 or 24).");
  }
  // If this throws, the presentation keeps its old name and its untitled state.
  impl_->deck.Save(fileName);
  std::error_code ignored;
  // Made absolute so that Path has a folder even after saving under a bare name such as "a.pptx".
  impl_->fileName =
      fw::FromPosixPath(std::filesystem::absolute(fw::ToPosixPath(fileName), ignored));
  impl_->untitled = false;
}

void Presentation::Close() { app_.GetPresentations().Forget(*this); }

}  // namespace vex
