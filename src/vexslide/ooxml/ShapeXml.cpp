// Building blocks of new shapes.
#include "vexslide/ooxml/ShapeXml.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "fw/core/PosixPath.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Relationships.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/VexError.h"

namespace vex::ooxml {

namespace {

// The size of an embedded file that exists and is within the limit; its text names it.
std::uintmax_t CheckedEmbeddedSize(const std::filesystem::path& path, std::uintmax_t limit,
                                   const std::wstring& named) {
  // The error_code overload keeps filesystem exceptions from escaping: any failure to get the size
  // becomes a VexError with kErrFileNotFound that carries the system's code.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) throw VexError(kErrFileNotFound, named + L" does not exist.", error.value());
  // A file of exactly limit bytes passes. The shift turns bytes into MiB for the message, so a
  // limit of 536870912 is shown as 512.
  if (size > limit) {
    throw VexError(kErrBadArgument,
                   named + L" is too large (more than " + std::to_wstring(limit >> 20) + L" MiB).");
  }
  return size;
}

}  // namespace

// Loads the whole file into memory, so it suits cases where the full content is needed at once;
// ReadEmbeddedFileHead does the same checks but never holds more than one chunk plus the head.
std::string ReadEmbeddedFile(std::wstring_view fileName, std::uintmax_t limit,
                             std::wstring_view what) {
  const std::wstring named = L"The " + std::wstring(what) + L" file " + std::wstring(fileName);
  const std::filesystem::path path = fw::ToPosixPath(fileName);
  const std::uintmax_t size = CheckedEmbeddedSize(path, limit, named);
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // There is no separate test for a failed open: reading from an unopened stream fails too. A file
  // that shrank after its size was taken also ends here, because a short read sets the fail state.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    throw VexError(kErrFileNotFound, named + L" could not be read.", errno);
  }
  return bytes;
}

namespace {

// The file's path as parts kept in files name it: absolute, so a later change of the working
// folder does not matter.
std::string EmbeddedPath(std::wstring_view fileName) {
  // If the absolute path cannot be formed, the path is used as given, so this step does not throw
  // for it.
  const std::filesystem::path path = fw::ToPosixPath(fileName);
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? path : absolute).string();
}

}  // namespace

// Builds the path with the same EmbeddedPath as ReadEmbeddedFileHead, so both name the file by the
// same string. A relative fileName therefore has to be passed while the working folder is still
// the one it was embedded under.
void HoldEmbeddedFile(Package& package, std::wstring_view fileName) {
  package.HoldFileBytes(EmbeddedPath(fileName));
}

EmbeddedFile ReadEmbeddedFileHead(std::wstring_view fileName, std::uintmax_t limit,
                                  std::wstring_view what, std::size_t headBytes) {
  const std::wstring named = L"The " + std::wstring(what) + L" file " + std::wstring(fileName);
  const std::filesystem::path path = fw::ToPosixPath(fileName);
  const std::uintmax_t size = CheckedEmbeddedSize(path, limit, named);
  // The path and size are final here; the CRC stays 0 until the whole file has been read.
  EmbeddedFile embedded{{EmbeddedPath(fileName), size, 0}, {}};
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  std::ifstream in(path, std::ios::binary);
  uLong crc = crc32_z(0, nullptr, 0);
  // The buffer is no larger than the file, so a small picture does not cost a full chunk.
  std::string chunk(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kChunk)), '\0');
  // A file of 2.5 MiB is read as 1, 1 and 0.5 MiB. An empty file skips the loop and keeps an empty
  // head and the starting CRC of 0.
  for (std::uintmax_t left = size; left > 0;) {
    const auto n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, kChunk));
    if (!in.read(chunk.data(), static_cast<std::streamsize>(n))) {
      throw VexError(kErrFileNotFound, named + L" could not be read.", errno);
    }
    // The CRC is carried from chunk to chunk, which gives the same value as one pass over all the
    // bytes.
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(chunk.data()), n);
    // Only the first chunk fills the head, so it holds the smallest of headBytes, the file size
    // and 1 MiB.
    if (embedded.head.empty() && headBytes > 0) {
      embedded.head.assign(chunk.data(), std::min(n, headBytes));
    }
    left -= n;
  }
  embedded.file.crc = static_cast<std::uint32_t>(crc);
  return embedded;
}

