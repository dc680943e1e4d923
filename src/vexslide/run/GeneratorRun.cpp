// The generator's run, step by step.
#include "vexslide/run/GeneratorRun.h"

#include <memory>
#include <optional>
#include <vector>

#include "foundation/FileUtil.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/builder/MediaStages.h"
#include "vexslide/builder/SlidePass.h"
#include "vexslide/builder/TemplateRules.h"
#include "vexslide/run/ErrorClass.h"
#include "vexslide/run/JobLoader.h"
#include "vexslide/run/MsgBoxUnicode.h"
#include "vexslide/run/ProgressBar.h"
#include "vexslide/run/StepGuard.h"
#include "vexslide/store/FailureText.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"

namespace vex {

namespace {

// The field delimiter handed to the store: the pilcrow.
constexpr std::wstring_view kDelimiter = L"\u00B6";
// The default format of SaveAs and the mixed state of EmbedTrueTypeFonts.
constexpr int kSaveAsDefault = 11;
constexpr int kTriStateMixed = -2;
constexpr int kWindowMaximized = 3;

struct RunStringEntry {
  std::wstring_view key;
  std::wstring_view text;
};

// RunString hands the text beside a key to the ini reader as the default, so a string file without
// that key still yields an English message.
constexpr RunStringEntry kRunStrings[] = {
    {L"101",
     L"Microsoft PowerPoint could not be started. Please verify PowerPoint is installed and "
     L"operational"},
    {L"209",
     L"The PowerPoint Presentation could not be created. The dravelin/form is no longer "
     L"supported."},
    {L"210", L"An error has occurred (PowerPoint Presentation will not be generated):"},
    {L"211", L"Starting PowerPoint Presentation"},
    {L"217", L"Finishing PowerPoint Presentation..."},
    {L"300", L"The formset is either empty or is not linked to a PowerPoint slide."},
    {L"304", L"Creating PowerPoint Presentation"},
    {L"404", L"There is no PowerPoint Presentation available. Please fill in information."},
    {L"405", L"Could not generate presentation, the necessary templates and files are missing."},
};

// At least one part comes back and empty parts are kept: "a||c" gives "a", "" and "c", and an
// empty string gives one empty part. Steps counts on this when it tests the number of parts and
// the emptiness of the third.
std::vector<std::wstring> SplitAtBar(std::wstring_view text) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find(L'|', start);
    parts.emplace_back(text.substr(start, bar == std::wstring_view::npos ? bar : bar - start));
    if (bar == std::wstring_view::npos) return parts;
    start = bar + 1;
  }
}

// number + " (" + source + ") " + description + " " + system error code.
std::wstring FailureOf(const StepGuard::Failure& failure) {
  return FailureText(L"", failure.error);
}

// number + " (" + source + ") " + description.
std::wstring ErrorOf(const StepGuard::Failure& failure) {
  return std::to_wstring(failure.error.Number()) + L" (" + failure.error.Source() + L") " +
         failure.error.Description();
}

// Everything one run holds.
class Run {
 public:
  // log_ has to stay declared ahead of progress_, because members are built in declaration order
  // and progress_ is built from log_. setting_ is a reference, so the caller's object must outlive
  // the run.
  explicit Run(const RunSetting& setting) : setting_(setting), progress_(log_) {}

  bool Go(std::wstring_view parameterString);

 private:
  void Steps(std::wstring_view parameterString);
  void Assemble();
  void TakeSlide(std::wstring_view entry, std::int16_t n);
  void Finish();
  void ErrorExit();
  // The deck being built; kErrNoPresentation when there is none.
  Presentation& Deck() const;
  std::wstring String(std::wstring_view key) const { return RunString(header_.stringFile, key); }
  void Show(std::wstring_view key, unsigned style) const { MsgBoxUnicode(String(key), style, L""); }

  const RunSetting& setting_;
  StepGuard guard_;
  FormItemInfoCls store_;
  ErrorClass log_;
  frmProgressBar progress_;
  std::wstring outputPath_;
  std::wstring jobIniPath_;
  std::wstring templateFolder_;
  JobHeader header_;
  std::int16_t total_ = 0;
  std::unique_ptr<Application> app_;
  // Not owned: it points at a presentation that app_ handed out. It is null until a deck exists
  // and is set back to null once the deck is closed.
  Presentation* deck_ = nullptr;
  // The templates are counted from 1; index 0 is not used, which is why sizes are taken less one.
  FormItemsLoaded loaded_;
  std::int16_t position_ = 0;
  std::int16_t baseIndex_ = 1;
  std::int16_t missingCount_ = 0;
  // Turned off by the first failed insertion and never turned on again: later templates are still
  // inserted, but their slides no longer go through TakeSlide.
  bool takeSlides_ = true;
  // The text for the closing message box; while it is empty, ErrorExit composes one from the
  // failure held by the guard.
  std::wstring pendingMessage_;
  bool saved_ = false;
};

