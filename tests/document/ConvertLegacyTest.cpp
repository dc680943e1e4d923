// Legacy diagram scenes of a workbook and their conversion to SVG diagrams, and template
// metadata stamped into an SVG text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "document/legacy/DiagramConverter.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

namespace document_convert_legacy_test {
namespace {

// Checks how CDravelinDoc turns a workbook's old layered scenes into SVG ones through a
// process-wide converter that a test can install or leave out. Without a converter, a pass must
// leave the scenes as they were. With one, a scene is serialized, handed over as bytes and
// replaced by the returned SVG. The converter is shared state, so a scope object installs it and
// clears it again before the next test runs. The last test calls the stamping step directly on
// texts, without a workbook.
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
      // No converter installed (no rendering library): stays legacy, as after a failed one.
      {L"Legacy", 5, true, L""},
  };
  for (const auto& s : scenes) {
    auto scene = test::MakeScene(s.name, s.kind);
    if (s.layers) scene->AddLayer(L"Streets");
    kParentResources resources;
    // A scene without expected SVG is left untouched here, so the loop also covers scenes that
    // never had an SVG text set.
    if (*s.svg != L'\0') scene->SetSvgText(resources, s.svg);
    workbook.AppendScene(std::move(scene));
  }
  // Both passes run over the same workbook. The second can expect the same values because the
  // first must not have changed anything, whether or not metadata is given.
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

// The installed converter for the test's length.
class ConverterScope {
 public:
  // Replaces the converter for the whole process, so two scopes must not overlap: the end of
  // either one clears the converter for both.
  explicit ConverterScope(document::DiagramConverter converter) {
    document::SetDiagramConverter(std::move(converter));
  }
  ~ConverterScope() { document::SetDiagramConverter({}); }
  // Copying is barred because the destructor of a copy would remove the converter while the
  // original scope still relies on it.
  ConverterScope(const ConverterScope&) = delete;
  ConverterScope& operator=(const ConverterScope&) = delete;
};

// Each convertible scene goes to the converter as one class-tagged object; a success replaces
// its layers by the (stamped) SVG text, a failure leaves it legacy; a second pass sends nothing.
TEST(ConvertLegacy, ConvertibleScenesGoToTheRenderingLibraryAndTakeItsSvg) {
  RegisterModelClasses();
  struct Call {
    std::wstring scene;
    std::int32_t isTemplate;
  };
  // Declared before the scope, so it outlives the installed lambda that writes to it by reference.
  std::vector<Call> calls;
  // Stands in for the rendering library: 0 means svg holds the picture, any other value means
  // failure. On failure svg may carry an error text, which must not end up in the scene.
  const ConverterScope scope([&](std::span<const std::uint8_t> bytes, std::int32_t isTemplate,
                                 std::wstring& svg) -> std::int32_t {
    const GlobalBlock block(bytes.begin(), bytes.end());
    const std::unique_ptr<kShape> object = kShape::ObjectFromMemory(&block);
    const auto* drawing = dynamic_cast<const kDrawing*>(object.get());
    // Bytes that hold no drawing are not recorded, so a wrongly serialized scene shows up below as
    // a missing call.
    if (drawing == nullptr) return 2;
    calls.push_back({drawing->GetName(), isTemplate});
    if (drawing->GetName() == L"Fails") {
      svg = L"Diagram deserialization failed";
      return 1;
    }
    // The answer already has a template element inside metadata, which gives the stamping
    // something to replace. The scene's name goes into the g element, so each result can be
    // matched to its scene.
    svg = L"<svg><metadata><template sname=\"Old\"/></metadata><g id=\"" + drawing->GetName() +
          L"\"/></svg>";
    return 0;
  });
  for (const wchar_t* metadata : {L"", L"<template sname=\"Bend\"/>"}) {
    SCOPED_TRACE(fw::WideToUtf8(metadata));
    calls.clear();
    kWrkBk workbook;
    // Form is of the kind the conversion skips, so four scenes lead to three calls, in workbook
    // order: Street, Fails, Site.
    for (const auto& [name, kind] : std::vector<std::pair<std::wstring, int>>{
             {L"Street", 2}, {L"Form", kDrawing::kKindForm}, {L"Fails", 3}, {L"Site", 5}}) {
      auto scene = test::MakeScene(name, kind);
      scene->AddLayer(L"Streets");
      workbook.AppendScene(std::move(scene));
    }
    CDravelinDoc::ConvertLegacyToSVGDrawings(workbook, metadata);
    const std::int32_t flag = *metadata == L'\0' ? 0 : 1;
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].scene, L"Street");
    EXPECT_EQ(calls[1].scene, L"Fails");
    EXPECT_EQ(calls[2].scene, L"Site");
    for (const Call& call : calls) EXPECT_EQ(call.isTemplate, flag);
    for (const wchar_t* name : {L"Street", L"Site"}) {
      kDrawing* scene = workbook.FindSceneByName(name);
      ASSERT_NE(scene, nullptr);
      EXPECT_TRUE(scene->Qry_LayerNames().empty());
      const std::wstring& svg = scene->Qry_SvgText();
      EXPECT_NE(svg.find(std::wstring(L"<g id=\"") + name + L"\"/>"), std::wstring::npos);
      // The two checks together demand exactly one template: with metadata, Bend has replaced Old;
      // with empty metadata, Old is still there and Bend is absent.
      EXPECT_EQ(svg.find(L"sname=\"Bend\"") != std::wstring::npos, flag == 1)
          << fw::WideToUtf8(svg);
      EXPECT_EQ(svg.find(L"sname=\"Old\"") != std::wstring::npos, flag == 0) << fw::WideToUtf8(svg);
    }
    kDrawing* failed = workbook.FindSceneByName(L"Fails");
    // The converter put an error text into its output for this scene. It must be dropped, and the
    // layers kept so that a later pass can try again.
    EXPECT_TRUE(failed->Qry_SvgText().empty());
    EXPECT_EQ(failed->Qry_LayerNames(), std::vector<std::wstring>{L"Streets"});
    // Converted scenes are not sent again; the failed one is tried again.
    calls.clear();
    CDravelinDoc::ConvertLegacyToSVGDrawings(workbook, metadata);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].scene, L"Fails");
  }
}

// A stamped text is the XML reader's document: element-only content one element a line.
TEST(ConvertLegacy, TemplateMetadataTakesThePlaceOfTheTemplateElement) {
  const std::wstring markup = L"<template sgroup=\"Roads\" sname=\"Bend\"/>";
  const struct {
    const char* what;
    std::wstring svg;
    std::wstring markup;
    // The result is laid out anew, with CRLF line ends, when a template inside metadata was
    // replaced. In the other cases the input comes back character for character: no such element,
    // empty or unusable markup, or a text that is not XML.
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
    // Compared as UTF-8 so that a failure prints readable text.
    EXPECT_EQ(fw::WideToUtf8(CDravelinDoc::StampTemplateMetadata(c.svg, c.markup)),
              fw::WideToUtf8(c.stamped));
  }
}

}  // namespace
}  // namespace document_convert_legacy_test
