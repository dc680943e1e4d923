// Walks a large XML file element by element: expat suspended after every tag gives a stream of
// events that the forward-only cursor takes one at a time.
#include "fw/core/XmlStreamReader.h"

#include <expat.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/XmlEscape.h"
#include "fw/core/XmlPath.h"

namespace fw {
namespace {

// Expat pushes events through callbacks while callers want to pull elements, so the parser is
// suspended after a tag and its events wait in a queue. Pump feeds the file until something is
// queued, Next takes one event and tracks the depth, and the searches and readers are loops over
// Next. The cursor is the list of entered elements plus one main element. While main is open the
// depth is one more than the number entered; otherwise the two are equal, until the level's own
// end tag has been taken. A failure lasts until Open builds a new state.
constexpr int kChunk = 64 * 1024;

using Attribs = std::vector<std::pair<std::string, std::string>>;

struct Event {
  enum Kind { kStart, kEnd, kText } kind = kText;
  std::string name;
  Attribs attribs;
  std::string text;
};

struct Element {
  std::string name;
  Attribs attribs;
};

// All attribute predicates must hold; one without a value asks only that the attribute exists. The
// step's index is not looked at here, because only the caller knows how many matches went before.
bool Matches(const Event& event, const XmlPathStep& step) {
  if (!step.AnyName() && step.name != event.name) return false;
  for (const XmlPathStep::Attrib& wanted : step.attribs) {
    bool found = false;
    for (const auto& [name, value] : event.attribs) {
      if (name == wanted.name && (!wanted.value || *wanted.value == value)) found = true;
    }
    if (!found) return false;
  }
  return true;
}

// Leaves the tag without its closing bracket, since the caller learns only from the next event
// whether ">" or "/>" must follow.
void AppendStartTag(std::string& out, const std::string& name, const Attribs& attribs) {
  out += '<';
  out += name;
  for (const auto& [key, value] : attribs) xml::AppendAttrib(out, key, value);
}

}  // namespace

struct XmlStreamReader::Impl {
  enum class Main { kNone, kOpen, kClosed };

  XmlLimits limits;
  XML_Parser parser = nullptr;
  std::FILE* file = nullptr;
  std::wstring path;
  bool suspended = false;
  bool lastChunkFed = false;
  bool finished = false;
  bool failed = false;
  bool tooDeep = false;
  bool doctype = false;  // a declaration was met while they are refused
  // Can run ahead of depth: for "<a/>" expat reports the end tag although the start handler has
  // just suspended it, so this is back at 0 while the reader has yet to take the start.
  int parseDepth = 0;    // depth of the events produced
  std::deque<Event> queue;

  int depth = 0;  // depth of the events taken
  std::vector<Element> entered;
  Element main;
  Main state = Main::kNone;
  // Set once the end tag of the innermost entered element has been taken. Searches then stop at
  // once, and OutOf must not consume another end tag.
  bool levelEnded = false;
  std::string data;
  std::string subDoc;
  std::wstring error;
  std::wstring result;

  ~Impl() { Close(); }

  // Resets both pointers, so a second call, or the destructor after it, frees nothing twice.
  void Close() {
    if (parser != nullptr) XML_ParserFree(parser);
    if (file != nullptr) std::fclose(file);
    parser = nullptr;
    file = nullptr;
  }

  // Stopping with XML_FALSE is an abort that cannot be resumed. Expat then reports only a generic
  // error, so the flag tells Pump which message to give.
  static void OnDoctype(void* self, const XML_Char* /*name*/, const XML_Char* /*system*/,
                        const XML_Char* /*pub*/, int /*internal*/) {
    auto* impl = static_cast<Impl*>(self);
    impl->doctype = true;
    XML_StopParser(impl->parser, XML_FALSE);
  }

  static void OnEntity(void* self, const XML_Char* /*name*/, int /*parameter*/,
                       const XML_Char* /*value*/, int /*length*/, const XML_Char* /*base*/,
                       const XML_Char* /*system*/, const XML_Char* /*pub*/,
                       const XML_Char* /*notation*/) {
    auto* impl = static_cast<Impl*>(self);
    impl->doctype = true;
    XML_StopParser(impl->parser, XML_FALSE);
  }

  // Drops events still waiting, so nothing read before the failure is handed out after it. Answers
  // false so that callers can return it directly.
  bool Fail(std::string_view tag, std::string_view message) {
    failed = true;
    queue.clear();
    error = Utf8ToWide(message);
    result = Utf8ToWide(xml::ResultElement(tag, WideToUtf8(path), message));
    return false;
  }

