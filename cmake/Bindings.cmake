# mdfe_add_binding_unit(<target> UNIT <unit> [USES <binding targets>...] [SOURCES <extra sources>...])
#
# A binding unit of model/: the folder holds <unit>_declarations.h (the
# tables), <unit>.h (their expansion and the New/Load routines) and <unit>.cpp.
# The unit becomes the static library <target>, which links the XML document
# framework and the units it reuses (USES).
#
# `cmake --build build --target expand-bindings` writes what the unit's macros
# expand to, as readable C++, to build/expanded/<unit>.h (its classes and
# interfaces) and build/expanded/<unit>.cpp (their definitions): only the
# unit's own text, not the headers it includes; formatted with clang-format
# when it is installed.
find_program(MDFE_CLANG_FORMAT NAMES clang-format clang-format-14)
add_custom_target(expand-bindings)

function(mdfe_add_binding_unit target)
  cmake_parse_arguments(B "" "UNIT" "USES;SOURCES" ${ARGN})
  if(NOT B_UNIT)
    message(FATAL_ERROR "mdfe_add_binding_unit(${target}): UNIT is required")
  endif()
  add_library(${target} STATIC ${B_UNIT}.cpp ${B_SOURCES})
  target_link_libraries(${target} PUBLIC mdfe_xmlfw ${B_USES} PRIVATE mdfe_warnings)

  set(expanded)
  foreach(file IN ITEMS ${B_UNIT}.h ${B_UNIT}.cpp)
    set(output ${PROJECT_BINARY_DIR}/expanded/${file})
    add_custom_command(
      OUTPUT ${output}
      COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/expand-binding.sh ${output} ${CMAKE_CURRENT_SOURCE_DIR}/${file}
              "${MDFE_CLANG_FORMAT}"
              ${CMAKE_CXX_COMPILER} -std=c++20 "-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,;-I>"
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${CMAKE_CURRENT_SOURCE_DIR}/${B_UNIT}_declarations.h
              ${PROJECT_SOURCE_DIR}/model/xmlfw/binding.h ${PROJECT_SOURCE_DIR}/cmake/expand-binding.sh
      COMMENT "Expanding the binding unit ${B_UNIT} (${file})"
      COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND expanded ${output})
  endforeach()
  add_custom_target(expand-${target} DEPENDS ${expanded})
  add_dependencies(expand-bindings expand-${target})
endfunction()
