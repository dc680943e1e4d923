// The view in which one SVG diagram of the open case is edited: a hidden child of the main frame
// holding its editor page through a proxy, and the handler of that page's events. The drawing's
// stored SVG text and the page's diagram are kept in step: the stored text is loaded when the
// page is ready, and the page's diagram is stored into the drawing (only while the page reports
// changes) before the case is saved, closed, printed or exported.
//
// Page messages arrive as posted kEditorMessage messages, which the view owns; the ones still
// queued when the view goes are freed. Keys the page hands on arrive as posted key messages and
// run the main frame's accelerators.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/FrameParts.h"
#include "resources/CommandIds.h"
#include "svgeditor/SvgEditorHandler.h"
#include "svgeditor/SvgEditorProxy.h"

class CTemplateDatabaseManager;
class FileDlgExportDgm;
class FileDlgSaveAsTemplate;
struct TemplatePropertiesFields;

namespace fw {
class XmlDocument;
}

namespace fw::ui {
struct CommandState;
class RibbonItem;
}  // namespace fw::ui

namespace svg {

class BrowserClient;
class CSvgEditorManager;

// What a file dropped on the diagram becomes.
enum class DropAction {
  kNone,
  kReference,
  kOpenDocument,
  kSvgFile,
  kImageAttachment,
  kVideoAttachment,
  kDocumentAttachment,
};

class CSvgEditorHostView final : public CFrameSvgEditor, public CSvgEditorHandler {
 public:
  using IdleCallback = CSvgEditorProxy::IdleCallback;
  // Waits of page calls that store or get the diagram, and the base of a load's wait.
  static constexpr int kStoreTimeoutMs = 20000;
  // The page's print of a stored diagram and the frame's close ask for these.
  static constexpr unsigned kMsgCloseBrowser = 1888;
  static constexpr unsigned kMsgFocusBrowser = 1891;
  static constexpr unsigned kCmdToggleGrid = ids::commands::kShowGrid;
  // The maintenance console's page command (wParam: the command's name, a std::wstring*).
  static constexpr unsigned kMsgConsoleCommand = 1897;
  // Opacity slider positions are whole steps of this.
  static constexpr double kOpacityStep = 0.05;
  // Pictures above this many pixels are resampled so that their longer side is kPictureSide.
  static constexpr std::uint64_t kPictureMaxPixels = 6250000;
  static constexpr double kPictureSide = 2500;
  // The wait of an export's rasterizing and of a copy's page call.
  static constexpr int kExportTimeoutMs = 10000;
  static constexpr int kCopyTimeoutMs = 20000;

  // A hidden child of the frame with the window id; client makes the page (may be null: the
  // view never starts).
  CSvgEditorHostView(fw::ui::Window& frame, unsigned paneId, CSvgEditorManager& manager,
                     BrowserClient* client);
  ~CSvgEditorHostView() override;

  // The drawing the view edits, by id; the drawing is looked up in the document each time.
  void SetDrawing(std::int32_t drawingId) { SetDrawingId(drawingId); }

  // Asks the page for its diagram and stores it in the drawing, only while the page reports
  // changes. True only when a diagram was stored; a failure is logged with the context. The
  // idle callback is taken over (empty afterwards); without one a delayed progress dialog
  // ticks.
  bool StoreDiagram(const std::wstring& context, IdleCallback& idle);
  // The same, with the page's error text of a failed store (empty when it stored or nothing
  // had changed).
  bool StoreDiagram(const std::wstring& context, IdleCallback& idle, std::wstring& error);
  // The page's diagram with the store options, stored nowhere. False when the page did not
  // answer (logged); true with an empty text for a diagram without an extent.
  [[nodiscard]] bool GetDiagram(const std::wstring& context, const std::wstring& options,
                                IdleCallback& idle, std::wstring& svg);
  // Replaces the page's diagram with the SVG file's and stores it; a file that does not load
  // and a page that refuses it are shown with their error.
  void LoadSvgFile(const std::wstring& path);
  // What a dropped name is: a "*" reference (outside template mode), a family document, an SVG
  // file, or an attachment of its kind (none in template mode).
  [[nodiscard]] static DropAction ClassifyDrop(const std::wstring& name, bool templateMode);
  // The store options of the document's type.
  [[nodiscard]] std::wstring StoreOptions() const;
  // Time-out of loading the text: 20000 ms and 3 ms for every 1000 characters.
  [[nodiscard]] static int LoadTimeoutMs(std::size_t length);

