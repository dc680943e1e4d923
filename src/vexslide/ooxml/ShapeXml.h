// Building blocks of new shapes: a file read to embed (bounded), the embedded part, the box check
// and the XML of the box, the non-visual group, the shape properties and a picture's elements.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "vexslide/ooxml/Package.h"

namespace vex {
class Slide;
}  // namespace vex

namespace vex::ooxml {

// The file's bytes; kErrFileNotFound when it does not exist or cannot be read, kErrBadArgument
// above limit bytes. what names the kind of file in the messages ("picture", "video").
[[nodiscard]] std::string ReadEmbeddedFile(std::wstring_view fileName, std::uintmax_t limit,
                                           std::wstring_view what);
// A file to embed without holding its bytes: read through once in chunks for its size and
// CRC-32, its first bytes (up to headBytes) kept; the failures of ReadEmbeddedFile.
struct EmbeddedFile {
  Package::FileBytes file;
  std::string head;
};
[[nodiscard]] EmbeddedFile ReadEmbeddedFileHead(std::wstring_view fileName, std::uintmax_t limit,
                                                std::wstring_view what, std::size_t headBytes);
// The file embedded by ReadEmbeddedFileHead is about to go (a temporary made for it): the
// package's parts kept in it take its bytes now.
void HoldEmbeddedFile(Package& package, std::wstring_view fileName);
// Stores bytes as a new part ppt/media/<stem><n>.<extension> with its content type; the part's
// target relative to the slide, for the relationships that use it.
[[nodiscard]] std::string EmbedPart(Slide& slide, std::string_view stem, std::string_view extension,
                                    std::string_view contentType, std::string bytes);
// The same for a file's bytes, read when the deck is saved.
[[nodiscard]] std::string EmbedFilePart(Slide& slide, std::string_view stem,
                                        std::string_view extension, std::string_view contentType,
                                        Package::FileBytes file);
// A new shape's box, checked before anything is added: finite, in range, no negative size.
void CheckBox(float left, float top, float width, float height);
// a:off and a:ext of the box in xfrm.
void SetBoxXml(pugi::xml_node xfrm, float left, float top, float width, float height);
// The non-visual group (group element name) with its p:cNvPr.
pugi::xml_node AddNonVisual(pugi::xml_node shape, const char* group, int id,
                            const std::string& name);
// p:spPr with the box and a preset geometry.
pugi::xml_node AddShapeProps(pugi::xml_node shape, const char* geometry, float left, float top,
                             float width, float height);
// The content of a new p:pic: the non-visual group with locked aspect, the picture of the image
// relationship imageRel stretched over the box, and the box. Returns the p:nvPr.
pugi::xml_node FillPictureXml(pugi::xml_node pic, int id, const std::string& name,
                              const std::string& imageRel, float left, float top, float width,
                              float height);

}  // namespace vex::ooxml
