# cmake -DNM=<nm> -DLIBRARY=<shared library> -DEXPORTS=<name,name,...> -P CheckExports.cmake
#
# Fails unless the library's defined dynamic symbols are exactly EXPORTS.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} -D ${LIBRARY} failed (${status}): ${errors}")
endif()

string(REPLACE "," ";" expected "${EXPORTS}")
set(exported "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # "<address> <kind> <name>"
  if(line MATCHES "^[0-9A-Fa-f]+ [A-Za-z] (.+)$")
    list(APPEND exported "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(extra ${exported})
set(missing ${expected})
if(expected)
  list(REMOVE_ITEM extra ${expected})
endif()
if(exported)
  list(REMOVE_ITEM missing ${exported})
endif()
foreach(symbol IN LISTS extra)
  message("exported but not listed: ${symbol}")
endforeach()
foreach(symbol IN LISTS missing)
  message("listed but not exported: ${symbol}")
endforeach()
if(extra OR missing)
  message(FATAL_ERROR "${LIBRARY} does not export exactly the listed names")
endif()
list(LENGTH exported count)
message("${LIBRARY}: exactly the ${count} listed names")
