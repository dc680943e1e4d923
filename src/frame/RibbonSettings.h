// The ribbon definition of the main window: tabs, groups and controls built in code, each with
// the context set that says where it may show, and the visibility filter that shows, hides and
// enables the toolkit objects loading made of them for the active view and document.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

#include "fw/ui/RibbonItems.h"

namespace fw::ui {
class RibbonControl;
class RibbonGroup;
}  // namespace fw::ui

class kRibbonBar;

// Built by the main frame from the active view and document; bit numbers as in RibbonContextSet.
using RibbonContextMask = std::uint32_t;

// Where a tab, group or control may show: 24 bits, numbered 0 to 23.
//   2 no document view            12 ignores the document type
//   3 legacy drawing editor       13, 14, 15 formset, diagram template, case document
//   4 form entry view             16 ignores the read-only and formset rules
//   6 SVG diagram editor          17 stays for read-only documents
//   7 rich-text form view         19 stays for formset documents while mask bit 19 is set
//   8 attachment view             22, 23 image attachment, any other attachment
class RibbonContextSet {
 public:
  static constexpr int kBits = 24;

  constexpr RibbonContextSet() = default;
  constexpr RibbonContextSet(std::initializer_list<int> bits) {
    for (const int bit : bits) Set(bit);
  }

  // Throws std::out_of_range for a bit outside 0 to 23.
  constexpr void Set(int bit) { bits_ |= 1u << Checked(bit); }
  [[nodiscard]] constexpr bool Test(int bit) const { return (bits_ >> Checked(bit)) & 1u; }
  // Bit n of the result is bit n of the set.
  [[nodiscard]] constexpr std::uint32_t Bits() const { return bits_; }

  constexpr bool operator==(const RibbonContextSet&) const = default;

 private:
  static constexpr int Checked(int bit) {
    if (bit < 0 || bit >= kBits) throw std::out_of_range("ribbon context bit out of range");
    return bit;
  }

  std::uint32_t bits_ = 0;
};

class CRibbonSettings {
 public:
  // Icon widths at 96 dots per inch.
  static constexpr int kSmallIconWidth = 16;
  static constexpr int kLargeIconWidth = 32;

  // Icons standing in for one that cannot be registered: a control's and a group's.
  static constexpr std::uint32_t kFallbackControlIcon = 103092;
  static constexpr std::uint32_t kFallbackGroupIcon = 103096;

  // Creates a special control (popup button, combo box, slider, check box) in the toolkit group,
  // given the frame's command bars, and returns it, or null.
  using CreateFunction =
      std::function<fw::ui::RibbonControl*(fw::ui::RibbonGroup& group, kRibbonBar& commandBars)>;

  struct RibbonControl {
    // The command sent; also the string-table id of "description\ncaption".
    std::uint32_t commandId = 0;
    // Empty for plain buttons and markup labels; set for the special controls.
    CreateFunction create;
    // A separator stands before the control in its group.
    bool beginsSection = false;
    bool markupLabel = false;
    std::uint32_t disabledIconId = 0;
    std::uint32_t normalIconId = 0;
    // Pixels on this screen (16 or 32 at 96 dots per inch, scaled).
    int iconWidth = 0;
    RibbonContextSet contexts;
    // No icon is registered for the control (both icon ids are 0).
    bool noIcon = false;
    fw::ui::RibbonItem* toolkitControl = nullptr;
  };

  struct RibbonGroup {
    // The toolkit group's id and the string-table id of its caption.
    std::uint32_t groupId = 0;
    // Icon of the button standing for the collapsed group; 0 for none.
    std::uint32_t iconId = 0;
    RibbonContextSet contexts;
    std::vector<std::shared_ptr<RibbonControl>> controls;
    fw::ui::RibbonItem* toolkitGroup = nullptr;
  };

  struct RibbonTab {
    std::uint32_t tabId = 0;
    std::uint32_t captionId = 0;
    RibbonContextSet contexts;
    std::vector<std::shared_ptr<RibbonGroup>> groups;
    fw::ui::RibbonItem* toolkitTab = nullptr;
  };

  // What of the running program changes the definition, and the screen's resolution.
  struct BuildConditions {
    // The globals' edition code is "KOL" (any letter case): the Blast Crater command.
    bool kolEdition = false;
    // "EvidenceEnabled" is not 0: the Evidence command.
    bool evidenceEnabled = false;
    // Reader mode: the Actions group on the first HOME tab.
    bool readerMode = false;
    // Started for OLE embedding or automation: no VIEWS tab.
    bool startedForAutomation = false;
    // Dots per inch the icon widths are scaled to.
    int dpi = 96;

    // The current globals, settings store, application object and primary screen.
    [[nodiscard]] static BuildConditions OfRunningProgram();
  };

  // Builds the whole definition into this empty object, once, for the running program.
  void CreateDefinition(fw::ui::RibbonImageManager* imageManager);
  void CreateDefinition(fw::ui::RibbonImageManager* imageManager,
                        const BuildConditions& conditions);

  // The create function of a special control's command; empty for the other commands.
  [[nodiscard]] static CreateFunction SpecialControl(std::uint32_t commandId);

  // Makes the toolkit tabs, groups and controls of the definition on the bar and registers their
  // icons; false (logged) when a tab or a group could not be added, with what was added kept.
  bool LoadRibbon(kRibbonBar& bar);
  // Registers the control's normal and disabled icon under its command id; an icon that cannot
  // be registered is logged and replaced by kFallbackControlIcon.
  void LoadRibbonIcon(const std::shared_ptr<RibbonControl>& control);
  // Registers the group's icon under the group id at the small width; kFallbackGroupIcon stands
  // in for one that cannot be registered.
  void LoadGroupIcon(const std::shared_ptr<RibbonGroup>& group);

  // Shows, hides and enables the toolkit objects for the mask; records without a toolkit object
  // are skipped.
  void UpdateContext(RibbonContextMask mask);

  // The toolkit control of the first control record with the command id that has one, shown or
  // not; null when none.
  [[nodiscard]] fw::ui::RibbonItem* FindControl(std::uint32_t commandId) const;

  [[nodiscard]] fw::ui::RibbonImageManager* ImageManager() const { return imageManager_; }
  [[nodiscard]] const std::vector<std::shared_ptr<RibbonTab>>& Tabs() const { return tabs_; }
  // The controls of popup menus and of the quick access toolbar, in no group, whose icons were
  // handed to the icon registration.
  [[nodiscard]] const std::vector<std::shared_ptr<RibbonControl>>& IconOnlyControls() const {
    return iconOnlyControls_;
  }

 private:
  void RegisterIcon(const std::shared_ptr<RibbonControl>& control);

  fw::ui::RibbonImageManager* imageManager_ = nullptr;
  int smallIconWidth_ = kSmallIconWidth;
  std::vector<std::shared_ptr<RibbonTab>> tabs_;
  std::vector<std::shared_ptr<RibbonControl>> iconOnlyControls_;
};
