// A text item for the form pages tests build: 12 point, left and top aligned, in its rectangle.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "forms/items/fiText.h"
#include "fw/core/LogFont.h"
#include "model/drawing/Layer.h"
#include "model/geom/Rect.h"
#include "model/style/StyleText.h"

namespace test {

inline fiText* AddFormText(kLayer& layer, const std::wstring& name, const kRect& rect,
                           const std::wstring& text) {
  auto item = std::make_unique<fiText>(rect, name);
  fw::LogFont font{};
  font.height = -240;
  ksText* node = item->GetStyle().GetOrAddText(font, ksText::kAlignLeft, ksText::kAlignTop);
  node->SetFont(font);
  node->SetAlignHorz(ksText::kAlignLeft);
  node->SetAlignVert(ksText::kAlignTop);
  node->SetText(text);
  fiText* raw = item.get();
  layer.AddShape(std::move(item), 0);
  return raw;
}

}  // namespace test
