// Browser services that note what the application asks of them and answer as told.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "app/BrowserServices.h"
#include "support/LogFile.h"

namespace test {

// What the services were asked, kept after the application let go of them.
struct BrowserRecord {
  std::vector<std::string> calls;
  std::wstring proxy;
  app::BrowserSettings settings;
  std::filesystem::path database;
  bool nonDefault = false;
  struct State {
    bool modified;
    std::wstring title;
    std::wstring prompt;
  };
  std::vector<State> states;
  // The exit's records around the shut-down, as they stood when it ran.
  bool shutdownAfterInitiating = false;
  bool shutdownBeforeCompleted = false;
  // No window of the application was left when it ran.
  bool windowsGoneAtShutdown = false;
  // How the services answer.
  bool runtimeStarts = true;
  std::string databaseError;
};

class RecordingBrowser : public app::BrowserServices {
 public:
  explicit RecordingBrowser(std::shared_ptr<BrowserRecord> record) : record_(std::move(record)) {}

  void CreateProcessHandler(const std::wstring& proxyServer) override {
    record_->calls.push_back("CreateProcessHandler");
    record_->proxy = proxyServer;
  }
  bool StartRuntime(const app::BrowserSettings& settings) override {
    record_->calls.push_back("StartRuntime");
    record_->settings = settings;
    return record_->runtimeStarts;
  }
  void CreateBrowserHandler() override { record_->calls.push_back("CreateBrowserHandler"); }
  void OpenResourceDatabase(const std::filesystem::path& path, bool nonDefault) override {
    record_->calls.push_back("OpenResourceDatabase");
    record_->database = path;
    record_->nonDefault = nonDefault;
    if (!record_->databaseError.empty()) throw std::runtime_error(record_->databaseError);
  }
  void SendDocumentState(bool modified, const std::wstring& title,
                         const std::wstring& prompt) override {
    record_->states.push_back({modified, title, prompt});
  }
  void Shutdown() override {
    record_->calls.push_back("Shutdown");
    record_->shutdownAfterInitiating = !test::LogLinesContaining("Initiating CEF Shutdown").empty();
    record_->shutdownBeforeCompleted = test::LogLinesContaining("Completed CEF Shutdown").empty();
    record_->windowsGoneAtShutdown = CAppCommon::Current() != nullptr &&
                                     CAppCommon::Current()->MainWindow() == nullptr &&
                                     CAppCommon::Current()->CaseFramesOf() == nullptr &&
                                     CAppCommon::Current()->Splash() == nullptr;
  }

 private:
  std::shared_ptr<BrowserRecord> record_;
};

}  // namespace test
