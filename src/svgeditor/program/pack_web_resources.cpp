// Packs a web folder into the web editor's resource database:
//   pack_web_resources <web folder> <database file>
// Fails, leaving the database file as it was, when a file of the folder cannot be packed.
#include <exception>
#include <iostream>

#include "svgeditor/EditorResourcePacker.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: pack_web_resources <web folder> <database file>\n";
    return 2;
  }
  try {
    svg::WriteResourceDatabase(svg::ListWebResources(argv[1]), argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "pack_web_resources: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
