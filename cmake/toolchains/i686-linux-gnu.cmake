# 32-bit x86 Linux, built with g++-i686-linux-gnu and run under qemu-i386, so that the host
# needs no 32-bit libraries of its own.

set(CMAKE_SYSTEM_PROCESSOR i686)
set(SORVANE_TARGET_TRIPLET i686-linux-gnu)
set(SORVANE_DEBIAN_ARCHITECTURE i386)
set(SORVANE_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/common/linux-gnu-cross.cmake)
