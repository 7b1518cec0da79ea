# 64-bit RISC-V Linux (char is unsigned there), built with g++-riscv64-linux-gnu and run
# under qemu-riscv64.

set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(SORVANE_TARGET_TRIPLET riscv64-linux-gnu)
set(SORVANE_DEBIAN_ARCHITECTURE riscv64)
set(SORVANE_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/common/linux-gnu-cross.cmake)
