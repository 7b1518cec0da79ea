# The part that every Windows build shares: the mingw-w64 compilers for
# SORVANE_TARGET_TRIPLET, as Debian's mingw-w64 packages install them, with the posix
# thread model (the tests' GoogleTest needs std::mutex, which Debian's default win32 model
# lacks; linked statically, it adds no DLL), the target's own sysroot, and wine, which runs
# 64-bit and 32-bit programs alike. The build links the compiler's own runtime libraries
# statically, so that sorvane.exe needs no DLL but the system's (KERNEL32 and the C
# runtime msvcrt).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${SORVANE_TARGET_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SORVANE_TARGET_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SORVANE_TARGET_TRIPLET}-windres)
include(${CMAKE_CURRENT_LIST_DIR}/sysroot.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
