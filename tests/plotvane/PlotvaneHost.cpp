// A host of libplotvane.so that knows only its C header: calls every export on the fixtures of
// plotvane_fixtures and checks codes and texts, the length before each text, and that every
// text is freed by plotvaneFreeString, or by plotvaneFreeUtf8String for the UTF-8 entry (run
// under valgrind by plotvane_host.sh). Converted
// drawings must equal their reviewed goldens and come out the same on a second call. Exit 0
// when all cases hold; one line per failing case otherwise.
//
// Usage: plotvane_host <fixture folder> <golden folder>. HOME and the XDG folders must start
// empty (ctest gives each test fresh ones): the library may write nothing there.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <dirent.h>

#include "plotvane/plotvane.h"

namespace {

// Both folders are set at the start of main, before the first read; the helpers below use them
// without a check.
std::string folder;
std::string goldenFolder;
// Counts failing cases and stray files alike; main turns it into the exit status.
int failures = 0;

// Reads the bytes unchanged. A missing file ends the whole process with status 1: main loads
// fixtures and goldens while it builds its tables, so a gap there shows up before the cases of
// that table run.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "missing %s\n", path.c_str());
    std::exit(1);
  }
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Read(const std::string& name) { return ReadFile(folder + "/" + name); }

// UTF-8 to UTF-16 (the fixtures' texts are valid UTF-8).
std::u16string Utf16(const std::string& text) {
  // Each round decodes one character: the lead byte gives the length n and its top bits, and each
  // following byte adds six more. The bytes E2 82 AC give n = 3 and 2, then 0x82, then 0x20AC. The
  // n - 1 following bytes are read without a bounds check, which is why the input must be valid.
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and pass
    // as one-byte characters.
    const auto c = static_cast<unsigned char>(text[i]);
    const int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    char32_t code = n == 1 ? c : n == 2 ? c & 0x1f : n == 3 ? c & 0x0f : c & 0x07;
    for (int k = 1; k < n; ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    i += static_cast<std::size_t>(n);
    // Codes beyond 16 bits become a surrogate pair. For 0x1F600 the rest is 0xF600: its upper
    // bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
    if (code >= 0x10000) {
      out += static_cast<char16_t>(0xd800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xdc00 + ((code - 0x10000) & 0x3ff));
    } else {
      out += static_cast<char16_t>(code);
    }
  }
  return out;
}

// Makes a text fit for one failure line: each unit outside ASCII becomes a question mark, so a
// surrogate pair shows as two, and anything past 160 characters is cut.
std::string Printable(const std::u16string& text) {
  std::string out;
  for (const char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out.size() > 160 ? out.substr(0, 160) + "..." : out;
}

struct Answer {
  // The value -1 stands until the call returns, and Call puts -2 here for a badly formed text. No
  // case expects either, so both fail.
  RIRA_SERVICE_ERROR_CODE code = -1;
  // Tells a null result from an empty text, which text alone cannot show.
  bool made = false;
  std::u16string text;
};

// Runs one call; checks the length before the text, copies it and frees it.
Answer Call(const std::function<RIRA_SERVICE_ERROR_CODE(char16_t**)>& call) {
  Answer answer;
  char16_t* result = nullptr;
  answer.code = call(&result);
  // A null result has no length in front of it and nothing to free.
  if (result == nullptr) return answer;
  answer.made = true;
  std::uint32_t bytes = 0;
  // The length sits in the four bytes just before the text and counts bytes, not units: a text of
  // three units has 6. It is copied out with memcpy, so the read depends on neither alignment nor
  // the pointer's type.
  std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(result) - sizeof bytes, sizeof bytes);
  // The stored length decides how much is copied, not the closing 0.
  answer.text.assign(result, bytes / sizeof(char16_t));
  // Three things must agree: the byte count is even, a 0 unit stands right after the counted text,
  // and no 0 comes earlier. A count of 6 therefore needs result[3] to be 0 and the three units
  // before it not to be.
  if (bytes % 2 != 0 || result[bytes / 2] != 0 ||
      std::char_traits<char16_t>::length(result) * 2 != bytes) {
    // A text may hold no 0 of its own; the length must match it.
    answer.code = -2;
  }
  // The text has been copied by now. The pointer handed back must be the one received, not the
  // start of the length.
  plotvaneFreeString(result);
  return answer;
}

