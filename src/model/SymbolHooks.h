// What the model asks of the symbol library and of the symbol shapes, which live above it. The
// application installs the library's answers from its symbol manager once the start-up has joined
// the library's worker and removes them before the manager goes (symbols/SymbolModelHooks.h);
// until then no symbol path has an entry, so placed symbols keep the texts they were built with.
// The shape library installs the symbol shapes' answers (RegisterShapeClasses); until then no
// placed symbol or icon is made ("not available" in the log, once for each) and no shape is one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class kDrawing;
class kScale;
class kShape;
class kShapeColl;
class kWrkBk;

struct SymbolHooks {
  // The display text of the library's entry for the symbol path; empty when the library has no
  // entry for the path or the entry no text. Asked on the user-interface thread only.
  std::function<std::wstring(const std::wstring& symbolPath)> displayText;
  // The symbol of the shape's ring the step (+1 or -1) away from the shape's own entry, loaded
  // for the scale and owned by the caller; null when the ring has none. Without it no shape is
  // in a ring (kShape::Qry_RingMembers).
  std::function<std::unique_ptr<kShape>(const kShape& shape, const kScale& scale, int step)>
      ringMembers;

  // ---- The symbol shapes (RegisterShapeClasses) ----

  // A placed symbol that takes over the shapes in order (the vector is emptied).
  std::unique_ptr<kShape> (*placedSymbol)(std::vector<std::unique_ptr<kShape>>& shapes) = nullptr;
  // A placed symbol of copies of the collection's members with the label place (symbol kind 0
  // to 4); the collection stays the caller's.
  std::unique_ptr<kShape> (*placedSymbolOf)(const kShapeColl& members,
                                            std::uint8_t textPosition) = nullptr;
  // The articulated symbol assembled from the shapes, which it takes over (the vector is
  // emptied).
  std::unique_ptr<kShape> (*articulatedSymbol)(std::vector<std::unique_ptr<kShape>>& shapes) =
      nullptr;
  // An icon that takes over the shapes in order (the vector is emptied).
  std::unique_ptr<kShape> (*icon)(std::vector<std::unique_ptr<kShape>>& shapes) = nullptr;
  // A placed symbol's fill and its members' fills become white, nested symbols' too; false,
  // changing nothing, for other shapes.
  bool (*setFillWhite)(kShape& shape) = nullptr;
  // A placed symbol records its real-world sizes for the scale ("LWM"); false, changing
  // nothing, for other shapes.
  bool (*setUpScale)(kShape& shape, const kScale& scale) = nullptr;
  // A new placed symbol with the symbol's attributes, matrix and label place whose members are
  // deep-assigned from the symbol's (kShapeColl::DeepAssign), without display copies; null for
  // other shapes.
  std::unique_ptr<kShape> (*rebuild)(const kShape& symbol) = nullptr;
  // A new link symbol copied from the placed symbol (or derived) that links to the attachment:
  // spare byte 0, link kind 2, no file path, no texts; null for other shapes.
  std::unique_ptr<kShape> (*attachmentLink)(const kShape& symbol,
                                            const std::wstring& attachment) = nullptr;
  // Evidence links: the attachment a link symbol of link kind 2 names; empty for other shapes.
  std::wstring (*linkedAttachment)(const kShape& shape) = nullptr;

  // ---- Symbol documents (form layout tags) ----

  // The drawing of the symbol document of the library's instance under the symbol path (exact,
  // case-sensitive); null for a path the library does not list (an empty instance) or a
  // document that does not read.
  std::function<std::unique_ptr<kDrawing>(const std::wstring& symbolPath)> symbolDrawing;

  // ---- The symbol library's documents (symbols/SymbolModelHooks.h) ----

  // What the library answers for a symbol path: whether it has the instance, the symbol's file
  // name, and its workbook taken out of its document (null with the loader's error text).
  struct SymbolDocument {
    bool found = false;
    std::wstring file;
    std::wstring error;
    std::shared_ptr<kWrkBk> workbook;
  };
  // Without it no path has an instance.
  std::function<SymbolDocument(const std::wstring& symbolPath)> symbolDocument;

  static SymbolHooks& Get();

  // The installed answers; null (and "not available" in the log, once for each) without them.
  [[nodiscard]] static std::unique_ptr<kShape> NewPlacedSymbol(
      std::vector<std::unique_ptr<kShape>>& shapes);
  [[nodiscard]] static std::unique_ptr<kShape> NewPlacedSymbol(const kShapeColl& members,
                                                               std::uint8_t textPosition);
  [[nodiscard]] static std::unique_ptr<kShape> NewArticulatedSymbol(
      std::vector<std::unique_ptr<kShape>>& shapes);
  [[nodiscard]] static std::unique_ptr<kShape> NewIcon(
      std::vector<std::unique_ptr<kShape>>& shapes);
  // Without the hooks no shape is a placed symbol (nothing logged: every placed shape asks).
  static bool SetFillWhite(kShape& shape);
  static bool SetUpScale(kShape& shape, const kScale& scale);
  // The installed answer; null (and "not available" in the log, once) without it.
  [[nodiscard]] static std::unique_ptr<kDrawing> SymbolDrawing(const std::wstring& symbolPath);
};
