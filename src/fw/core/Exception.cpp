// Framework exceptions.
#include "fw/core/Exception.h"

#include "fw/core/Text.h"

namespace fw {

// Builds the framework's exceptions so that each carries its message twice, as UTF-8 for what()
// and as the wide text, with the derived kinds adding their error details.
Exception::Exception(const std::wstring& message)
    : std::runtime_error(WideToUtf8(message)), message_(message) {}

FileException::FileException(int cause, int osError, const std::wstring& fileName,
                             const std::wstring& message)
    : Exception(message), cause_(cause), osError_(osError), fileName_(fileName) {}

InternetException::InternetException(long errorCode, const std::wstring& message)
    : Exception(message), errorCode_(errorCode) {}

}  // namespace fw
