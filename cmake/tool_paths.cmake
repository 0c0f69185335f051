# The settings of cmake/tool_paths.mk, each as POSTFIX_TOOL_<NAME>.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/tool_paths.mk POSTFIX_TOOL_LINES REGEX "^[A-Z_]+ \\?= ")
foreach(line IN LISTS POSTFIX_TOOL_LINES)
  string(REGEX MATCH "^([A-Z_]+) \\?= (.*)$" matched "${line}")
  set(POSTFIX_TOOL_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
