# How the program's own code is built for release: hardened, linked statically for the
# portable downloads, and reproducible, so that two builds of one commit in any two
# folders give the same bytes. Sets up sorvane_code_options and the sorvane target.

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

# No build folder in any object: file names are kept relative to the source and the build
# folder. The more specific build folder comes last, so that it is the one that applies.
if(sorvane_gnu_like)
  target_compile_options(sorvane_code_options INTERFACE
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endif()
if(MINGW)
  # No time stamp in the PE header. strip would write one, the time of SOURCE_DATE_EPOCH,
  # so a release build is stripped as it links instead (and the packages strip nothing).
  # ASLR, high-entropy addresses and DEP are the linker's defaults.
  target_link_options(sorvane PRIVATE LINKER:--no-insert-timestamp $<$<CONFIG:Release>:-s>)
endif()

# The targets whose executables are ELF files, as GNU-like toolchains make them.
if(sorvane_gnu_like AND NOT WIN32 AND NOT APPLE AND NOT EMSCRIPTEN)
  set(sorvane_elf ON)
endif()

# Hardening of the ELF executable: fortified C library calls, stack protection, stack
# clash protection and control-flow protection where the target has them, a
# position-independent executable, read-only relocations bound at start and a stack that
# cannot be executed. The sanitizers and the fuzzers bring checks of their own.
if(sorvane_elf AND SORVANE_HARDENED AND NOT SORVANE_SANITIZERS AND NOT SORVANE_BUILD_FUZZERS)
  set(CMAKE_REQUIRED_FLAGS "-O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3 -Werror")
  check_cxx_source_compiles("#include <cstring>\nint main() { return 0; }" sorvane_has_fortify_3)
  unset(CMAKE_REQUIRED_FLAGS)
  if(sorvane_has_fortify_3)
    set(fortify_level 3)
  else()
    set(fortify_level 2)
  endif()
  # Fortification needs an optimised build, which every configuration but Debug is.
  target_compile_options(sorvane_code_options INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=${fortify_level}>
    -fstack-protector-strong)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "sorvane_has${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported})
      target_compile_options(sorvane_code_options INTERFACE ${flag})
    endif()
  endforeach()
  check_pie_supported()
  set_target_properties(sorvane_tree sorvane_frontend PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(SORVANE_PORTABLE)
    # Compiled for a position-independent executable, linked without the -pie that would
    # undo the portable build's -static-pie.
    target_compile_options(sorvane PRIVATE -fPIE)
  else()
    set_target_properties(sorvane PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  target_link_options(sorvane PRIVATE LINKER:-z,relro LINKER:-z,now LINKER:-z,noexecstack)
endif()

if(SORVANE_PORTABLE AND sorvane_elf)
  # Linked statically, position-independent where the target's C library has the start
  # file for it; a linker warning, such as one of the C library's about a call that a
  # static program cannot make, fails the link.
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
  check_cxx_source_compiles("int main() { return 0; }" sorvane_has_static_pie)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(sorvane_has_static_pie)
    target_link_options(sorvane PRIVATE -static-pie)
  else()
    target_link_options(sorvane PRIVATE -static)
  endif()
  target_link_options(sorvane PRIVATE LINKER:--fatal-warnings)
elseif(sorvane_gnu_like AND NOT APPLE AND NOT EMSCRIPTEN AND NOT SORVANE_SANITIZERS)
  # sorvane needs nothing of the C++ runtime at run time; linking what little it uses into
  # the executable spares every start the loading of libstdc++, its largest cost.
  target_link_options(sorvane PRIVATE -static-libstdc++ -static-libgcc)
endif()

if(sorvane_elf AND CMAKE_OBJCOPY)
  # The compilers' identification strings in .comment serve no one at run time.
  add_custom_command(TARGET sorvane POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:sorvane>
    VERBATIM)
endif()
