# -DMDFE_SANITIZE=ON builds the whole tree with ASan and UBSan.
if(MDFE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The instrumented code misleads GCC's flow warnings (std::function inside
  # std::regex "may be used uninitialized", std::string copies that "may
  # overlap"); the plain build keeps them.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized -Wno-restrict)
  endif()
  # The ASan runtime, which a program not built with it (Python) preloads to
  # load one of our libraries.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REAL_PATH "${asan_runtime}" MDFE_ASAN_RUNTIME)
endif()
