// Writes job files as the main program does: the file is made holding only the UTF-16LE
// byte-order mark, then every key goes through fw::IniFile::WriteString, so the whole file is
// UTF-16LE with sections in the order of their first key. Besides single keys it writes whole
// form items, photos, videos and diagrams with their meta items and links.
#pragma once

#include <string>
#include <string_view>

#include "vexslide/support/JobSections.h"

namespace test {

class JobWriter {
 public:
  // Creates (or truncates) the file with bytes FF FE; fails the test when it cannot.
  explicit JobWriter(std::wstring path);

  JobWriter& Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);
  // [FormItem n] Name, Type, Value, Label and the links: LinkReferenceCount and LinkReference1...
  // when it has any; [FormText] ItemCount becomes n (so write the items in their order).
  JobWriter& FormItem(int n, const JobFormItem& item);
  // [Photo n] or [Video n] (width and height only for a photo), ItemCount and MetaItem1,
  // Type1, Label1, Text1... when it has meta items; [counts] photos or videos becomes n.
  JobWriter& Photo(int n, const JobPicture& photo);
  JobWriter& Video(int n, const JobPicture& video);
  // [Diagram n] path, width, height, whr (six decimals), hostform, classification when it has
  // one, linkcount and link1... as "target,left,top,right,bottom"; [counts] diagrams becomes n.
  JobWriter& Diagram(int n, const JobDiagram& diagram);
  const std::wstring& Path() const { return path_; }

 private:
  JobWriter& MediaItem(std::wstring_view section, const JobPicture& item, bool withSize);

  std::wstring path_;
};

// The bytes of a UTF-8 text converted to UTF-16LE by iconv (the outside tool), with the
// byte-order mark in front; empty when iconv is missing or fails.
std::string Utf16LeByIconv(std::string_view utf8);

}  // namespace test
