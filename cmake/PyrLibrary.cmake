# pyr_add_library(<target> FOLDER <folder> [USES <folder>...] [QT] [SOURCES <file>...])
#
# One static library per folder of src/. USES names the folders whose libraries it uses
# directly; each is linked PUBLIC, so a library may include the headers of everything below it.
# QT links the Qt widgets and precompiles their headers, which take most of the compile time
# of a window source. tests/check_layers.py reads these calls and compares them with the
# lists in src/README.md, so keep each call's FOLDER, USES and QT words literal.
function(pyr_add_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "FOLDER" "USES;SOURCES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pyr_add_library(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT "${CMAKE_CURRENT_SOURCE_DIR}" STREQUAL "${PROJECT_SOURCE_DIR}/src/${arg_FOLDER}")
    message(FATAL_ERROR "pyr_add_library(${target}): FOLDER ${arg_FOLDER} is not this folder")
  endif()
  pyr_library_target(expected ${arg_FOLDER})
  if(NOT target STREQUAL expected)
    message(FATAL_ERROR "pyr_add_library(${target}): the library of ${arg_FOLDER} is ${expected}")
  endif()

  add_library(${target} STATIC ${arg_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(folder IN LISTS arg_USES)
    pyr_library_target(used ${folder})
    # A library is declared after the ones it uses, so the layers cannot form a cycle.
    if(NOT TARGET ${used})
      message(FATAL_ERROR "pyr_add_library(${target}): ${folder} is not a library declared before it")
    endif()
    target_link_libraries(${target} PUBLIC ${used})
  endforeach()
  if(arg_QT)
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    target_link_libraries(${target} PUBLIC Qt6::Widgets)
    target_precompile_headers(${target} PRIVATE <QApplication> <QWidget>)
  endif()
endfunction()

# The library target of a folder of src/: fw/core -> pyr_fw_core.
function(pyr_library_target out folder)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} pyr_${name} PARENT_SCOPE)
endfunction()
