# mdfe_warnings: an interface target every project target links to get the warning set.
add_library(mdfe_warnings INTERFACE)
target_compile_options(mdfe_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX,C>:-Wall -Wextra -Wpedantic -Wno-unused-parameter>
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
