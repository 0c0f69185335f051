# What an install writes down, so that the uninstall target can take it
# back. Read by the install itself (cmake --install, make install): the
# first step runs before the first file is installed, the last after the
# last. Each prefix that a build folder installs into, under each DESTDIR,
# has its own manifest in that folder, and each install into it adds to
# it: the files installed and the folders that the installs made.

# A path as the install writes it, with the DESTDIR that it is under.
function(postfix_install_path path out)
  if(NOT CMAKE_HOST_WIN32)
    string(REGEX REPLACE "^//+" "/" path "${path}")
  endif()
  set(${out} "$ENV{DESTDIR}${path}" PARENT_SCOPE)
endfunction()

# The manifest of this install's DESTDIR and prefix, or nothing for the
# installs that CPack makes into the build folder to pack them.
function(postfix_install_manifest binary out)
  get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
  postfix_install_path("${prefix}" root)
  string(FIND "${root}/" "${binary}/_CPack_Packages/" packing)
  if(packing EQUAL 0)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(MD5 key "$ENV{DESTDIR}\n${prefix}")
  set(${out} "${binary}/install-manifests/${key}.txt" PARENT_SCOPE)
  set(POSTFIX_INSTALL_PREFIX "${prefix}" PARENT_SCOPE)
endfunction()

# Before the first file: which of the folders that the install puts files
# in (FOLDERS, under the prefix), or of those above them, are not there.
function(postfix_install_begin binary)
  postfix_install_manifest("${binary}" manifest)
  set(made "")
  if(manifest)
    foreach(folder IN LISTS ARGN)
      postfix_install_path("${POSTFIX_INSTALL_PREFIX}/${folder}" path)
      cmake_path(NORMAL_PATH path)
      string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
      while(NOT IS_DIRECTORY "${path}")
        list(APPEND made "${path}")
        cmake_path(GET path PARENT_PATH parent)
        if(parent STREQUAL path)
          break()
        endif()
        set(path "${parent}")
      endwhile()
    endforeach()
    list(REMOVE_DUPLICATES made)
  endif()
  set(POSTFIX_INSTALL_MADE "${made}" PARENT_SCOPE)
endfunction()

# After the last file: the files installed and the folders made, added to
# what the manifest held.
function(postfix_install_end binary)
  postfix_install_manifest("${binary}" manifest)
  if(NOT manifest)
    return()
  endif()
  set(files "")
  set(folders "")
  if(EXISTS "${manifest}")
    file(STRINGS "${manifest}" lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "^file (.*)$")
        list(APPEND files "${CMAKE_MATCH_1}")
      elseif(line MATCHES "^folder (.*)$")
        list(APPEND folders "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endif()
  foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    postfix_install_path("${file}" path)
    list(APPEND files "${path}")
  endforeach()
  foreach(folder IN LISTS POSTFIX_INSTALL_MADE)
    if(IS_DIRECTORY "${folder}")
      list(APPEND folders "${folder}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(REMOVE_DUPLICATES folders)
  set(text "destdir $ENV{DESTDIR}\nprefix ${POSTFIX_INSTALL_PREFIX}\n")
  foreach(file IN LISTS files)
    string(APPEND text "file ${file}\n")
  endforeach()
  foreach(folder IN LISTS folders)
    string(APPEND text "folder ${folder}\n")
  endforeach()
  file(WRITE "${manifest}" "${text}")
endfunction()

# The pkg-config file, with the prefix that this install is made under, so
# that pkg-config gives its folders as they are (and leaves out those that
# the compiler searches anyway, as /usr/include).
function(postfix_install_pkgconfig binary template destination)
  get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
  file(READ "${template}" text)
  string(REPLACE "@POSTFIX_INSTALL_PREFIX@" "${prefix}" text "${text}")
  string(MD5 key "$ENV{DESTDIR}\n${prefix}")
  set(written "${binary}/pkgconfig/${key}/postfix-generator.pc")
  file(WRITE "${written}" "${text}")
  file(INSTALL DESTINATION "${prefix}/${destination}" TYPE FILE FILES "${written}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
