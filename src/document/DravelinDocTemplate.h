// The application's one document template: it owns the open case documents and is the one road
// by which a document is opened by path (the open page, the recent files, the command line, a
// drop). It limits the number of open documents, checks a file's kind and header before anything
// is loaded, lets the upgrade analysis redirect an outdated case to an upgraded copy, reuses the
// active frame's empty document when it can and reports a file that cannot be opened in one
// message. Frames and views are the program's: the template reaches them through its frames
// interface, and without one (no windows) documents live without views.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDravelinDoc;

class CDravelinDocTemplate {
 public:
  // The frames' private messages the template sends.
  static constexpr unsigned kMsgStartupPrompt = 1725;
  static constexpr unsigned kMsgReuseViews = 1746;
  static constexpr unsigned kMsgReleaseViews = 1747;
  static constexpr unsigned kMsgDroppedFile = 1775;
  static constexpr unsigned kMsgLeaveStartMode = 1874;
  static constexpr unsigned kMsgResetFrame = 1884;
  // The main frame's mode while it shows its start page.
  static constexpr int kStartMode = 1;

  // The template's document strings (resource 145), separated by line feeds.
  enum DocStringIndex {
    kWindowTitle = 0,
    kDocName,
    kFileNewName,
    kFilterName,
    kFilterExt,
    kRegFileTypeId,
    kRegFileTypeName,
  };

  // What the template needs of the main frame and the case frames; installed by the program.
  // Every answer defaults to "no frame", which is what a program without windows has.
  class Frames {
   public:
    virtual ~Frames() = default;
    // Frame, view and initial update for a document that was just made or opened.
    virtual void CreateFrame(CDravelinDoc& /*doc*/, bool /*makeVisible*/) {}
    // The program has a main window, and it is the main frame.
    [[nodiscard]] virtual bool HasMainWindow() { return false; }
    [[nodiscard]] virtual bool MainWindowIsMainFrame() { return false; }
    // The main frame's mode (kStartMode while the start page shows); 0 without one.
    [[nodiscard]] virtual int MainFrameMode() { return 0; }
    virtual std::intptr_t SendToMainFrame(unsigned /*message*/) { return 0; }
    // The last run of the new-case wizard was cancelled.
    [[nodiscard]] virtual bool WizardCancelled() { return false; }
    // The case document of the application's active view, else (with a user interface) the
    // active document of the active frame; null when there is none or it is no case document.
    [[nodiscard]] virtual CDravelinDoc* ActiveDocument() { return nullptr; }
    [[nodiscard]] virtual bool HasActiveFrame() { return false; }
    virtual void SendToActiveFrameDescendants(unsigned /*message*/) {}
    virtual std::intptr_t SendToActiveFrame(unsigned /*message*/) { return 0; }
    // Makes the active frame the thread's active window and runs its initial update for the
    // document.
    virtual void ActivateFrame(CDravelinDoc& /*doc*/, bool /*makeVisible*/) {}
    // The main frame takes a file dropped on it below its command bars (message 1775); false
    // when the main window is not active, not a visible command-bar frame or the cursor is
    // elsewhere.
    [[nodiscard]] virtual bool HandOverDroppedFile(const std::wstring& /*path*/) { return false; }
  };

  CDravelinDocTemplate();
  ~CDravelinDocTemplate();
  CDravelinDocTemplate(const CDravelinDocTemplate&) = delete;
  CDravelinDocTemplate& operator=(const CDravelinDocTemplate&) = delete;

  // The program's template, or null.
  static CDravelinDocTemplate* Current();
  static void SetCurrent(CDravelinDocTemplate* docTemplate);

  void SetFrames(Frames* frames) { frames_ = frames; }

  // One of the document strings; empty when the string table does not have it.
  [[nodiscard]] static std::wstring GetDocString(DocStringIndex index);

  // The open documents in the order they were opened.
  [[nodiscard]] int GetDocumentCount() const { return static_cast<int>(documents_.size()); }
  [[nodiscard]] const std::vector<std::unique_ptr<CDravelinDoc>>& Documents() const {
    return documents_;
  }
  // Holds a document made elsewhere as an open document of the template.
  CDravelinDoc* Adopt(std::unique_ptr<CDravelinDoc> doc);
  // Takes the document out and destroys it; nothing for a document the template does not hold.
  void RemoveDocument(CDravelinDoc* doc);

  // True only inside an open that the upgrade analysis marked read-only.
  [[nodiscard]] bool OpensReadOnly() const { return openReadOnly_; }

  // Every open by path; an empty path makes a new document. Refusals are shown once.
  CDravelinDoc* OpenDocumentFile(const std::wstring& path, bool addToRecentFiles = true,
                                 bool makeVisible = true);
  // The document for a zero-length file: a new case that takes the file's path (a recent file
  // only with the flag and a user interface).
  CDravelinDoc* OpenEmptyFile(const std::wstring& path, bool addToRecentFiles, bool makeVisible);
  // Whether another program holds the file open: its sharing refuses this program's reading.
  // A file this template has open counts as this program's, not another's.
  [[nodiscard]] bool IsOpenInAnotherProgram(const std::wstring& path) const;
  // The refusal of a file another program holds: its path and "the case is open in another
  // program".
  [[nodiscard]] static std::wstring OpenInAnotherProgramText(const std::wstring& path);
  // Readability code of a compound file (CDravelinDocHdr's codes; 4 when it is no case file).
  static int GetStructuredFileReadability(const std::wstring& path, std::wstring& productName,
                                          std::wstring& message);
  // Readability code of a single-file document; a readable formset sets the flag and gives its
  // allowed applications.
  static int GetLegacyFileReadability(const std::wstring& path, std::wstring& productName,
                                      bool& isFormset, std::wstring& allowedApps,
                                      std::wstring& message);
  // The active frame's empty document when it takes the file, else a new document for it; the
  // path becomes a recent file only with the flag.
  CDravelinDoc* OpenInFrame(const std::wstring& path, bool addToRecentFiles, bool makeVisible);
  // The file opened into the active frame's empty, unmodified, pathless case; none otherwise.
  // tried: the case took the file and its load failed (reported; the case keeps its workbook).
  CDravelinDoc* OpenInActiveEmptyDocument(const std::wstring& path, bool addToRecentFiles,
                                          bool makeVisible, bool& tried);
  // True when the main frame took the dropped file.
  bool HandOverDroppedFile(const std::wstring& path);

  // The framework's open: a new document (empty path) or the file at the path, held by the
  // template with its frame; a document that fails to open is destroyed.
  CDravelinDoc* OpenNewDocument(bool makeVisible);
  CDravelinDoc* OpenDocumentFromPath(const std::wstring& path, bool addToRecentFiles,
                                     bool makeVisible);

 private:
  // Recent-file adds and visibility only with a user interface.
  [[nodiscard]] static bool HasUserInterface();
  // A new document, held from the start as the framework holds it: the open counts it.
  CDravelinDoc* AddDocument();
  // The upgraded copy opened in the place of the case the path names.
  CDravelinDoc* OpenUpgradedCopy(const std::wstring& path, const std::wstring& upgradedPath,
                                 bool readOnly, bool addToRecentFiles, bool makeVisible);

  std::vector<std::unique_ptr<CDravelinDoc>> documents_;
  Frames* frames_ = nullptr;
  bool openReadOnly_ = false;
  // New documents are titled with the document name and this count ("Case1", "Case2", ...).
  int untitledCount_ = 0;
};