// The result follows saved_ and not the way the run ended: a failure after SaveAs, for example
// while closing the deck, shows the error box and still returns true.
bool Run::Go(std::wstring_view parameterString) {
  try {
    Steps(parameterString);
  } catch (const StepGuard::SilentEnd&) {
  } catch (const StepGuard::ErrorExit&) {
    ErrorExit();
  } catch (const std::exception& error) {
    // Nothing else should come out of a step; should it, it ends the run the same way.
    guard_.Record(0, VexError(kErrBadArgument, fw::Utf8ToWide(error.what())));
    ErrorExit();
  }
  return saved_;
}

void Run::Steps(std::wstring_view parameterString) {
  // Steps 1 and 2: the version, then the parts of the parameter string; without an output and
  // a job file there is nothing to do.
  guard_.SetRegime(StepGuard::Regime::kSilent);
  log_.SetAppVersion(setting_.versionText);
  const std::vector<std::wstring> parts = SplitAtBar(parameterString);
  // This end leaves neither a box nor a log line; the log's path is derived from the job file,
  // which is not known yet.
  if (parts.size() < 2) return;
  outputPath_ = parts[0];
  jobIniPath_ = parts[1];

  // Steps 3 to 7 skip what fails.
  guard_.SetRegime(StepGuard::Regime::kSkip);
  guard_.Step(3, [&] {
    templateFolder_ = parts.size() > 2 ? parts[2] : std::wstring();
    // "out|job" has no third part and "out|job|" has an empty one; both take the program's own
    // folder.
    if (templateFolder_.empty()) templateFolder_ = setting_.programFolder;
    store_.SetTemplatePath(templateFolder_);
  });
  guard_.Step(4, [&] {
    // Folder, name and job file must be set before CreateHeader, which writes to the file named by
    // the first two and quotes the third.
    log_.SetLogFilePath(GetFolderFromPath(jobIniPath_));
    log_.SetLogFileName(L"tmp_" + GetBaseFileName(jobIniPath_) + L".log");
    log_.SetCurrentIniFile(jobIniPath_);
    log_.CreateHeader();
  });
  // outputPath_ goes in as the name from the parameter string and may come back replaced by the
  // one in the job file. A refused name is logged in here, so the log has to be set up by step 4
  // first.
  guard_.Step(5, [&] { ReadJobHeader(jobIniPath_, header_, outputPath_, templateFolder_, log_); });
  // A guarded call of its own, so that a failure while reading the header does not also skip
  // handing the string file to the store.
  guard_.Step(5, [&] { store_.SetLangIni(header_.stringFile); });
  if (header_.stringFile.empty()) log_.LogProcessError(L"No language control file found. ");
  // Step 6: videos and custom images alone make no deck.
  if (header_.formTextCount == 0 && header_.photoCount == 0 && header_.diagramCount == 0) {
    Show(L"404", fw::kMbIconInformation);
    return;
  }
  // Step 7: start the application.
  if (!guard_.Step(7, [&] { app_ = Application::Create(); })) {
    Show(L"101", fw::kMbIconError);
    // The step has just returned false, so the guard holds its failure and there is something to
    // dereference.
    const StepGuard::Failure& failure = *guard_.Current();
    log_.LogProcessError(FailureOf(failure) + L" Error Line: " + std::to_wstring(failure.step));
    return;
  }

  // From step 8 a failure ends the run through the error exit.
  guard_.SetRegime(StepGuard::Regime::kStop);
  guard_.Step(8, [&] { log_.SetPowerPointVersion(app_->Version()); });
  guard_.Step(10, [&] {
    store_.SetDelimiter(std::wstring(kDelimiter));
    store_.SetVersion(app_->Version());
  });
  guard_.Step(11, [&] {
    progress_.SetAutomationCaption(String(L"304"));
    progress_.SetCaption(String(L"211"));
    progress_.SetRTLLayout(ReadIniString(L"Language", L"LayoutRTL", L"0", header_.stringFile));
    progress_.Show();
  });
  guard_.Step(12, [&] {
    // The total is the upper end of the progress bar and has to cover whatever the loaders count:
    // 12 form items, 1 diagram, 2 photos, 1 custom image and no video make 16. It must be known
    // before step 13 starts to load.
    std::int16_t total = AddInt16(header_.formTextCount, header_.diagramCount);
    total = AddInt16(total, header_.photoCount);
    total = AddInt16(total, header_.customImageCount);
    total_ = AddInt16(total, header_.videoCount);
  });
  guard_.Step(13, [&] {
    loaded_ = LoadFormItems(store_, log_, jobIniPath_, header_.formTextCount, total_, progress_);
    position_ = loaded_.position;
  });
  // Taking one off relies on the vector holding its unused first element; on an empty vector the
  // unsigned result would wrap round.
  const std::size_t n = loaded_.slideTemplates.size() - 1;
  // Step 14: no slide and no photo make no deck.
  if (n == 0 && header_.photoCount == 0) {
    // A job can pass step 6 and still end here: with 3 diagrams but no slide selector and no photo
    // there is nothing to place them on. The application is already running by now and has to be
    // quit.
    guard_.Step(14, [&] { app_->Quit(); });
    progress_.ClosePB();
    if (loaded_.tableWithoutSlide) {
      Show(L"209", fw::kMbIconError);
    } else {
      Show(L"300", fw::kMbIconInformation);
    }
    return;
  }
  guard_.Step(14, [&] {
    // position_ carries on from the form items, so the bar continues instead of starting again.
    LoadMediaItems(store_, log_, jobIniPath_, header_, total_, progress_, position_);
  });
  Assemble();
  Finish();
}

