# Renders the manual page with every groff warning on; any warning fails.
# -DGROFF=... -DPAGE=...
execute_process(COMMAND ${GROFF} -ww -z -man ${PAGE} RESULT_VARIABLE status ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff (${status}):\n${warnings}")
endif()
