// Loading the ribbon definition into the ribbon bar: tabs, groups, plain and special controls,
// and the registration of their vector icons with fallbacks.
#include <string>

#include "foundation/Log.h"
#include "frame/RibbonBar.h"
#include "frame/RibbonControls.h"
#include "frame/RibbonSettings.h"
#include "fw/core/StringTable.h"
#include "model/shape/TouchScreen.h"
#include "resources/CommandIds.h"

namespace {

using fw::ui::RibbonControlType;
using fw::ui::RibbonItem;

// Given to the popups, combo boxes and check box built here; UpdateContext sets the same style
// again on the placed controls it shows or hides.
constexpr int kStyleLarge = RibbonItem::kStyleIconAndCaptionBelow;
// Groups whose controls are centred.
constexpr std::uint32_t kCentredGroups[] = {ids::commands::kRibbonGroupCaseLocation,
                                            ids::commands::kRibbonGroupDiagramLocation};
// Caption string of the location labels.
constexpr unsigned kSetLocationString = 41076;
// Edit hint of the map source box.
constexpr unsigned kMapSourceHintString = 41080;
// Flags and style values of the sliders and labels.
constexpr unsigned kSliderFlags = 18;
constexpr int kSliderBarStyle = 7;
constexpr int kLabelStyle = 7;

bool TouchScreen() { return Qry_TouchScreenMode() != 0; }

// A popup button showing the menu resource of its id (or a popup bar) in style 4.
fw::ui::RibbonControl* AddPopup(fw::ui::RibbonGroup& group, std::uint32_t id) {
  // The group takes ownership and the raw pointer is only a handle for further setup. Null means
  // that nothing was added, and the helpers here pass it on instead of failing.
  fw::ui::RibbonControl* control = group.Add(std::make_unique<fw::ui::RibbonPopupButton>(id));
  if (control != nullptr) control->SetButtonStyle(kStyleLarge);
  return control;
}

// The three view and map combo boxes: their list keeps strings; a larger font in touch mode.
fw::ui::RibbonComboBox* AddCombo(fw::ui::RibbonGroup& group, std::uint32_t id, int width,
                                 int touchWidth) {
  // The static_cast relies on Add returning the very object it was given, here a RibbonComboBox.
  auto* combo =
      static_cast<fw::ui::RibbonComboBox*>(group.Add(std::make_unique<fw::ui::RibbonComboBox>(id)));
  if (combo == nullptr) return nullptr;
  const bool touch = TouchScreen();
  combo->SetWidth(touch ? touchWidth : width);
  combo->SetButtonStyle(kStyleLarge);
  // The flag is OR-ed in so that the list style bits the box already has survive.
  combo->SetListStyle(combo->ListStyle() | fw::ui::RibbonComboBox::kListHasStrings);
  if (touch) combo->SetFontHeight(14);
  return combo;
}

// Returns the slider still unowned by a group, so the caller can set its size and bar style before
// moving it in. The range is set before the position so that the position is judged against its
// final limits.
std::unique_ptr<fw::ui::RibbonScrollBar> MakeSlider(std::uint32_t id, int minimum, int maximum,
                                                    int position) {
  auto slider = std::make_unique<fw::ui::RibbonScrollBar>(id);
  slider->SetRange(minimum, maximum);
  slider->SetPos(position);
  slider->SetFlags(kSliderFlags);
  return slider;
}

// The popup of 195: a label and a slider for brightness, contrast and midtones.
fw::ui::RibbonControl* AddModifyPopup(fw::ui::RibbonGroup& group) {
  auto* popup = static_cast<fw::ui::RibbonPopupButton*>(AddPopup(group, 195));
  if (popup == nullptr) return nullptr;
  // The popup takes ownership of the bar, and the returned reference is used to fill it
  // afterwards. The labels and sliders inside are not entries of the ribbon definition, so
  // FindControl does not find them; it finds the popup.
  auto& bar = popup->SetPopupBar(std::make_unique<fw::ui::RibbonPopupBar>());
  constexpr struct {
    unsigned caption;
    std::uint32_t slider;
  } kRows[] = {{ids::commands::kRibbonBrightness, ids::commands::kImageBrightness},
               {ids::commands::kRibbonContrast, ids::commands::kImageContrast},
               {ids::commands::kRibbonMidtones, ids::commands::kImageMidtones}};
  for (const auto& row : kRows) {
    // The label takes the id of the slider it belongs to, while its text comes from the separate
    // caption id. Each row thus adds two controls of the same id, the label first.
    auto label = std::make_unique<Ribbon::Label>(row.slider);
    label->SetCaption(fw::StringTable::Load(row.caption));
    label->SetStyle(kLabelStyle);
    bar.Add(std::move(label));
    // The start value 0 is the middle of -100 to 100, so a fresh slider stands for no change in
    // either direction.
    auto slider = MakeSlider(row.slider, -100, 100, 0);
    slider->SetBarStyle(kSliderBarStyle);
    slider->SetWidth(200);
    bar.Add(std::move(slider));
  }
  return popup;
}

fw::ui::RibbonControl* AddOpacitySlider(fw::ui::RibbonGroup& group) {
  // The slider has 21 positions, 0 to 20, and starts at 8, two fifths of the way along.
  auto slider = MakeSlider(ids::commands::kOpacity, 0, 20, 8);
  if (TouchScreen()) {
    slider->SetWidth(180);
    slider->SetHeight(500);
  } else {
    slider->SetWidth(150);
    slider->SetBarStyle(kSliderBarStyle);
  }
  // The slider is moved into the group, so the local pointer is empty from here on; sizes and
  // styles have to be set above.
  return group.Add(std::move(slider));
}

fw::ui::RibbonControl* AddShowMapCheckBox(fw::ui::RibbonGroup& group) {
  fw::ui::RibbonControl* control = group.Add(std::make_unique<fw::ui::RibbonCheckBox>(835));
  if (control == nullptr) return nullptr;
  // The box starts disabled, but only until the first UpdateContext that reaches it, which sets
  // the enabled state from the context filter.
  control->SetEnabled(false);
  control->SetButtonStyle(kStyleLarge);
  return control;
}

}  // namespace

