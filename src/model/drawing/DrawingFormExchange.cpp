// The values of a form page to and from the form data document of the modal form editor.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/style/StyleText.h"

namespace {

constexpr const wchar_t* kFormEntryLayer = L"Form Entry";
constexpr std::uint16_t kPropXmlPath = 1101;
// Flag word 1: the Label goes in front of a loaded value.
constexpr std::uint32_t kFlagLabelBeforeValue = 0x4000;

// The page's form items with an XmlPath, in layer order.
std::vector<kShape*> ItemsWithPaths(kDrawing& drawing) {
  std::vector<kShape*> items;
  kLayer* layer = drawing.FindLayerByName(kFormEntryLayer);
  if (layer == nullptr) return items;
  for (const auto& member : layer->Manager().Members()) {
    if (member->IsKindOf("formItem") && !member->Qry_Property(kPropXmlPath).empty()) {
      items.push_back(member.get());
    }
  }
  return items;
}

// One step of a path: a name and, for "name[n]", the index n.
struct Step {
  std::wstring_view name;
  std::optional<std::size_t> index;
};

// A run of at most nine decimal digits; nullopt for anything else.
std::optional<std::size_t> Digits(std::wstring_view digits) {
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  std::size_t n = 0;
  for (const wchar_t c : digits) {
    if (c < L'0' || c > L'9') return std::nullopt;
    n = n * 10 + static_cast<std::size_t>(c - L'0');
  }
  return n;
}

// "name" or "name[n]" with n decimal digits; nullopt for anything else.
std::optional<Step> ParseStep(std::wstring_view text) {
  const std::size_t open = text.find(L'[');
  if (open == std::wstring_view::npos) {
    if (text.empty()) return std::nullopt;
    return Step{text, std::nullopt};
  }
  if (open == 0 || text.back() != L']') return std::nullopt;
  const std::optional<std::size_t> index = Digits(text.substr(open + 1, text.size() - open - 2));
  if (!index) return std::nullopt;
  return Step{text.substr(0, open), *index};
}

// Enters the step's element below the current parent: an indexed step the (n + 1)th of its
// name, made as needed; a plain inner step the first of its name, made when missing. False when
// an element cannot be made (not an XML name).
bool EnterStep(fw::XmlDocument& xml, const Step& step) {
  xml.ResetMainPos();
  const std::size_t wanted = step.index.value_or(0);
  for (std::size_t k = 0; k <= wanted; ++k) {
    if (!xml.FindElem(step.name) && !xml.AddElem(step.name)) return false;
  }
  return xml.IntoElem();
}

// Adds the value under the root element (the current parent) at the relative path.
void StoreValue(fw::XmlDocument& xml, std::wstring_view rest, const std::wstring& value) {
  std::vector<Step> steps;
  std::size_t start = 0;
  while (start <= rest.size()) {
    const std::size_t slash = rest.find(L'/', start);
    const std::size_t end = slash == std::wstring_view::npos ? rest.size() : slash;
    const std::optional<Step> step = ParseStep(rest.substr(start, end - start));
    if (!step) return;
    steps.push_back(*step);
    if (slash == std::wstring_view::npos) break;
    start = slash + 1;
  }
  if (steps.empty()) return;
  xml.SavePos(L"formRoot");
  bool placed = true;
  for (std::size_t i = 0; placed && i + 1 < steps.size(); ++i) placed = EnterStep(xml, steps[i]);
  if (placed) {
    const Step& leaf = steps.back();
    if (leaf.index) {
      if (EnterStep(xml, leaf)) {
        xml.OutOfElem();
        xml.SetData(value);
      }
    } else {
      xml.ResetMainPos();
      xml.AddElem(leaf.name, value);
    }
  }
  xml.RestorePos(L"formRoot");
}

// The path with every bracketed index n as n + 1.
std::wstring OneBasedPath(const std::wstring& path) {
  std::wstring out;
  std::size_t at = 0;
  while (at < path.size()) {
    const std::size_t open = path.find(L'[', at);
    if (open == std::wstring::npos) break;
    const std::size_t close = path.find(L']', open);
    if (close == std::wstring::npos) break;
    out.append(path, at, open - at);
    const std::wstring_view digits = std::wstring_view(path).substr(open + 1, close - open - 1);
    const std::optional<std::size_t> n = Digits(digits);
    if (n) {
      out += L"[" + std::to_wstring(*n + 1) + L"]";
    } else {
      out.append(path, open, close - open + 1);
    }
    at = close + 1;
  }
  out.append(path, at, std::wstring::npos);
  return out;
}

}  // namespace

void kDrawing::Form_ExchangeData(fw::XmlDocument& xml, int store) {
  const std::vector<kShape*> items = ItemsWithPaths(*this);
  if (store == 1) {
    std::wstring root;
    for (kShape* item : items) {
      const std::wstring path = item->Qry_Property(kPropXmlPath);
      if (root.empty()) {
        const std::size_t second = path.size() > 1 ? path.find(L'/', 1) : std::wstring::npos;
        if (second == std::wstring::npos || second < 2) continue;
        root = path.substr(1, second - 1);
        xml.ResetPos();
        if (!xml.AddElem(root) || !xml.IntoElem()) return;
      }
      if (path.size() <= root.size() + 2) continue;
      StoreValue(xml, std::wstring_view(path).substr(root.size() + 2),
                 form_items::GetValue(*item, nullptr));
    }
    return;
  }
  for (kShape* item : items) {
    xml.ResetPos();
    if (!xml.FindElem(OneBasedPath(item->Qry_Property(kPropXmlPath)))) continue;
    std::wstring value = xml.GetData();
    const std::wstring label = item->Qry_Property(kPropLabel);
    if (item->Qry_Flag(kShape::kFlagWordMain, kFlagLabelBeforeValue) != 0 && !label.empty()) {
      value = label + value;
    }
    ksText* text = item->GetStyle().Qry_Text();
    if (text != nullptr) text->SetText(value);
  }
}