// kSame: exact, and a second call answers the same.
enum class Match { kExact, kPrefix, kNotEmpty, kSame };

struct Case {
  const char* name;
  // May be run twice by Check, so it must own or safely refer to what it passes and must not use
  // it up.
  std::function<RIRA_SERVICE_ERROR_CODE(char16_t**)> call;
  RIRA_SERVICE_ERROR_CODE code;
  Match match;
  std::u16string text;
};

// Runs a case and narrows ok step by step, so a failed step skips the later ones, including the
// second call. It prints one line however many things were wrong.
void Check(const Case& c) {
  const Answer answer = Call(c.call);
  // A text must be made in every case, even where the expected one is empty: a null result fails.
  bool ok = answer.made && answer.code == c.code;
  if (ok && (c.match == Match::kExact || c.match == Match::kSame)) ok = answer.text == c.text;
  // The second call runs after the first text was freed. It catches state left over from the first
  // conversion, such as counters or names that run on.
  if (ok && c.match == Match::kSame) {
    const Answer again = Call(c.call);
    ok = again.made && again.code == c.code && again.text == answer.text;
  }
  // With a start of 0, rfind can match only at the beginning, so this is a test for a prefix that
  // does not search the rest of a long text.
  if (ok && c.match == Match::kPrefix) ok = answer.text.rfind(c.text, 0) == 0;
  if (ok && c.match == Match::kNotEmpty) ok = !answer.text.empty();
  if (!ok) {
    ++failures;
    std::printf("FAIL %s: code %d%s, text \"%s\"; expected %d, \"%s\"\n", c.name, answer.code,
                answer.made ? "" : " (no text)", Printable(answer.text).c_str(), c.code,
                Printable(c.text).c_str());
  }
}

// convertSingleDiagramUtf8 on a block (null: no block): the length before the bytes, the text
// freed by plotvaneFreeUtf8String; kSame compares a second call too.
struct Utf8Case {
  const char* name;
  // Not owned: it points at a block held in main, which must outlive the case. Null means that no
  // block at all is passed.
  const std::string* bytes;
  // Kept apart from the string so that a case can claim less than it holds, such as half of a
  // drawing to cut it short.
  std::size_t size;
  int32_t isTemplate;
  RIRA_SERVICE_ERROR_CODE code;
  Match match;
  std::string text;
};

// Returns false when no text was made; the code is set even then. As in Call, a text whose length
// and closing 0 disagree turns the code into -2.
bool CallUtf8(const Utf8Case& c, RIRA_SERVICE_ERROR_CODE& code, std::string& text) {
  char* result = nullptr;
  const PlotvaneBlock b{c.bytes != nullptr ? c.bytes->data() : nullptr, c.size};
  // Without bytes the block's address is replaced by null, so the library sees a missing block and
  // not one of size 0.
  code = convertSingleDiagramUtf8(c.bytes != nullptr ? &b : nullptr, &result, c.isTemplate);
  if (result == nullptr) return false;
  std::uint32_t bytes = 0;
  // The length counts bytes, and a char is one byte, so it needs no halving as in the UTF-16 call.
  std::memcpy(&bytes, result - sizeof bytes, sizeof bytes);
  text.assign(result, bytes);
  if (result[bytes] != '\0' || std::strlen(result) != bytes) code = -2;
  plotvaneFreeUtf8String(result);
  return true;
}

// The text is compared in full whatever the match says, so a case with kPrefix or kNotEmpty would
// be held to the exact text too. Only kSame changes anything, by adding the second call.
void CheckUtf8(const Utf8Case& c) {
  RIRA_SERVICE_ERROR_CODE code = -1;
  std::string text;
  bool ok = CallUtf8(c, code, text) && code == c.code && text == c.text;
  if (ok && c.match == Match::kSame) {
    RIRA_SERVICE_ERROR_CODE again = -1;
    std::string second;
    ok = CallUtf8(c, again, second) && again == c.code && second == text;
  }
  if (!ok) {
    ++failures;
    std::printf("FAIL %s (UTF-8): code %d, text \"%s\"; expected %d\n", c.name, code,
                text.substr(0, 160).c_str(), c.code);
  }
}

