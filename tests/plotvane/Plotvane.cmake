# The rendering library as hosts see it (included by tests/CMakeLists.txt, so that its tests
# get the per-user folders of the others): fixtures written by the program's own writers, a C++
# host that links only libplotvane.so and includes only its C header (plainly and under
# valgrind), the same main cases through Python's ctypes, and the shared object's symbols.
add_executable(plotvane_fixtures plotvane/support/PlotvaneFixtures.cpp
                                 plotvane/support/SceneDrawings.cpp)
target_link_libraries(plotvane_fixtures PRIVATE pyr_document pyr_shapes)
target_include_directories(plotvane_fixtures PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
add_executable(plotvane_host plotvane/PlotvaneHost.cpp)
target_include_directories(plotvane_host PRIVATE ${PROJECT_SOURCE_DIR}/src/plotvane/include)
target_link_libraries(plotvane_host PRIVATE plotvane)

set(plotvane_fixture_dir ${CMAKE_CURRENT_BINARY_DIR}/plotvane-fixtures)
add_test(NAME plotvane_fixtures
         COMMAND $<TARGET_FILE:plotvane_fixtures> ${plotvane_fixture_dir})
set_tests_properties(plotvane_fixtures PROPERTIES LABELS unit FIXTURES_SETUP plotvane_inputs)
add_test(NAME plotvane_host
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/plotvane/plotvane_host.sh
                 $<TARGET_FILE:plotvane_host> ${plotvane_fixture_dir}
                 ${CMAKE_CURRENT_SOURCE_DIR}/plotvane/golden)
add_test(NAME plotvane_host_valgrind
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/plotvane/plotvane_host.sh valgrind
                 $<TARGET_FILE:plotvane_host> ${plotvane_fixture_dir}
                 ${CMAKE_CURRENT_SOURCE_DIR}/plotvane/golden)
add_test(NAME plotvane_ctypes
         COMMAND ${PYR_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/plotvane/plotvane_ctypes.py
                 $<TARGET_FILE:plotvane> ${plotvane_fixture_dir}
                 ${CMAKE_CURRENT_SOURCE_DIR}/plotvane/golden
                 ${CMAKE_CURRENT_BINARY_DIR}/plotvane-conversions)
set_tests_properties(plotvane_host plotvane_host_valgrind plotvane_ctypes PROPERTIES
                     LABELS unit FIXTURES_REQUIRED plotvane_inputs SKIP_RETURN_CODE 77)
set_tests_properties(plotvane_host_valgrind PROPERTIES TIMEOUT 300)
# A case file is opened with a sharing mode while it loads: a host that opens a fixture another
# host holds may find it busy.
set_tests_properties(plotvane_host plotvane_host_valgrind plotvane_ctypes PROPERTIES
                     RESOURCE_LOCK plotvane_fixture_files)
add_test(NAME plotvane_symbols
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/plotvane/plotvane_symbols.sh
                 $<TARGET_FILE:plotvane>)
set_tests_properties(plotvane_symbols PROPERTIES LABELS unit SKIP_RETURN_CODE 77)

# The reviewed figure goldens: path data parses and ends where the figures end, and the layer
# renders like the reviewed image (PYR_WRITE_GOLDEN=1 replaces it).
add_test(NAME plotvane_figure_golden
         COMMAND ${PYR_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/plotvane/check_figure_golden.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/plotvane/golden
                 ${CMAKE_CURRENT_BINARY_DIR}/plotvane-figure-golden)
set_tests_properties(plotvane_figure_golden PROPERTIES LABELS unit SKIP_RETURN_CODE 77)
