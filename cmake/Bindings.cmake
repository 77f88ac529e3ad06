# mdfe_add_binding_unit(<target> UNIT <unit> [USES <binding targets>...] [SOURCES <extra sources>...])
#
# A binding unit of model/: the folder holds <unit>_declarations.h (the
# tables), <unit>.h (their expansion and the New/Load routines) and <unit>.cpp.
# The unit becomes the static library <target>, which links the XML document
# framework and the units it reuses (USES).
function(mdfe_add_binding_unit target)
  cmake_parse_arguments(B "" "UNIT" "USES;SOURCES" ${ARGN})
  if(NOT B_UNIT)
    message(FATAL_ERROR "mdfe_add_binding_unit(${target}): UNIT is required")
  endif()
  add_library(${target} STATIC ${B_UNIT}.cpp ${B_SOURCES})
  target_link_libraries(${target} PUBLIC mdfe_xmlfw ${B_USES} PRIVATE mdfe_warnings)
  set_property(GLOBAL APPEND PROPERTY MDFE_BINDING_UNITS "${CMAKE_CURRENT_SOURCE_DIR}/${B_UNIT}.h")
endfunction()
