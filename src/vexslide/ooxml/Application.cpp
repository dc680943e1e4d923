// The deck application and its open presentations.
#include "vexslide/ooxml/Application.h"

#include <spawn.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/VexError.h"

// Keeps the run's private folder and the list of open presentations. Create makes the folder and
// passes it to the private constructor; the destructor closes the presentations and then deletes
// the folder. The list owns its presentations, so a reference from Open or Item holds only until
// Forget or Quit drops the entry. The environment declared here is handed to the viewer that Open
// may start.
extern char** environ;

namespace vex {

namespace {

// Shows the file with the desktop's viewer; not waited for, a failure to start is ignored.
void ShowFile(const std::filesystem::path& path) {
  // The string must outlive the spawn call, which gets a pointer into it. The path travels as one
  // argument without a shell, so spaces in it need no quoting.
  const std::string file = path.string();
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(file.c_str()), nullptr};
  pid_t pid = 0;
  (void)posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
}

}  // namespace

bool Application::DisplayExists() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as no display.
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::unique_ptr<Application> Application::Create() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
  pattern += "/vexslide-XXXXXX";
  // mkdtemp replaces the six X in place, so the pattern must be writable and afterwards holds the
  // real folder name. It creates the folder for the owner alone.
  if (mkdtemp(pattern.data()) == nullptr) {
    // errno is saved first because building the message could overwrite it.
    const int error = errno;
    throw VexError(kErrStartFailed,
                   L"The deck application could not make its private folder " +
                       fw::FileNameToWide(pattern) + L".",
                   error);
  }
  return std::unique_ptr<Application>(new Application(pattern));
}

Application::Application(std::filesystem::path folder) : folder_(std::move(folder)) {}

Application::~Application() {
  // The members are destroyed only after this body, so the presentations must be closed here to be
  // gone before their folder is.
  Quit();
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

std::wstring Application::Version() const { return L"16.0"; }

void Application::Quit() { presentations_.open_.clear(); }

Presentation& Presentations::Open(std::wstring_view fileName, bool readOnly, bool untitled,
                                  bool withWindow) {
  (void)readOnly;  // every presentation is written only by SaveAs
  const std::filesystem::path path = fw::ToPosixPath(fileName);
  // A package that fails to open throws here, before the list or the untitled counter has changed.
  ooxml::Package package = ooxml::Package::Open(fileName);
  std::wstring name;
  if (untitled) {
    // The counter is raised only once the presentation's data is built, and it is not lowered on
    // closing: after Presentation1 is closed the next untitled one is still Presentation2.
    name = L"Presentation" + std::to_wstring(untitledCount_ + 1);
  } else {
    std::error_code ignored;
    name = fw::FromPosixPath(std::filesystem::absolute(path, ignored));
  }
  auto impl = std::make_unique<Presentation::Impl>(std::move(package), name, untitled);
  if (untitled) ++untitledCount_;
  // The list holds pointers, so when it grows the presentations stay where they are and earlier
  // references remain valid.
  open_.push_back(std::unique_ptr<Presentation>(new Presentation(app_, std::move(impl))));
  if (withWindow && Application::DisplayExists()) ShowFile(path);
  return *open_.back();
}

int Presentations::Count() const { return static_cast<int>(open_.size()); }

Presentation& Presentations::Item(int index) {
  if (index < 1 || index > Count()) {
    throw VexError(
        kErrNoSuchItem,
        L"The presentation index " + std::to_wstring(index) + L" is out of range (" +
            (open_.empty() ? std::wstring(L"none is open") : L"1 to " + std::to_wstring(Count())) +
            L").");
  }
  return *open_[static_cast<std::size_t>(index - 1)];
}

void Presentations::Forget(Presentation& presentation) {
  // The entry is found by address, and erasing it destroys the presentation, so the caller's
  // reference is dead afterwards. Later presentations move down one index.
  std::erase_if(open_, [&](const auto& open) { return open.get() == &presentation; });
}

}  // namespace vex
