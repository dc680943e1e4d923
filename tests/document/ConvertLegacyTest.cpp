// Legacy diagram scenes of a workbook and their conversion to SVG diagrams, and template
// metadata stamped into an SVG text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

namespace document_convert_legacy_test {
namespace {

TEST(ConvertLegacy, ScenesTheConversionSkipsOrCannotConvertYetAreLeftAlone) {
  RegisterModelClasses();
  kWrkBk workbook;
  const struct {
    const wchar_t* name;
    int kind;
    bool layers;
    const wchar_t* svg;
  } scenes[] = {
      {L"Form", kDrawing::kKindForm, true, L""},
      {L"Kind four", 4, true, L""},
      {L"Converted", 2, true, L"<svg id=\"kept\"/>"},
      {L"No layers", 2, false, L""},
      // Waits for the rendering library: stays legacy, as after a failed conversion.
      {L"Legacy", 5, true, L""},
  };
  for (const auto& s : scenes) {
    auto scene = test::MakeScene(s.name, s.kind);
    if (s.layers) scene->AddLayer(L"Streets");
    kParentResources resources;
    if (*s.svg != L'\0') scene->SetSvgText(resources, s.svg);
    workbook.AppendScene(std::move(scene));
  }
  for (const wchar_t* metadata : {L"", L"<template sname=\"Bend\"/>"}) {
    CDravelinDoc::ConvertLegacyToSVGDrawings(workbook, metadata);
    for (const auto& s : scenes) {
      SCOPED_TRACE(fw::WideToUtf8(s.name));
      const kDrawing* scene = workbook.FindSceneByName(s.name);
      ASSERT_NE(scene, nullptr);
      EXPECT_EQ(scene->Qry_SvgText(), s.svg);
      EXPECT_EQ(const_cast<kDrawing*>(scene)->Qry_LayerNames(),
                s.layers ? std::vector<std::wstring>{L"Streets"} : std::vector<std::wstring>{});
    }
  }
}

// A stamped text is the XML reader's document: element-only content one element a line.
TEST(ConvertLegacy, TemplateMetadataTakesThePlaceOfTheTemplateElement) {
  const std::wstring markup = L"<template sgroup=\"Roads\" sname=\"Bend\"/>";
  const struct {
    const char* what;
    std::wstring svg;
    std::wstring markup;
    std::wstring stamped;
  } cases[] = {
      {"between siblings",
       L"<svg><metadata><a/><template sname=\"Old\"><x/></template><b/></metadata><g/></svg>",
       markup,
       L"<svg>\r\n<metadata>\r\n<a/>\r\n<template sgroup=\"Roads\" sname=\"Bend\"/>\r\n<b/>\r\n"
       L"</metadata>\r\n<g/>\r\n</svg>\r\n"},
      {"first of its level", L"<svg><metadata><template/><b/></metadata></svg>", markup,
       L"<svg>\r\n<metadata>\r\n<template sgroup=\"Roads\" sname=\"Bend\"/>\r\n<b/>\r\n"
       L"</metadata>\r\n</svg>\r\n"},
      {"only the first one", L"<svg><metadata><template/><template/></metadata></svg>", markup,
       L"<svg>\r\n<metadata>\r\n<template sgroup=\"Roads\" sname=\"Bend\"/>\r\n<template/>\r\n"
       L"</metadata>\r\n</svg>\r\n"},
      {"no template element", L"<svg><metadata><b/></metadata><template/></svg>", markup,
       L"<svg><metadata><b/></metadata><template/></svg>"},
      {"empty markup", L"<svg><metadata><template/></metadata></svg>", L"",
       L"<svg><metadata><template/></metadata></svg>"},
      {"markup of two elements", L"<svg><metadata><template/></metadata></svg>", L"<a/><b/>",
       L"<svg><metadata><template/></metadata></svg>"},
      {"markup that is no element", L"<svg><metadata><template/></metadata></svg>", L"text",
       L"<svg><metadata><template/></metadata></svg>"},
      {"not XML", L"<svg><metadata><template/>", markup, L"<svg><metadata><template/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fw::WideToUtf8(CDravelinDoc::StampTemplateMetadata(c.svg, c.markup)),
              fw::WideToUtf8(c.stamped));
  }
}

}  // namespace
}  // namespace document_convert_legacy_test
