# 64-bit little-endian POWER Linux (char is unsigned there), built with
# g++-powerpc64le-linux-gnu and run under qemu-ppc64le. Downloads name it ppc64le.

set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(SORVANE_TARGET_TRIPLET powerpc64le-linux-gnu)
set(SORVANE_DEBIAN_ARCHITECTURE ppc64el)
set(SORVANE_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/common/linux-gnu-cross.cmake)
