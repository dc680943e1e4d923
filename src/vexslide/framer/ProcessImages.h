// The image framer behind the framing job: reads one XML image job (UTF-8, bounded), decodes
// each image's input through the image object (a large JPEG decodes scaled), scales it by the
// job's strategy into its target size, draws the frame bands with their text and graphic, and
// writes the output by its extension. Outputs go only into outputFolder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace vex {

// The framer's answers.
enum FramerCode : std::int32_t {
  kFramerOk = 0,
  kFramerBadJob = 1,        // the job is no XML or lacks what an image needs
  kFramerStreamCreate = 2,  // the output file could not be created
  kFramerStreamError = 3,   // reading the input failed midway
  kFramerInvalidImage = 4,  // the input is missing or no image the framer decodes
  kFramerInvalidGraphic = 5,
  kFramerWriteError = 6,  // the output could not be written, or lies outside outputFolder
  kFramerInvalidRgb = 7,
  kFramerTextTooLong = 8,  // a band text that does not fit and may not be cut
  kFramerBadValue = 9,     // a number, strategy or other setting the framer does not take
};

// Runs the job; job is handed back as the job text after the run (unchanged). The job is at most
// 1 MiB with at most 500 images under the root "Pictrane" and its "ImageList"; the images are
// framed in order and the first code other than kFramerOk ends the run. Each image is checked
// in this order: its values (1, 7, 9; the elements, their defaults and limits are those of
// FrameSettings.h), the output path (6), the input (4, 3), the band graphics (5) and texts
// (8), then the output is written (2, 6). Paths in the job are stored paths (fw::ToPosixPath);
// the output must lie directly in outputFolder.
[[nodiscard]] std::int32_t PictraneInt_ProcessImages(std::string& job,
                                                     const std::filesystem::path& outputFolder);

}  // namespace vex
