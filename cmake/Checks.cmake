# Source checks that need no build: `check-format` fails on any file that clang-format
# would change, `cppcheck` on any finding of cppcheck in the program's code, `shellcheck`
# on any finding of shellcheck in a shell script.

set(sorvane_program_sources
  ${PROJECT_SOURCE_DIR}/frontend/driver.cpp
  ${PROJECT_SOURCE_DIR}/frontend/line_reader.cpp
  ${PROJECT_SOURCE_DIR}/frontend/main.cpp
  ${PROJECT_SOURCE_DIR}/tree/binary_tree.cpp
  ${PROJECT_SOURCE_DIR}/tree/stack.cpp
  ${PROJECT_SOURCE_DIR}/tree/reconstruction.cpp)

find_program(CLANG_FORMAT NAMES clang-format-14 clang-format)
if(CLANG_FORMAT)
  file(GLOB_RECURSE sorvane_formatted_sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/frontend/*.cpp ${PROJECT_SOURCE_DIR}/frontend/*.h
    ${PROJECT_SOURCE_DIR}/tree/*.cpp ${PROJECT_SOURCE_DIR}/tree/*.h
    ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h
    ${PROJECT_SOURCE_DIR}/fuzz/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.cpp
    ${PROJECT_SOURCE_DIR}/bench/*.c ${PROJECT_SOURCE_DIR}/web/*.cpp)
  list(FILTER sorvane_formatted_sources EXCLUDE REGEX "/node_modules/")
  add_custom_target(check-format
    COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sorvane_formatted_sources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Checking the format of the sources"
    VERBATIM)
  add_custom_target(format
    COMMAND ${CLANG_FORMAT} -i ${sorvane_formatted_sources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Formatting the sources"
    VERBATIM)
endif()

find_program(CPPCHECK cppcheck)
if(CPPCHECK)
  add_custom_target(cppcheck
    COMMAND ${CPPCHECK} --std=c++17 --language=c++ --enable=warning,style,performance,portability
            --inline-suppr --error-exitcode=1 --quiet -I ${PROJECT_SOURCE_DIR}
            --suppress=missingIncludeSystem ${sorvane_program_sources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Running cppcheck on the program's code"
    VERBATIM)
endif()

find_program(SHELLCHECK shellcheck)
if(SHELLCHECK)
  # The scripts, and the pieces of the release that they source, which are checked both
  # where they are sourced and on their own.
  file(GLOB sorvane_shell_pieces CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/*/*.sh)
  add_custom_target(shellcheck
    COMMAND ${SHELLCHECK} --external-sources .ci/run fuzz/run packaging/install-missing
            packaging/release packaging/reproducible ${sorvane_shell_pieces}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Running shellcheck on the shell scripts"
    VERBATIM)
endif()
