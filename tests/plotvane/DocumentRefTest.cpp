// Either document kind in a parent context and a broadcast payload: the case document reads as
// before, the server document only through its checked cast, and neither is taken for the other.
#include <gtest/gtest.h>

#include "document/DravelinDoc.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/DocumentRef.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "plotvane/StradelDoc.h"

namespace plotvane_document_ref_test {
namespace {

using plotvane::CStradelDoc;

TEST(DocumentRef, EachKindReadsOnlyAsItself) {
  CDravelinDoc caseDocument;
  CStradelDoc serverDocument;
  const DocumentRef none;
  // A case document converts on its own, while the server document has to be wrapped with Other;
  // the reference keeps track of which kind it holds.
  const DocumentRef asCase = &caseDocument;
  const DocumentRef asServer = DocumentRef::Other(&serverDocument);

  EXPECT_FALSE(none);
  EXPECT_EQ(none.CaseDocument(), nullptr);
  EXPECT_EQ(none.As<CStradelDoc>(), nullptr);

  EXPECT_TRUE(asCase);
  EXPECT_EQ(asCase.CaseDocument(), &caseDocument);
  EXPECT_EQ(CDravelinDoc::From(asCase), &caseDocument);
  // Asking for the wrong kind gives null, so a caller has to test the result before using it.
  EXPECT_EQ(asCase.As<CStradelDoc>(), nullptr);

  EXPECT_TRUE(asServer);
  EXPECT_EQ(asServer.CaseDocument(), nullptr);
  EXPECT_EQ(CDravelinDoc::From(asServer), nullptr);
  EXPECT_EQ(asServer.As<CStradelDoc>(), &serverDocument);
  EXPECT_EQ(asServer.As<CDravelinDoc>(), nullptr);
}

TEST(DocumentRef, PayloadsCarryTheServerDocumentIntoTheirParentContext) {
  CStradelDoc serverDocument;
  kWrkBk* workbook = serverDocument.GetWorkbook();
  ASSERT_NE(workbook, nullptr);
  kParentResources parents;
  parents.document = DocumentRef::Other(&serverDocument);
  parents.workbook = workbook;
  kDrawing drawing;
  parents.drawing = &drawing;

  kBroadcastResources payload(parents);
  EXPECT_EQ(payload.document.As<CStradelDoc>(), &serverDocument);
  EXPECT_EQ(payload.document.CaseDocument(), nullptr);
  // The payload takes its document from the context it was built with. After the refresh its own
  // parent context must hold the same document, still of the server kind; losing the kind in
  // either step would make As return null.
  payload.RefreshParentResources();
  ASSERT_NE(payload.ParentResources(), nullptr);
  EXPECT_EQ(payload.ParentResources()->document.As<CStradelDoc>(), &serverDocument);
}

}  // namespace
}  // namespace plotvane_document_ref_test
