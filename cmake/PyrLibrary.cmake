# pyr_add_library(<target> FOLDER <folder> [USES <folder>...] [QT] [SOURCES <file>...])
#
# One static library per folder of src/. USES names the folders whose libraries it uses
# directly; each is linked PUBLIC, so a library may include the headers of everything below it.
# QT links the Qt widgets and precompiles their headers, which take most of the compile time
# of a window source; a library without Qt precompiles the standard headers instead.
# tests/check_layers.py reads these calls and compares them with the lists in src/README.md, so
# keep each call's FOLDER, USES and QT words literal.
#
# With PYRELTA_SHARED_TESTS each library also gets a shared twin, <target>_shared, made of the
# same objects (no second compile) and linked to the twins of the libraries it uses. The shipped
# programs and libplotvane.so link the static libraries; the programs of tests/ and bench/ link
# the twins (pyr_use_shared_twins), so each of them is small and links in a moment.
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
    pyr_share_pch(${target} qt LINK Qt6::Widgets HEADERS <QApplication> <QWidget>)
  else()
    pyr_share_pch(${target} std HEADERS ${PYR_STD_PCH_HEADERS})
  endif()
  set_property(GLOBAL APPEND PROPERTY PYR_LIBRARIES ${target})
  # The libraries with Qt below them (their users compile with Qt's -fPIC).
  set(used_targets)
  foreach(folder IN LISTS arg_USES)
    pyr_library_target(used ${folder})
    list(APPEND used_targets ${used})
  endforeach()
  pyr_uses_qt(uses_qt ${used_targets})
  if(arg_QT OR uses_qt)
    set_property(GLOBAL APPEND PROPERTY PYR_QT_LIBRARIES ${target})
  endif()
  if(PYRELTA_SHARED_TESTS)
    # At the end of the folder, once its CMakeLists.txt has added everything the library links.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL pyr_add_shared_twin ${target})")
  endif()
endfunction()

# The only own source of the shared twins and the precompiled-header makers.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/pyr_shared_twin.cpp
     CONTENT "// An empty source: the target's code comes from elsewhere.\n")

# The standard headers most sources include; precompiled for the libraries without Qt. Angle
# brackets keep the generated header free of folder names, so the compiler cache hits in
# every clone.
set(PYR_STD_PCH_HEADERS
    <algorithm> <array> <chrono> <cstdint> <cstring> <filesystem> <functional> <map> <memory>
    <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility> <variant> <vector>)

# pyr_share_pch(<target> <group> [PIE] [LINK <library>...] HEADERS <header>...)
#
# One precompiled header for a group of targets: a small object library of the group, made on
# first use with the group's headers and link libraries, precompiles them, and each target of
# the group reuses its header. The compiler takes a precompiled header only where the flags and
# the command-line macros it was made with hold (position-independent code of a library or of a
# program, -pthread, optimisation on or off, each -D), so the maker has the fewest: its link
# libraries are ones every target of the group links, and every target compiles with -pthread.
function(pyr_share_pch target group)
  cmake_parse_arguments(PARSE_ARGV 2 arg "PIE" "" "LINK;HEADERS")
  set(maker pyr_pch_${group})
  if(NOT TARGET ${maker})
    add_library(${maker} OBJECT ${CMAKE_BINARY_DIR}/generated/pyr_shared_twin.cpp)
    if(arg_PIE)
      # The targets are programs: position-independent executable code.
      set_target_properties(${maker} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${maker} PRIVATE -fPIE)
    endif()
    if(arg_LINK)
      target_link_libraries(${maker} PRIVATE ${arg_LINK})
    endif()
    target_precompile_headers(${maker} PRIVATE ${arg_HEADERS})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      # clang's precompiled header names the folder it was made in, and its users read that
      # folder's header again: one from another clone's compiler cache fails once that clone is
      # gone, so it is made anew in every build folder (its users then hit only there).
      set_target_properties(${maker} PROPERTIES CXX_COMPILER_LAUNCHER "")
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${maker})
endfunction()

# Qt's test library defines the test's source and build folders for QFINDTESTDATA, which no test
# uses; without them a test compiles the same in every clone, so the compiler cache hits.
function(pyr_drop_qt_testcase_dirs)
  if(TARGET Qt6::Test)
    get_target_property(definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
    list(FILTER definitions EXCLUDE REGEX "^QT_TESTCASE_")
    set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${definitions}")
  endif()
endfunction()

# Whether any of the given targets is a project library with Qt below it.
function(pyr_uses_qt out)
  get_property(qt_libraries GLOBAL PROPERTY PYR_QT_LIBRARIES)
  set(result OFF)
  foreach(used IN LISTS ARGN)
    if(used IN_LIST qt_libraries)
      set(result ON)
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The library target of a folder of src/: fw/core -> pyr_fw_core.
function(pyr_library_target out folder)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} pyr_${name} PARENT_SCOPE)
endfunction()

# The shared twin of a static library: its whole archive, the twins of the project libraries it
# links and its other link libraries unchanged, and its usage requirements.
function(pyr_add_shared_twin target)
  set(twin ${target}_shared)
  add_library(${twin} SHARED EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/generated/pyr_shared_twin.cpp)
  add_dependencies(${twin} ${target})
  set_property(TARGET ${twin} PROPERTY LINK_DEPENDS $<TARGET_FILE:${target}>)
  target_link_libraries(${twin} PRIVATE
                        "-Wl,--whole-archive" "$<TARGET_FILE:${target}>" "-Wl,--no-whole-archive")
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  if(links)
    pyr_twin_link_list(links ${links})
    target_link_libraries(${twin} PUBLIC ${links})
  endif()
  foreach(property INCLUDE_DIRECTORIES SYSTEM_INCLUDE_DIRECTORIES COMPILE_DEFINITIONS
                   COMPILE_OPTIONS LINK_OPTIONS)
    set_property(TARGET ${twin} APPEND PROPERTY INTERFACE_${property}
                 "$<TARGET_PROPERTY:${target},INTERFACE_${property}>")
  endforeach()
endfunction()

# A link list with each project library replaced by its shared twin; the markers CMake leaves
# for calls from other folders are dropped.
function(pyr_twin_link_list out)
  get_property(libraries GLOBAL PROPERTY PYR_LIBRARIES)
  set(result)
  foreach(item IN LISTS ARGN)
    if(item MATCHES "^::@")
      continue()
    endif()
    if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
      set(inner ${CMAKE_MATCH_1})
      if(inner IN_LIST libraries)
        set(item "$<LINK_ONLY:${inner}_shared>")
      endif()
    elseif(item IN_LIST libraries)
      set(item ${item}_shared)
    endif()
    list(APPEND result "${item}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Makes every target of this folder and the folders below it link the shared twins instead of
# the static libraries (call it deferred, after the folder has added its targets).
function(pyr_use_shared_twins)
  if(NOT PYRELTA_SHARED_TESTS)
    return()
  endif()
  pyr_use_shared_twins_in(${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

function(pyr_use_shared_twins_in dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    set(properties INTERFACE_LINK_LIBRARIES)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND properties LINK_LIBRARIES)
    endif()
    foreach(property IN LISTS properties)
      get_target_property(links ${t} ${property})
      if(links)
        pyr_twin_link_list(links ${links})
        set_property(TARGET ${t} PROPERTY ${property} "${links}")
      endif()
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    pyr_use_shared_twins_in(${sub})
  endforeach()
endfunction()
