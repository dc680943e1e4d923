// The case document's hooks to the template catalogue, answered by a template manager over a
// temporary tree: its folders, a saved template stored with its legacy files deleted, legacy
// counterparts, and the answers once the manager is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/TemplateCatalogueHooks.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/TemplateCatalogueHooks.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"
#include "templates/TemplateDatabaseManager.h"

namespace app_template_catalogue_hooks_test {
namespace {

// A minimal template file: its group "Roads" is the name the test's profile gives the folder, and
// its name "plan" is the stem of the file it is stored in.
const char* const kTemplate =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" diagramVersion=\"1\"><metadata><template "
    "sgroup=\"Roads\" sname=\"plan\"/></metadata><g><g data-dojo-attach-point=\"viewport\"/>"
    "</g></svg>";

TEST(TemplateCatalogueHooks, AnswerFromTheManagerWhileItLives) {
  test::TempTree tree;
  const std::string folder = fw::WideToFileName(tree.MakeDir("T/Roads"));
  // The profile names the template folder, so it is in place before the settings object and the
  // manager are built; the folder already exists by then.
  fw::Profile::SetPath(
      tree.WriteFile("app.ini", "[PrivTemplates]\nFolder1=" + folder + "\nFolder1Name=Roads\n"));
  auto settings = std::make_unique<CKVSettings>();
  auto manager = std::make_shared<CTemplateDatabaseManager>(tree.Path("DB"), L"", L"");
  ASSERT_TRUE(manager->CreateTemplateDatabase());
  manager->ProcessTemplateFolders();
  app::InstallTemplateCatalogueHooks(manager);
  // A reference to the process-wide hooks, not a copy: the later checks see whatever that shared
  // object holds at the time of the call.
  const TemplateCatalogueHooks& hooks = TemplateCatalogueHooks::Get();

  EXPECT_EQ(hooks.templateFolders(), manager->GetTemplateFolders());
  EXPECT_EQ(hooks.templateFolders().count(folder), 1u);
  const std::wstring svg = tree.WriteFile("T/Roads/plan.svg", kTemplate);
  const std::wstring legacy = tree.Path("T/Roads/plan.dvdt");
  CDravelinDoc legacyTemplate;
  legacyTemplate.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeDiagramTemplate);
  std::wstring error;
  ASSERT_TRUE(legacyTemplate.StoreToLegacyFile(legacy, error)) << fw::WideToUtf8(error);
  // The counterpart is plan.dvdt, stored just above beside plan.svg: same folder and stem, other
  // extension.
  EXPECT_TRUE(hooks.hasLegacyCounterpart(svg));
  std::wstring reason;
  EXPECT_TRUE(hooks.canEditTemplateFile(svg, reason));
  // The same file name on a network share is refused, and the refusal fills in the reason.
  EXPECT_FALSE(hooks.canEditTemplateFile(L"\\\\server\\share\\plan.svg", reason));
  EXPECT_EQ(reason, fw::StringTable::Load(ids::strings::kTemplateOnUnavailableDrive));
  // A saved template replaces its legacy files.
  EXPECT_TRUE(hooks.storeTemplateFile(svg));
  EXPECT_TRUE(manager->IsTemplateInDB(svg));
  EXPECT_FALSE(std::filesystem::exists(tree.Root() / "T/Roads/plan.dvdt"));
  EXPECT_FALSE(hooks.hasLegacyCounterpart(svg));

  // The hooks stay installed while the database is closed and the test gives up its own pointer,
  // so the calls below go through the same hooks and must cope without a manager.
  manager->CloseTemplateDatabase();
  manager.reset();
  EXPECT_TRUE(hooks.templateFolders().empty());
  EXPECT_FALSE(hooks.storeTemplateFile(svg));
  // The hooks are process-wide, so they are emptied here, or a later test in this process would
  // inherit them; the profile path is set back below for the same reason.
  TemplateCatalogueHooks::Get() = {};
  settings.reset();
  fw::Profile::SetPath(L"");
}

}  // namespace
}  // namespace app_template_catalogue_hooks_test
