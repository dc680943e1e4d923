// The page templates are taken as named, else with ".docx".
#include <gtest/gtest.h>

#include "support/TempTree.h"
#include "vexslide/report/PageTemplates.h"
#include "vexslide/store/FormItemInfoCls.h"

namespace vexslide_report_page_templates_test {
namespace {

// Each case asks for photo.doc. The exact name is taken first, then photo.docx, and with neither
// file present the given name still comes back joined to the folder, so the lookup itself reports
// no failure.
TEST(PageTemplates, NamedFileThenDocxThenAsGiven) {
  struct Case {
    const char* present;  // file made in the template folder, none when empty
    const wchar_t* expectedName;
  };
  const Case cases[] = {
      {"photo.doc", L"photo.doc"},
      {"photo.docx", L"photo.docx"},
      {"", L"photo.doc"},
  };
  for (const Case& c : cases) {
    // A new tree for each case keeps the photo.doc of the first case from answering the second.
    test::TempTree tree;
    const std::wstring folder = tree.MakeDir("tmpl");
    if (*c.present != '\0') tree.WriteFile(std::string("tmpl/") + c.present, "x");
    vex::FormItemInfoCls store;
    store.SetTemplatePath(folder);
    EXPECT_EQ(vex::PageTemplatePath(store, L"photo.doc"), folder + L"\\" + c.expectedName)
        << c.present;
  }
}

// The .docx name is a fallback only, so it must not win while the named file exists.
TEST(PageTemplates, BothPresentTakesTheNamedOne) {
  test::TempTree tree;
  const std::wstring folder = tree.MakeDir("tmpl");
  tree.WriteFile("tmpl/drawing.doc", "binary");
  tree.WriteFile("tmpl/drawing.docx", "package");
  vex::FormItemInfoCls store;
  store.SetTemplatePath(folder);
  EXPECT_EQ(vex::PageTemplatePath(store, L"drawing.doc"), folder + L"\\drawing.doc");
}

}  // namespace
}  // namespace vexslide_report_page_templates_test
