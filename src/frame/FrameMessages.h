// The private messages the main frame answers (numbers 1724 to 1903 are the program's own) and
// the few numbers it sends; the parameters are described where each is handled.
#pragma once

namespace frame_msg {

inline constexpr unsigned kIdleRefresh = 1725;
inline constexpr unsigned kRefreshSelection = 1726;
inline constexpr unsigned kPrinterDc = 1730;
inline constexpr unsigned kDropPrinterDc = 1731;
inline constexpr unsigned kReleaseContent = 1746;
inline constexpr unsigned kEditorFromJson = 1748;
inline constexpr unsigned kAttachmentGuid = 1763;
inline constexpr unsigned kLinkSymbol = 1767;
inline constexpr unsigned kNavigatorPassOn = 1771;
inline constexpr unsigned kAddAttachmentFile = 1775;
inline constexpr unsigned kHideCodeLists = 1780;
inline constexpr unsigned kInsertDrawing = 1818;
inline constexpr unsigned kNextForm = 1819;
inline constexpr unsigned kRefreshForDocument = 1822;
inline constexpr unsigned kFocusNextForm = 1835;
inline constexpr unsigned kGuidsReplaced = 1837;
inline constexpr unsigned kLayerTabChange = 1854;
inline constexpr unsigned kEditorSettingsChanged = 1858;
inline constexpr unsigned kReplaceDrawing = 1859;
inline constexpr unsigned kLegacyActiveDrawing = 1867;
inline constexpr unsigned kClearWizardCancelled = 1874;
inline constexpr unsigned kRaiseModalDialog = 1875;
inline constexpr unsigned kForwardLayerTab = 1876;
inline constexpr unsigned kNewFromWorkbook = 1877;
inline constexpr unsigned kResetFrame = 1884;
inline constexpr unsigned kStoreAllDiagrams = 1887;
inline constexpr unsigned kCloseSvgEditor = 1888;
inline constexpr unsigned kRefreshAttachments = 1889;
inline constexpr unsigned kRefreshEvidence = 1890;
inline constexpr unsigned kRefreshTemplateManager = 1895;
inline constexpr unsigned kNoticesChanged = 1896;
inline constexpr unsigned kFormRowChanged = 1898;
inline constexpr unsigned kSetPrimaryView = 1899;
inline constexpr unsigned kRenameView = 1900;
inline constexpr unsigned kDeleteView = 1901;
inline constexpr unsigned kExitCaption = 1902;
inline constexpr unsigned kThrowTestException = 1903;
inline constexpr unsigned kToolkitFlag = 10345;
// To the active view: store what it edits; the answer 1 means that failed.
inline constexpr unsigned kStoreContent = 32765;

}  // namespace frame_msg