// Steps 15 to 17: the deck from the template files.
void Run::Assemble() {
  // A reference, because step 15 changes names in place and step 16 must open the files under the
  // changed names.
  std::vector<std::wstring>& templates = loaded_.slideTemplates;
  const auto count = static_cast<std::int16_t>(templates.size() - 1);
  // Step 15: resolve the names; an X.ppt of the job may be there as X.pptx.
  std::optional<std::int16_t> base;
  // Counts the entries that are not empty, including those with a name that is not plain. Step 17
  // compares it with missingCount_.
  std::int16_t listed = 0;
  for (std::int16_t i = 1; i <= count; ++i) {
    std::wstring& entry = templates[static_cast<std::size_t>(i)];
    if (entry.empty()) continue;
    ++listed;
    if (!IsPlainTemplateName(entry)) continue;
    bool found = FileUtil::FileExists(templateFolder_ + L"\\" + entry);
    // The suffix test is case-sensitive: "Intro.ppt" is tried as "Intro.pptx", while "Intro.PPT"
    // is left as it is.
    if (!found && entry.ends_with(L".ppt") &&
        FileUtil::FileExists(templateFolder_ + L"\\" + entry + L"x")) {
      entry += L"x";
      found = true;
    }
    if (found && !base) base = i;
  }
  // Step 16 begins here; the entries passed over are empty or were not found. With no file found
  // it begins at 1, so that the whole list is visited and every listed entry is counted as
  // missing.
  baseIndex_ = base.value_or(1);

  // Step 16: the base template opens as the deck, the others are appended.
  for (std::int16_t i = baseIndex_; i <= count; ++i) {
    const std::wstring& entry = templates[static_cast<std::size_t>(i)];
    if (entry.empty()) continue;
    progress_.UpdatePB(i, 0, count, 10);
    const std::wstring path = templateFolder_ + L"\\" + entry;
    // Set before the check below, because the log puts the current template in front of each error
    // text.
    log_.SetCurrentTemplate(entry);
    if (!IsPlainTemplateName(entry) || !FileUtil::FileExists(path)) {
      ++missingCount_;
      pendingMessage_ = std::to_wstring(guard_.CurrentNumber()) + L" (vexslide) " +
                        L"Could not find template (" + path + L") to add to presentation.";
      log_.LogProcessError(pendingMessage_);
      guard_.Clear();
      continue;
    }
    if (deck_ == nullptr) {
      // The regime changes further down, after a template has opened, so this call still runs
      // under the stopping one. A base that cannot be opened ends the run, and below this point
      // deck_ is not null.
      guard_.Step(16, [&] { deck_ = &app_->GetPresentations().Open(path, false, true, false); });
    } else {
      // Inserting behind the current last slide puts the new one at the end, which is where
      // TakeSlide looks for it.
      const bool inserted = guard_.Step(
          16, [&] { deck_->GetSlides().InsertFromFile(path, deck_->GetSlides().Count(), 1, -1); });
      if (!inserted) {
        // After a failed insertion the last slide still belongs to an earlier template, and
        // TakeSlide would rename and fill that one.
        takeSlides_ = false;
        pendingMessage_ = ErrorOf(*guard_.Current());
        guard_.Clear();
      }
    }
    // The first slide taken switches the run to ignoring failures.
    guard_.SetRegime(StepGuard::Regime::kIgnore);
    if (takeSlides_) TakeSlide(entry, i);
  }

  // Step 17: every listed template missing.
  if (listed > 0 && missingCount_ == listed) {
    // Set ahead of Quit: no deck was opened, so the stopping regime still holds and a failing Quit
    // goes straight to the error exit, which then shows this text.
    pendingMessage_ = String(L"405");
    guard_.Step(17, [&] { app_->Quit(); });
    deck_ = nullptr;
    throw StepGuard::ErrorExit{};
  }
}

