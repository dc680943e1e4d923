// Writes job files as the main program does: the file is made holding only the UTF-16LE
// byte-order mark, then every key goes through fw::IniFile::WriteString, so the whole file is
// UTF-16LE with sections in the order of their first key. Besides single keys it writes whole
// form items, photos, videos and diagrams with their meta items and links, and starts the
// generator with the parameter string the main program hands it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

// Runs the generator program with the one parameter string "<output>|<job>|<template folder>",
// without a display, its standard error into errPath; its exit status (-1 when it did not end).
// env sets (or, over the display, brings back) variables of the test's environment; a folder
// given is the program's working folder.
[[nodiscard]] int RunGenerator(const std::string& exe, const std::string& parameters,
                               const std::filesystem::path& errPath,
                               const std::map<std::string, std::string>& env = {},
                               const std::filesystem::path& folder = {});

}  // namespace test
