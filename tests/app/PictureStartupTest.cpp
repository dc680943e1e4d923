// The started program reaches the picture shape: its class is registered, the model's picture
// hooks are installed, and the document answers the picture's attachment-stream and read-only
// questions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppCommon.h"
#include "document/DravelinDoc.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Profile.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "model/DocumentHooks.h"
#include "model/shape/PictureHooks.h"
#include "shapes/picture/Image.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace app_picture_startup_test {
namespace {

class PictureStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    // The read-only warning is answered here.
    fw::MessageBox::SetHandler([](const std::wstring&, unsigned) { return fw::kIdOk; });
    // The document's hooks are installed at every start; the picture hooks once a process, and
    // each case runs in a process of its own.
    DocumentHooks::Get().loadAttachmentStream = nullptr;
    DocumentHooks::Get().isReadOnly = nullptr;
  }
  void TearDown() override {
    fw::MessageBox::SetHandler({});
    fw::Profile::SetPath(L"");
  }

  void Start(CAppCommon& app) {
    ASSERT_TRUE(app.CAppCommon::InitInstance(argc_, argv_, false));
    app.InitGlobals();
  }

  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", tree_.Root().string()};
  test::EnvVar platform_{"QT_QPA_PLATFORM", nullptr};
  char name_[7] = "embrix";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;
};

TEST_F(PictureStartupTest, TheStartedProgramKnowsThePictureAndItsHooks) {
  CAppCommon app;
  Start(app);

  const fw::RuntimeClass* picture = fw::FindRuntimeClass("kImage");
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->create, nullptr);
  const std::unique_ptr<fw::Serializable> made(picture->create());
  EXPECT_NE(dynamic_cast<kImage*>(made.get()), nullptr);

  EXPECT_NE(PictureHooks::Get().fromDib, nullptr);
  EXPECT_NE(PictureHooks::Get().refit, nullptr);
  EXPECT_NE(DocumentHooks::Get().loadAttachmentStream, nullptr);
  EXPECT_NE(DocumentHooks::Get().isReadOnly, nullptr);
}

TEST_F(PictureStartupTest, TheDocumentAnswersThePicturesQuestions) {
  CAppCommon app;
  Start(app);
  const DocumentHooks& hooks = DocumentHooks::Get();
  ASSERT_NE(hooks.isReadOnly, nullptr);
  ASSERT_NE(hooks.loadAttachmentStream, nullptr);

  CDravelinDoc doc;
  doc.SetReadOnly(false);
  EXPECT_FALSE(hooks.isReadOnly(&doc));
  doc.SetReadOnly(true);
  EXPECT_TRUE(hooks.isReadOnly(&doc));
  EXPECT_FALSE(hooks.isReadOnly(nullptr));

  // Neither a document without storages nor no document at all has the attachment.
  const std::wstring guid = L"0a1b2c3d-0000-4000-8000-000000000001";
  struct Case {
    const char* what;
    CDravelinDoc* document;
  } const kCases[] = {{"no storages", &doc}, {"no document", nullptr}};
  for (const Case& c : kCases) {
    SharedMemFile target;
    std::wstring error;
    EXPECT_FALSE(
        hooks.loadAttachmentStream(c.document, guid, kImage::kDefaultStream, target, error))
        << c.what;
    EXPECT_EQ(target.GetLength(), 0u) << c.what;
    EXPECT_NE(error.find(guid), std::wstring::npos) << c.what << ": " << fw::WideToUtf8(error);
  }
}

}  // namespace
}  // namespace app_picture_startup_test
