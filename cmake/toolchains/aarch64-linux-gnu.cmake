# 64-bit ARM Linux (char is unsigned there), built with g++-aarch64-linux-gnu and run under
# qemu-aarch64.

set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(SORVANE_TARGET_TRIPLET aarch64-linux-gnu)
set(SORVANE_DEBIAN_ARCHITECTURE arm64)
set(SORVANE_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/common/linux-gnu-cross.cmake)
