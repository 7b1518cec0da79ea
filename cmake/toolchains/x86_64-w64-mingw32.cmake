# 64-bit Windows, built with mingw-w64 and run under wine.

set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SORVANE_TARGET_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/common/mingw-w64.cmake)
