// Making templates: a shape the deck layer refuses names its template and description line,
// and a folder that cannot take a template or graphic fails the make.
#include "vexslide/templates/TemplateMaker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fw/core/Text.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/templates/TemplateDescription.h"

namespace vexslide_templates_template_maker_test {
namespace {

TEST(TemplateMaker, FaultsNameTheTemplateAndLine) {
  struct Case {
    const char* name;
    std::string description;
    const char* folder;   // below the temporary root
    const char* blocker;  // a folder made below it in place of a file; nullptr for none
    std::int32_t number;
    std::wstring fault;
  };
  const Case cases[] = {
      {"font too large", "template B.pptx\n\ntext T 0 0 10 10 5000 : x\n", "out", nullptr,
       vex::kErrBadArgument, L"B.pptx, line 3: "},
      {"second template's font", "template A.pptx\ntemplate B.pptx\ntext T 0 0 10 10 4001\n", "out",
       nullptr, vex::kErrBadArgument, L"B.pptx, line 3: "},
      {"no such folder", "template C.pptx\ntext T 0 0 10 10 12 : x\n", "missing/deeper", nullptr,
       vex::kErrWriteFailed, L"C.pptx"},
      {"graphic not writable", "template A.pptx\n\ngraphic g.png 16\n", "out", "out/g.png",
       vex::kErrWriteFailed, L"g.png, line 3: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempTree tree;
    tree.MakeDir("out");
    if (c.blocker != nullptr) tree.MakeDir(c.blocker);
    const auto templates = vex::TemplateDescription::Parse(c.description);
    try {
      vex::TemplateMaker::MakeAll(templates, tree.Path(c.folder));
      ADD_FAILURE() << "no fault";
    } catch (const vex::VexError& error) {
      EXPECT_EQ(error.Number(), c.number);
      EXPECT_NE(error.Description().find(c.fault), std::wstring::npos)
          << fw::WideToUtf8(error.Description());
    }
    // The template at fault is not written.
    EXPECT_FALSE(std::filesystem::exists(tree.Root() / c.folder / "B.pptx"));
    EXPECT_FALSE(std::filesystem::exists(tree.Root() / c.folder / "C.pptx"));
  }
}

}  // namespace
}  // namespace vexslide_templates_template_maker_test
