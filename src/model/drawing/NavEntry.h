// One line of the navigator's forms list: what the scene and form-item collections put in it
// (label, kind, the scene and the form page it belongs to, the menu), then the layout part the
// navigation scene fills when it builds the line's item.
#pragma once

#include <cstdint>
#include <string>

#include "resources/MenuIds.h"

struct NavEntry {
  // Kinds of line (item property 2601).
  static constexpr std::uint32_t kKindForm = 2;
  static constexpr std::uint32_t kKindLinkedDiagram = 16;
  // Context menus of the lines.
  static constexpr std::uint32_t kMenuFormRows = ids::menus::kNavFormRows;
  static constexpr std::uint32_t kMenuFormsetForm = ids::menus::kNavFormsetForm;
  static constexpr std::uint32_t kMenuDeleteScene = ids::menus::kNavDeleteScene;
  static constexpr std::uint32_t kMenuDiagramSingle = ids::menus::kNavDiagramOnce;
  static constexpr std::uint32_t kMenuView = ids::menus::kNavView;
  static constexpr std::uint32_t kMenuViewDiagram = ids::menus::kNavDiagramView;
  static constexpr std::uint32_t kMenuPrimaryView = ids::menus::kNavPrimaryView;
  static constexpr std::uint32_t kMenuViewDiagramSingle = ids::menus::kNavDiagramViewOnce;
  static constexpr std::uint32_t kMenuDiagramRows = ids::menus::kNavDiagramRows;
  static constexpr std::uint32_t kMenuFormsetDiagram = ids::menus::kNavFormsetDiagram;

  std::wstring text;        // the line's text (2607)
  std::uint8_t bold = 0;    // a view line: the scene's primary view
  std::uint8_t italic = 0;  // a scene line: highlighted as shown by an editor (debug aid)
  std::uint32_t level = 0;  // 0 a top-level line, 1, 2, ... nested
  std::uint32_t menu = 0;   // context menu resource id (2606); 0 none
  std::uint32_t kind = 0;   // 2601
  std::uint32_t id = 0;     // the scene's id (2602)
  std::wstring name;        // the scene's name (2603)
  std::int32_t key = 0;     // the form page's id (2604)
  std::wstring keyText;     // the form page's name (2605)
  std::int32_t extra = 0;   // the view's key (2608)
  // Layout, filled when the line's item is built.
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  std::int32_t unit = 0;
  std::int32_t left = 0;

  bool operator==(const NavEntry&) const = default;
};
