#include "svgeditor/BrowserSeam.h"

namespace svg {

EditorPage::~EditorPage() = default;
BrowserClient::~BrowserClient() = default;

}  // namespace svg
