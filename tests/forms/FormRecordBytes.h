// Hand-written records of form items: the form item part (its flag word, the wrapper, the shape
// with its properties and style chain, the rectangle figure) and the whole object record of an
// item class around it. Tests describe an item with ItemPart and add the class's own fields.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/FormClasses.h"
#include "forms/FormItem.h"
#include "fw/core/Archive.h"
#include "model/ModelClasses.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"

namespace forms_test {

using test::Bytes;
using Props = std::vector<std::pair<std::uint16_t, std::u16string>>;

// The text node of a fixture.
struct TextNode {
  std::u16string text;
  std::int32_t height = 240;
  std::int32_t weight = 700;
  std::u16string face = u"Arial";
  std::uint8_t alignHorz = 1;
  std::uint8_t alignVert = 1;
  std::int16_t margin = 3;
  std::uint8_t include = 0x10;
};

// The form item part of a record.
struct ItemPart {
  int schema = formItem::kSchema;
  std::uint32_t itemFlags = 0;  // written from schema 4 on
  std::uint32_t wrapFlags = 0;
  std::int32_t id = 7;
  std::uint32_t shapeFlags = 0;
  Props props;
  std::optional<TextNode> text;
  // The head marked as having no fill, with an empty fill node closing the chain.
  bool noFill = false;
  std::u16string name;  // schema 2: the Name after the wrapper part
};

struct ItemBytes : test::ByteFields<ItemBytes> {
  // A flag word with its presence byte.
  ItemBytes& Flags(std::uint32_t word) { return word != 0 ? U8(1).U32(word) : U8(0); }

  ItemBytes& Text(const TextNode& node) {
    NewClass("ksText").U8(4).U8(2);
    I32(node.height).I32(0).I32(0).I32(0).I32(node.weight);
    U8(0).U8(0).U8(0).U8(1).U8(0).U8(0).U8(0).U8(0);
    for (std::size_t i = 0; i < 32; ++i) U16(i < node.face.size() ? node.face[i] : 0);
    Text16(node.text).U32(0);
    U8(1).I32(0).I16(0).U8(0);   // text colour black
    U8(1).I32(-1).I16(0).U8(0);  // no background colour
    U8(node.alignHorz).U8(node.alignVert).I16(node.margin).U8(2);
    return U8(2).U8(node.include).U8(0).Text16(u"");
  }
  // An empty fill node (no fill) ending the chain.
  ItemBytes& NoFillNode() {
    return NewClass("ksFill")
        .U8(3)
        .U16(0)
        .Count(0)
        .Count(0)
        .U8(2)
        .U8(0)
        .U8(0)
        .Text16(u"")
        .NoObject();
  }

  ItemBytes& Item(const ItemPart& part) {
    U8(static_cast<std::uint32_t>(part.schema));
    if (part.schema >= 4) Flags(part.itemFlags);
    U8(3).U32(part.wrapFlags);
    U8(5).I32(part.id).Flags(part.shapeFlags).Count(part.props.size());
    for (const auto& [id, text] : part.props) U16(id).Text16(text);
    // The style head, then its chain.
    U8(2).U16(0).U8(2).U8(part.noFill ? 2 : 0).U8(part.noFill ? 1 : 0).Text16(u"");
    if (part.text) Text(*part.text);
    if (part.noFill) {
      NoFillNode();
    } else {
      NoObject();
    }
    NewClass("cfRect").U8(1).U8(1).I16(100).I16(200).I32(400).I32(300).F64(0.0);
    if (part.schema == 2) Text16(part.name);
    return *this;
  }
};

// The classes of the models and of the form items, known to archive readers.
inline void RegisterClasses() {
  RegisterModelClasses();
  RegisterFormClasses();
}

// The object record of a shape, read through the class registry; every byte must be used.
inline std::unique_ptr<kShape> ReadShape(const Bytes& bytes) {
  return test::ReadObjectRecord<kShape>(bytes);
}

inline Bytes WriteShape(const kShape& shape) { return test::WriteObjectRecord(shape); }

}  // namespace forms_test
