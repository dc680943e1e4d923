// A case view's frame for tests: a plain window showing the form entry editor (kind 2) with no
// object and no kept editor states.
#pragma once

#include <cstdint>
#include <string>

#include "editor/FrameView.h"
#include "fw/ui/Window.h"

namespace test {

class CaseViewFrameStub : public fw::ui::Window, public CaseViewFrame {
 public:
  [[nodiscard]] int ActiveEditorKind() const override { return 2; }
  [[nodiscard]] const std::wstring& ActiveObjectId() const override { return none_; }
  [[nodiscard]] const std::wstring& ActiveObjectName() const override { return none_; }
  bool FindSceneEditSettings(std::int32_t, kSceneEditSettings&) const override { return false; }
  fw::ui::Window& FrameWindow() override { return *this; }
  [[nodiscard]] CFrameView* ActiveView() const override { return nullptr; }
  [[nodiscard]] bool ValidationNavigation() const override { return false; }
  void SetValidationNavigation(bool) override {}
  void ShowEditor(int, const std::wstring&, const std::wstring&) override {}

 private:
  std::wstring none_;
};

}  // namespace test
