// Written markup read back as a tree for the writers' tests: the attributes of the first element
// on a path and the children of a group by tag and role.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "fw/core/CNumber.h"
#include "fw/core/XmlDocument.h"

namespace test {

struct SvgTree {
  // Empty markup (a writer that wrote nothing) gives a tree without elements.
  explicit SvgTree(const std::wstring& text) : text(text) {
    if (!text.empty()) {
      EXPECT_TRUE(doc.SetDoc(text));
    }
  }
  // The attribute of the first element on the path; "(no element)" without the element,
  // "(none)" without the attribute.
  std::wstring At(std::wstring_view path, std::wstring_view attribute) {
    doc.ResetPos();
    if (!doc.FindElem(path)) return L"(no element)";
    return doc.FindAttrib(attribute).value_or(L"(none)");
  }
  // The attribute of the group's path of the role, and of its metadata.
  std::wstring Path(std::wstring_view role, std::wstring_view attribute) {
    return At(L"/g/path[@trv-role='" + std::wstring(role) + L"']", attribute);
  }
  std::wstring Meta(std::wstring_view attribute) { return At(L"/g/metadata", attribute); }
  int Int(std::wstring_view path, std::wstring_view attribute) {
    return fw::LeadingIntSaturated(At(path, attribute));
  }
  // The children of the first element on the path: tag and role, else agent.
  std::vector<std::wstring> Children(std::wstring_view path = L"g") {
    doc.ResetPos();
    std::vector<std::wstring> children;
    if (!doc.FindElem(path)) return children;
    while (doc.FindChildElem()) {
      std::wstring role = doc.GetChildAttrib(L"trv-role");
      if (role.empty()) role = doc.GetChildAttrib(L"trv-agent");
      children.push_back(doc.GetChildTagName() + (role.empty() ? L"" : L":" + role));
    }
    return children;
  }

  std::wstring text;
  fw::XmlDocument doc;
};

}  // namespace test
