// The shipped symbol set's files.
#include "symbols/program/SymbolSetWriter.h"

#include <memory>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/FileUtil.h"
#include "fw/core/Archive.h"
#include "fw/core/Exception.h"
#include "fw/core/Storage.h"
#include "fw/core/Stream.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "model/shape/BM.h"
#include "symbols/SymbolImageList.h"
#include "symbols/program/ShippedSymbols.h"

namespace shipped {
namespace {

constexpr wchar_t kLocale[] = L"en-US";
// Creating replaces what already stands under the name, so the set can be written again over an
// old one. The same flags serve the compound file and each stream in it; structured storage wants
// exclusive sharing for streams.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
// A hundred logical units a foot, as the program's site diagrams.
const kScale kSymbolScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100);
// Hundredths() rounds up at this resolution so that converting back loses no pixel: 56 pixels are
// 1481.67 and become 1482, which is 56.01 pixels again, where 1481 would be 55.97.
constexpr int kIconDpi = 96;
constexpr int kIconMarginPixels = 2;

// The rendering takes its sizes in hundredths of a millimetre: the least that gives the pixels.
constexpr int Hundredths(int pixels) { return (pixels * 2540 + kIconDpi - 1) / kIconDpi; }

// The folder is made here, since the callers do not make it. A folder that could not be made shows
// as a failed Save, whose reason carries the path and the document's own error.
bool SaveXml(fw::XmlDocument& doc, const std::wstring& path, std::wstring& error) {
  FileUtil::EnsureDir(FileUtil::GetParentPath(path));
  if (doc.Save(path)) return true;
  error = L"Unable to write " + path + L": " + doc.GetError();
  return false;
}

// Expects the document to stand inside SymbolList. IntoElem and OutOfElem are paired, so on return
// the next call adds a sibling and not a symbol nested in this one.
void AddSymbolElement(fw::XmlDocument& doc, const Symbol& symbol) {
  doc.AddElem(L"Symbol");
  doc.IntoElem();
  doc.AddElem(L"Filename", FileName(symbol));
  doc.AddElem(L"Type", L"symbol");
  doc.AddElem(L"Legacy", L"1");
  doc.AddElem(L"SortWeight", std::to_wstring(symbol.sortWeight));
  doc.AddElem(L"TextList");
  doc.AddChildElem(L"Text");
  // SetChildAttrib works on the child added last, so attributes have to follow their own
  // AddChildElem. The keywords and instances below are built the same way.
  doc.SetChildAttrib(L"lang", kLocale);
  doc.SetChildAttrib(L"loc_name", symbol.name);
  doc.SetChildAttrib(L"loc_text", symbol.text);
  doc.SetChildAttrib(L"loc_desc", symbol.description);
  doc.AddElem(L"KeywordList");
  // The list element is added before the loop, so a symbol without keywords still gets an empty
  // KeywordList; collections behave alike.
  for (const std::wstring& keyword : symbol.keywords) {
    doc.AddChildElem(L"Keyword");
    doc.SetChildAttrib(L"lang", kLocale);
    doc.SetChildAttrib(L"loc_keyword", keyword);
  }
  doc.AddElem(L"CollectionList");
  for (const std::wstring& collection : symbol.collections) {
    doc.AddChildElem(L"Collection", collection);
  }
  doc.AddElem(L"RegionList");
  doc.AddChildElem(L"Region", kRegion);
  doc.AddElem(L"InstanceList");
  for (const wchar_t* diagram : kDiagrams) {
    doc.AddChildElem(L"Instance");
    doc.SetChildAttrib(L"app", kApplication);
    doc.SetChildAttrib(L"diagram", diagram);
    doc.SetChildAttrib(L"layer", kLayer);
    doc.SetChildAttrib(L"tree", symbol.group);
  }
  doc.OutOfElem();
}

bool WriteRuntimeMetadata(const std::wstring& root, std::wstring& error) {
  fw::XmlDocument doc;
  doc.AddElem(L"SymbolMetadataRuntime");
  doc.IntoElem();
  doc.AddElem(L"SymbolList");
  doc.IntoElem();
  for (const Symbol& symbol : Symbols()) AddSymbolElement(doc, symbol);
  return SaveXml(
      doc,
      root + L"\\Metadata\\Runtime\\" + kLocale + L"\\SymbolMetadataRuntime_" + kLocale + L".xml",
      error);
}

bool WriteSort(const std::wstring& root, std::wstring& error) {
  fw::XmlDocument doc;
  doc.AddElem(L"SymbolSort");
  doc.AddChildElem(L"Domain");
  doc.SetChildAttrib(L"Name", kApplication);
  // Going into the application's Domain makes the group Domains its children. Without this step
  // they would be added beside it under SymbolSort.
  doc.IntoElem();
  for (const Group& group : Groups()) {
    doc.AddChildElem(L"Domain");
    doc.SetChildAttrib(L"Name", group.name);
    doc.SetChildAttrib(L"Weight", std::to_wstring(group.weight));
  }
  return SaveXml(doc, root + L"\\Config\\" + kLocale + L"\\SymbolSort_" + kLocale + L".xml", error);
}

// Adds to the element the document stands in and comes back to it, so a caller can go on adding
// children, as WriteCollections does with ProductList. A null desc leaves the loc_desc attribute
// out.
void AddLocText(fw::XmlDocument& doc, const std::wstring& label, const std::wstring* desc) {
  doc.AddChildElem(L"LocTextList");
  doc.IntoElem();
  doc.AddChildElem(L"LocText");
  doc.SetChildAttrib(L"lang", kLocale);
  doc.SetChildAttrib(L"loc_label", label);
  if (desc != nullptr) doc.SetChildAttrib(L"loc_desc", *desc);
  doc.OutOfElem();
}

bool WriteCollections(const std::wstring& root, std::wstring& error) {
  struct Collection {
    const wchar_t* id;
    std::wstring label;
    std::wstring description;
  };
  // AddSymbolElement writes a symbol's collections as they are and nothing compares them with this
  // table, so a new collection id needs an entry here too.
  const Collection collections[] = {
      {kCrashCollection, L"Crash Scene", L"Vehicles, traffic control and marks of a crash"},
      {kFireCollection, L"Fire Scene", L"Origins, apparatus and equipment of a fire"}};
  fw::XmlDocument doc;
  doc.AddElem(L"SymbolCollectionsCanonical");
  doc.IntoElem();
  doc.AddElem(L"SymbolCollectionList");
  for (const Collection& collection : collections) {
    doc.AddChildElem(L"SymbolCollection");
    doc.SetChildAttrib(L"id", collection.id);
    doc.IntoElem();
    AddLocText(doc, collection.label, &collection.description);
    doc.AddChildElem(L"ProductList");
    doc.IntoElem();
    doc.AddChildElem(L"Product", kApplication);
    doc.SetChildAttrib(L"hidden", L"0");
    doc.SetChildAttrib(L"enabled", L"1");
    doc.SetChildAttrib(L"active", L"1");
    // Two steps out for the two steps in: the first leaves ProductList, the second
    // SymbolCollection, so the next collection goes into the list and not inside this one.
    doc.OutOfElem();
    doc.OutOfElem();
  }
  return SaveXml(doc, root + L"\\Config\\SymbolCollectionsCanonical.xml", error);
}

bool WriteRegions(const std::wstring& root, std::wstring& error) {
  fw::XmlDocument doc;
  doc.AddElem(L"SymbolRegionConfig");
  doc.IntoElem();
  doc.AddElem(L"SymbolRegionList");
  doc.AddChildElem(L"SymbolRegion");
  // The same constant that AddSymbolElement writes into each RegionList, so the symbols' region is
  // the one declared here.
  doc.SetChildAttrib(L"id", kRegion);
  doc.SetChildAttrib(L"active", L"1");
  doc.IntoElem();
  AddLocText(doc, L"All Regions", nullptr);
  doc.OutOfElem();
  return SaveXml(doc, root + L"\\Config\\SymbolRegionConfig.xml", error);
}

// The symbol's drawing: the layer "Symbol" with its figure, the icon drawn from it.
bool SymbolDocumentBytes(const Symbol& symbol, std::vector<std::uint8_t>& bytes,
                         std::wstring& error) {
  CDravelinDoc doc;
  auto drawing = std::make_unique<kDrawing>(symbol.name, kSymbolScale);
  drawing->AddLayer(std::wstring(L"Symbol"))->AddShape(MakeShape(symbol), 0);
  // The shape has to be on its layer by now, as the picture is made from the drawing's content.
  // The picture is attached only afterwards, so it takes no part in its own rendering.
  const GlobalBlock icon = drawing->RenderPackedDib(
      24, kIconDpi, Hundredths(CSymbolImageList::kWidth), Hundredths(CSymbolImageList::kHeight),
      Hundredths(kIconMarginPixels), false, nullptr);
  if (icon.empty()) {
    error = L"Unable to draw the icon of " + symbol.name;
    return false;
  }
  drawing->SetAttachedShape(std::make_unique<kBM>(
      kRect(SPoint(0, 0), CSymbolImageList::kWidth, CSymbolImageList::kHeight, 0.0), &icon));
  doc.GetWorkbook()->AppendScene(std::move(drawing));
  fw::MemoryArchiveStream stream;
  try {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.SetDocument(&doc);
    archive.SetFilePath(FileName(symbol));
    doc.Serialize(archive, FileName(symbol));
    // Closed before the bytes are taken, so that nothing the archive may still hold is missing
    // from them, and inside the try, so that a failure here is reported too.
    archive.Close();
  } catch (const fw::Exception& e) {
    error = L"Unable to store " + symbol.name + L": " + e.ErrorMessage();
    return false;
  }
  bytes = stream.TakeData();
  return true;
}

bool WriteSymbolData(const std::wstring& root, std::wstring& error) {
  const std::wstring path = root + L"\\Data\\Compound\\SymbolData.cfa";
  FileUtil::EnsureDir(FileUtil::GetParentPath(path));
  std::unique_ptr<fw::Storage> storage;
  if (fw::Storage::Create(path, kCreate, storage) != fw::kStgOk) {
    error = L"Unable to create " + path;
    return false;
  }
  for (const Symbol& symbol : Symbols()) {
    std::vector<std::uint8_t> bytes;
    if (!SymbolDocumentBytes(symbol, bytes, error)) return false;
    // Released at the end of each round, so no stream is still open when the storage is committed.
    std::unique_ptr<fw::Stream> stream;
    if (storage->CreateStream(symbol.stem, kCreate, stream) != fw::kStgOk ||
        stream->WriteBytes(bytes.data(), bytes.size()) != fw::kStgOk) {
      error = L"Unable to write the stream " + symbol.stem + L" of " + path;
      return false;
    }
  }
  if (storage->Commit() != fw::kStgOk) {
    error = L"Unable to write " + path;
    return false;
  }
  return true;
}

}  // namespace

// The chain stops at the first failure: error then holds that writer's reason, later files are not
// written and earlier ones stay.
bool WriteSymbolSet(const std::wstring& root, std::wstring& error) {
  return WriteRuntimeMetadata(root, error) && WriteSort(root, error) &&
         WriteCollections(root, error) && WriteRegions(root, error) && WriteSymbolData(root, error);
}

}  // namespace shipped
