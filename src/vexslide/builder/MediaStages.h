// The stages that add one slide per photo and per video of the job behind the deck's slides.
#pragma once

namespace vex {

class Application;
class FormItemInfoCls;
class Presentation;
class ProgressCaption;
class RunLog;

// One slide per photo; with no deck yet (null) the first photo's template opens as the deck.
// False when a photo's template was missing (that photo got no slide; the others went on).
bool AddPhotosToDKV(FormItemInfoCls& store, RunLog& log, Presentation*& deck,
                    ProgressCaption& progress, Application& app);
// One slide per video, as the photo pass.
bool AddVideosToDKV(FormItemInfoCls& store, RunLog& log, Presentation*& deck,
                    ProgressCaption& progress, Application& app);

}  // namespace vex
