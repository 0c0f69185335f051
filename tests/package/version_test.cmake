# Every version that the manual page, the README and the changelog's latest
# entry name is the one project() declares. -DVERSION=... -DFILES=a;b;c
foreach(file IN LISTS FILES)
  file(READ ${file} text)
  string(REGEX MATCHALL "postfix-generator[-_ (]+[0-9]+\\.[0-9]+\\.[0-9]+" named "${text}")
  if(NOT named)
    message(FATAL_ERROR "${file} names no version")
  endif()
  foreach(mention IN LISTS named)
    string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+$" version "${mention}")
    if(NOT version STREQUAL VERSION)
      message(FATAL_ERROR "${file} names '${mention}', where the project's version is ${VERSION}")
    endif()
    # Only the latest entry of the changelog, its first line, counts.
    if(file MATCHES "changelog$")
      break()
    endif()
  endforeach()
endforeach()
