// The frame a text body lives in.
#include "vexslide/ooxml/TextHost.h"

#include <string_view>

#include "vexslide/ooxml/DeckXml.h"

namespace vex::ooxml {

bool TextHost::IsCell() const { return std::string_view(owner.name()) == "a:tc"; }

const char* TextHost::BodyName() const { return IsCell() ? "a:txBody" : "p:txBody"; }

pugi::xml_node TextHost::Body() const { return owner.child(BodyName()); }

pugi::xml_node TextHost::MakeBody() const {
  pugi::xml_node body = Body();
  if (body) {
    if (!body.child("a:p")) body.append_child("a:p");
    return body;
  }
  body = IsCell() ? ChildOrPrepend(owner, "a:txBody")
                  : ChildOrInsertBefore(owner, "p:txBody", {"p:extLst"});
  body.append_child("a:bodyPr");
  body.append_child("a:lstStyle");
  body.append_child("a:p");
  return body;
}

}  // namespace vex::ooxml
