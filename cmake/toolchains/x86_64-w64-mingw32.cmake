# 64-bit Windows, built with mingw-w64 and run under wine. The build links the compiler's
# own runtime libraries statically, so that sorvane.exe needs no DLL but the system's
# (KERNEL32 and the C runtime msvcrt).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SORVANE_TARGET_TRIPLET x86_64-w64-mingw32)
# The posix thread model: the tests' GoogleTest needs std::mutex, which Debian's default
# win32 model lacks. Linked statically, it adds no DLL.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
include(${CMAKE_CURRENT_LIST_DIR}/sysroot.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
