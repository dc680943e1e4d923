// Overflow continuation: text that does not fit its shape continues on copies of its slide or on
// slides from continuation templates; a table taller than its room is split onto a copy.
#pragma once

#include <cstdint>

namespace vex {

class FormItemInfoCls;
class Presentation;
class ProgressCaption;
class RunLog;
class Shape;
class Slide;

// Examines one filled shape and continues what does not fit on copies of the shape's own slide
// (or slides of a continuation template), each right behind the piece before it. maxTop and
// maxTopHeight: the slide's lowest shape (table rule); templateSlide false only for the
// nested call on an overflow slide; returnSlide: the slide the "Return" buttons link to. shape
// is not to be used after the call.
void FixOverFlow(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide,
                 Shape*& shape, ProgressCaption& progress, std::int16_t maxTop,
                 std::int16_t maxTopHeight, bool templateSlide, std::int16_t returnSlide);
// Splits a table taller than maxHeight points onto a copy of the table's own slide, placed right
// behind it, its header repeated, until every piece fits or a split moves nothing.
void FixTableOverFlow(FormItemInfoCls& store, RunLog& log, Shape& shape, std::int32_t maxHeight);

}  // namespace vex
