// The template slide pass, the duplicate pass and the finishing of the deck.
#pragma once

#include <cstdint>

namespace vex {

class FormItemInfoCls;
class Presentation;
class ProgressCaption;
class RunLog;
class Slide;

// Fills the template slide just appended (the deck's last) from the job; nSlideID is the
// template's position in the job's template list. slide may come back as a new reference to the
// same slide. Always false.
bool UpdateSlideInfo(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide*& slide,
                     ProgressCaption& progress, std::int16_t nSlideID);
// Fills the slides tagged "Duplicate", including those added on the way.
void FinishDuplicates(FormItemInfoCls& store, RunLog& log, Presentation& deck,
                      ProgressCaption& progress);
// Removes the marked slides left without content and writes "Page i of N" into the footers.
// Its failures are logged; without a deck (null) that is the one failure.
void FinishPresentation(FormItemInfoCls& store, RunLog& log, Presentation* deck,
                        ProgressCaption& progress);

}  // namespace vex
