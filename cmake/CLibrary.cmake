# mdfe_add_c_library(<Name> SOURCES <sources>... HEADER <C header>...
#                    EXPORTS <names>... [LIBS <libraries>...])
#
# One of the toolkit's shared libraries with a plain C interface: lib<Name>.so
# in build/bin (where it finds the dialog helper and module), linked with
# --no-undefined and a version script written from EXPORTS (every name
# global, everything else local), linking the C-library kit (platform/clib)
# and LIBS privately. The folder of each HEADER is an include folder of every
# target that links <Name>.
#
# The test <Name>_exports checks the built library with `nm -D`: exactly the
# EXPORTS names are exported, nothing else and nothing missing.
if(NOT CMAKE_NM)
  find_program(CMAKE_NM nm REQUIRED)
endif()

function(mdfe_add_c_library name)
  cmake_parse_arguments(L "" "" "SOURCES;HEADER;EXPORTS;LIBS" ${ARGN})
  foreach(required IN ITEMS SOURCES HEADER EXPORTS)
    if(NOT L_${required})
      message(FATAL_ERROR "mdfe_add_c_library(${name}): ${required} is required")
    endif()
  endforeach()

  # Rewritten only when the list changes, so the library relinks only then.
  list(JOIN L_EXPORTS ";\n    " globals)
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  file(CONFIGURE OUTPUT ${map} CONTENT
    "/* What lib${name} exports: the EXPORTS of its mdfe_add_c_library. */\n{\n  global:\n    ${globals};\n  local:\n    *;\n};\n"
    @ONLY)

  add_library(${name} SHARED ${L_SOURCES} ${L_HEADER})
  target_link_libraries(${name} PRIVATE ${L_LIBS} mdfe_clib mdfe_warnings)
  foreach(header IN LISTS L_HEADER)
    cmake_path(ABSOLUTE_PATH header NORMALIZE)
    cmake_path(GET header PARENT_PATH folder)
    target_include_directories(${name} INTERFACE ${folder})
  endforeach()
  target_link_options(${name} PRIVATE -Wl,--version-script=${map} -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin
    LINK_DEPENDS ${map})

  if(MDFE_BUILD_TESTS)
    # Joined with commas: a list would be split again on its way to ctest.
    list(JOIN L_EXPORTS "," exports)
    add_test(NAME ${name}_exports
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${name}> -DEXPORTS=${exports}
              -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckExports.cmake)
  endif()
endfunction()
