# Installation and packages.
#
# The system install puts sorvane in bin/ with its manual page and documents, the sample
# tree.txt among the examples, and `cpack` makes a Debian package of it, and an RPM where
# rpmbuild is installed. The portable install, on Windows and in a portable Linux build,
# is flat: sorvane beside the README, the sample tree.txt and the manual (the page itself
# on Linux, as sorvane-manual.html on Windows, which has no man), and `cpack` makes one
# archive of it, sorvane-<version>-<system>-<arch>, that unpacks to a folder of that name.

# The architecture in the names of the downloads, and the Debian one, as the toolchain
# file gives them.
if(NOT SORVANE_ARCHITECTURE)
  set(SORVANE_ARCHITECTURE ${CMAKE_SYSTEM_PROCESSOR})
endif()

# Each kind of download ships the README that its reader needs, written from README.md
# without the parts that concern another: in an unpacked archive, nothing that needs the
# source or another download. Windows gets it as a text file with CR LF, which Notepad
# opens; the system build writes one for each of its packages, the Debian package's
# installed and the RPM's put in its place as CPack makes the RPM (PackageReadme.cmake).
set(readme_name README.md)
set(line_ends LF)
if(WIN32)
  set(readme_readers zip)
  set(readme_name README.txt)
  set(line_ends CRLF)
elseif(SORVANE_PORTABLE)
  set(readme_readers tarball)
else()
  set(readme_readers deb rpm)
endif()
set(readmes)
foreach(reader IN LISTS readme_readers)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/packaging/${reader}/${readme_name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/README.md -DREADER=${reader}
            -DOUTPUT=${output} -DLINE_ENDS=${line_ends}
            -P ${PROJECT_SOURCE_DIR}/cmake/ReaderReadme.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/cmake/ReaderReadme.cmake
    COMMENT "Writing the README of a ${reader} download"
    VERBATIM)
  list(APPEND readmes ${output})
endforeach()
add_custom_target(sorvane_readme ALL DEPENDS ${readmes})
list(GET readmes 0 readme)

if(WIN32 OR SORVANE_PORTABLE)
  install(TARGETS sorvane RUNTIME DESTINATION .)
  install(FILES ${readme} tree.txt DESTINATION .)
  if(WIN32)
    find_program(MANDOC mandoc REQUIRED)
    set(manual ${CMAKE_CURRENT_BINARY_DIR}/packaging/sorvane-manual.html)
    set(manual_style ${PROJECT_SOURCE_DIR}/packaging/manual.css)
    add_custom_command(OUTPUT ${manual}
      COMMAND ${MANDOC} -T html -O man=%N.%S.html ${PROJECT_SOURCE_DIR}/man/sorvane.1 > ${manual}
      COMMAND ${CMAKE_COMMAND} -DPAGE=${manual} -DSTYLE=${manual_style}
              -P ${PROJECT_SOURCE_DIR}/cmake/InlineStyle.cmake
      DEPENDS ${PROJECT_SOURCE_DIR}/man/sorvane.1 ${manual_style}
              ${PROJECT_SOURCE_DIR}/cmake/InlineStyle.cmake
      COMMENT "Writing the manual as HTML"
      VERBATIM)
    add_custom_target(sorvane_manual ALL DEPENDS ${manual})
    install(FILES ${manual} DESTINATION .)
  else()
    install(FILES man/sorvane.1 DESTINATION .)
  endif()
else()
  include(GNUInstallDirs)
  install(TARGETS sorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # The manual page and the changelog are installed compressed, with gzip -n, so that the
  # archive holds neither a file name nor a time stamp and builds stay byte-identical.
  find_program(GZIP gzip REQUIRED)
  set(compressed)
  foreach(source man/sorvane.1 packaging/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name})
    add_custom_command(OUTPUT ${output}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${source} ${output}
      COMMAND ${GZIP} -9nf ${output}
      DEPENDS ${PROJECT_SOURCE_DIR}/${source}
      COMMENT "Compressing ${source}"
      VERBATIM)
    list(APPEND compressed ${output}.gz)
  endforeach()
  add_custom_target(sorvane_compressed_documents ALL DEPENDS ${compressed})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/sorvane.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${readme} packaging/copyright
                ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES tree.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
