// The stages that put pictures and videos into the deck, and the picture branches of shape
// filling. Not built yet: each writes one run-log line "not available" and changes nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace vex {

class Application;
class FormItemInfoCls;
class Presentation;
class ProgressCaption;
class RunLog;

// One slide per photo; deck may be none (the photo template opens it).
void AddPhotosToDKV(FormItemInfoCls& store, RunLog& log, Presentation*& deck,
                    ProgressCaption& progress, Application& app, std::int16_t formTextCount);
// One slide per video.
void AddVideosToDKV(FormItemInfoCls& store, RunLog& log, Presentation*& deck,
                    ProgressCaption& progress, Application& app, std::int16_t formTextCount);
// The log line of a stage or branch that is not available; procedure ends with " - ".
void LogNotAvailable(RunLog& log, std::wstring_view procedure,
                     std::wstring_view description = L"not available");

}  // namespace vex
