# The part that every Windows build shares: the mingw-w64 compilers for
# SORVANE_TARGET_TRIPLET, as Debian's mingw-w64 packages install them, with the posix
# thread model (the tests' GoogleTest needs std::mutex, which Debian's default win32 model
# lacks; linked statically, it adds no DLL), the target's own sysroot, and wine's loader of
# the target's width. The build links the compiler's own runtime libraries statically, so
# that sorvane.exe needs no DLL but the system's (KERNEL32 and the C runtime msvcrt).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${SORVANE_TARGET_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SORVANE_TARGET_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SORVANE_TARGET_TRIPLET}-windres)
include(${CMAKE_CURRENT_LIST_DIR}/sysroot.cmake)
# Debian's `wine` starts the 32-bit loader whenever wine32 is installed, and that loader
# starts a 64-bit program through start.exe and ShellExecuteEx, which now and then fails on
# a busy machine ("ShellExecuteEx failed: Internal error") before the program runs. So a
# 64-bit program is started by the 64-bit loader itself.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  find_program(SORVANE_WINE64 wine64 PATHS /usr/lib/wine REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SORVANE_WINE64})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR wine)
endif()
