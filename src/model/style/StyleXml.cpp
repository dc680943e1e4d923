// The style nodes' XML elements and the whole chain's "ShapeStyle" element.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

#include "fw/core/CNumber.h"
#include "fw/core/XmlDocument.h"
#include "model/style/Style.h"
#include "model/style/StyleDrwMod.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "model/xml/XmlExchange.h"

namespace {

// Carries a style chain to and from XML, with one method serving both directions through the store
// flag. The chain's head writes its core and then the nodes it finds; on reading it empties the
// chain, reads the core and lets ReadChainNode build a new node for each element present. Every
// node enters its own element, runs the base exchange, handles its own values and leaves the
// element again. IncludeBits mark the optional values: writing goes by them, while reading clears
// them first, so that old bits cannot stand for elements the XML does not have.
constexpr auto kUnsigned = XmlNumberFormat::kUnsigned;
constexpr auto kSigned = XmlNumberFormat::kSigned;

constexpr std::uint8_t kCoreVersion = 2;
constexpr std::uint8_t kLineVersion = 2;
constexpr std::uint8_t kFillVersion = 3;
constexpr std::uint8_t kTextVersion = 4;
constexpr std::uint8_t kDrawModeVersion = 2;

// The node's element: entered on success. Reading reads the version (every version alike).
bool EnterNode(XmlExchangeContext& context, bool store, std::wstring_view name,
               std::uint8_t version) {
  // Nothing was entered here, so a caller that gets false must return without XmlLeaveElement.
  if (!XmlEnterElement(context, store, name)) return false;
  // The version is this function's own copy, so a number read from the XML never reaches the
  // caller.
  XmlExchangeValue(context, store, L"Version", kUnsigned, version);
  return true;
}

// The complement is computed as an int, hence the narrowing back to eight bits: bits 7 with mask 2
// leaves 5.
void ClearBits(std::uint8_t& bits, std::uint8_t mask) {
  bits = static_cast<std::uint8_t>(bits & ~mask);
}

// The key is cut to 16 bits, so 65537 reads as 1 and falls on the same entry as key 1.
std::int16_t KeyAttribute(const fw::XmlDocument& document) {
  return static_cast<std::int16_t>(fw::LeadingIntWrapping(document.GetAttrib(L"Key")));
}

// Entries of a keyed list by key while reading: a key read again overwrites its entry.
template <typename Map>
class KeyedEntries {
 public:
  using Value = typename Map::value_type::second_type;

  // The index starts empty and knows nothing of entries already in the map, so the list has to be
  // cleared before reading. The map must outlive this object.
  explicit KeyedEntries(Map& map) : map_(map) {}
  // Gives the entry of the key, adding one with the fresh value when the key is new. Callers
  // assign to the result as well, which makes the last value win: keys 3, 5, 3 leave two entries
  // in the order 3, 5, the first holding the third value.
  Value& At(std::int16_t key, const Value& fresh) {
    auto [it, added] = index_.try_emplace(key, nullptr);
    // The index keeps the address of the added value, so the map has to be a container whose
    // emplace_back leaves earlier entries in place.
    if (added) it->second = &map_.emplace_back(key, fresh).second;
    return *it->second;
  }

 private:
  Map& map_;
  std::unordered_map<std::int16_t, Value*> index_;
};

// Walks to the last node, whose Next then owns the new one; with a bare head that is the head
// itself. The order of calls is therefore the order of the chain.
void AppendToChain(kBaseStyle& head, std::unique_ptr<kBaseStyle> node) {
  kBaseStyle* last = &head;
  while (last->Next) last = last->Next.get();
  last->Next = std::move(node);
}

// Reads a node of the kind when the chain element holds one; appends it behind the rest.
template <typename Node>
void ReadChainNode(XmlExchangeContext& context, kBaseStyle& head, std::wstring_view name) {
  // No element means no node, so a kind missing from the XML stays missing from the chain instead
  // of appearing with default values.
  if (!context.FindFirst(name)) return;
  auto node = std::make_unique<Node>();
  // The node enters its element by itself, so the name searched for above must be the one its own
  // XmlExchange uses.
  node->XmlExchange(context, false);
  AppendToChain(head, std::move(node));
}

}  // namespace

