# 64-bit ARM Linux (char is unsigned there), built with g++-aarch64-linux-gnu and run under
# qemu-aarch64 with the target's own C library.

set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(SORVANE_TARGET_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
