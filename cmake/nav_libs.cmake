# The navigation libraries (Recast, Detour, DetourCrowd) for the desktop build.
#
# Debian's shared libraries are built at -O2 with position-independent calls between every public
# function, so the crowd's many small helpers (vector math, tile and polygon look-ups, the query
# filter) are never inlined across files; the crowd is the biggest share of a match frame. When the
# same version's source tree is at hand (scripts/setup-deps.sh unpacks Debian's source package into
# build/native-deps/recastnavigation), the game compiles it itself: static, at the game's own
# optimisation level, with link-time optimisation in optimised builds so the helpers inline across
# files and libraries. The headers the game
# compiles against stay the installed ones (the source tree's are the same files, checked below).
#
# The results stay bit for bit those of Debian's build: the same baseline x86-64 instruction set
# (no -march), no fast-math, and -ffp-contract=off so no fused multiply-add can change a rounding
# whatever the compiler's defaults. Without the source tree the installed libraries are linked.

set(VANTOREL_NAV_SOURCE "${PROJECT_SOURCE_DIR}/build/native-deps/recastnavigation" CACHE PATH
  "Unpacked recastnavigation source package to build the nav libraries from (empty: use the installed ones)")

find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)

set(_nav_parts Recast Detour DetourCrowd)
set(_nav_from_source OFF)
if(VANTOREL_NAV_SOURCE AND EXISTS "${VANTOREL_NAV_SOURCE}/DetourCrowd/Source/DetourCrowd.cpp")
  set(_nav_from_source ON)
  # Only a tree whose headers are the installed ones: anything else could disagree on a struct.
  foreach(part ${_nav_parts})
    file(GLOB _headers "${VANTOREL_NAV_SOURCE}/${part}/Include/*.h")
    foreach(h ${_headers})
      get_filename_component(_name "${h}" NAME)
      file(SHA256 "${h}" _ours)
      set(_installed "${RECAST_INCLUDE_DIR}/recastnavigation/${_name}")
      if(EXISTS "${_installed}")
        file(SHA256 "${_installed}" _theirs)
      else()
        set(_theirs "")
      endif()
      if(NOT _ours STREQUAL _theirs)
        message(WARNING "nav libraries: ${h} differs from the installed header; linking the installed libraries")
        set(_nav_from_source OFF)
      endif()
    endforeach()
  endforeach()
endif()

if(_nav_from_source)
  # GCC's link-time optimisation (the desktop builds); other compilers (the fuzzing build's clang)
  # build the libraries without it.
  set(_nav_lto NO)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    include(CheckIPOSupported)
    check_ipo_supported(RESULT _nav_lto OUTPUT _nav_lto_why LANGUAGES CXX)
  endif()
  message(STATUS "nav libraries: built from ${VANTOREL_NAV_SOURCE} (link-time optimisation: ${_nav_lto})")
  foreach(part ${_nav_parts})
    file(GLOB _sources "${VANTOREL_NAV_SOURCE}/${part}/Source/*.cpp")
    set(_target vantorel_nav_${part})
    add_library(${_target} STATIC ${_sources})
    target_include_directories(${_target} SYSTEM PRIVATE "${RECAST_INCLUDE_DIR}/recastnavigation")
    if(_nav_lto)
      set_target_properties(${_target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION_RELEASE ON
        INTERPROCEDURAL_OPTIMIZATION_RELWITHDEBINFO ON)
    endif()
    # Debug builds (the sanitizer tests) keep the libraries optimised, as the installed ones are.
    target_compile_options(${_target} PRIVATE -w -ffp-contract=off -fno-fast-math
      $<$<CONFIG:Debug>:-O2>)
    string(TOUPPER "${part}" _var)
    string(REPLACE "DETOURCROWD" "DETOUR_CROWD" _var "${_var}")
    set(${_var}_LIB ${_target})
  endforeach()
  target_link_libraries(vantorel_nav_DetourCrowd PUBLIC vantorel_nav_Detour)
else()
  message(STATUS "nav libraries: the installed ones (no usable source tree at '${VANTOREL_NAV_SOURCE}')")
  find_library(RECAST_LIB Recast REQUIRED)
  find_library(DETOUR_LIB Detour REQUIRED)
  find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
endif()
