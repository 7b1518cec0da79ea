# Puts the README written for the package that CPack makes in its place: the system install
# holds the Debian package's, which the RPM's replaces. CPack runs it once it has installed
# the package's files in its staging folder, CPACK_TEMPORARY_INSTALL_DIRECTORY, with
# SORVANE_PACKAGE_README, the README of this package, set by the project's configuration.

file(GLOB_RECURSE found "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*README.md")
list(FILTER found INCLUDE REGEX "/share/doc/sorvane/README\\.md$")
if(NOT found OR NOT EXISTS "${SORVANE_PACKAGE_README}")
  message(FATAL_ERROR "no README of the package (${SORVANE_PACKAGE_README}) or none installed "
                      "in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(installed IN LISTS found)
  file(COPY_FILE "${SORVANE_PACKAGE_README}" "${installed}")
endforeach()
