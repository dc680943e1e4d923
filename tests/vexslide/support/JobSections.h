// What a test puts into the sections of a job file: a form item with its links, a photo or
// video with its meta items, a diagram with its links. Numbers are written as decimal text.
#pragma once

#include <string>
#include <vector>

namespace test {

struct JobFormItem {
  std::wstring name = {};
  std::wstring type = L"fiText";
  std::wstring value = {};
  std::wstring label = {};
  std::vector<std::wstring> links = {};  // LinkReference1, LinkReference2, ...
};

struct JobMetaItem {
  std::wstring name = {};
  std::wstring type = L"fiText";
  std::wstring label = {};
  std::wstring text = {};
};

// A [Photo n] or [Video n] section.
struct JobPicture {
  std::wstring path = {};
  int width = 0;  // photos only
  int height = 0;
  std::wstring name = {};
  std::wstring guid = {};
  std::wstring descrip = {};
  std::wstring classificationMetaitem = {};
  std::vector<JobMetaItem> metaItems = {};
};

// One attachment position of a diagram, in pixels of its image.
struct JobDiagramLink {
  std::wstring target = {};
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct JobDiagram {
  std::wstring path = {};
  int width = 0;
  int height = 0;
  std::wstring hostform = {};
  std::wstring classification = {};  // not written when empty
  std::vector<JobDiagramLink> links = {};
};

}  // namespace test
