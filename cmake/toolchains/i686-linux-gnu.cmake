# 32-bit x86 Linux, built with g++-i686-linux-gnu and run under qemu-i386 with the
# target's own C library, so that the host needs no 32-bit libraries of its own.

set(CMAKE_SYSTEM_PROCESSOR i686)
set(SORVANE_TARGET_TRIPLET i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /usr/i686-linux-gnu)