  [[nodiscard]] CSvgEditorProxy& Proxy() { return proxy_; }
  [[nodiscard]] const CSvgEditorProxy& Proxy() const { return proxy_; }
  [[nodiscard]] int PendingViewKey() const { return pendingViewKey_; }
  // The location description of the diagram's map; the manager gives it the case's.
  [[nodiscard]] const std::wstring& MapDescription() const { return mapDescription_; }
  void SetMapDescription(std::wstring text) { mapDescription_ = std::move(text); }
  // The location label of the command (40019 the case's, 40957 the diagram's) shows the text,
  // or a hidden "Set Location" hint when it is empty. Nothing before the view has the ribbon.
  void UpdateLocationLabel(unsigned command, const std::wstring& text);
  // The text the case location label was last given.
  [[nodiscard]] const std::wstring& LocationLabel() const { return locationLabel_; }
  // The label's markup for the text; the text's markup characters escaped.
  [[nodiscard]] static std::wstring LocationMarkup(const std::wstring& text);
  // The diagram's map location as the page reported it ("%f" texts).
  [[nodiscard]] const std::wstring& MapLatitude() const { return mapLatitude_; }
  [[nodiscard]] const std::wstring& MapLongitude() const { return mapLongitude_; }
  // The case location changed: this editor follows it unless its diagram has a location of
  // its own (one not taken from the old case location).
  void ApplyCaseLocation(const std::wstring& latitude, const std::wstring& longitude,
                         const std::wstring& description, const std::wstring& oldLatitude,
                         const std::wstring& oldLongitude);
  // The picture file goes into the diagram, resampled when it is larger than
  // kPictureMaxPixels; failures are shown.
  void ImportPicture(const std::wstring& path);
  enum class PictureResult { kOk, kUnsupported, kResizeFailed };
  // The picture file as the page takes it: its data URL (resampled above the cap) and its own
  // width and height; code is the resample's failure code.
  [[nodiscard]] static PictureResult PreparePicture(const std::wstring& path, std::wstring& dataUrl,
                                                    std::uint32_t& width, std::uint32_t& height,
                                                    unsigned& code);
  // The size a picture is sent at: unchanged up to kPictureMaxPixels, else scaled so that its
  // longer side is kPictureSide (rounded to the nearest pixel).
  static void PictureSendSize(std::uint32_t width, std::uint32_t height, std::uint32_t& outWidth,
                              std::uint32_t& outHeight);
  // Lets the user choose an image file and writes the diagram (view key -1) or the view there.
  void doFileExport(int viewKey);
  // Shows the export's save dialog; true with the file the user chose. Tests put their own.
  using ExportDialogRunner = std::function<bool(FileDlgExportDgm& dialog, std::wstring& path)>;
  static void SetExportDialogRunner(ExportDialogRunner runner);
  // What the template actions and the template and SVG file commands reach of the program; an
  // empty member takes the application's own (its template manager, the case frames, its open
  // of a document, the dialogs). Tests put their own.
  struct TemplateServices {
    std::function<std::shared_ptr<CTemplateDatabaseManager>()> manager;
    std::function<void(unsigned message)> broadcast;
    std::function<bool(const std::wstring& path)> openDocument;
    std::function<bool(FileDlgSaveAsTemplate& dialog)> saveAsTemplate;
    std::function<bool(FileDlgExportDgm& dialog, std::wstring& path)> saveDiagram;
    std::function<bool(fw::XmlDocument& document, const TemplatePropertiesFields& fields,
                       const std::set<std::string>& groups)>
        properties;
  };
  static void SetTemplateServices(TemplateServices services);
  // Commands 40834, 33103, 840 and 841.
  void OnSaveAsTemplate();
  void OnFileTemplateProperties();
  void OnSaveDiagram();
  void OnLoadDiagram();
  // The template's file, recreated from the catalogue when it is missing, opens as a document;
  // a template that may not be edited or recreated is reported and nothing opens.
  void OpenTemplateForEditing(const std::string& templateId);
  // The drawing settings' start page last asked for (0 or 232); -1 when never.
  [[nodiscard]] int LastOptionsPage() const { return lastOptionsPage_; }
  [[nodiscard]] bool ShowMap() const { return showMap_; }
  // The angle of a rotation command (33150 to 33156); 0 for another id.
  [[nodiscard]] static double RotationAngle(unsigned command);
  // The opacity slider's step of an opacity.
  [[nodiscard]] static int OpacityStep(double opacity);
  // Asks the frame to show the form page that shows this diagram, with the view of the key
  // when one of its diagram views shows it (0 or less: none). Nothing when no form shows it.
  void RequestViewActivation(int key);
  // The map fields as the page last reported them.
  struct MapServiceEntry {
    std::wstring label;
    int value = 0;
    bool selected = false;
    bool hasConfigDialog = false;
  };
  [[nodiscard]] const std::map<int, MapServiceEntry>& MapServices() const { return mapServices_; }
  [[nodiscard]] bool MapServicesChanged() const { return mapServicesChanged_; }
  [[nodiscard]] const std::wstring& MapServiceLabel() const { return mapServiceLabel_; }
  [[nodiscard]] const std::wstring& MapUpdateText() const { return mapUpdateText_; }
  [[nodiscard]] const std::wstring& MapServiceErrorText() const { return mapServiceErrorText_; }
  [[nodiscard]] int MapServiceId() const { return mapServiceId_; }
  [[nodiscard]] double MapOpacity() const { return mapOpacity_; }
  // The combo boxes of the active and the primary view are to be filled again.
  [[nodiscard]] bool ViewListsChanged() const { return activeViewsChanged_; }
  // The drawing's stored SVG text; empty without a drawing.
  [[nodiscard]] const std::wstring& StoredText() const;

