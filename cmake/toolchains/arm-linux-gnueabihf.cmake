# 32-bit ARM Linux with hardware floating point (ARMv7, the Raspberry Pi's 32-bit systems;
# char is unsigned there), built with g++-arm-linux-gnueabihf and run under qemu-arm.
# Downloads name it armhf, as Debian does.

set(CMAKE_SYSTEM_PROCESSOR armv7)
set(SORVANE_ARCHITECTURE armhf)
set(SORVANE_TARGET_TRIPLET arm-linux-gnueabihf)
set(SORVANE_DEBIAN_ARCHITECTURE armhf)
set(SORVANE_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/common/linux-gnu-cross.cmake)