// Chooses how a command's control is built without building it yet: CreateDefinition stores the
// returned function in the control, and LoadRibbon calls it once the toolkit group exists. An
// empty function means that LoadRibbon makes a markup label or a plain button instead.
CRibbonSettings::CreateFunction CRibbonSettings::SpecialControl(std::uint32_t commandId) {
  switch (commandId) {
    case ids::commands::kGuids:
    case ids::commands::kRotateMenu:
    case ids::commands::kRotateImageMenu:
    case ids::commands::kCropMenu:
      // The id is captured by value because the function is stored and runs long after this call
      // has returned.
      return [commandId](fw::ui::RibbonGroup& group, kRibbonBar&) {
        return AddPopup(group, commandId);
      };
    case ids::commands::kAlignMenu:
      return [](fw::ui::RibbonGroup& group, kRibbonBar&) {
        fw::ui::RibbonControl* control = AddPopup(group, 202);
        // The separator is set here because the command's row in kGroups has no kSection flag, so
        // LoadRibbon would not add one.
        if (control != nullptr) control->SetBeginGroup(true);
        return control;
      };
    case ids::commands::kModifyImage:
      return [](fw::ui::RibbonGroup& group, kRibbonBar&) { return AddModifyPopup(group); };
    case ids::commands::kMapSource:
      // The return type is spelled out because the body returns both nullptr and a combo box
      // pointer, from which no single type can be deduced.
      return [](fw::ui::RibbonGroup& group, kRibbonBar&) -> fw::ui::RibbonControl* {
        fw::ui::RibbonComboBox* combo = AddCombo(group, ids::commands::kMapSource, 250, 300);
        if (combo == nullptr) return nullptr;
        // The style also decides what ribbon_access::ComboShowHint does: for this box it clears
        // the edit text, and the hint set on the next line shows.
        combo->SetDropDownListStyle(true);
        combo->SetEditHint(fw::StringTable::Load(kMapSourceHintString));
        return combo;
      };
    case ids::commands::kActiveView:
    case ids::commands::kPrimaryView:
      return [commandId](fw::ui::RibbonGroup& group, kRibbonBar&) -> fw::ui::RibbonControl* {
        return AddCombo(group, commandId, 200, 300);
      };
    case ids::commands::kOpacity:
      return [](fw::ui::RibbonGroup& group, kRibbonBar&) { return AddOpacitySlider(group); };
    case ids::commands::kShowMap:
      return [](fw::ui::RibbonGroup& group, kRibbonBar&) { return AddShowMapCheckBox(group); };
    default:
      return {};
  }
}