  static void OnStart(void* self, const XML_Char* name, const XML_Char** atts) {
    auto* impl = static_cast<Impl*>(self);
    if (++impl->parseDepth > impl->limits.maxDepth) {
      impl->tooDeep = true;
      XML_StopParser(impl->parser, XML_FALSE);
      return;
    }
    Event event{Event::kStart, name, {}, {}};
    // Expat passes names and values alternately, ended by a null pointer.
    for (int i = 0; atts[i] != nullptr; i += 2) event.attribs.emplace_back(atts[i], atts[i + 1]);
    impl->queue.push_back(std::move(event));
    // XML_TRUE makes the stop resumable: the parse call returns as suspended and keeps the unread
    // rest of its buffer.
    XML_StopParser(impl->parser, XML_TRUE);
  }

  static void OnEnd(void* self, const XML_Char* name) {
    auto* impl = static_cast<Impl*>(self);
    --impl->parseDepth;
    impl->queue.push_back(Event{Event::kEnd, name, {}, {}});
    XML_StopParser(impl->parser, XML_TRUE);
  }

  static void OnText(void* self, const XML_Char* text, int length) {
    auto* impl = static_cast<Impl*>(self);
    // Expat may split one run of text over several calls, for instance at line ends or entities.
    // Pieces met within one parse call are joined; text that runs across chunks still arrives as
    // several events.
    if (impl->queue.empty() || impl->queue.back().kind != Event::kText) {
      impl->queue.push_back(Event{});
    }
    impl->queue.back().text.append(text, static_cast<std::size_t>(length));
  }

  // Parses on until an event is queued; false at the end of the file or on a failure.
  bool Pump() {
    if (failed) return false;
    while (queue.empty()) {
      if (failed || finished || parser == nullptr) return false;
      XML_Status status;
      // A suspended parser still holds unparsed input, so it must be resumed before another chunk
      // is read.
      if (suspended) {
        status = XML_ResumeParser(parser);
      } else {
        void* buffer = XML_GetBuffer(parser, kChunk);
        if (buffer == nullptr) return Fail("file_error", "Out of memory");
        const std::size_t read = std::fread(buffer, 1, kChunk, file);
        if (std::ferror(file) != 0) return Fail("file_error", "Read error");
        // Only an empty read marks the end. A file of 100000 bytes is fed as 65536, 34464 and then
        // 0 bytes, the last one telling expat that the document must be complete.
        lastChunkFed = read == 0;
        status =
            XML_ParseBuffer(parser, static_cast<int>(read), lastChunkFed ? XML_TRUE : XML_FALSE);
      }
      // The handlers' own stops also come back as XML_STATUS_ERROR, so their flags are tested
      // first to keep the specific message.
      if (tooDeep) return Fail("parse_error", "Elements nested too deeply");
      if (doctype) return Fail("parse_error", "Document type declarations are not accepted");
      if (status == XML_STATUS_ERROR) {
        return Fail("parse_error", std::string(XML_ErrorString(XML_GetErrorCode(parser))) +
                                       " at line " +
                                       std::to_string(XML_GetCurrentLineNumber(parser)));
      }
      suspended = status == XML_STATUS_SUSPENDED;
      // While the last call is suspended, events may still follow, so the end is declared only
      // when it runs through.
      if (!suspended && lastChunkFed) finished = true;
    }
    return true;
  }

  bool Next(Event& event) {
    if (!Pump()) return false;
    event = std::move(queue.front());
    queue.pop_front();
    if (event.kind == Event::kStart) ++depth;
    if (event.kind == Event::kEnd) --depth;
    return true;
  }

  int Level() const { return static_cast<int>(entered.size()); }

  // Discards events until the depth has fallen to the target; does nothing when it is already
  // there.
  bool ConsumeTo(int target) {
    Event event;
    while (depth > target) {
      if (!Next(event)) return false;
    }
    return true;
  }

  // Reads past the rest of an open main element, so that the next event belongs to the current
  // level. Main is marked closed first and keeps its name and attributes.
  bool SkipMain() {
    if (state != Main::kOpen) return true;
    state = Main::kClosed;
    return ConsumeTo(Level());
  }

  void Take(Event& event) {
    main = Element{std::move(event.name), std::move(event.attribs)};
    state = Main::kOpen;
    data.clear();
    subDoc.clear();
  }

  // Searches from the cursor onwards, not from the start of the level, and leaves the match open
  // with only its start tag read. When nothing matches, the level has been used up and there is no
  // main element.
  bool FindStep(const XmlPathStep& step) {
    if (levelEnded || !SkipMain()) return false;
    int count = 0;
    Event event;
    while (Next(event)) {
      if (event.kind == Event::kEnd) {
        levelEnded = true;
        break;
      }
      if (event.kind != Event::kStart) continue;
      // Only elements that match name and attributes are counted. For "b[2]" the first b raises
      // count to 1 and is skipped with its content, the second raises it to 2 and is taken.
      if (Matches(event, step) && (step.index == 0 || ++count == step.index)) {
        Take(event);
        return true;
      }
      if (!ConsumeTo(Level())) break;
    }
    state = Main::kNone;
    return false;
  }

