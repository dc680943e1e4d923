// Fuzz target of the editor bridge's page messages: each line of the input (UTF-8) is a page's
// request text, made into a page message and handed to an editor page's proxy, which dispatches
// it (view lists, error records, command states, typed members). The proxy has no page and no
// host window; the window layer is not linked, so its few members the proxy names are defined
// here: there is no application (waits end at once) and no window to post to.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/Window.h"
#include "svgeditor/EditorMessage.h"
#include "svgeditor/SvgEditorHandler.h"
#include "svgeditor/SvgEditorProxy.h"

namespace fw::ui {
Application* Application::Instance() { return nullptr; }
bool Application::WaitStep(unsigned, std::span<const unsigned>, const std::function<bool()>&) {
  return false;
}
bool Window::PostMessage(unsigned, std::uintptr_t, std::intptr_t) { return false; }
fw::Rect Window::ClientRect() const { return {}; }
}  // namespace fw::ui

namespace {

// Reads what it is given, as a host view would, and keeps nothing.
class Handler final : public svg::CSvgEditorHandler {
 public:
  std::shared_ptr<svg::EditorPage> getBrowser(int) override { return nullptr; }
  svg::BrowserClient* getBrowserHandler() override { return nullptr; }
  void getEditorFeatures(std::vector<std::wstring>&) override {}
  fw::ui::Window* getHostWindow() override { return nullptr; }
  const std::wstring& getDiagramText() override { return text_; }
  void onLoadComplete() override {}
  void onEditorReady() override {}
  void onException(const std::wstring& stack, int, const std::wstring& summary,
                   const std::wstring& details, bool) override {
    sink_ += stack.size() + summary.size() + details.size();
  }
  void onSelectTemplate() override {}
  void onStoreDiagram(const std::wstring& svg) override { sink_ += svg.size(); }
  void onDiagramStateChange() override {}
  void onShowAttachment(const std::wstring& a) override { sink_ += a.size(); }
  void onModalDialogBegin() override {}
  void onModalDialogEnd() override {}
  void onViewAdded(std::shared_ptr<svgDiagramView> view, const std::wstring& views) override {
    sink_ += view->name.size() + views.size();
  }
  void onViewDeleted(int, const std::wstring& views) override { sink_ += views.size(); }
  void onViewStateChanged(std::shared_ptr<svgDiagramView> view,
                          const std::wstring& views) override {
    sink_ += view->legend.size() + views.size();
  }
  void SetSymbolFavorites(const std::wstring& a) override { sink_ += a.size(); }
  void onMapServicesUpdate(const std::wstring& a) override { sink_ += a.size(); }
  void onMapServiceChange(const std::wstring& v, int) override { sink_ += v.size(); }
  void onMapOpacityChange(double) override {}
  void onDravelinLocationSet(const std::wstring& a) override { sink_ += a.size(); }
  void onMapLocationSet(const std::wstring& a) override { sink_ += a.size(); }
  void onMapUpdateEnd(const std::wstring& v) override { sink_ += v.size(); }
  void onMapServiceUnavailable(const std::wstring& v) override { sink_ += v.size(); }
  void onTemplateActionDelete(const std::string& v) override { sink_ += v.size(); }
  void onTemplateActionEditProperties(const std::string& v) override { sink_ += v.size(); }
  void onTemplateActionEditDiagram(const std::string& v) override { sink_ += v.size(); }

 private:
  std::wstring text_;
  std::size_t sink_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::GetLogger().SetSeverityMask(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Handler handler;
  svg::CSvgEditorProxy proxy(handler);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::wstring request = fw::Utf8ToWide(input.substr(start, end - start));
    proxy.onEditorMessage(svg::EditorMessage::create(request, 1));
    start = end + 1;
  }
  bool enabled = false, active = false, checked = false;
  proxy.getCommandState(1, enabled, active, checked);
  return 0;
}
