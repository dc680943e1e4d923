// The document template: its documents, the open by path and the checks before it.
#include "document/DravelinDocTemplate.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "document/DocHdr.h"
#include "document/DravelinDoc.h"
#include "document/ProductInfo.h"
#include "foundation/DiskFile.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "foundation/StorageStreamFile.h"
#include "foundation/XmlUtil.h"
#include "fw/core/Exception.h"
#include "fw/core/File.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/SettingKeysFiles.h"

namespace {

// Property 20 ("FsAllowedApps"): the applications a formset may be used with.
constexpr std::uint16_t kFsAllowedApps = 20;
// Other programs may go on reading the file while its header is checked, but none may write to it.
constexpr std::uint32_t kReadDenyWrite = fw::kStgmShareDenyWrite | fw::kStgmRead;
// Compound files grant a stream inside a storage only with exclusive sharing, so the contents
// stream can't be opened with the root's mode.
constexpr std::uint32_t kReadExclusive = fw::kStgmShareExclusive | fw::kStgmRead;

// One slot for the whole program, returned by reference so that the same function serves reading
// and assigning. It is null until SetCurrent fills it.
CDravelinDocTemplate*& CurrentSlot() {
  static CDravelinDocTemplate* current = nullptr;
  return current;
}

// Without a host the text is dropped, so a caller that needs a trace of the failure has to log it
// as well.
void Show(const std::wstring& text) {
  if (CDravelinDocHost* host = CDravelinDocHost::Get())
    host->DisplayMessage(text, fw::kMbIconError);
}

// Sets the flag for the life of the scope and puts the old value back.
class FlagScope {
 public:
  // The old value is read in the initializer list, before the body overwrites the flag. Scopes on
  // the same flag may nest, since each one puts back what it found. The flag must outlive the
  // scope, which holds only a reference to it.
  FlagScope(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = old_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

CDravelinDocTemplate::CDravelinDocTemplate() = default;

CDravelinDocTemplate::~CDravelinDocTemplate() {
  // Cleared before the documents go, so a destructor that asks for Current() gets null and not a
  // template half taken down. A different template that has since been made current stays in the
  // slot.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
  // Documents may ask for the open documents while they go.
  while (!documents_.empty()) RemoveDocument(documents_.back().get());
}

CDravelinDocTemplate* CDravelinDocTemplate::Current() { return CurrentSlot(); }

// The slot does not own the template: whoever sets it keeps it alive. The template's destructor
// empties the slot if it still points there.
void CDravelinDocTemplate::SetCurrent(CDravelinDocTemplate* docTemplate) {
  CurrentSlot() = docTemplate;
}

std::wstring CDravelinDocTemplate::GetDocString(DocStringIndex index) {
  // Each pass of the loop skips one line feed. With "A\nCase\nB" and kDocName (1), the line feed
  // at 1 moves start to 2, the next one is found at 6, and characters 2 to 5 give "Case". A string
  // with too few parts yields an empty result.
  const std::wstring strings = fw::StringTable::Load(ids::strings::kCaseDocStrings);
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = strings.find(L'\n', start);
    if (start == std::wstring::npos) return {};
    ++start;
  }
  const std::size_t end = strings.find(L'\n', start);
  // The last part has no line feed after it, so it runs to the end of the string.
  return strings.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

void CDravelinDocTemplate::RemoveDocument(CDravelinDoc* doc) {
  // The pointer is only compared here, not followed, so null or a document held elsewhere simply
  // finds no match. After a match the caller's pointer is dead once this method returns.
  const auto it = std::find_if(documents_.begin(), documents_.end(),
                               [doc](const auto& held) { return held.get() == doc; });
  if (it == documents_.end()) return;
  // Out of the list first: the document's destructor may count the open documents.
  std::unique_ptr<CDravelinDoc> owned = std::move(*it);
  // The move left a null entry behind. Erasing it before the document is destroyed keeps loops
  // over documents_, which follow every entry, from meeting that null.
  documents_.erase(it);
  owned.reset();
}

bool CDravelinDocTemplate::HasUserInterface() {
  CDravelinDocHost* host = CDravelinDocHost::Get();
  return host != nullptr && host->HasUserInterface();
}

CDravelinDoc* CDravelinDocTemplate::AddDocument() {
  // Held from the start, as the framework holds it: the open counts it.
  documents_.push_back(std::make_unique<CDravelinDoc>());
  // The plain pointer stays valid when the vector grows, because only the owning pointers move. It
  // ends with RemoveDocument, which callers use when the load fails.
  CDravelinDoc* doc = documents_.back().get();
  doc->SetDocTemplate(this);
  return doc;
}

// Takes ownership and follows the pointer at once, so it must not be null. Neither the limit on
// open documents nor a frame is dealt with here.
CDravelinDoc* CDravelinDocTemplate::Adopt(std::unique_ptr<CDravelinDoc> doc) {
  documents_.push_back(std::move(doc));
  documents_.back()->SetDocTemplate(this);
  return documents_.back().get();
}

CDravelinDoc* CDravelinDocTemplate::OpenNewDocument(bool makeVisible) {
  CDravelinDoc* doc = AddDocument();
  if (!doc->OnNewDocument()) {
    KLOG(Log::kWrn, "CDravelinDocTemplate::OpenNewDocument", "The new document was not made");
    RemoveDocument(doc);
    return nullptr;
  }
  // The count moves only after the document was made, so a failed attempt uses up no number. It
  // never goes down: after "Case1" is closed the next new document is still "Case2".
  doc->SetTitle(GetDocString(kDocName) + std::to_wstring(++untitledCount_));
  if (frames_ != nullptr) frames_->CreateFrame(*doc, makeVisible);
  return doc;
}

CDravelinDoc* CDravelinDocTemplate::OpenDocumentFromPath(const std::wstring& path,
                                                         bool addToRecentFiles, bool makeVisible) {
  CDravelinDoc* doc = AddDocument();
  if (!doc->OnOpenDocument(path)) {
    RemoveDocument(doc);
    return nullptr;
  }
  // The path is set only after a successful load, so a file that can't be loaded does not reach
  // the recent files from here.
  doc->SetPathName(path, addToRecentFiles);
  if (frames_ != nullptr) frames_->CreateFrame(*doc, makeVisible);
  return doc;
}

CDravelinDoc* CDravelinDocTemplate::OpenDocumentFile(const std::wstring& path,
                                                     bool addToRecentFiles, bool makeVisible) {
  constexpr const char* kScope = "CDravelinDocTemplate::OpenDocumentFile";
  if (!HasUserInterface()) {
    addToRecentFiles = false;
    makeVisible = false;
  }
  // Checked before a document is added, hence the test for equality too: with a maximum of 10, the
  // tenth opens while nine are counted and the eleventh is refused. It also applies when the
  // active empty document could have taken the file.
  if (CDravelinDoc::Qry_OpenDocumentCount() >= setting::kOpenDocumentsMax.Get()) {
    Show(fw::StringTable::LoadFormat(ids::strings::kTooManyDocuments, {product::Name()}));
    return nullptr;
  }
  if (path.empty()) return OpenNewDocument(makeVisible);
  if (!FileUtil::IsFile(path)) return nullptr;
  KLOG(Log::kInf, kScope, L"Opening document: " << fw::ShownPath(path));
  // Held elsewhere, the file would only read as no case at all.
  if (IsOpenInAnotherProgram(path)) {
    const std::wstring text = OpenInAnotherProgramText(path);
    KLOG(Log::kErr, kScope, text);
    Show(text);
    return nullptr;
  }

  // Zero means that no check gave a verdict. A file whose size can't be read keeps it, so nothing
  // is opened and the general message at the end is shown.
  int code = 0;
  std::wstring productName;
  std::wstring message;
  bool isFormset = false;
  bool analysisReadOnly = false;
  CDravelinDoc* doc = nullptr;
  // The open is settled before the code is acted on.
  bool settled = false;
  const std::int64_t size = FileUtil::GetFileSize(path);
  // Settled before the content checks, because a file without bytes has neither a storage
  // signature nor a header to read.
  if (size == 0) {
    code = CDravelinDocHdr::kEmptyFile;
  } else if (size < 0) {
    kResult result = KRESULT(0, kScope);
    result.AddMessage(ids::strings::kStorageFileOpenFailed, true).ReplaceArg(path, 1);
    result.AddMessageText(L"Unable to determine file size", true);
    result.Log(Log::kErr);
  } else if (fw::Storage::IsStorageFile(path) != fw::kStgOk) {
    std::wstring error;
    // An SVG diagram in XML has no document header, so it counts as readable without the header
    // check and without a product name.
    if (XmlUtil::IsXmlSVGDiagram(path, error)) {
      code = CDravelinDocHdr::kReadable;
    } else {
      std::wstring allowedApps;
      code = GetLegacyFileReadability(path, productName, isFormset, allowedApps, message);
      // Its contents did not load: opening it would only fail again with a second message.
      if (code == CDravelinDocHdr::kReadable && !message.empty()) settled = true;
    }
  } else {
    code = GetStructuredFileReadability(path, productName, message);
    if (code == CDravelinDocHdr::kReadable) {
      std::wstring upgradedPath;
      // A false answer ends the whole open at once, past the closing message. An empty
      // upgradedPath means that the file itself is opened, possibly read-only.
      if (!CDravelinDoc::Exec_AnalyzeDravelinUpgrade(path, upgradedPath, analysisReadOnly))
        return nullptr;
      if (!upgradedPath.empty()) {
        doc = OpenUpgradedCopy(path, upgradedPath, analysisReadOnly, addToRecentFiles, makeVisible);
        // Set even when the copy failed to open, so the switch does not go on to open the outdated
        // original in its place.
        settled = true;
      }
    }
  }

  if (!settled) {
    switch (code) {
      case CDravelinDocHdr::kReadable:
        if (isFormset) {
          doc = OpenInFrame(path, addToRecentFiles, makeVisible);
        } else {
          // OpensReadOnly answers from this flag, so it has to be set while the document loads.
          // The scope puts it back afterwards, also when the load throws, so the next open is not
          // affected.
          const FlagScope readOnly(openReadOnly_, analysisReadOnly);
          doc = OpenInFrame(path, addToRecentFiles, makeVisible);
        }
        break;
      case CDravelinDocHdr::kNotOfTheFamily:
        // A file the main frame takes (a picture dropped on it, say) ends the open silently.
        if (HandOverDroppedFile(path)) return nullptr;
        break;
      case CDravelinDocHdr::kEmptyFile:
        doc = OpenEmptyFile(path, addToRecentFiles, makeVisible);
        break;
      default:
        break;
    }
  }

  // A text from the readability check is more exact than the general one and replaces it, so at
  // most one of the two is shown.
  if (!message.empty()) {
    Show(message);
  } else if (code == 0 || doc == nullptr) {
    KLOG(Log::kErr, kScope, L"Can't open the document at '" << fw::ShownPath(path) << L"'");
    Show(fw::StringTable::LoadFormat(ids::strings::kFileCorruptOrUnsupported,
                                     {product::Name(), fw::ShownPath(path)}));
  }
  return doc;
}

CDravelinDoc* CDravelinDocTemplate::OpenUpgradedCopy(const std::wstring& path,
                                                     const std::wstring& upgradedPath,
                                                     bool readOnly, bool addToRecentFiles,
                                                     bool makeVisible) {
  CDravelinDoc* doc = nullptr;
  {
    const FlagScope flag(openReadOnly_, readOnly);
    doc = OpenInFrame(upgradedPath, addToRecentFiles, makeVisible);
  }
  if (doc == nullptr) return nullptr;
  // OpenInFrame gave the document the path of the copy. Putting the original path back makes a
  // later DoFileSave write to the file the user chose.
  doc->SetPathName(path, addToRecentFiles);
  // The order matters: the storages taken by the open are let go first, and only then is the
  // upgraded copy reopened as the document's pending file.
  doc->SavedDocfileRelease();
  std::wstring error;
  doc->PendingDocfileDiscard(error);
  if (!CDravelinDoc::PendingDocfileReopen(*doc, upgradedPath, error)) {
    // A case without either file cannot be saved: it does not stay open.
    KLOG(Log::kErr, "CDravelinDocTemplate::OpenDocumentFile",
         L"The upgraded copy " << fw::ShownPath(upgradedPath) << L" could not be reopened: "
                               << error);
    // The frames are closed while the document still exists, since RemoveDocument destroys it.
    if (CDravelinDocHost* host = CDravelinDocHost::Get()) host->CloseFrames(*doc);
    RemoveDocument(doc);
    return nullptr;
  }
  return doc;
}

bool CDravelinDocTemplate::IsOpenInAnotherProgram(const std::wstring& path) const {
  // This program's own hold on the file could make the probe below fail as well, so files open in
  // this template are ruled out first. Documents without a path can't match and are skipped.
  const bool ours = std::any_of(documents_.begin(), documents_.end(), [&](const auto& doc) {
    return !doc->GetPathName().empty() && CDravelinDoc::IsSameFile(doc->GetPathName(), path);
  });
  if (ours) return false;
  // Reading while denying everything else conflicts with every holder there is.
  fw::File probe;
  if (probe.Open(path, fw::File::Access::Read, fw::File::Share::DenyAll)) return false;
  // Only a sharing or lock conflict proves another holder. For other causes, such as denied
  // access, the answer is false and the later steps report the real error.
  return probe.LastCause() == fw::File::kSharingViolation ||
         probe.LastCause() == fw::File::kLockViolation;
}

std::wstring CDravelinDocTemplate::OpenInAnotherProgramText(const std::wstring& path) {
  return L"Unable to open " + fw::ShownPath(path) + L": the case is open in another program.";
}

int CDravelinDocTemplate::GetStructuredFileReadability(const std::wstring& path,
                                                       std::wstring& productName,
                                                       std::wstring& message) {
  constexpr const char* kScope = "CDravelinDocTemplate::GetStructuredFileReadability";
  std::unique_ptr<fw::Storage> root;
  if (const fw::HResult hr = fw::Storage::Open(path, kReadDenyWrite, root); hr != fw::kStgOk) {
    kResult result = KRESULT(0, kScope);
    result.AddMessage(ids::strings::kStorageFileOpenFailed, true).ReplaceArg(path, 1);
    result.AddStorageError(hr, path, L"OpenStream");
    result.Log(Log::kErr);
    message = result.GetMessageText();
    return CDravelinDocHdr::kNotOfTheFamily;
  }
  std::unique_ptr<fw::Stream> stream;
  // A compound file without the contents stream belongs to some other program. The message stays
  // empty, so the caller may hand the file to the main frame or show its general text.
  if (root->OpenStream(kContentsStream, kReadExclusive, stream) != fw::kStgOk)
    return CDravelinDocHdr::kNotOfTheFamily;
  CDravelinDocHdr header;
  int code = CDravelinDocHdr::kNotOfTheFamily;
  try {
    // The wrapper lets CheckFileReadable read a stream the way it reads a plain file, so both
    // kinds of document share one header check.
    StorageStreamFile file(*stream);
    code = product::CheckFileReadable(header, file, path);
  } catch (const fw::Exception& e) {
    KLOG(Log::kErr, kScope,
         L"Unable to read the header of " << fw::ShownPath(path) << L": " << e.ErrorMessage());
    code = CDravelinDocHdr::kNotOfTheFamily;
  }
  // Built after the catch, so a header that threw while being read also gets the message for its
  // code. productName is filled only for a readable file.
  message = product::ReadabilityMessage(code, path, header);
  if (code == CDravelinDocHdr::kReadable) productName = header.ProductName();
  return code;
}

int CDravelinDocTemplate::GetLegacyFileReadability(const std::wstring& path,
                                                   std::wstring& productName, bool& isFormset,
                                                   std::wstring& allowedApps,
                                                   std::wstring& message) {
  constexpr const char* kScope = "CDravelinDocTemplate::GetLegacyFileReadability";
  DiskFile file;
  if (!file.Open(path, fw::File::Access::Read, fw::File::Share::DenyWrite)) {
    kResult result = KRESULT(0, kScope);
    result.AddMessage(ids::strings::kFileOpenError, true).ReplaceArg(path, 1);
    result.AddException(fw::FileException(file.LastCause(), 0, path, L""));
    result.Log(Log::kExc);
    message = result.GetMessageText();
    // Not kNotOfTheFamily, so OpenDocumentFile does not offer a file it couldn't open to the main
    // frame and shows this message instead.
    return 0;
  }
  CDravelinDocHdr header;
  int code = CDravelinDocHdr::kNotOfTheFamily;
  try {
    code = product::CheckFileReadable(header, file, path);
  } catch (const fw::Exception& e) {
    KLOG(Log::kErr, kScope,
         L"Unable to read the header of " << fw::ShownPath(path) << L": " << e.ErrorMessage());
    code = CDravelinDocHdr::kNotOfTheFamily;
  }
  message = product::ReadabilityMessage(code, path, header);
  if (code == CDravelinDocHdr::kReadable) {
    productName = header.ProductName();
    // The document's type is known only after loading, so the whole file is loaded into a
    // throwaway document. It never joins the template's list and is gone at the end of this block.
    CDravelinDoc temporary;
    temporary.SetEmbedded(true);
    std::wstring error;
    if (temporary.LoadFromFile(file, error)) {
      if (temporary.GetDocType() == CDravelinDoc::kTypeFormset) {
        isFormset = true;
        allowedApps = temporary.GetProperty(kFsAllowedApps);
      }
    } else {
      // The code stays kReadable, because the header was fine. Together with the message, that
      // tells OpenDocumentFile not to try the load again.
      message = fw::StringTable::LoadFormat(ids::strings::kFileCorrupted,
                                            {product::Name(), fw::ShownPath(path)});
      KLOG(Log::kErr, kScope, message);
    }
  }
  file.Close();
  return code;
}

CDravelinDoc* CDravelinDocTemplate::OpenInFrame(const std::wstring& path, bool addToRecentFiles,
                                                bool makeVisible) {
  bool tried = false;
  if (CDravelinDoc* doc = OpenInActiveEmptyDocument(path, addToRecentFiles, makeVisible, tried))
    return doc;
  // A file the empty case could not load has been reported; a second document would fail again.
  if (tried) return nullptr;
  return OpenDocumentFromPath(path, addToRecentFiles, makeVisible);
}

CDravelinDoc* CDravelinDocTemplate::OpenInActiveEmptyDocument(const std::wstring& path,
                                                              bool addToRecentFiles,
                                                              bool makeVisible, bool& tried) {
  // A null result has two meanings, which this flag tells apart: false means the active document
  // was not suited and a new one may be used, true means the load itself failed.
  tried = false;
  if (frames_ == nullptr || !frames_->HasActiveFrame()) return nullptr;
  CDravelinDoc* target = frames_->ActiveDocument();
  // Only a document with nothing to lose is reused. One with changes or a path of its own stays as
  // it is, and the file gets a new document.
  if (target == nullptr || target->IsModified() || !target->GetPathName().empty()) return nullptr;
  if (XmlUtil::IsXmlSVGTemplate(path)) return nullptr;
  const kGlobals* globals = kGlobals::Current();
  if (globals != nullptr && globals->readerMode != 0 &&
      target->GetDocType() == CDravelinDoc::kTypeSvgTemplate)
    return nullptr;
  frames_->SendToActiveFrameDescendants(kMsgReleaseViews);
  frames_->SendToActiveFrameDescendants(kMsgReuseViews);
  frames_->SendToActiveFrame(kMsgResetFrame);
  // The load empties the case first; one that fails gets its workbook back, so the frame keeps
  // showing what it showed.
  std::unique_ptr<kWrkBk> kept = target->TakeWorkbook();
  // From here the document has given up its workbook, so the attempt counts even if the load
  // fails.
  tried = true;
  if (!target->OnOpenDocument(path)) {
    target->SetWorkbook(std::move(kept));
    return nullptr;
  }
  target->SetPathName(path, addToRecentFiles);
  // On success the old workbook lives until this method returns, so it outlasts the switch of the
  // frame to the new content.
  frames_->ActivateFrame(*target, makeVisible);
  frames_->SendToActiveFrame(kMsgStartupPrompt);
  return target;
}

bool CDravelinDocTemplate::HandOverDroppedFile(const std::wstring& path) {
  return frames_ != nullptr && frames_->HandOverDroppedFile(path);
}

CDravelinDoc* CDravelinDocTemplate::OpenEmptyFile(const std::wstring& path, bool addToRecentFiles,
                                                  bool makeVisible) {
  constexpr const char* kScope = "CDravelinDocTemplate::OpenEmptyFile";
  // Tested again although OpenDocumentFile has already cleared the flag, because this method is
  // public and can be called directly.
  const bool addToRecent = addToRecentFiles && HasUserInterface();
  const bool mainWindow = frames_ != nullptr && frames_->HasMainWindow();
  if (mainWindow) {
    if (!frames_->MainWindowIsMainFrame()) return nullptr;
    // On the start page the wizard supplies the document, so none is made here. The prompt must
    // come before WizardCancelled and ActiveDocument, whose answers depend on that run.
    if (frames_->MainFrameMode() == kStartMode) {
      frames_->SendToMainFrame(kMsgLeaveStartMode);
      // Runs the new-case wizard.
      frames_->SendToMainFrame(kMsgStartupPrompt);
      CDravelinDoc* doc = frames_->WizardCancelled() ? nullptr : frames_->ActiveDocument();
      if (doc == nullptr) return nullptr;
      doc->SetModifiedFlag(false);
      // With this path DoFileSave finds an existing file and, unless it is read-only, saves the
      // case into the empty file without asking for a name.
      doc->SetPathName(path, addToRecent);
      return doc;
    }
  }
  CDravelinDoc* doc = OpenNewDocument(makeVisible);
  if (doc == nullptr) {
    KLOG(Log::kErr, kScope, "OpenDocumentFile failed for new file");
    return nullptr;
  }
  if (mainWindow) {
    frames_->SendToMainFrame(kMsgStartupPrompt);
  } else if (frames_ != nullptr && frames_->HasActiveFrame()) {
    frames_->SendToActiveFrame(kMsgStartupPrompt);
    frames_->SendToActiveFrame(kMsgStartupPrompt);
  }
  // Without windows the new case carries the path all the same.
  doc->SetPathName(path, addToRecent);
  return doc;
}
