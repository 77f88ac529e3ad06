# mdfe_add_c_library(<Name> SOURCES <sources>... HEADER <C header>... MAP <version script>
#                    EXPORTS <names>... [LIBS <libraries>...])
#
# One of the toolkit's shared libraries with a plain C interface: lib<Name>.so
# in build/bin (where it finds the dialog helper and module), linked with its
# version script and --no-undefined, linking the C-library kit
# (platform/clib) and LIBS privately. The folder of each HEADER is an include
# folder of every target that links <Name>.
#
# The test <Name>_exports checks the built library with `nm -D`: exactly the
# EXPORTS names are exported, nothing else and nothing missing.
if(NOT CMAKE_NM)
  find_program(CMAKE_NM nm REQUIRED)
endif()

function(mdfe_add_c_library name)
  cmake_parse_arguments(L "" "MAP" "SOURCES;HEADER;EXPORTS;LIBS" ${ARGN})
  foreach(required IN ITEMS SOURCES HEADER MAP EXPORTS)
    if(NOT L_${required})
      message(FATAL_ERROR "mdfe_add_c_library(${name}): ${required} is required")
    endif()
  endforeach()
  cmake_path(ABSOLUTE_PATH L_MAP NORMALIZE)

  add_library(${name} SHARED ${L_SOURCES} ${L_HEADER})
  target_link_libraries(${name} PRIVATE ${L_LIBS} mdfe_clib mdfe_warnings)
  foreach(header IN LISTS L_HEADER)
    cmake_path(ABSOLUTE_PATH header NORMALIZE)
    cmake_path(GET header PARENT_PATH folder)
    target_include_directories(${name} INTERFACE ${folder})
  endforeach()
  target_link_options(${name} PRIVATE -Wl,--version-script=${L_MAP} -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin
    LINK_DEPENDS ${L_MAP})

  if(MDFE_BUILD_TESTS)
    # Joined with commas: a list would be split again on its way to ctest.
    list(JOIN L_EXPORTS "," exports)
    add_test(NAME ${name}_exports
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${name}> -DEXPORTS=${exports}
              -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckExports.cmake)
  endif()
endfunction()
