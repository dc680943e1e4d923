// The base of the properties bar's fixed panels: a child window laid out from its dialog
// template (labels, edits, push buttons, check boxes in the template's dialog units), serving
// one shape by the name of its drawing and its id path; the drawing and the shape are looked up
// each time they are needed, so a panel whose shape is gone does nothing. Enter and Escape do
// nothing. Every change is one attribute command on the path, recorded for undo.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/ui/Window.h"
#include "model/ModelForward.h"

class CDravelinDoc;
class kDrawing;
class kEventContext;
class kShape;
class kSpinner;

class kFixedPanel : public fw::ui::Window {
 public:
  kFixedPanel(unsigned templateId, CDravelinDoc* document, std::wstring drawingName,
              ShapeIdPath path, kEventContext* context, fw::ui::Window* parent);
  ~kFixedPanel() override;

  [[nodiscard]] unsigned TemplateId() const { return templateId_; }
  [[nodiscard]] fw::ui::Window* Control(unsigned id) const;
  [[nodiscard]] std::wstring ControlText(unsigned id) const;
  void SetControlText(unsigned id, const std::wstring& text);
  [[nodiscard]] const ShapeIdPath& Path() const { return path_; }
  // The drawing by name in the document's workbook; null when gone.
  [[nodiscard]] kDrawing* Drawing() const;
  // The shape at the path when it is of the class; null otherwise.
  template <typename T>
  [[nodiscard]] T* ShapeAs() const {
    return dynamic_cast<T*>(Shape());
  }
  // Runs once the controls stand (the dialog's initialisation).
  virtual void OnInitDialog() {}

 protected:
  [[nodiscard]] kShape* Shape() const;
  // The attribute command on the path; the drawing's answer (0 without drawing or context).
  int Send(const ShapeIdPath& path, const std::wstring& word, std::int32_t number1,
           std::int32_t number2 = 0);
  // The control of the template replaced by a window of the panel's own at its place.
  void Replace(unsigned id, std::unique_ptr<fw::ui::Window> window);
  // A spin control beside the control, sending the command codes to the panel.
  void AddSpinner(unsigned buddyId, unsigned spinnerId, unsigned upCode, unsigned downCode);
  [[nodiscard]] fw::Rect ControlRect(unsigned id) const;
  [[nodiscard]] kEventContext* Context() const { return context_; }
  [[nodiscard]] CDravelinDoc* Document() const { return document_; }

 private:
  unsigned templateId_;
  CDravelinDoc* document_;
  std::wstring drawingName_;
  ShapeIdPath path_;
  kEventContext* context_;
  std::map<unsigned, std::unique_ptr<fw::ui::Window>> controls_;
  std::map<unsigned, fw::Rect> rects_;
  std::vector<std::unique_ptr<kSpinner>> spinners_;
};
