// What a copy of a shape knows of why it is made. Copies onto an output page carry the form row
// whose items are being copied, so that items can tell a row placed on an earlier page.
#pragma once

class kShape;

class CloneContext {
 public:
  // The form row whose items are copied onto an overflow page; null otherwise (not owned).
  const kShape* overflowRow = nullptr;
};
