// The sections the XmlContent export writes: the [SaveAsXml] settings, replaced by a well-formed
// options document in one of its two forms. A root with "Content" children switches on only the
// sections they name (any letter case); without one, each "/XmlContent/<section>" element that
// exists switches its section on, and a non-empty "Delivery" of "/XmlContent/AttachedImages"
// names how images are delivered ("file": image files; anything else: base64).
#pragma once

#include <string>
#include <string_view>

struct XmlContentOptions {
  bool metadata = true;
  bool latentData = true;
  bool forms = true;
  bool diagrams = true;
  bool attachedImages = true;
  bool attachedNonImages = true;
  std::wstring diagramDelivery = L"Inline";
  std::wstring imageDelivery = L"Inline";
  std::wstring nonImageDelivery = L"Inline";

  [[nodiscard]] static XmlContentOptions Read(std::wstring_view options);
};
