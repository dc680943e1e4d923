// Python's olefile run on a compound file.
#include "support/OlefileListing.h"

#include <sstream>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"

namespace test {
namespace {

// raise_defects makes olefile raise an exception on defects of that level or worse, which ends the
// script with a nonzero exit code. A stream left out of a non-empty only list still gets its line
// and size, with "-" in place of the hash. Sorting makes the listing independent of the directory
// order in the file.
constexpr const char* kOlefileScript = R"PY(
import hashlib, sys
import olefile
sys.stdout.reconfigure(encoding="utf-8")
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
only = set(sys.argv[2:])
print("sector %d mini %d" % (ole.sectorsize, ole.minisectorsize))
print("root %s" % ole.root.clsid)
lines = []
for parts in ole.listdir(streams=True, storages=True):
    path = "/".join(parts)
    if ole.get_type(path) == olefile.STGTY_STORAGE:
        lines.append("storage %s %s" % (path, ole.getclsid(path)))
        continue
    digest = "-"
    if not only or path in only:
        sha = hashlib.sha256()
        stream = ole.openstream(path)
        while True:
            block = stream.read(1 << 20)
            if not block:
                break
            sha.update(block)
        digest = sha.hexdigest()
    lines.append("stream %s %d %s" % (path, ole.get_size(path), digest))
for line in sorted(lines):
    print(line)
)PY";

}  // namespace

std::vector<std::string> OlefileListing(const TempTree& tree, const std::wstring& file,
                                        const std::vector<std::string>& only) {
  const std::string script = fw::WideToUtf8(tree.WriteFile("listing.py", kOlefileScript));
  std::vector<std::string> args = {"/usr/bin/python3", script, fw::WideToUtf8(file)};
  // These follow the file name, so the script finds them from sys.argv[2] on.
  args.insert(args.end(), only.begin(), only.end());
  const ToolResult result = RunTool(args);
  std::vector<std::string> lines;
  std::istringstream in(result.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The extra last line keeps a failed run from passing for a complete listing. If Python did not
  // start, it is the sole line, "exit code -1"; Python's own error text goes to the inherited
  // standard error.
  if (result.status != 0) lines.push_back("exit code " + std::to_string(result.status));
  return lines;
}

}  // namespace test
