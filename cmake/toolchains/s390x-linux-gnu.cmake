# IBM Z Linux, big-endian with an unsigned char, built with g++-s390x-linux-gnu and run
# under qemu-s390x.

set(CMAKE_SYSTEM_PROCESSOR s390x)
set(SORVANE_TARGET_TRIPLET s390x-linux-gnu)
set(SORVANE_DEBIAN_ARCHITECTURE s390x)
set(SORVANE_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/common/linux-gnu-cross.cmake)
