# What `cmake --install` puts where, and the packages CPack makes of it.
# The page, built apart by the web preset, is installed where its path is
# given. Two components: program (the program, its manual page, its
# documents and the page) and library (the converter library, its headers,
# its CMake package and its pkg-config file).
set(POSTFIX_PAGE "" CACHE FILEPATH "The page to install beside the program (build/web/postfix-generator.html)")
# The build for the Debian packages (the package preset, prefix /usr, which
# GNUInstallDirs lays out as Debian does) also installs what Debian alone
# reads: the lintian overrides and the -dev package's own documents.
option(POSTFIX_DEBIAN_PACKAGE "Install what the Debian packages hold beside the program and the library" OFF)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Before the first file, what the uninstall target needs to know of the
# folders (cmake/install_record.cmake); the folders are listed at the end.
set(POSTFIX_INSTALL_RECORD ${PROJECT_SOURCE_DIR}/cmake/install_record.cmake)
install(CODE "include(\"${POSTFIX_INSTALL_RECORD}\")
include(\"${CMAKE_CURRENT_BINARY_DIR}/install_folders.cmake\")
postfix_install_begin(\"${CMAKE_CURRENT_BINARY_DIR}\" \${POSTFIX_INSTALL_FOLDERS})" ALL_COMPONENTS)

# The program, its manual page, the README and the example. The Windows zip
# holds the program with a README.txt and the example beside it, so that it
# runs where it is unpacked.
if(WIN32)
  install(TARGETS postfix-generator RUNTIME DESTINATION . COMPONENT program)
  # README.txt with the line ends of Windows, for Notepad of old.
  file(READ ${PROJECT_SOURCE_DIR}/packaging/README.txt POSTFIX_README_TEXT)
  string(REPLACE "\n" "\r\n" POSTFIX_README_TEXT "${POSTFIX_README_TEXT}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/README.txt "${POSTFIX_README_TEXT}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/README.txt)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt examples/infix.txt DESTINATION . COMPONENT program)
  if(POSTFIX_PAGE)
    install(FILES ${POSTFIX_PAGE} DESTINATION . COMPONENT program)
  endif()
else()
  install(TARGETS postfix-generator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  install(FILES README.md examples/infix.txt DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
  if(POSTFIX_PAGE)
    install(FILES ${POSTFIX_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/postfix-generator COMPONENT program)
  endif()
  # The manual page, the changelog and the copyright as Debian installs
  # them: compressed, without a timestamp.
  find_program(POSTFIX_GZIP gzip REQUIRED)
  set(POSTFIX_COMPRESSED ${CMAKE_CURRENT_BINARY_DIR}/compressed)
  file(MAKE_DIRECTORY ${POSTFIX_COMPRESSED})
  foreach(document man/postfix-generator.1 packaging/changelog)
    get_filename_component(name ${document} NAME)
    execute_process(COMMAND ${POSTFIX_GZIP} -9nc ${PROJECT_SOURCE_DIR}/${document}
      OUTPUT_FILE ${POSTFIX_COMPRESSED}/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${document})
  endforeach()
  install(FILES ${POSTFIX_COMPRESSED}/postfix-generator.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
  install(FILES ${POSTFIX_COMPRESSED}/changelog.gz packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
    COMPONENT program)
  if(POSTFIX_DEBIAN_PACKAGE)
    install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
      RENAME postfix-generator COMPONENT program)
    # The development package carries its own changelog and copyright.
    install(FILES ${POSTFIX_COMPRESSED}/changelog.gz packaging/copyright
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/postfix-generator-dev COMPONENT library)
    # Stripped as Debian strips a program, without the compilers' names
    # that the static C and C++ libraries bring in their .comment section.
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/postfix-generator\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT program)
  endif()
endif()

# The converter as a library, for find_package(postfix-generator). Where
# the build optimises across modules, the engine's objects carry GCC's
# optimiser form, which another compiler, or another GCC, cannot read (and
# Debian does not want in a static library): the archive installed is
# compiled apart, plain machine code and no compiler's name.
set(POSTFIX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/postfix-generator)
if(POSTFIX_IPO)
  postfix_engine_library(postfix-engine-installed)
  set_target_properties(postfix-engine-installed PROPERTIES INTERPROCEDURAL_OPTIMIZATION_RELEASE OFF
    INTERPROCEDURAL_OPTIMIZATION_RELWITHDEBINFO OFF OUTPUT_NAME postfix-engine ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/installed)
  target_compile_options(postfix-engine-installed PRIVATE -fno-ident)
  set(POSTFIX_INSTALLED_ENGINE postfix-engine-installed)
else()
  set(POSTFIX_INSTALLED_ENGINE postfix-engine)
endif()
target_include_directories(${POSTFIX_INSTALLED_ENGINE} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
install(TARGETS ${POSTFIX_INSTALLED_ENGINE} EXPORT postfix-generator-targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/postfix-generator COMPONENT library)
install(EXPORT postfix-generator-targets NAMESPACE postfix-generator::
  DESTINATION ${POSTFIX_CMAKE_DIR} COMPONENT library)
configure_package_config_file(cmake/postfix-generator-config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/postfix-generator-config.cmake INSTALL_DESTINATION ${POSTFIX_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/postfix-generator-config-version.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/postfix-generator-config.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/postfix-generator-config-version.cmake
  DESTINATION ${POSTFIX_CMAKE_DIR} COMPONENT library)
# For builds without CMake (Make, Meson, autotools): pkg-config finds the
# library from its file beside it, which names the prefix that the install
# is made under (cmake --install --prefix, CPack's /usr), written as it
# installs.
set(POSTFIX_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(POSTFIX_INSTALL_PREFIX @POSTFIX_INSTALL_PREFIX@)
configure_file(cmake/postfix-generator.pc.in ${CMAKE_CURRENT_BINARY_DIR}/postfix-generator.pc.in @ONLY)
install(CODE "include(\"${POSTFIX_INSTALL_RECORD}\")
postfix_install_pkgconfig(\"${CMAKE_CURRENT_BINARY_DIR}\" \"${CMAKE_CURRENT_BINARY_DIR}/postfix-generator.pc.in\"
  \"${POSTFIX_PKGCONFIG_DIR}\")" COMPONENT library)

# After the last file, the manifest of this prefix, for the uninstall
# target: cmake --build BUILD_DIR --target uninstall takes back what the
# installs from BUILD_DIR put in place (under DESTDIR, where it is set as
# for the install).
set(POSTFIX_INSTALL_FOLDERS ${POSTFIX_CMAKE_DIR} ${POSTFIX_PKGCONFIG_DIR}
  ${CMAKE_INSTALL_INCLUDEDIR}/postfix-generator)
if(WIN32)
  list(APPEND POSTFIX_INSTALL_FOLDERS .)
else()
  list(APPEND POSTFIX_INSTALL_FOLDERS ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DOCDIR} ${CMAKE_INSTALL_MANDIR}/man1
    ${CMAKE_INSTALL_DATADIR}/postfix-generator ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
    ${CMAKE_INSTALL_DATAROOTDIR}/doc/postfix-generator-dev)
endif()
file(CONFIGURE OUTPUT install_folders.cmake CONTENT "set(POSTFIX_INSTALL_FOLDERS \"@POSTFIX_INSTALL_FOLDERS@\")\n"
  @ONLY)
install(CODE "postfix_install_end(\"${CMAKE_CURRENT_BINARY_DIR}\")" ALL_COMPONENTS)
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -DBINARY=${CMAKE_CURRENT_BINARY_DIR}
  -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake VERBATIM)

set(CPACK_PACKAGE_NAME postfix-generator)
set(CPACK_PACKAGE_VENDOR "postfix-generator")
set(CPACK_PACKAGE_HOMEPAGE_URL "")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  # The zip carries the program alone: postfix-generator.exe, README.txt and
  # infix.txt, in a folder named for the program, its version and Windows.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts infix expressions to postfix notation in one batch")
  set(CPACK_SYSTEM_NAME windows-x64)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL program)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_ARCHIVE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-windows-x64)
  # It unpacks into one folder of that name.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  # Two packages, as Debian splits them: the program, and the library with
  # its headers and CMake package in postfix-generator-dev. The first line
  # of each description is its synopsis (CPack would put a package summary,
  # if one were set, in front of it).
  # Neither package depends on another: the program is linked statically,
  # and the library is headers and a static archive for a C++17 compiler
  # (CPack still says, while it works, that it found no dependencies).
  set(CPACK_GENERATOR DEB)
  # Installed for the package with the prefix that it is installed under,
  # /usr, which the pkg-config file names.
  set(CPACK_SET_DESTDIR ON)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL program library)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "postfix-generator maintainers <maintainers@postfix-generator.invalid>")
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME postfix-generator)
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME postfix-generator-dev)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "Converts infix expressions to postfix notation in one batch
Reads a file of arithmetic expressions, one a line after a count line, and
prints each in postfix (reverse Polish) notation, or a message naming the
first error found in it, and tells the forms that are not well formed.
With --steps it shows each conversion step by step.")
  set(CPACK_DEBIAN_LIBRARY_DESCRIPTION
    "Infix-to-postfix converter library for C++ programs
The converter of postfix-generator as a static library for C++17 programs,
with its headers and a CMake package for find_package(postfix-generator):
an expression of any length in, its postfix form or its first error and
where it stands out.")
  # The dependencies are read off the binaries by dpkg-shlibdeps.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)

# What the packages are called, for the check that follows them.
if(WIN32)
  set(POSTFIX_PACKAGES ${CPACK_ARCHIVE_FILE_NAME}.zip)
else()
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE POSTFIX_DEB_ARCHITECTURE
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(POSTFIX_PACKAGES
    ${CPACK_DEBIAN_PROGRAM_PACKAGE_NAME}_${PROJECT_VERSION}_${POSTFIX_DEB_ARCHITECTURE}.deb
    ${CPACK_DEBIAN_LIBRARY_PACKAGE_NAME}_${PROJECT_VERSION}_${POSTFIX_DEB_ARCHITECTURE}.deb)
endif()
list(TRANSFORM POSTFIX_PACKAGES PREPEND ${CMAKE_BINARY_DIR}/)
file(WRITE ${CMAKE_BINARY_DIR}/packages.txt "${POSTFIX_PACKAGES}")