  // Needs an element whose content is unread, so it fails after GetData or GetSubDoc. No event is
  // taken: the number entered catches up with the depth.
  bool Into() {
    if (state != Main::kOpen) return false;
    entered.push_back(std::move(main));
    main = {};
    state = Main::kNone;
    levelEnded = false;
    return true;
  }

  bool OutOf() {
    if (entered.empty()) return false;
    // The entered element's end tag must be consumed too, hence one below the current level,
    // unless a search has already taken it.
    if (!levelEnded && (!SkipMain() || !ConsumeTo(Level() - 1))) return false;
    main = std::move(entered.back());
    entered.pop_back();
    state = Main::kClosed;
    levelEnded = false;
    data.clear();
    subDoc.clear();
    return true;
  }

  // The position of an entered element among its siblings is not kept, so a step with an index
  // above 1 is never treated as the same.
  static bool SameStep(const Element& element, const XmlPathStep& step) {
    return step.index <= 1 &&
           Matches(Event{Event::kStart, element.name, element.attribs, {}}, step);
  }

  // Leaves the entered elements that the path does not run through, then searches on from
  // there; the root itself can be found only while nothing of it has been read.
  bool FindFromRoot(const XmlPath& path) {
    std::size_t shared = 0;
    // The last step is never compared, because it must be searched for. With a and b entered,
    // "/a/c" shares a, leaves b and then looks for c after it.
    while (shared + 1 < path.steps.size() && shared < entered.size() &&
           SameStep(entered[shared], path.steps[shared])) {
      ++shared;
    }
    while (entered.size() > shared) {
      if (!OutOf()) return false;
    }
    if (shared == 0) {
      const XmlPathStep& first = path.steps.front();
      // The root was found but not entered, so it can serve as the first step without being read
      // again.
      if (state == Main::kOpen && depth == 1) {
        if (!SameStep(main, first)) return false;
      } else if (state != Main::kNone || depth != 0 || !FindStep(first)) {
        return false;
      }
      shared = 1;
    } else if (!FindStep(path.steps[shared++])) {
      return false;
    }
    for (std::size_t i = shared; i < path.steps.size(); ++i) {
      if (!Into() || !FindStep(path.steps[i])) return false;
    }
    return true;
  }

  // Reads the open main element to its end, handing its own text out piece by piece.
  bool StreamMain(const std::function<bool(std::string_view)>& piece) {
    state = Main::kClosed;
    // Text directly inside main arrives at this depth; text of its children lies deeper and is
    // left out.
    const int level = Level() + 1;
    Event event;
    bool going = true;
    while (depth >= level) {
      if (!Next(event)) return false;
      // After a refusal the loop goes on without calling piece, so the cursor still ends up behind
      // the element.
      if (going && event.kind == Event::kText && depth == level) going = piece(event.text);
    }
    return going;
  }

