// Documents loaded without a document template or a view: formset files, drawing documents,
// workbooks, and documents held in one stream of a compound file. The caller owns what it gets.
// Failures never throw: they give none and, where stated, an error text and a log record
// ("Error loading ", the path and the loader's text).
#pragma once

#include <memory>
#include <string>

#include "document/DravelinDoc.h"

namespace fw {
class Storage;
}

// Flags of LoadFormsetFromFile.
inline constexpr int kFormsetLocalization = 1 | 2;
inline constexpr int kFormsetCustomLogo = 4;

std::unique_ptr<CDravelinDoc> LoadFormsetFromFile(const std::wstring& path, std::wstring& error,
                                                  int flags);
// show: the error text goes to the user as well.
std::unique_ptr<CDravelinDoc> LoadDrawingDocFromFile(const std::wstring& path, bool show);
// The file's workbook, taken out of a temporary document.
std::unique_ptr<kWrkBk> LoadWorkbookFromFile(const std::wstring& path, std::wstring& error);
// A symbol workbook with its "*Icons*" drawing, built when the file has none.
std::unique_ptr<kWrkBk> LoadIconWorkbook(const std::wstring& path, std::wstring& error);
// The installed formset whose file name (property 1) is the name, exactly; loads the installed
// formsets first when none are loaded.
std::shared_ptr<CDravelinDoc> FindFormsetByMasterFile(const std::wstring& name);
// The document of the stream named by the stem of name; none with the error text when the
// stream does not open or its document does not read.
std::unique_ptr<CDravelinDoc> LoadDocFromStorageStream(fw::Storage* storage,
                                                       const std::wstring& name,
                                                       std::wstring& error);
// As LoadDocFromStorageStream, from the compound file at path, opened beside other readers.
std::unique_ptr<CDravelinDoc> LoadDocFromCompoundFile(const std::wstring& path,
                                                      const std::wstring& name,
                                                      std::wstring& error);
