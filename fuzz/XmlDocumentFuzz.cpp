// Fuzz target of the XML classes: loads the bytes as a document, walks every element with the
// cursor, searches the path that the root's "path" attribute gives, saves and checks that what was
// written loads again and is stable; then walks the same bytes with the streaming reader.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string>
#include <string_view>

#include "fw/core/XmlDocument.h"
#include "fw/core/XmlStreamReader.h"

namespace {

fw::XmlLimits Limits() {
  fw::XmlLimits limits;
  limits.maxBytes = 1 << 20;
  limits.maxDepth = 256;
  return limits;
}

void Visit(fw::XmlDocument& doc, int count) {
  (void)doc.GetTagName();
  (void)doc.GetData();
  for (int i = 0; !doc.GetAttribName(i).empty(); ++i) (void)doc.GetAttrib(doc.GetAttribName(i));
  // The child search below moves the cursor, so the position is saved here and restored before
  // Walk enters the element.
  doc.SavePos(L"visit");
  while (doc.FindChildElem()) (void)doc.GetChildData();
  if (!doc.RestorePos(L"visit")) __builtin_trap();
  // Nested elements repeat their content in each ancestor's sub-document, so the cap keeps large
  // inputs from growing slow.
  if (count < 64) (void)doc.GetSubDoc();
}

// Walks depth first without recursion. For <r><a/><b/></r> depth goes 1 at r, 2 at a, back to 1, 2
// at b, 1, then 0, where no sibling is left and the loop ends. IntoElem must succeed even on an
// element without children.
void Walk(fw::XmlDocument& doc) {
  doc.ResetPos();
  int depth = 0;
  int count = 0;
  while (true) {
    if (doc.FindElem()) {
      Visit(doc, count++);
      if (!doc.IntoElem()) __builtin_trap();
      ++depth;
    } else {
      if (depth == 0) break;
      if (!doc.OutOfElem()) __builtin_trap();
      --depth;
    }
  }
}

void Edit(fw::XmlDocument& doc) {
  doc.ResetPos();
  if (!doc.FindElem()) return;
  (void)doc.SetAttrib(L"fuzz", L"<\"&\x01'>");
  (void)doc.AddChildElem(L"added", L"]]>\r\n");
  (void)doc.SetChildData(L"x]]>y", true);
  (void)doc.AddChildSubDoc(L"<sub a=\"1\"><b/></sub>");
  if (doc.IntoElem() && doc.FindElem()) (void)doc.RemoveElem();
}

// The first save may differ from the source text, but saving what was reloaded must give the same
// bytes again. The byte limit is raised to 64 MiB because escaping lengthens text, as when one &
// becomes the five bytes of &amp;.
void CheckRoundTrip(const fw::XmlDocument& doc) {
  fw::XmlLimits roomy = Limits();
  roomy.maxBytes = 64 << 20;
  fw::XmlDocument again(roomy);
  if (!again.SetDocBytes(doc.GetDocBytes())) __builtin_trap();
  const std::string once = again.GetDocBytes();
  fw::XmlDocument third(roomy);
  if (!third.SetDocBytes(once) || third.GetDocBytes() != once) __builtin_trap();
}

// The memory file is reached through its /proc path, so fd stays open until the reader is
// destroyed at the end of the inner block.
void Stream(const std::uint8_t* data, std::size_t size) {
  const int fd = memfd_create("xml", 0);
  if (fd < 0) return;
  if (write(fd, data, size) == static_cast<ssize_t>(size)) {
    fw::XmlStreamReader reader(Limits());
    if (reader.Open(L"/proc/self/fd/" + std::to_wstring(fd))) {
      int depth = 0;
      int count = 0;
      while (true) {
        if (reader.FindElem()) {
          (void)reader.GetAttrib(L"a");
          // Elements 3, 6, 9 and so on are taken whole and the others entered, which mixes both
          // ways of moving on.
          if (++count % 3 == 0) {
            (void)reader.GetSubDoc();
          } else if (reader.IntoElem()) {
            ++depth;
          }
        } else if (depth == 0 || !reader.OutOfElem()) {
          // A failed OutOfElem just ends the loop, since these bytes are streamed even when
          // SetDocBytes refused them.
          break;
        } else {
          --depth;
        }
      }
    }
  }
  close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fw::XmlDocument doc(Limits());
  if (doc.SetDocBytes(bytes)) {
    Walk(doc);
    // The root's "path" attribute is searched as a path.
    doc.ResetPos();
    const std::wstring path = doc.FindElem() ? doc.GetAttrib(L"path") : std::wstring();
    doc.ResetPos();
    (void)doc.FindElem(path);
    (void)doc.FindChildElem(path);
    CheckRoundTrip(doc);
    Edit(doc);
    CheckRoundTrip(doc);
  }
  Stream(data, size);
  return 0;
}
