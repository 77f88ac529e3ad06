# mdfe_add_program(<Name> SOURCES ... LIBS ...): one of the desktop programs,
# built into build/bin beside the libraries, on the editor template's Qt shell.
function(mdfe_add_program name)
  if(NOT MDFE_BUILD_UI)
    return()
  endif()
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS} mdfe_editor_qt mdfe_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()
