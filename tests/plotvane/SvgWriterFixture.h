// A writer context over an empty "svg" element, with the current element's markup as text.
#pragma once

#include <cstdint>
#include <string>

#include "fw/core/XmlDocument.h"
#include "plotvane/SvgWriteContext.h"
#include "support/LogFonts.h"

namespace test {

struct SvgWriter {
  explicit SvgWriter(plotvane::SvgOptions opts = {}) : options(std::move(opts)) {
    markup.AddElem(L"svg");
    markup.IntoElem();
  }
  SvgWriter(const SvgWriter&) = delete;
  SvgWriter& operator=(const SvgWriter&) = delete;

  // Adds a bare element and makes it current.
  SvgWriter& Element(const wchar_t* name, const wchar_t* data = L"") {
    markup.AddElem(name, data);
    return *this;
  }
  // The current element as written, from its start tag to its end tag.
  [[nodiscard]] std::wstring Current() const { return markup.GetSubDoc(); }

  fw::XmlDocument markup;
  plotvane::SvgOptions options;
  plotvane::SvgWriteContext context{markup, options};
};

// A document of one layer group ("g" with the agent), current inside it, and a writer context.
struct LayerWriter {
  explicit LayerWriter(const wchar_t* agent = L"layer") {
    markup.AddElem(L"g");
    markup.SetAttrib(L"trv-agent", agent);
    markup.IntoElem();
  }
  LayerWriter(const LayerWriter&) = delete;
  LayerWriter& operator=(const LayerWriter&) = delete;

  // The document's text, from the layer group's start tag to its end tag.
  std::wstring Finish() {
    markup.OutOfElem();
    return markup.GetDoc();
  }

  fw::XmlDocument markup;
  plotvane::SvgOptions options;
  plotvane::SvgWriteContext context{markup, options};
};

}  // namespace test
