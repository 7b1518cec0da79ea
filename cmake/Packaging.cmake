# Installation and packages. `cmake --install` puts sorvane in bin/ with its manual page
# and documents; `cpack` makes a TGZ and a Debian package of the same. On Windows the
# install is flat, sorvane.exe beside the README and the sample tree.txt, and `cpack`
# makes a ZIP of it.

if(WIN32)
  install(TARGETS sorvane RUNTIME DESTINATION .)
  install(FILES README.md tree.txt DESTINATION .)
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
  install(FILES README.md packaging/copyright
                ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME sorvane)
set(CPACK_PACKAGE_VENDOR "Sorvane Developers")
set(CPACK_PACKAGE_CONTACT "Sorvane Developers <developers@sorvane.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "rebuild a binary tree from its preorder and inorder traversals")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Sorvane reads the preorder and the inorder traversal of a binary tree whose\n"
    "nodes are labelled with single characters from the file tree.txt, rebuilds\n"
    "the tree and draws it as an indented listing, one node a line. When the two\n"
    "traversals do not belong to one tree, it says which character stopped it and\n"
    "draws the part of the tree that it had built by then.")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR TGZ DEB)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends, from the libraries that sorvane needs
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Archive entries take their time from SOURCE_DATE_EPOCH, which is the last commit's
# time unless the caller sets it, so that two builds of one commit give identical
# packages wherever they are built.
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
include(CPack)
