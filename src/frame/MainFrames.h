// The case frames of the running program: one kMainFrm per open case, made when the case template
// makes or opens a case and destroyed when the case closes. The first frame still open is the
// program's main window. Installs the locale library as the windows' resources while it lives.
#pragma once

#include <memory>
#include <vector>

#include "app/CaseFrames.h"

class CFrameCommon;
class kMainFrm;

class MainFrames : public app::CaseFrames {
 public:
  // Show commands of the frames.
  static constexpr int kShowNormal = 1;

  explicit MainFrames(CAppCommon& app);
  ~MainFrames() override;
  MainFrames(const MainFrames&) = delete;
  MainFrames& operator=(const MainFrames&) = delete;

  // Makes the program's frames the application's: call before the application starts.
  static void Install();

  // The frame of the document; null when it has none.
  [[nodiscard]] CFrameCommon* FrameOf(const CDravelinDoc& doc) const;
  // The frame whose window is active, else the main frame; null without frames.
  [[nodiscard]] CFrameCommon* ActiveFrame() const;

  // ---- The case template's frames ----
  void CreateFrame(CDravelinDoc& doc, bool makeVisible) override;
  [[nodiscard]] bool HasMainWindow() override;
  [[nodiscard]] bool MainWindowIsMainFrame() override;
  std::intptr_t SendToMainFrame(unsigned message) override;
  [[nodiscard]] bool WizardCancelled() override;
  [[nodiscard]] CDravelinDoc* ActiveDocument() override;
  [[nodiscard]] bool HasActiveFrame() override;
  void SendToActiveFrameDescendants(unsigned message) override;
  std::intptr_t SendToActiveFrame(unsigned message) override;
  void ActivateFrame(CDravelinDoc& doc, bool makeVisible) override;
  [[nodiscard]] bool HandOverDroppedFile(const std::wstring& path) override;

  // ---- The application's and the documents' ----
  [[nodiscard]] fw::ui::MainWindow* MainFrame() override;
  void ShowFrames() override;
  [[nodiscard]] bool HasVisibleView(CDravelinDoc& doc) override;
  void SendToFrameDescendants(CDravelinDoc& doc, unsigned message) override;
  void MakeMainFrame(CDravelinDoc& doc) override;
  void CancelModalDialogs() override;
  [[nodiscard]] bool ImportCustomListXml(const std::wstring& path) override;
  [[nodiscard]] bool HasFirstViewFrame(CDravelinDoc& doc) override;
  void PostToFirstViewFrame(CDravelinDoc& doc, unsigned message, std::uintptr_t wParam,
                            std::intptr_t lParam) override;
  std::intptr_t SendToFirstViewFrame(CDravelinDoc& doc, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) override;
  void PostCloseFirstViewFrame(CDravelinDoc& doc) override;
  void CloseFrames(CDravelinDoc& doc) override;
  void BroadcastToDocumentFrames(unsigned message) override;
  void SendToViews(CDravelinDoc& doc, unsigned message) override;
  void UpdateAllViews(CDravelinDoc& doc, int hint) override;
  bool StoreAllDiagrams(CDravelinDoc& doc, std::wstring& failed) override;

 private:
  void Bury(std::unique_ptr<kMainFrm> frame);

  CAppCommon& app_;
  std::vector<std::unique_ptr<kMainFrm>> frames_;
  // Frames whose case closed, destroyed once the event that closed them is over.
  std::vector<std::unique_ptr<kMainFrm>> closed_;
  // The program's start-up is over: new frames show at once.
  bool shown_ = false;
  struct Session;
  std::unique_ptr<Session> session_;
  // Tells a deferred clean-up that this object still stands.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
