# WebAssembly, built with Debian's emscripten package and run under node. emscripten's own
# scripts run under node too and need the JavaScript modules that Debian installs in
# /usr/share/nodejs, so every compile and link is started with NODE_PATH pointing there.

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
foreach(step COMPILER LINKER)
  set(CMAKE_C_${step}_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_CXX_${step}_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endforeach()