// n is the template's index in the list, the same number under which the loader stored the items
// of that slide.
void Run::TakeSlide(std::wstring_view entry, std::int16_t n) {
  Slide* slide = nullptr;
  guard_.Step(16, [&] { slide = &deck_->GetSlides().Item(deck_->GetSlides().Count()); });
  // Under the ignoring regime the step above returns even when it fails, and the null pointer is
  // the sign of it.
  if (slide == nullptr) throw StepGuard::ErrorExit{};
  try {
    // Called outside the guard so that a refused name can be caught here and answered with a
    // second one: "Intro.pptx" used again as the third slide becomes "Intro.pptx3".
    slide->SetName(entry);
  } catch (const VexError&) {
    // A template used twice: its slide takes the slide count behind the name.
    guard_.Step(16, [&] {
      slide->SetName(std::wstring(entry) + std::to_wstring(deck_->GetSlides().Count()));
    });
    guard_.Clear();
  }
  guard_.Step(16, [&] { UpdateSlideInfo(store_, log_, *deck_, slide, progress_, n); });
}

// Steps 18 to 21: the finishing stages, the save and the hand-over to the user.
void Run::Finish() {
  if (header_.formTextCount != 0) {
    // Deck() is called inside the step, so its exception becomes a failure of step 18 and is
    // handled by the current regime.
    guard_.Step(18, [&] { FinishDuplicates(store_, log_, Deck(), progress_); });
  }
  // deck_ can be null here: a job with photos but no slide selector passes through Assemble
  // without opening a template.
  guard_.Step(18, [&] { FinishPresentation(store_, log_, deck_, progress_); });
  guard_.Step(18, [&] { progress_.SetCaption(String(L"217")); });
  if (header_.photoCount != 0) {
    pendingMessage_ = L"Entering into AddPhotosToDKV";
    log_.LogProcessError(pendingMessage_);
    guard_.Step(18, [&] { AddPhotosToDKV(store_, log_, deck_, progress_, *app_); });
  }
  if (header_.videoCount != 0) {
    pendingMessage_ = L"Entering into AddVideosToDKV";
    log_.LogProcessError(pendingMessage_);
    guard_.Step(18, [&] { AddVideosToDKV(store_, log_, deck_, progress_, *app_); });
  }

  // Step 19: save under the output name.
  guard_.Clear();
  const bool saved = guard_.Step(19, [&] {
    if (deck_ == nullptr) throw VexError(kErrNoPresentation, L"There is no presentation to save.");
    deck_->SaveAs(outputPath_, kSaveAsDefault, kTriStateMixed);
  });
  // Thrown by hand because the regime is the ignoring one once a template was taken, and a failed
  // save would otherwise run on into the closing steps.
  if (!saved) throw StepGuard::ErrorExit{};
  // Set before the deck is closed, so that trouble in steps 20 and 21 does not hide that the file
  // was written.
  saved_ = true;
  // Step 20.
  if (!guard_.Step(20, [&] { deck_->Close(); })) {
    pendingMessage_ = L"Error occurr when attempting to close presentation.";
    throw StepGuard::ErrorExit{};
  }
  deck_ = nullptr;
  // Step 21: the saved deck opens for the user.
  guard_.Step(21, [&] { app_->SetVisible(true); });
  if (!guard_.Step(21, [&] { app_->GetPresentations().Open(outputPath_, false, false, true); })) {
    throw StepGuard::ErrorExit{};
  }
  guard_.Step(21, [&] {
    app_->SetWindowState(kWindowMaximized);
    app_->Activate();
  });
  progress_.ClosePB();
}

Presentation& Run::Deck() const {
  if (deck_ == nullptr) throw VexError(kErrNoPresentation, L"There is no presentation.");
  return *deck_;
}

void Run::ErrorExit() {
  progress_.ClosePB();
  // A pending message is shown as it stands. Only a text composed here from the guard's failure is
  // also logged here.
  if (pendingMessage_.empty()) {
    if (const auto& failure = guard_.Current()) {
      pendingMessage_ = FailureOf(*failure) + L"Error Line: " + std::to_wstring(failure->step);
    }
    log_.LogProcessError(pendingMessage_);
  }
  MsgBoxUnicode(String(L"210") + L"\r\n" + pendingMessage_, fw::kMbOk, L"");
}

}  // namespace

// A key outside the table is still looked up in the string file, with an empty default.
std::wstring RunString(std::wstring_view stringFile, std::wstring_view key) {
  for (const RunStringEntry& entry : kRunStrings) {
    if (entry.key == key) return ReadIniString(kStringSection, key, entry.text, stringFile);
  }
  return ReadIniString(kStringSection, key, L"", stringFile);
}

bool RunGenerator(std::wstring_view parameterString, const RunSetting& setting) {
  Run run(setting);
  return run.Go(parameterString);
}

}  // namespace vex
