// The inherited fonts and paragraph properties of a text body.
#include "vexslide/ooxml/TextStyle.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fw/core/Text.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Placeholders.h"
#include "vexslide/ooxml/Slide.h"

namespace vex::ooxml {

namespace {

constexpr std::string_view kRelTheme =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
// In points, used when neither the run nor an inherited entry gives a size.
constexpr double kDefaultSize = 18;

// The master's text style a placeholder of the type takes.
const char* MasterTextStyle(pugi::xml_node ph) {
  // Table cells arrive here without a placeholder too, as do ordinary shapes.
  if (!ph) return "p:otherStyle";
  const std::string_view kind = MasterKind(PlaceholderType(ph));
  if (kind == "title") return "p:titleStyle";
  if (kind == "body") return "p:bodyStyle";
  return "p:otherStyle";
}

// "1"/"true" or "0"/"false"; empty when the attribute is missing.
std::optional<bool> Flag(pugi::xml_node props, const char* name) {
  // Missing and false must stay apart: b="0" on a run switches off inherited bold, while a missing
  // b lets the search go on. A value other than "1" or "true" counts as false.
  const pugi::xml_attribute attr = props.attribute(name);
  if (!attr) return std::nullopt;
  const std::string_view value = attr.value();
  return value == "1" || value == "true";
}

std::optional<double> Size(pugi::xml_node props) {
  const pugi::xml_attribute attr = props.attribute("sz");
  if (!attr) return std::nullopt;
  // sz is in hundredths of a point, so 1850 gives 18.5. Zero or less is treated as not set and the
  // inherited size applies.
  const std::int64_t hundredths = AttrInt(props, "sz", 0);
  if (hundredths <= 0) return std::nullopt;
  return static_cast<double>(hundredths) / 100.0;
}

std::wstring Face(pugi::xml_node props) {
  return fw::Utf8ToWide(props.child("a:latin").attribute("typeface").value());
}

}  // namespace

// Collects the list styles from nearest to farthest: the body's own, the layout's placeholder, the
// master's placeholder, the master's text style, the presentation's default. Lookups take the
// first hit, so the order of the push_back calls is the order of precedence. lists_ holds pugixml
// handles, not copies, so the documents behind them must outlive this object.
TextStyle::TextStyle(const TextHost& host) {
  if (pugi::xml_node own = host.Body().child("a:lstStyle")) lists_.push_back(own);
  // Without a slide there is just the body's own list and no font scheme, so theme faces resolve
  // to an empty name.
  if (host.slide == nullptr) return;
  Deck& deck = host.slide->Deck();
  const pugi::xml_node ph = host.IsCell() ? pugi::xml_node() : PlaceholderOf(host.owner);
  const SlideBases bases = BasesOf(*host.slide);
  if (ph && !bases.layout.empty()) {
    const pugi::xml_node shape = MatchingPlaceholder(deck.PartXml(bases.layout), ph, false);
    if (pugi::xml_node list = shape.child("p:txBody").child("a:lstStyle")) lists_.push_back(list);
  }
  if (!bases.master.empty()) {
    const pugi::xml_document& master = deck.PartXml(bases.master);
    if (ph) {
      const pugi::xml_node shape = MatchingPlaceholder(master, ph, true);
      if (pugi::xml_node list = shape.child("p:txBody").child("a:lstStyle")) {
        lists_.push_back(list);
      }
    }
    const pugi::xml_node styles = master.child("p:sldMaster").child("p:txStyles");
    if (pugi::xml_node list = styles.child(MasterTextStyle(ph))) lists_.push_back(list);
    // The theme is found through the master's relationships, so slides on different masters can
    // resolve "+mn-lt" to different fonts.
    const Relationships masterRels = ReadRels(deck.Parts(), bases.master);
    if (const Relationship* theme = masterRels.FindType(kRelTheme)) {
      const std::string part = Relationships::Resolve(bases.master, theme->target);
      if (deck.Parts().Has(part)) {
        fontScheme_ =
            deck.PartXml(part).child("a:theme").child("a:themeElements").child("a:fontScheme");
      }
    }
  }
  const pugi::xml_node defaults =
      deck.PresentationXml().child("p:presentation").child("p:defaultTextStyle");
  if (defaults) lists_.push_back(defaults);
}

std::vector<pugi::xml_node> TextStyle::LevelEntries(pugi::xml_node paragraph) const {
  const std::int64_t level =
      std::clamp<std::int64_t>(AttrInt(paragraph.child("a:pPr"), "lvl", 0), 0, 8);
  const std::string name = "a:lvl" + std::to_string(level + 1) + "pPr";
  std::vector<pugi::xml_node> entries;
  for (pugi::xml_node list : lists_) {
    if (pugi::xml_node entry = list.child(name.c_str())) entries.push_back(entry);
    // Follows the level's entry of the same list, so a nearer list's a:defPPr still goes before a
    // farther list's level entry.
    if (pugi::xml_node entry = list.child("a:defPPr")) entries.push_back(entry);
  }
  return entries;
}

std::wstring TextStyle::ThemeFace(const std::wstring& face) const {
  // "+mj-lt", "+mn-ea", ...: the theme's major or minor font for the script.
  if (face.size() != 6 || face[0] != L'+' || face[3] != L'-') return face;
  const std::wstring_view group = std::wstring_view(face).substr(1, 2);
  const std::wstring_view script = std::wstring_view(face).substr(4, 2);
  const char* fonts = group == L"mj" ? "a:majorFont" : group == L"mn" ? "a:minorFont" : nullptr;
  if (fonts == nullptr) return face;
  const pugi::xml_node scheme = fontScheme_.child(fonts);
  const char* element = script == L"ea" ? "a:ea" : script == L"cs" ? "a:cs" : "a:latin";
  std::wstring resolved = fw::Utf8ToWide(scheme.child(element).attribute("typeface").value());
  // Themes often leave the ea and cs typefaces empty; the latin one of the same group then serves.
  if (resolved.empty())
    resolved = fw::Utf8ToWide(scheme.child("a:latin").attribute("typeface").value());
  return resolved;
}

// Each property is resolved on its own, so one font can mix several sources. A run with b="0" and
// no sz, under an entry with sz="2400" and b="1", comes out at 24 points and not bold. The
// paragraph's own a:pPr contributes just its level.
RunFont TextStyle::Font(pugi::xml_node paragraph, pugi::xml_node runProps) const {
  std::optional<double> size = Size(runProps);
  std::optional<bool> bold = Flag(runProps, "b");
  std::optional<bool> italic = Flag(runProps, "i");
  std::wstring face = Face(runProps);
  for (pugi::xml_node entry : LevelEntries(paragraph)) {
    if (size && bold && italic && !face.empty()) break;
    const pugi::xml_node defaults = entry.child("a:defRPr");
    if (!size) size = Size(defaults);
    if (!bold) bold = Flag(defaults, "b");
    if (!italic) italic = Flag(defaults, "i");
    if (face.empty()) face = Face(defaults);
  }
  RunFont font;
  // Text that names no face is set in the theme's minor font.
  font.face = ThemeFace(face.empty() ? std::wstring(L"+mn-lt") : face);
  font.size = size.value_or(kDefaultSize);
  font.bold = bold.value_or(false);
  font.italic = italic.value_or(false);
  return font;
}

// The result may belong to the layout, the master or the presentation. Treat it as read-only: a
// change there would affect other text that inherits it.
pugi::xml_node TextStyle::ParagraphProperty(pugi::xml_node paragraph, const char* name) const {
  if (pugi::xml_node own = paragraph.child("a:pPr").child(name)) return own;
  for (pugi::xml_node entry : LevelEntries(paragraph)) {
    if (pugi::xml_node found = entry.child(name)) return found;
  }
  return {};
}

pugi::xml_attribute TextStyle::ParagraphAttribute(pugi::xml_node paragraph,
                                                  const char* name) const {
  // An attribute that is present wins even when its value is empty. With none found the result is
  // an empty handle, and the caller supplies the default.
  if (pugi::xml_attribute own = paragraph.child("a:pPr").attribute(name)) return own;
  for (pugi::xml_node entry : LevelEntries(paragraph)) {
    if (pugi::xml_attribute found = entry.attribute(name)) return found;
  }
  return {};
}

// Builds the whole inheritance chain per call, including reading the master's relationships. For
// many runs of one body, create one TextStyle and call Font on it.
RunFont ResolveRunFont(const TextHost& host, pugi::xml_node paragraph, pugi::xml_node runProps) {
  return TextStyle(host).Font(paragraph, runProps);
}

}  // namespace vex::ooxml