endif()

set(CPACK_PACKAGE_NAME sorvane)
set(CPACK_PACKAGE_VENDOR "Sorvane Developers")
set(CPACK_PACKAGE_CONTACT "Sorvane Developers <developers@sorvane.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION}${SORVANE_VERSION_SUFFIX})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "rebuild a binary tree from its preorder and inorder traversals")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Sorvane reads the preorder and the inorder traversal of a binary tree whose\n"
    "nodes are labelled with single characters from the file tree.txt, rebuilds\n"
    "the tree and draws it as an indented listing, one node a line. When the two\n"
    "traversals do not belong to one tree, it says which character stopped it and\n"
    "draws the part of the tree that it had built by then.\n"
    "\n"
    "It reads tree.txt from the current folder; the sample one is in\n"
    "/usr/share/doc/sorvane/examples. This package needs glibc 2.34 or newer;\n"
    "on older systems, run the static tarball of the same release instead.")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_STRIP_FILES OFF)  # a release build of sorvane.exe is stripped as it links
endif()
if(WIN32 OR SORVANE_PORTABLE)
  string(TOLOWER ${CMAKE_SYSTEM_NAME} system)
  set(CPACK_PACKAGE_FILE_NAME
      sorvane-${CPACK_PACKAGE_VERSION}-${system}-${SORVANE_ARCHITECTURE})
  if(WIN32)
    set(CPACK_GENERATOR ZIP)
  else()
    set(CPACK_GENERATOR TGZ)
  endif()
else()
  set(CPACK_GENERATOR DEB)
  find_program(RPMBUILD rpmbuild)
  if(RPMBUILD)
    list(APPEND CPACK_GENERATOR RPM)
  endif()
endif()

# The package managers' versions: a suffix such as -dirty is written ~dirty, which both
# sort before the release itself.
string(REPLACE "-" "~" package_version ${CPACK_PACKAGE_VERSION})

set(CPACK_DEBIAN_PACKAGE_VERSION ${package_version})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(SORVANE_DEBIAN_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${SORVANE_DEBIAN_ARCHITECTURE})
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends, from the libraries that sorvane needs

set(CPACK_RPM_PACKAGE_VERSION ${package_version})
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_SUMMARY
    "Rebuild a binary tree from its preorder and inorder traversals")
set(CPACK_RPM_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RPM_PACKAGE_GROUP "Applications/Text")
# No license has been granted, as the copyright file says; the tag says the same.
set(CPACK_RPM_PACKAGE_LICENSE "LicenseRef-not-licensed")
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_SOURCE_DIR}/packaging/rpm-changelog)
# The folders of the manual belong to the system; the package owns only its files.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/share/man /usr/share/man/man1)

# Archive entries take their time from SOURCE_DATE_EPOCH, which is the last commit's
# time unless the caller sets it, so that two builds of one commit give identical
# packages wherever they are built. rpmbuild takes its build time from it too, and a
# fixed name for the build host; it adds no build-id links, which serve debugging
# packages, to the files that a user installs.
set(CPACK_RPM_SPEC_MORE_DEFINE "\
%define packager ${CPACK_PACKAGE_CONTACT}
%define _build_id_links none
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/packaging/project_config.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "\
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C \"${PROJECT_SOURCE_DIR}\" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND epoch)
    set(ENV{SOURCE_DATE_EPOCH} \${epoch})
  endif()
endif()
")
if(NOT (WIN32 OR SORVANE_PORTABLE))
  # The README of the package that CPack makes, DEB or RPM, goes in it.
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageReadme.cmake)
  file(APPEND ${CPACK_PROJECT_CONFIG_FILE} "\
string(TOLOWER \"\${CPACK_GENERATOR}\" reader)
set(SORVANE_PACKAGE_README \"${CMAKE_CURRENT_BINARY_DIR}/packaging/\${reader}/README.md\")
")
endif()
include(CPack)
