# The part that every cross build for Linux shares: the GNU compilers for
# SORVANE_TARGET_TRIPLET, as Debian's g++-<triplet> packages install them, and the
# target's own sysroot.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${SORVANE_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SORVANE_TARGET_TRIPLET}-g++)
include(${CMAKE_CURRENT_LIST_DIR}/sysroot.cmake)
