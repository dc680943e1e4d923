// The model's symbol hooks (model/SymbolHooks.h) answered from a symbol manager: the display
// text of a symbol path is the symbol text of the catalogue's entry for it (exact path; no entry
// gives none), and a path's symbol document is read by DiagramUtil::LoadSymbolDocument with its
// workbook taken out. The SVG editor's settings (settings/EditorSymbolHooks.h) get the inactive
// collections and regions. The application installs them once its start-up has joined the
// library's worker and removes them before the manager goes; the manager must outlive the
// installation.
#pragma once

class CSymbolMgr;

void InstallSymbolHooks(const CSymbolMgr& mgr);
// Removes the hooks when they are still the manager's; the model then answers as without a
// library.
void RemoveSymbolHooks(const CSymbolMgr& mgr);