  // ---- CFrameSvgEditor ----
  [[nodiscard]] int BridgeState() const override { return proxy_.state(); }
  void Startup(const std::wstring& createOptions) override;
  bool StoreDiagram(const std::wstring& context) override;
  void PageCall(const std::wstring& function, const std::wstring& argument) override;
  void SetPendingViewKey(int key) override { pendingViewKey_ = key; }
  void RequestLocationOnce() override;
  [[nodiscard]] int PrimaryView() const override { return proxy_.primaryViewKey(); }
  [[nodiscard]] int CurrentView() const override { return proxy_.activeViewKey(); }
  [[nodiscard]] std::wstring FirstNotice() const override { return {}; }
  [[nodiscard]] std::wstring SecondNotice() const override { return {}; }
  void SetRibbonSettings(void* settings) override { ribbonSettings_ = settings; }
  // The frame's close: true when a changed diagram could not be stored.
  bool StoreFailed() override;
  void OnShown() override;
  bool OnPreparePrinting(print::PrintInfo& info) override;

  // ---- CSvgEditorHandler ----
  std::shared_ptr<EditorPage> getBrowser(int browserId) override;
  BrowserClient* getBrowserHandler() override { return client_; }
  void getEditorFeatures(std::vector<std::wstring>& features) override;
  fw::ui::Window* getHostWindow() override { return this; }
  const std::wstring& getDiagramText() override { return StoredText(); }
  void onDragDrop(const std::wstring& argument) override;
  void onCopyDrawing(const std::wstring& argument) override;
  void onLoadComplete() override;
  void onEditorReady() override;
  void onException(const std::wstring& stack, int errNbr, const std::wstring& summary,
                   const std::wstring& details, bool logOnly) override;
  void onSelectTemplate() override {}
  void onStoreDiagram(const std::wstring& svg) override;
  void onDiagramStateChange() override;
  void onShowAttachment(const std::wstring& argument) override;
  void onModalDialogBegin() override;
  void onModalDialogEnd() override;
  void onViewAdded(std::shared_ptr<svgDiagramView> view, const std::wstring& views) override;
  void onViewDeleted(int key, const std::wstring& views) override;
  void onViewStateChanged(std::shared_ptr<svgDiagramView> view, const std::wstring& views) override;
  void SetSymbolFavorites(const std::wstring& argument) override;
  void onMapServicesUpdate(const std::wstring& argument) override;
  void onMapServiceChange(const std::wstring& value, int serviceId) override;
  void onMapOpacityChange(double opacity) override;
  void onDravelinLocationSet(const std::wstring& argument) override;
  void onMapLocationSet(const std::wstring& argument) override;
  void onMapUpdateEnd(const std::wstring& value) override;
  void onMapServiceUnavailable(const std::wstring& value) override;
  void onTemplateActionDelete(const std::string& value) override;
  void onTemplateActionEditProperties(const std::string& value) override;
  void onTemplateActionEditDiagram(const std::string& value) override;