// Turns the definition into toolkit objects and stores their pointers in it for UpdateContext and
// FindControl, so CreateDefinition has to run before. Without a definition there are no tabs and
// the result is true. A tab or group that cannot be added ends the load with false, and what was
// added up to then stays in the bar. A control that cannot be made does not end it.
bool CRibbonSettings::LoadRibbon(kRibbonBar& bar) {
  constexpr const char* kScope = "CRibbonSettings::LoadRibbon";
  Ribbon::RegisterControlClasses();
  for (const auto& tab : tabs_) {
    const std::wstring tabCaption = fw::StringTable::Load(tab->captionId);
    fw::ui::RibbonTab* toolkitTab = bar.AddTab(tabCaption);
    if (toolkitTab == nullptr) {
      KLOG(Log::kErr, kScope, "Failed to add " << tabCaption << " ribbon tab to ribbon bar!");
      return false;
    }
    // A plain pointer to an object the ribbon bar made; UpdateContext takes null here as a tab
    // that was not loaded.
    tab->toolkitTab = toolkitTab;
    toolkitTab->SetId(tab->tabId);

    for (const auto& group : tab->groups) {
      fw::ui::RibbonGroup* toolkitGroup = toolkitTab->AddGroup(group->groupId);
      if (toolkitGroup == nullptr) {
        KLOG(Log::kErr, kScope,
             "Failed to add " << fw::StringTable::Load(group->groupId) << " group to the "
                              << tabCaption << " tab on the ribbon bar!");
        return false;
      }
      group->toolkitGroup = toolkitGroup;
      if (group->iconId != 0) {
        // This has to come before SetIconId, since a failed registration replaces iconId with the
        // fallback and the group must get the id finally chosen. An id of 0 means the group has no
        // icon.
        LoadGroupIcon(group);
        toolkitGroup->SetIconId(group->iconId);
      }
      for (const std::uint32_t centred : kCentredGroups) {
        if (group->groupId == centred) toolkitGroup->SetControlsCentering(true);
      }

      for (const auto& control : group->controls) {
        fw::ui::RibbonControl* made = nullptr;
        // The order decides: a creation function wins over the markup flag, and a plain button is
        // made only when neither is present.
        if (control->create) {
          made = control->create(*toolkitGroup, bar);
        } else if (control->markupLabel) {
          made = toolkitGroup->Add(std::make_unique<fw::ui::RibbonMarkupLabel>(control->commandId));
          if (made != nullptr) {
            // The string is placed in the markup as it is, so its text must not hold characters
            // such as < or & that would break the tags.
            made->SetCaption(L"<TextBlock TextAlignment='Center'><Italic><Run Foreground='Gray'>" +
                             fw::StringTable::Load(kSetLocationString) +
                             L"</Run></Italic></TextBlock>");
            made->SetBeginGroup(true);
          }
        } else {
          made = toolkitGroup->AddControl(RibbonControlType::kButton, control->commandId);
        }
        // Null is stored as well; UpdateContext and FindControl pass over such a control.
        control->toolkitControl = made;
        if (control->beginsSection && made != nullptr) made->SetBeginGroup(true);
        // Icons are registered under the command id and not on the control object, so this runs
        // even when no control was made.
        if (!control->noIcon) LoadRibbonIcon(control);
      }
    }
  }
  return true;
}

// Registers the normal and the disabled icon one after the other, each with its own fallback. If
// 102000 is accepted and 102001 refused, normalIconId stays 102000 and only disabledIconId becomes
// kFallbackControlIcon. Without an image manager both ids keep their values.
void CRibbonSettings::LoadRibbonIcon(const std::shared_ptr<RibbonControl>& control) {
  constexpr const char* kScope = "CRibbonSettings::LoadRibbonIcon";
  if (imageManager_ == nullptr) return;
  constexpr struct {
    int state;
    const char* name;
    // A pointer to member lets one loop body read and replace either icon id.
    std::uint32_t RibbonControl::*iconId;
  } kStates[] = {
      {fw::ui::RibbonImageManager::kStateNormal, "normal", &RibbonControl::normalIconId},
      {fw::ui::RibbonImageManager::kStateDisabled, "disabled", &RibbonControl::disabledIconId}};
  for (const auto& state : kStates) {
    // It has to be a reference: the fallback is written back into the control, so the definition
    // shows the id that was last asked for.
    std::uint32_t& iconId = (*control).*(state.iconId);
    if (imageManager_->SetVectorIcon(iconId, control->commandId, control->iconWidth, state.state)) {
      continue;
    }
    KLOG(Log::kErr, kScope,
         "Failed to set [" << state.name << "] vector icon on ribbon bar: " << control->commandId);
    iconId = kFallbackControlIcon;
    // What the fallback gives is not checked again.
    (void)imageManager_->SetVectorIcon(iconId, control->commandId, control->iconWidth, state.state);
  }
}

// Groups have a normal icon only, registered under the group id at the small width.
// CreateDefinition must have set smallIconWidth_ by then. A fallback is written back into the
// group, where LoadRibbon picks it up for SetIconId.
void CRibbonSettings::LoadGroupIcon(const std::shared_ptr<RibbonGroup>& group) {
  constexpr const char* kScope = "CRibbonSettings::LoadGroupIcon";
  if (imageManager_ == nullptr) return;
  constexpr int kNormal = fw::ui::RibbonImageManager::kStateNormal;
  if (imageManager_->SetVectorIcon(group->iconId, group->groupId, smallIconWidth_, kNormal)) return;
  KLOG(Log::kErr, kScope,
       "Failed to set [normal] vector icon for group on ribbon bar: " << group->groupId);
  group->iconId = kFallbackGroupIcon;
  (void)imageManager_->SetVectorIcon(group->iconId, group->groupId, smallIconWidth_, kNormal);
}