bool ksLn::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!EnterNode(context, store, L"StyleLine", kLineVersion)) return false;
  kBaseStyle::XmlExchange(context, store);
  // Only this node's three bits are cleared, and after the base exchange; other bits stay as that
  // exchange left them.
  if (!store) ClearBits(IncludeBits, kIncludeColor | kIncludePattern | kIncludeDash);
  if (XmlIncludes(context, store, IncludeBits, kIncludeColor, L"LineColor")) {
    XmlExchangeColorElement(context, store, L"LineColor", LineColor);
  }
  if (XmlIncludes(context, store, IncludeBits, kIncludePattern, L"Pattern")) {
    XmlExchangeValue(context, store, L"Pattern", kUnsigned, Pattern);
  }
  // Dash and Gap share one bit: either element brings both (a missing one reads as 0).
  if (XmlIncludes(context, store, IncludeBits, kIncludeDash, L"Dash") ||
      XmlIncludes(context, store, IncludeBits, kIncludeDash, L"Gap")) {
    XmlExchangeValue(context, store, L"Dash", kUnsigned, Dash);
    XmlExchangeValue(context, store, L"Gap", kUnsigned, Gap);
  }
  XmlLeaveElement(context);
  return true;
}

bool ksFill::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!EnterNode(context, store, L"StyleFill", kFillVersion)) return false;
  fw::XmlDocument& document = context.Document();
  // Has to happen before the lists are read: a list element that is absent then means an empty
  // list, and KeyedEntries starts on an empty map.
  if (!store) ClearLists();
  kBaseStyle::XmlExchange(context, store);
  XmlExchangeValue(context, store, L"Pattern", kUnsigned, Pattern);
  if (store) {
    // An empty list writes no element, which reads back as empty because reading clears both lists
    // first.
    if (!ColorList.empty()) {
      XmlEnterElement(context, true, L"ColorList");
      for (auto& [key, color] : ColorList) {
        document.AddElem(L"Color");
        document.SetAttrib(L"Key", FormatXmlNumber(kSigned, key));
        document.IntoElem();
        color.ExchangeXml(context, true);
        document.OutOfElem();
      }
      XmlLeaveElement(context);
    }
    if (!PlacementList.empty()) {
      XmlEnterElement(context, true, L"PlacementList");
      for (const auto& [key, value] : PlacementList) {
        document.AddElem(L"Placement", FormatXmlNumber(kSigned, value));
        document.SetAttrib(L"Key", FormatXmlNumber(kSigned, key));
      }
      XmlLeaveElement(context);
    }
  } else {
    if (XmlEnterElement(context, false, L"ColorList")) {
      KeyedEntries<ColorMap> colors(ColorList);
      // The search for entries starts before the first child and moves forward with each FindElem.
      document.ResetMainPos();
      while (document.FindElem(L"Color")) {
        // A new colour for each entry, so nothing carries over from the one before.
        viColor color;
        document.IntoElem();
        color.ExchangeXml(context, false);
        // The key is an attribute of the Color element itself, so its children must be left before
        // KeyAttribute reads it.
        document.OutOfElem();
        colors.At(KeyAttribute(document), color) = color;
      }
      XmlLeaveElement(context);
    }
    if (XmlEnterElement(context, false, L"PlacementList")) {
      KeyedEntries<PlacementMap> placements(PlacementList);
      document.ResetMainPos();
      while (document.FindElem(L"Placement")) {
        const auto value = static_cast<std::int16_t>(fw::LeadingIntWrapping(document.GetData()));
        placements.At(KeyAttribute(document), value) = value;
      }
      XmlLeaveElement(context);
    }
  }
  XmlLeaveElement(context);
  return true;
}

bool ksText::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!EnterNode(context, store, L"StyleText", kTextVersion)) return false;
  // The layout held so far belongs to the old text and font, so it is released before they are
  // replaced.
  if (!store) FreeLayout();
  kBaseStyle::XmlExchange(context, store);
  if (!store) ClearBits(IncludeBits, kIncludeAll);
  if (XmlIncludes(context, store, IncludeBits, kIncludeFont, L"Font")) {
    XmlExchangeLogFont(context, store, Font);
  }
  if (XmlIncludes(context, store, IncludeBits, kIncludeTextColor, L"TextColor")) {
    XmlExchangeColorElement(context, store, L"TextColor", TextColor);
  }
  if (XmlIncludes(context, store, IncludeBits, kIncludeBkColor, L"BkColor")) {
    XmlExchangeColorElement(context, store, L"BkColor", BkColor);
  }
  if (XmlIncludes(context, store, IncludeBits, kIncludeAlignHorz, L"AlignHorz")) {
    XmlExchangeValue(context, store, L"AlignHorz", kUnsigned, AlignHorz);
  }
  if (XmlIncludes(context, store, IncludeBits, kIncludeAlignVert, L"AlignVert")) {
    XmlExchangeValue(context, store, L"AlignVert", kUnsigned, AlignVert);
  }
  // The margin is signed but written unsigned; reading wraps it back.
  XmlExchangeValue(context, store, L"MarginPts", kUnsigned, MarginPts);
  // Like the margin, the constraints and the text have no include bit and are exchanged
  // unconditionally.
  XmlExchangeValue(context, store, L"Constraints", kUnsigned, Constraints);
  XmlExchangeText(context, store, L"TheText", TheText);
  XmlLeaveElement(context);
  return true;
}

