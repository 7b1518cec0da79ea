# 32-bit Windows, built with mingw-w64 and run under wine, which needs Debian's wine32 for
# it.

set(CMAKE_SYSTEM_PROCESSOR i686)
set(SORVANE_TARGET_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/common/mingw-w64.cmake)
