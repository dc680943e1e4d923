// The file kinds of the image object: the format family and kit format behind each kind, and
// the refinement of a family to a kind by the file's header.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/ImageFileProbe.h"
#include "foundation/ImageKit.h"

namespace ISImageKinds {

// The kit format of a kind; false for kinds that name no format.
[[nodiscard]] bool FormatOf(unsigned kind, ImageKit::Format& format);
// The family whose header refines a kind taken from an extension (kUnknown when none does).
[[nodiscard]] ImageFileProbe::Family RefiningFamily(unsigned kind);
// The kind of data of a known family, refined by its header probe.
[[nodiscard]] unsigned KindOfFamily(ImageFileProbe::Family family,
                                    std::span<const std::uint8_t> data);

}  // namespace ISImageKinds
