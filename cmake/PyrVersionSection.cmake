# pyr_add_version_section(<target> VERSION <a.b.c.d> DESCRIPTION <text> [INTERNAL_NAME <name>])
#
# After each link of <target>, writes the program file's version block (src/foundation's
# VersionBlockWriter, through the small pyr_version_block generator) and adds it to the file as
# the section .pyrelta.version, which the program reads from its own file at start-up. The
# section is not loaded into memory. binutils' objcopy does the adding.
find_program(PYR_OBJCOPY objcopy REQUIRED)

function(pyr_add_version_section target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "VERSION;DESCRIPTION;INTERNAL_NAME" "")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_VERSION OR NOT arg_DESCRIPTION)
    message(FATAL_ERROR "pyr_add_version_section(${target}): VERSION and DESCRIPTION are needed")
  endif()
  if(NOT arg_INTERNAL_NAME)
    set(arg_INTERNAL_NAME ${arg_DESCRIPTION})
  endif()
  set(block ${CMAKE_CURRENT_BINARY_DIR}/${target}.version-block)
  add_dependencies(${target} pyr_version_block)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND $<TARGET_FILE:pyr_version_block> ${block} ${arg_VERSION}
            CompanyName=Pyrelta "FileDescription=${arg_DESCRIPTION}" FileVersion=${arg_VERSION}
            "InternalName=${arg_INTERNAL_NAME}" OriginalFilename=$<TARGET_FILE_NAME:${target}>
            ProductName=Pyrelta ProductVersion=${arg_VERSION}
    COMMAND ${PYR_OBJCOPY} --add-section .pyrelta.version=${block}
            --set-section-flags .pyrelta.version=noload,readonly $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
