// Routines of the main program around its folders, its profile and the desktop: folder
// aliases in configured paths, the profile file and its deletion, opening configuration files,
// the folder browser's initial folder, and questions put to the display, the printer system and
// the installed fonts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/MessageQueue.h"
#include "fw/core/Object.h"

// The program folder (install prefix) in stored form, without a trailing separator.
std::wstring GetProgramFolder();
// The per-user data folder that holds the profile: the common application data folder
// followed by "\Pyrelta 8.0".
std::wstring GetDataFolder();

// Replaces every "&Name" alias (the name ends at ':', ';', '\', a line break or the end; a line
// break that ends it is dropped). SysFldr and SysDataFldr are the "System" folders below the
// program and data folders; other names come from the profile section "Symbolics" (PgmFldr
// falls back to the program folder); unknown names vanish. A self-referencing alias stops after
// a bounded number of rounds; the text is then returned as far as it was expanded.
std::wstring ExpandFolderAliases(std::wstring_view text);

// A bare file name (no separator) is placed in the data folder; a path is kept unchanged.
void SetProfileFile(std::wstring_view name);
// Asks the user; on Yes deletes the profile file. On success the program has no profile
// until it starts again (reads give defaults, writes fail).
[[nodiscard]] bool DeleteConfigFile();

// Open the configured symbol directory file ([ToolXml] Symbols) or shape property description
// ([ToolXml] PropBar) in the desktop's editor; ask first when asked to.
void OpenSymbolDirectoryFile(bool ask);
// Opens the file (stored form) in the desktop's program for it, without waiting; a failure to
// start the opener is logged under the scope.
// Starts the program (a path) with the one argument, never through a shell, and does not wait
// for it; the child is reaped when it ends. False with the system's text of the failure.
[[nodiscard]] bool StartProgramDetached(const std::wstring& program, const std::wstring& argument,
                                        std::wstring& error);
void OpenFileWithDesktop(const std::wstring& path, const char* scope = "OpenFileWithDesktop");
void OpenShapePropertiesFile(bool ask);

// The folder browser's callback: on its initialisation message (1) a non-empty initial folder
// (at most 259 characters) is selected. Always 0.
int BrowseFolderCallback(fw::WindowHandle window, unsigned message, std::intptr_t data,
                         std::wstring_view initialFolder);

// True when the screen has 24 or more bits per pixel.
[[nodiscard]] bool IsTrueColorDisplay();
// $PRINTER when set, else the CUPS default. False (name unchanged) when there is none.
[[nodiscard]] bool GetDefaultPrinterName(std::wstring& name);
// The default printer as a device (a PrinterDevice) that the caller owns; null without a
// default destination.
[[nodiscard]] fw::Object* CreateDefaultPrinterDC();
// Family names of the installed TrueType fonts (at most 31 characters each, no duplicates),
// enumerated once per process on the first call that finds any.
std::vector<std::wstring> GetTrueTypeFontNames();
