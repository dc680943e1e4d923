// A fill node written to and read from a document of its own.
#include "model/xml/StyleFillDocument.h"

#include "fw/core/XmlDocument.h"
#include "model/style/StyleFill.h"
#include "model/xml/XmlExchange.h"

std::wstring WriteStyleFillText(ksFill& fill) {
  fw::XmlDocument document;
  XmlExchangeContext context(document);
  // The context only refers to the document, so what the fill stores ends up in the local document
  // whose text is returned next.
  fill.XmlExchange(context, true);
  return document.GetDoc();
}

bool ReadStyleFillText(ksFill& fill, std::wstring_view text) {
  fw::XmlDocument document;
  if (!document.SetDoc(text)) return false;
  return ReadStyleFillDocument(fill, document);
}

bool ReadStyleFillDocument(ksFill& fill, fw::XmlDocument& document) {
  // A caller's document may stand anywhere after earlier use. The fill looks its element up at the
  // current level, so the position has to return to the root level first.
  document.ResetPos();
  XmlExchangeContext context(document);
  return fill.XmlExchange(context, false);
}
