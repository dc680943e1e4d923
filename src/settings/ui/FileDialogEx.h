// A file dialog that ends the moment it is initialised: running it once before the first real
// prompt prepares the file dialog's machinery without showing anything.
#pragma once

class CFileDialogEx {
 public:
  explicit CFileDialogEx(bool open) : open_(open) {}
  // Initialises the dialog and ends it at once; answers Cancel (2).
  int DoModal();

 private:
  bool open_;
};
