// The operations through which the editor bridge reports page events to the view that hosts the
// page. Texts are wide unless marked narrow; slots 5 and 6 have empty default bodies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/svgDiagramView.h"

namespace fw::ui {
class Window;
}

namespace svg {

class BrowserClient;
class EditorPage;

class CSvgEditorHandler {
 public:
  virtual ~CSvgEditorHandler() = default;
  // The page with the browser id ("onBrowserCreated").
  [[nodiscard]] virtual std::shared_ptr<EditorPage> getBrowser(int browserId) = 0;
  // The program's browser client (start-up); null when there is no browser.
  [[nodiscard]] virtual BrowserClient* getBrowserHandler() = 0;
  // The feature words of the editor, in the host's order (start-up).
  virtual void getEditorFeatures(std::vector<std::wstring>& features) = 0;
  // The window that parents the page (start-up, "onEditorReady", held messages).
  [[nodiscard]] virtual fw::ui::Window* getHostWindow() = 0;
  // The drawing's stored diagram text; the bridge does not call it.
  [[nodiscard]] virtual const std::wstring& getDiagramText() = 0;
  virtual void onCopyDrawing(const std::wstring& argument) { (void)argument; }
  // JSON with the dropped files' full paths.
  virtual void onDragDrop(const std::wstring& argument) { (void)argument; }
  virtual void onLoadComplete() = 0;
  virtual void onEditorReady() = 0;
  virtual void onException(const std::wstring& stack, int errNbr, const std::wstring& summary,
                           const std::wstring& details, bool logOnly) = 0;
  virtual void onSelectTemplate() = 0;
  virtual void onStoreDiagram(const std::wstring& svg) = 0;
  virtual void onDiagramStateChange() = 0;
  virtual void onShowAttachment(const std::wstring& argument) = 0;
  virtual void onModalDialogBegin() = 0;
  virtual void onModalDialogEnd() = 0;
  // The view list is JSON without "isActive" members.
  virtual void onViewAdded(std::shared_ptr<svgDiagramView> view, const std::wstring& views) = 0;
  virtual void onViewDeleted(int key, const std::wstring& views) = 0;
  virtual void onViewStateChanged(std::shared_ptr<svgDiagramView> view,
                                  const std::wstring& views) = 0;
  virtual void SetSymbolFavorites(const std::wstring& argument) = 0;
  virtual void onMapServicesUpdate(const std::wstring& argument) = 0;
  // serviceId -1 for none.
  virtual void onMapServiceChange(const std::wstring& value, int serviceId) = 0;
  virtual void onMapOpacityChange(double opacity) = 0;
  virtual void onDravelinLocationSet(const std::wstring& argument) = 0;
  virtual void onMapLocationSet(const std::wstring& argument) = 0;
  virtual void onMapUpdateEnd(const std::wstring& value) = 0;
  virtual void onMapServiceUnavailable(const std::wstring& value) = 0;
  // Narrow texts in the locale's multibyte encoding.
  virtual void onTemplateActionDelete(const std::string& value) = 0;
  virtual void onTemplateActionEditProperties(const std::string& value) = 0;
  virtual void onTemplateActionEditDiagram(const std::string& value) = 0;
};

}  // namespace svg