 private:
  void InstallMessageHandlers();
  // The page's commands: executed by the page, their ribbon states from its reports.
  void InstallCommands();
  void InstallPictureAndLocationCommands();
  void InstallMapCommands();
  void InstallViewCommands();
  void InstallTemplateCommands();
  // Handled when the page has the command.
  bool OnPageCommand(unsigned command);
  void OnUpdatePageCommand(unsigned command, fw::ui::CommandState& state);
  void ShowOptions(int startPage);
  void OnImageImport();
  void SelectMapService(int serviceId);
  void SetOpacityStep(int position);
  void ToggleShowMap();
  void RefreshMapSourceList();
  // Refills the view combo box of the command, the key's view selected; false without one.
  bool FillViewCombo(unsigned command, int selectedKey);
  // The page may take the keyboard focus now.
  [[nodiscard]] bool MayTakeFocus() const;
  // A console command: only names of the command table run; true when one did.
  bool RunConsoleCommand(const std::wstring* name);
  [[nodiscard]] fw::ui::RibbonItem* RibbonControl(unsigned command) const;
  // A key the page handed on: the main frame's accelerator for it runs; false when none.
  bool RunFrameAccelerator(unsigned key);
  // A full path of the last drag into a page.
  [[nodiscard]] bool IsDraggedPath(const std::wstring& name) const;
  // A dropped SVG file replaces the diagram, asking first when the diagram is not empty.
  void DropSvgFile(const std::wstring& path);
  // A view event: the page's whole view list stored in the drawing.
  void StoreViewList(const std::wstring& views);
  // 1896 to the frame when this is the editor the frame shows.
  void PostMapNotice();
  // The case frame holding the view; null when its parent is none.
  [[nodiscard]] CFrameCommon* FrameCommon() const;

  CSvgEditorManager& manager_;
  BrowserClient* client_;
  CSvgEditorProxy proxy_;
  int pendingViewKey_ = 0;
  bool locationRequestPending_ = true;
  std::wstring mapDescription_;
  std::wstring mapLatitude_;
  std::wstring mapLongitude_;
  std::wstring locationLabel_;
  int lastOptionsPage_ = -1;
  bool showMap_ = true;
  void* ribbonSettings_ = nullptr;
  std::map<int, MapServiceEntry> mapServices_;
  bool mapServicesChanged_ = false;
  std::wstring mapServiceLabel_;
  std::wstring mapUpdateText_;
  std::wstring mapServiceErrorText_;
  int mapServiceId_ = -1;
  double mapOpacity_ = 0.8;
  bool activeViewsChanged_ = true;
  bool primaryViewsChanged_ = true;
};

}  // namespace svg
