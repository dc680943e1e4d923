// The version block's nodes: length, value length, type, key, value, children, 4-byte aligned.
#include "foundation/VersionBlockWriter.h"

#include <stdexcept>

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutU16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(Bytes& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

void PutText(Bytes& out, const std::u16string& text) {
  for (const char16_t unit : text) PutU16(out, unit);
  PutU16(out, 0);
}

void Pad(Bytes& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

// One node: header, key, value, then the children, each already a node of its own. The
// children are appended at offsets aligned within the whole block, so the node starts aligned.
Bytes NodeBytes(const std::u16string& key, std::uint16_t valueLength, std::uint16_t type,
                const Bytes& value, const std::vector<Bytes>& children) {
  Bytes out;
  PutU16(out, 0);
  PutU16(out, valueLength);
  PutU16(out, type);
  PutText(out, key);
  Pad(out);
  out.insert(out.end(), value.begin(), value.end());
  for (const Bytes& child : children) {
    Pad(out);
    out.insert(out.end(), child.begin(), child.end());
  }
  if (out.size() > 0xFFFF) throw std::length_error("version block node longer than 65535 bytes");
  out[0] = static_cast<std::uint8_t>(out.size() & 0xFF);
  out[1] = static_cast<std::uint8_t>((out.size() >> 8) & 0xFF);
  return out;
}

}  // namespace

std::vector<std::uint8_t> VersionBlockWriter::Write(const Version& version,
                                                    const std::vector<Entry>& entries) {
  const std::uint32_t ms = static_cast<std::uint32_t>(version[0]) << 16 | version[1];
  const std::uint32_t ls = static_cast<std::uint32_t>(version[2]) << 16 | version[3];
  Bytes fixed;
  PutU32(fixed, 0xFEEF04BD);  // signature
  PutU32(fixed, 0x00010000);  // structure version
  PutU32(fixed, ms);          // file version
  PutU32(fixed, ls);
  PutU32(fixed, ms);  // product version
  PutU32(fixed, ls);
  PutU32(fixed, 0x3F);        // flags mask
  PutU32(fixed, 0);           // flags
  PutU32(fixed, 0x00040004);  // operating system
  PutU32(fixed, 1);           // file type: application
  PutU32(fixed, 0);           // subtype
  PutU32(fixed, 0);           // date
  PutU32(fixed, 0);

  std::vector<Bytes> strings;
  for (const auto& [name, value] : entries) {
    Bytes text;
    PutText(text, value);
    strings.push_back(NodeBytes(name, static_cast<std::uint16_t>(value.size() + 1), 1, text, {}));
  }
  const Bytes table = NodeBytes(u"040904b0", 0, 1, {}, strings);
  const Bytes stringInfo = NodeBytes(u"StringFileInfo", 0, 1, {}, {table});
  Bytes translation;
  PutU16(translation, 0x0409);
  PutU16(translation, 0x04b0);
  const Bytes var = NodeBytes(u"Translation", 4, 0, translation, {});
  const Bytes varInfo = NodeBytes(u"VarFileInfo", 0, 1, {}, {var});
  return NodeBytes(u"VS_VERSION_INFO", static_cast<std::uint16_t>(fixed.size()), 0, fixed,
                   {stringInfo, varInfo});
}
