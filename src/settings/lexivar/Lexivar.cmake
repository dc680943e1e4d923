# Locale resource libraries: every folder resources/<locale>/ holding a strings*.txt becomes
# <build>/Locale/<locale>/Lexivar_<locale>.so, with the locale's localised-text files beside it.
# pyr_settings depends on them, so every program and test that links the settings finds the
# libraries in its program folder.
add_executable(lexivar_gen ${CMAKE_CURRENT_LIST_DIR}/LexivarGen.cpp
                           ${CMAKE_CURRENT_LIST_DIR}/StringSource.cpp)
target_include_directories(lexivar_gen PRIVATE ${PROJECT_SOURCE_DIR}/src)
# The headers of named resource ids, one per kind (resources/CMakeLists.txt runs it for
# pyr_resource_ids).
add_executable(resource_ids_gen ${CMAKE_CURRENT_LIST_DIR}/ResourceIdsGen.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/StringSource.cpp)
target_include_directories(resource_ids_gen PRIVATE ${PROJECT_SOURCE_DIR}/src)

set(PYR_RESOURCES ${PROJECT_SOURCE_DIR}/resources)

function(pyr_add_locale locale)
  set(source ${PYR_RESOURCES}/${locale})
  set(target_folder ${CMAKE_BINARY_DIR}/Locale/${locale})
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/lexivar/Lexivar_${locale}.cpp)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${source}/*)
  # The list of inputs as a file that changes with the list, so a removed resource rebuilds the
  # library too.
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/lexivar/inputs_${locale}.txt)
  file(CONFIGURE OUTPUT ${listing} CONTENT "${inputs}")
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/lexivar
    COMMAND lexivar_gen --locale ${locale} --output ${generated} ${source}
    DEPENDS lexivar_gen ${inputs} ${listing}
    COMMENT "Compiling the ${locale} locale resources"
    VERBATIM)

  set(copies)
  file(GLOB texts CONFIGURE_DEPENDS ${source}/RazString_*.ini)
  foreach(text IN LISTS texts)
    get_filename_component(name ${text} NAME)
    add_custom_command(
      OUTPUT ${target_folder}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${text} ${target_folder}/${name}
      DEPENDS ${text}
      VERBATIM)
    list(APPEND copies ${target_folder}/${name})
  endforeach()

  set(target lexivar_${locale})
  add_library(${target} MODULE ${generated} ${copies})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME Lexivar_${locale} SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${target_folder})
  add_dependencies(pyr_settings ${target})
endfunction()

file(GLOB locale_folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PYR_RESOURCES}/*)
foreach(folder IN LISTS locale_folders)
  file(GLOB tables ${folder}/strings*.txt)
  if(IS_DIRECTORY ${folder} AND tables)
    get_filename_component(locale ${folder} NAME)
    pyr_add_locale(${locale})
  endif()
endforeach()
