# The part that every cross build for Linux shares: the GNU compilers for
# SORVANE_TARGET_TRIPLET, as Debian's g++-<triplet> packages install them, the target's
# own sysroot, and SORVANE_QEMU, the qemu-user emulator that runs the target's programs.
# A portable build is linked statically and runs under the bare emulator, with no library
# path; any other build runs with the target's C library from the sysroot.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${SORVANE_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SORVANE_TARGET_TRIPLET}-g++)
include(${CMAKE_CURRENT_LIST_DIR}/sysroot.cmake)
if(SORVANE_PORTABLE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SORVANE_QEMU})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SORVANE_QEMU} -L ${CMAKE_FIND_ROOT_PATH})
endif()
