# 32-bit ARM Linux with soft floating point (ARMv5TE and later: the Raspberry Pi 1, Zero
# and Zero W, whose ARM1176 is ARMv6, among them; char is unsigned there), built with
# g++-arm-linux-gnueabi and run under qemu-arm on the ARM1176 core, the oldest that the
# download is for. Downloads name it armel, as Debian does.

set(CMAKE_SYSTEM_PROCESSOR armv5te)
set(SORVANE_ARCHITECTURE armel)
set(SORVANE_TARGET_TRIPLET arm-linux-gnueabi)
set(SORVANE_DEBIAN_ARCHITECTURE armel)
set(SORVANE_QEMU qemu-arm -cpu arm1176)
include(${CMAKE_CURRENT_LIST_DIR}/common/linux-gnu-cross.cmake)