bool ksDrwMod::XmlExchange(XmlExchangeContext& context, bool store) {
  // The element name differs from the class name; ReadChainNode and this call have to use the same
  // one.
  if (!EnterNode(context, store, L"StyleRiraMode", kDrawModeVersion)) return false;
  kBaseStyle::XmlExchange(context, store);
  if (!store) ClearBits(IncludeBits, kIncludeRop2 | kIncludeBkMode | kIncludeBkColor);
  if (XmlIncludes(context, store, IncludeBits, kIncludeRop2, L"Rop2")) {
    XmlExchangeValue(context, store, L"Rop2", kUnsigned, Rop2);
  }
  if (XmlIncludes(context, store, IncludeBits, kIncludeBkMode, L"BkMode")) {
    XmlExchangeValue(context, store, L"BkMode", kUnsigned, BkMode);
  }
  if (XmlIncludes(context, store, IncludeBits, kIncludeBkColor, L"BkColor")) {
    XmlExchangeColorElement(context, store, L"BkColor", BkColor);
  }
  XmlLeaveElement(context);
  return true;
}

// False comes only from reading without a ShapeStyle element, and the style is then untouched.
// Once the element is entered the result is true, whichever nodes it holds.
bool kStyle::XmlExchangeShapeStyle(XmlExchangeContext& context, bool store) {
  if (store) {
    XmlEnterElement(context, true, L"ShapeStyle");
    EnterNode(context, true, L"StyleCore", kCoreVersion);
    kBaseStyle::XmlExchange(context, true);
    if (XmlIncludes(context, true, IncludeBits, kIncludeLineWeight, L"LineWeightLu")) {
      XmlExchangeValue(context, true, L"LineWeightLu", kUnsigned, LineWeightLu);
    }
    XmlLeaveElement(context);
    // Writing puts the line before the fill while reading looks for the fill first. That works
    // because nodes are found by name; the chain read is always in the order fill, line, text,
    // draw mode.
    if (ksLn* line = Qry_Line()) line->XmlExchange(context, true);
    if (ksFill* fill = Qry_Fill()) fill->XmlExchange(context, true);
    if (ksText* text = Qry_Text()) text->XmlExchange(context, true);
    if (ksDrwMod* mode = Qry_RiraMode()) mode->XmlExchange(context, true);
    XmlLeaveElement(context);
    return true;
  }

  if (!XmlEnterElement(context, false, L"ShapeStyle")) return false;
  // The old nodes go only after the element is found, and before ReadChainNode appends, or the new
  // nodes would land behind the old ones.
  DeleteNext();
  IncludeBits = 0;
  FlagBits = 0;
  // A missing core reads as an empty one: no bits, no profile, the weight kept.
  if (EnterNode(context, false, L"StyleCore", kCoreVersion)) {
    kBaseStyle::XmlExchange(context, false);
    ClearBits(IncludeBits, kIncludeLineWeight);
    if (XmlIncludes(context, false, IncludeBits, kIncludeLineWeight, L"LineWeightLu")) {
      XmlExchangeValue(context, false, L"LineWeightLu", kUnsigned, LineWeightLu);
    }
    XmlLeaveElement(context);
  } else {
    Profile.clear();
  }
  ReadChainNode<ksFill>(context, *this, L"StyleFill");
  ReadChainNode<ksLn>(context, *this, L"StyleLine");
  ReadChainNode<ksText>(context, *this, L"StyleText");
  ReadChainNode<ksDrwMod>(context, *this, L"StyleRiraMode");

  // Runs once the whole chain stands, since the colours are queried through the head. A line or
  // fill colour of none is passed on to its setter, because reading filled the members directly.
  viColor color;
  if (Qry_LineColor(color) && color.Color == viColor::kNone) SetLineColor(color);
  // Back to unset, so the line's colour cannot be taken for the fill's.
  color = viColor();
  if (Qry_FillColor(color) && color.Color == viColor::kNone) SetNoFill();
  XmlLeaveElement(context);
  return true;
}