void CheckBox(float left, float top, float width, float height) {
  if (width < 0 || height < 0) {
    throw VexError(kErrBadArgument, L"A shape cannot have a negative width or height.");
  }
  // The conversion is called only for its range check and the result is dropped. Doing it here
  // means that the same conversions in SetBoxXml do not fail after elements have been added.
  for (const float measure : {left, top, width, height}) (void)PointsToEmu(measure);
}

// Appends without looking for existing children, so xfrm must not have a box yet. The offset goes
// before the extent, as the schema orders them.
void SetBoxXml(pugi::xml_node xfrm, float left, float top, float width, float height) {
  pugi::xml_node off = xfrm.append_child("a:off");
  off.append_attribute("x") = static_cast<long long>(PointsToEmu(left));
  off.append_attribute("y") = static_cast<long long>(PointsToEmu(top));
  pugi::xml_node ext = xfrm.append_child("a:ext");
  ext.append_attribute("cx") = static_cast<long long>(PointsToEmu(width));
  ext.append_attribute("cy") = static_cast<long long>(PointsToEmu(height));
}

// Returns the group, not the p:cNvPr, because callers still have to append the kind's own
// properties and the p:nvPr after it.
pugi::xml_node AddNonVisual(pugi::xml_node shape, const char* group, int id,
                            const std::string& name) {
  pugi::xml_node nv = shape.append_child(group);
  pugi::xml_node props = nv.append_child("p:cNvPr");
  props.append_attribute("id") = id;
  props.append_attribute("name") = name.c_str();
  return nv;
}

// Returns the p:spPr so that a caller can append a fill after the geometry, as AddTextbox does
// with a:noFill.
pugi::xml_node AddShapeProps(pugi::xml_node shape, const char* geometry, float left, float top,
                             float width, float height) {
  pugi::xml_node props = shape.append_child("p:spPr");
  SetBoxXml(props.append_child("a:xfrm"), left, top, width, height);
  pugi::xml_node geom = props.append_child("a:prstGeom");
  geom.append_attribute("prst") = geometry;
  geom.append_child("a:avLst");
  return props;
}

namespace {

// ".<extension>".
std::string Suffix(std::string_view extension) {
  std::string suffix(1, '.');
  suffix.append(extension.data(), extension.size());
  return suffix;
}

}  // namespace

// The part name is chosen first because storing the bytes, setting the content type and forming
// the target all depend on it. The caller must still add a relationship to the returned target.
std::string EmbedPart(Slide& slide, std::string_view stem, std::string_view extension,
                      std::string_view contentType, std::string bytes) {
  Deck& deck = slide.Deck();
  const std::string part = deck.NewPartName("ppt/media/", stem, Suffix(extension));
  deck.Parts().Put(part, std::move(bytes));
  deck.SetContentType(part, contentType);
  return Relationships::RelativeTarget(slide.PartName(), part);
}

std::string EmbedFilePart(Slide& slide, std::string_view stem, std::string_view extension,
                          std::string_view contentType, Package::FileBytes file) {
  Deck& deck = slide.Deck();
  const std::string part = deck.NewPartName("ppt/media/", stem, Suffix(extension));
  // Only the file's description is stored here, so the file must stay unchanged until the save or
  // until HoldEmbeddedFile has been called.
  deck.Parts().PutFile(part, std::move(file));
  deck.SetContentType(part, contentType);
  return Relationships::RelativeTarget(slide.PartName(), part);
}

// Expects an empty pic and appends the non-visual group, the fill and the shape properties in
// schema order. The relationship imageRel must exist already, since r:embed refers to it by id.
pugi::xml_node FillPictureXml(pugi::xml_node pic, int id, const std::string& name,
                              const std::string& imageRel, float left, float top, float width,
                              float height) {
  pugi::xml_node nv = AddNonVisual(pic, "p:nvPicPr", id, name);
  nv.append_child("p:cNvPicPr").append_child("a:picLocks").append_attribute("noChangeAspect") = 1;
  pugi::xml_node nvPr = nv.append_child("p:nvPr");
  pugi::xml_node fill = pic.append_child("p:blipFill");
  fill.append_child("a:blip").append_attribute("r:embed") = imageRel.c_str();
  fill.append_child("a:stretch").append_child("a:fillRect");
  AddShapeProps(pic, "rect", left, top, width, height);
  return nvPr;
}

}  // namespace vex::ooxml
