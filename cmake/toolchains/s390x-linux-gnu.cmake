# IBM Z Linux, big-endian with an unsigned char, built with g++-s390x-linux-gnu and run
# under qemu-s390x with the target's own C library.

set(CMAKE_SYSTEM_PROCESSOR s390x)
set(SORVANE_TARGET_TRIPLET s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu)