// Nothing may appear in the per-user folders the test gives the process.
void CheckFolderEmpty(const char* variable) {
  const char* path = std::getenv(variable);
  if (path == nullptr) return;
  DIR* dir = opendir(path);
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    // These two names are listed for every folder. Any other entry is a failure of its own, hidden
    // files and subfolders included.
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      ++failures;
      std::printf("FAIL the library wrote %s/%s\n", path, entry->d_name);
    }
  }
  closedir(dir);
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage ends with 2, which keeps it apart from the 1 of failing cases.
  if (argc != 3) {
    std::fprintf(stderr, "usage: plotvane_host <fixture folder> <golden folder>\n");
    return 2;
  }
  // Must come before the first Read below, which builds its path from this folder.
  folder = argv[1];
  goldenFolder = argv[2];
  const auto golden = [](const char* name) { return Utf16(ReadFile(goldenFolder + "/" + name)); };
  const std::u16string stored = Utf16(Read("stored.svg"));
  const std::u16string svgFile = Utf16(Read("drawing.svg"));
  const auto path = [](const char* name) { return Utf16(folder + "/" + name); };
  const auto text = [](const char* name) { return Utf16(Read(name)); };
  // The blocks are named variables because the cases keep pointers to them; they have to live
  // until the last case has run.
  const std::string drawingBlock = Read("drawing.block");
  const std::string rectBlock = Read("rect.block");
  const std::string workbookBlock = Read("workbook.block");
  // An SVG text passed where a stored drawing is expected, as an example of bytes from another
  // format.
  const std::string foreignBlock = Read("drawing.svg");
  const std::string sceneBlock = Read("scene.block");
  const std::string linesBlock = Read("lines.block");
  const std::string offsetsBlock = Read("offsets.block");
  const std::string calloutsBlock = Read("callouts.block");
  const std::string plansBlock = Read("plans.block");
  const std::string markingsBlock = Read("markings.block");
  const std::string symbolLinesBlock = Read("symbollines.block");
  const std::string symbolsBlock = Read("symbols.block");
  // Counter tops.
  const std::string counterTopsBlock = Read("countertops.block");
  // Articulated symbols.
  const std::string articBlock = Read("artic.block");
  const std::string streetsBlock = Read("streets.block");
  const std::string junctionsBlock = Read("junctions.block");
  const std::string surfacesBlock = Read("surfaces.block");
  const std::u16string noJson = u"The JSON description of a case is not available yet.";

  // The path is converted while the table is built and stored in the returned function, so the
  // pointer given to the export stays valid on a second call as well.
  const auto byPath = [&](auto fn, const char* name) {
    return [fn, p = path(name)](char16_t** r) { return fn(p.c_str(), r); };
  };
  // The export gets only a pointer and no length, so the text ends at its first 0 unit.
  const auto byText = [&](auto fn, std::u16string t) {
    return [fn, t = std::move(t)](char16_t** r) { return fn(t.c_str(), r); };
  };
  // Keeps a pointer to the bytes, not a copy, and builds the small block record anew on each call.
  // A null pointer gives the call without a block; a size of 0 gives a block that is there but
  // empty.
  const auto block = [](const std::string* bytes, std::size_t size, int32_t isTemplate) {
    return [bytes, size, isTemplate](char16_t** r) {
      if (bytes == nullptr) return convertSingleDiagram(nullptr, r, isTemplate);
      const PlotvaneBlock b{bytes->data(), size};
      return convertSingleDiagram(&b, r, isTemplate);
    };
  };

  // Building the table only reads files and makes functions; no export runs until the loop below.
  // The order matters at the top: the two initialize cases come first, and the second shows that
  // repeating the call succeeds with an empty text.
  const std::vector<Case> cases = {
      {"initialize", [](char16_t** r) { return initializePlotvane(r); }, 0, Match::kExact, u""},
      {"initialize again", [](char16_t** r) { return initializePlotvane(r); }, 0, Match::kExact,
       u""},
      // The stored SVG text comes back unchanged by every road.
      {"case by path", byPath(loadDiagramFromFile, "case.qtv"), 0, Match::kExact, stored},
      {"case named .txt", byPath(loadDiagramFromFile, "case.txt"), 0, Match::kExact, stored},
      {"case named .svg", byPath(loadDiagramFromFile, "case.svg"), 0, Match::kExact, stored},
      {"case as template", byPath(convertLegacyDiagramToTemplate, "case.qtv"), 0, Match::kExact,
       stored},
      {"base64", byText(convertLegacyDiagram, text("case.b64")), 0, Match::kExact, stored},
      {"base64 folded", byText(convertLegacyDiagram, text("case-folded.b64")), 0, Match::kExact,
       stored},
      {"data URI", byText(convertLegacyDiagram, text("case-uri.txt")), 0, Match::kExact, stored},
      {"letter pairs", byText(convertLegacyDiagram, text("archive.pairs")), 0, Match::kExact,
       stored},
      {"single-file archive", byPath(loadDiagramFromFile, "archive.pvd"), 0, Match::kExact, stored},
      {"SVG file", byPath(loadDiagramFromFile, "drawing.svg"), 0, Match::kExact, svgFile},
      // Drawings without stored text are converted.
      {"no stored SVG", byPath(loadDiagramFromFile, "plain.qtv"), 0, Match::kSame,
       golden("convert_plain.svg")},
      {"scene by path", byPath(loadDiagramFromFile, "scene.qtv"), 0, Match::kSame,
       golden("convert_scene.svg")},
      {"scene from base64", byText(convertLegacyDiagram, text("scene.b64")), 0, Match::kSame,
       golden("convert_scene.svg")},
      {"symbol drawing", byPath(loadDiagramFromFile, "symbol.qtv"), 0, Match::kSame,
       golden("convert_symbol.svg")},
      {"diagram template", byPath(convertLegacyDiagramToTemplate, "template.qtv"), 0, Match::kSame,
       golden("convert_template.svg")},
      {"diagram template saved by the program",
       byPath(convertLegacyDiagramToTemplate, "template-saved.qtv"), 0, Match::kSame,
       golden("convert_template.svg")},
      // No drawing: 0 and empty from text, 1 and empty from a file.
      {"no drawing, base64", byText(convertLegacyDiagram, text("empty.b64")), 0, Match::kExact,
       u""},
      {"no drawing, file", byPath(loadDiagramFromFile, "empty.qtv"), 1, Match::kExact, u""},
      {"forms only, base64", byText(convertLegacyDiagram, text("forms.b64")), 0, Match::kExact,
       u""},
      {"forms only, file", byPath(loadDiagramFromFile, "forms.qtv"), 1, Match::kExact, u""},
      // Input that cannot be read: 2 with a message, never 0.
      {"empty text", byText(convertLegacyDiagram, u""), 2, Match::kNotEmpty, u""},
      {"null text", [](char16_t** r) { return convertLegacyDiagram(nullptr, r); }, 2,
       Match::kNotEmpty, u""},
      {"broken base64", byText(convertLegacyDiagram, u"0M8R4KGxGu!!"), 2, Match::kPrefix,
       u"Dravelin document string decoding error"},
      {"foreign letter pairs", byText(convertLegacyDiagram, u"PPPPPPPPPPPPPPPPPPPPPPPP"), 2,
       Match::kNotEmpty, u""},
      {"missing file", byPath(loadDiagramFromFile, "missing.pvd"), 1, Match::kPrefix,
       u"File open error: "},
      // One drawing in memory.
      {"null block", block(nullptr, 0, 0), 2, Match::kExact, u"Diagram deserialization failed"},
      {"shape that is no drawing", block(&rectBlock, rectBlock.size(), 0), 2, Match::kExact,
       u"Diagram deserialization failed"},
      {"truncated drawing", block(&drawingBlock, drawingBlock.size() / 2, 0), 2, Match::kExact,
       u"Diagram deserialization schema error"},
      {"empty block", block(&drawingBlock, 0, 0), 2, Match::kExact,
       u"Diagram deserialization schema error"},
      {"class that is no shape", block(&workbookBlock, workbookBlock.size(), 0), 2, Match::kExact,
       u"Diagram deserialization schema error"},
      {"foreign bytes", block(&foreignBlock, foreignBlock.size(), 0), 2, Match::kExact,
       u"Diagram deserialization schema error"},
      // A drawing in memory is converted even when it keeps stored SVG text.
      {"drawing", block(&drawingBlock, drawingBlock.size(), 0), 0, Match::kSame,
       golden("convert_plain.svg")},
      {"scene", block(&sceneBlock, sceneBlock.size(), 0), 0, Match::kSame,
       golden("convert_scene.svg")},
      {"scene as template", block(&sceneBlock, sceneBlock.size(), 1), 0, Match::kSame,
       golden("convert_scene_template.svg")},
      {"lines", block(&linesBlock, linesBlock.size(), 0), 0, Match::kSame,
       golden("convert_lines.svg")},
      {"lines over offset arcs", block(&offsetsBlock, offsetsBlock.size(), 0), 0, Match::kSame,
       golden("convert_offsets.svg")},
      {"callouts", block(&calloutsBlock, calloutsBlock.size(), 0), 0, Match::kSame,
       golden("convert_callouts.svg")},
      {"floor plans", block(&plansBlock, plansBlock.size(), 0), 0, Match::kSame,
       golden("convert_plans.svg")},
      {"road markings", block(&markingsBlock, markingsBlock.size(), 0), 0, Match::kSame,
       golden("convert_markings.svg")},
      {"symbol lines", block(&symbolLinesBlock, symbolLinesBlock.size(), 0), 0, Match::kSame,
       golden("convert_symbollines.svg")},
      {"placed and link symbols", block(&symbolsBlock, symbolsBlock.size(), 0), 0, Match::kSame,
       golden("convert_symbols.svg")},
      // Counter tops.
      {"counter tops", block(&counterTopsBlock, counterTopsBlock.size(), 0), 0, Match::kSame,
       golden("convert_countertops.svg")},
      {"articulated symbols", block(&articBlock, articBlock.size(), 0), 0, Match::kSame,
       golden("convert_artic.svg")},
      {"streets", block(&streetsBlock, streetsBlock.size(), 0), 0, Match::kSame,
       golden("convert_streets.svg")},
      {"case of streets by path", byPath(loadDiagramFromFile, "streets.qtv"), 0, Match::kSame,
       golden("convert_streets.svg")},
      {"junctions", block(&junctionsBlock, junctionsBlock.size(), 0), 0, Match::kSame,
       golden("convert_junctions.svg")},
      {"surface junctions", block(&surfacesBlock, surfacesBlock.size(), 0), 0, Match::kSame,
       golden("convert_surfaces.svg")},
      // The JSON description is not there yet; reading failures keep their messages.
      {"JSON by path", byPath(loadDravelinFromFile, "case.qtv"), 1, Match::kExact, noJson},
      {"JSON from base64", byText(loadDravelinFromString, text("case.b64")), 1, Match::kExact,
       noJson},
      {"JSON of a missing file", byPath(loadDravelinFromFile, "missing.pvd"), 1, Match::kPrefix,
       u"File open error: "},
  };
  for (const Case& c : cases) Check(c);
  // The UTF-8 entry: the goldens' own bytes, the same messages.
  const auto goldenBytes = [](const char* name) { return ReadFile(goldenFolder + "/" + name); };
  // The expected texts are the golden files' bytes without conversion. The blocks and messages
  // repeat cases from the table above, so both entries are held to the same results.
  const std::vector<Utf8Case> utf8Cases = {
      {"drawing", &drawingBlock, drawingBlock.size(), 0, 0, Match::kSame,
       goldenBytes("convert_plain.svg")},
      {"scene", &sceneBlock, sceneBlock.size(), 0, 0, Match::kSame,
       goldenBytes("convert_scene.svg")},
      {"scene as template", &sceneBlock, sceneBlock.size(), 1, 0, Match::kSame,
       goldenBytes("convert_scene_template.svg")},
      {"null block", nullptr, 0, 0, 2, Match::kExact, "Diagram deserialization failed"},
      {"truncated drawing", &drawingBlock, drawingBlock.size() / 2, 0, 2, Match::kExact,
       "Diagram deserialization schema error"},
  };
  for (const Utf8Case& c : utf8Cases) CheckUtf8(c);
  // Freeing null must do nothing. There is no result to compare, so a crash or a report from the
  // memory checker is what would show a failure.
  plotvaneFreeString(nullptr);
  plotvaneFreeUtf8String(nullptr);
  // Comes after all texts are freed and before the folders are looked at, so that files written
  // while shutting down are found too.
  finalizePlotvane();
  for (const char* variable :
       {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    CheckFolderEmpty(variable);
  }
  if (failures == 0) std::printf("every case holds\n");
  // The count itself is not returned: an exit status keeps only its low eight bits, so 256
  // failures would read as success.
  return failures == 0 ? 0 : 1;
}
