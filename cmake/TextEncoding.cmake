# Sources are UTF-8, and so are the narrow string literals in the programs:
# the Portuguese texts stand in the sources as literal UTF-8 and reach the
# binaries byte for byte, whatever the locale of the machine that builds them.
add_compile_options(
  $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-finput-charset=UTF-8>
  $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-fexec-charset=UTF-8>
  $<$<COMPILE_LANG_AND_ID:C,GNU,Clang>:-finput-charset=UTF-8>
  $<$<COMPILE_LANG_AND_ID:C,GNU,Clang>:-fexec-charset=UTF-8>)