  // Reads the open main element to its end, gathering its own text and, when asked, its markup.
  bool ReadMain(bool markup) {
    // Closed before reading, so a failure halfway cannot leave a partly read element that looks
    // enterable.
    state = Main::kClosed;
    const int level = Level() + 1;
    if (markup) AppendStartTag(subDoc, main.name, main.attribs);
    bool tagOpen = markup;  // a start tag still waiting for ">" or "/>"
    Event event;
    while (depth >= level) {
      if (!Next(event)) return false;
      if (event.kind == Event::kText && depth == level) data += event.text;
      if (markup) {
        if (tagOpen && event.kind != Event::kEnd) subDoc += '>';
        if (event.kind == Event::kStart) AppendStartTag(subDoc, event.name, event.attribs);
        if (event.kind == Event::kText) xml::AppendText(subDoc, event.text);
        // An end tag directly after its start tag gives the short form, so "<a></a>" is returned
        // as "<a/>".
        if (event.kind == Event::kEnd) subDoc += tagOpen ? "/>" : "</" + event.name + '>';
        tagOpen = event.kind == Event::kStart;
      }
      // Both buffers count towards the limit, so with markup the element's own text counts twice.
      // The test follows each event, before more is gathered.
      if (data.size() + subDoc.size() > limits.maxBytes) {
        data.clear();
        subDoc.clear();
        return Fail("parse_error", "Element is too large");
      }
    }
    return true;
  }
};

XmlStreamReader::XmlStreamReader(XmlLimits limits) : impl_(std::make_unique<Impl>()) {
  impl_->limits = limits;
}

// Defined here because destroying the pointer needs the complete Impl.
XmlStreamReader::~XmlStreamReader() = default;

bool XmlStreamReader::Open(std::wstring_view path) {
  const XmlLimits limits = impl_->limits;
  // Replacing the state closes any earlier file and clears its errors and position; only the
  // limits carry over.
  impl_ = std::make_unique<Impl>();
  Impl& impl = *impl_;
  impl.limits = limits;
  impl.path = std::wstring(path);
  const std::filesystem::path native = ToPosixPath(path);
  impl.file = std::fopen(native.c_str(), "rb");
  if (impl.file == nullptr) return impl.Fail("file_error", std::strerror(errno));
  struct stat st {};
  // Opening a directory for reading can succeed, so the type is checked on the opened file itself.
  if (::fstat(::fileno(impl.file), &st) != 0 || !S_ISREG(st.st_mode)) {
    impl.Close();
    return impl.Fail("file_error", "Not a file");
  }
  impl.parser = XML_ParserCreate(nullptr);
  if (impl.parser == nullptr) {
    impl.Close();
    return impl.Fail("file_error", "Out of memory");
  }
  // The callbacks get this address back, which stays valid because Impl lives on the heap and owns
  // the parser.
  XML_SetUserData(impl.parser, &impl);
  XML_SetElementHandler(impl.parser, &Impl::OnStart, &Impl::OnEnd);
  XML_SetCharacterDataHandler(impl.parser, &Impl::OnText);
  if (limits.refuseDocumentType) {
    XML_SetStartDoctypeDeclHandler(impl.parser, &Impl::OnDoctype);
    XML_SetEntityDeclHandler(impl.parser, &Impl::OnEntity);
  }
  return true;
}

void XmlStreamReader::Close() { impl_->Close(); }

bool XmlStreamReader::IsOpen() const { return impl_->parser != nullptr; }

bool XmlStreamReader::FindElem(std::wstring_view path) {
  if (path.empty() || path == L"*") return impl_->FindStep(AnyElementStep());
  const auto parsed = ParseXmlPath(WideToUtf8(path));
  if (!parsed || parsed->anchor == XmlPath::Anchor::kAnywhere) return false;
  if (parsed->anchor == XmlPath::Anchor::kRoot) return impl_->FindFromRoot(*parsed);
  // Every step but the first enters the element found before it. If "a/b" finds a but no b, the
  // cursor stays inside a, and OutOfElem leads back to it.
  for (std::size_t i = 0; i < parsed->steps.size(); ++i) {
    if ((i > 0 && !impl_->Into()) || !impl_->FindStep(parsed->steps[i])) return false;
  }
  return true;
}

bool XmlStreamReader::IntoElem() { return impl_->Into(); }

bool XmlStreamReader::OutOfElem() { return impl_->OutOf(); }

std::wstring XmlStreamReader::GetTagName() const {
  return impl_->state == Impl::Main::kNone ? std::wstring() : Utf8ToWide(impl_->main.name);
}

std::optional<std::wstring> XmlStreamReader::FindAttrib(std::wstring_view name) const {
  if (impl_->state == Impl::Main::kNone) return std::nullopt;
  const std::string key = WideToUtf8(name);
  for (const auto& [attribName, value] : impl_->main.attribs) {
    if (attribName == key) return Utf8ToWide(value);
  }
  return std::nullopt;
}

std::wstring XmlStreamReader::GetAttrib(std::wstring_view name) const {
  return FindAttrib(name).value_or(std::wstring());
}

std::wstring XmlStreamReader::GetData() {
  // The first call reads the element; later calls return the kept text. GetSubDoc gathers this
  // text as well, so GetData still works after it.
  if (impl_->state == Impl::Main::kOpen && !impl_->ReadMain(false)) return {};
  return Utf8ToWide(impl_->data);
}

std::wstring XmlStreamReader::GetSubDoc() {
  if (impl_->state == Impl::Main::kOpen && !impl_->ReadMain(true)) return {};
  return Utf8ToWide(impl_->subDoc);
}

bool XmlStreamReader::ReadData(const std::function<bool(std::string_view)>& piece) {
  // An element already read hands out no pieces; the answer then tells only whether the reader has
  // failed.
  if (impl_->state != Impl::Main::kOpen) return !impl_->failed;
  return impl_->StreamMain(piece);
}

const std::wstring& XmlStreamReader::GetError() const { return impl_->error; }

const std::wstring& XmlStreamReader::GetResult() const { return impl_->result; }

}  // namespace fw
