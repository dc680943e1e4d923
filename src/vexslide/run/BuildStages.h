// The build stages the run hands the deck to, in the order it calls them. Stages that are not
// built yet write one run-log line saying so and change nothing.
#pragma once

#include <cstdint>

namespace vex {

class Application;
class ErrorClass;
class FormItemInfoCls;
class Presentation;
class Slide;
class frmProgressBar;

// Fills one template slide of the deck from the store; n is the template's index.
void UpdateSlideInfo(FormItemInfoCls& store, ErrorClass& log, Presentation& deck, Slide& slide,
                     frmProgressBar& progress, std::int16_t& n);
// Fills the slides copied for further diagrams and continuations. deck may be none.
void FinishDuplicates(FormItemInfoCls& store, ErrorClass& log, Presentation* deck,
                      frmProgressBar& progress);
// Removes empty marked slides and writes the page numbers. deck may be none.
void FinishPresentation(FormItemInfoCls& store, ErrorClass& log, Presentation* deck,
                        frmProgressBar& progress);
// One slide per photo; opens the deck from the photo template when there is none yet.
void AddPhotosToDKV(FormItemInfoCls& store, ErrorClass& log, Presentation*& deck,
                    frmProgressBar& progress, Application& app, std::int16_t formTextCount);
// One slide per video.
void AddVideosToDKV(FormItemInfoCls& store, ErrorClass& log, Presentation*& deck,
                    frmProgressBar& progress, Application& app, std::int16_t formTextCount);

}  // namespace vex
