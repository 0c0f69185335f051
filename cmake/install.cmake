# What `cmake --install` puts where, and the packages CPack makes of it.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The program, its manual page, the README and the example. The Windows zip
# holds them side by side.
if(WIN32)
  install(TARGETS postfix-generator RUNTIME DESTINATION . COMPONENT program)
  install(FILES README.md DESTINATION . COMPONENT program)
  install(FILES examples/infix.txt DESTINATION examples COMPONENT program)
else()
  install(TARGETS postfix-generator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  install(FILES man/postfix-generator.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
  install(FILES README.md examples/infix.txt DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
endif()

# The converter as a library, for find_package(postfix-generator).
set(POSTFIX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/postfix-generator)
target_include_directories(postfix-engine INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
install(TARGETS postfix-engine EXPORT postfix-generator-targets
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

set(CPACK_PACKAGE_NAME postfix-generator)
set(CPACK_PACKAGE_VENDOR "postfix-generator")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts infix expressions to postfix notation in one batch")
set(CPACK_PACKAGE_HOMEPAGE_URL "")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  # The zip carries the program alone: postfix-generator.exe, README.md and
  # examples/infix.txt.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x64)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL program)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_ARCHIVE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "postfix-generator maintainers <maintainers@postfix-generator.invalid>")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # The dependencies are read off the binary by dpkg-shlibdeps.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
