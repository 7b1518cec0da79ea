# Takes the target's libraries, headers and packages from its sysroot
# /usr/<SORVANE_TARGET_TRIPLET> alone, where Debian's cross toolchains put them; programs,
# such as the emulator and Python, stay the host's.

set(CMAKE_FIND_ROOT_PATH /usr/${SORVANE_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
