# The web build's libraries, under the names the desktop build finds them by. SDL2, Bullet,
# Recast/Detour and SQLite were built for Emscripten by scripts/build-web-deps.sh into
# VANTOREL_WEB_DEPS; the header-only ones are Debian's own headers, reached through links in its
# include folder (adding /usr/include itself would put the host's C library in front of Emscripten's).
set(VANTOREL_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "Where scripts/build-web-deps.sh installed the web build's libraries")
set(_deps "${VANTOREL_WEB_DEPS}")
if(NOT EXISTS "${_deps}/lib/libSDL2.a")
  message(FATAL_ERROR "The web libraries are not built: run scripts/build-web-deps.sh (or make web)")
endif()

function(vantorel_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(l ${ARG_LIBS})
    list(APPEND libs "${_deps}/lib/lib${l}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
  if(ARG_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
  endif()
  if(ARG_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
  endif()
  if(ARG_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_OPTIONS "${ARG_OPTIONS}")
  endif()
endfunction()

set(_inc "${_deps}/include")
vantorel_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES "${_inc}/SDL2")
vantorel_web_library(PkgConfig::BULLET LIBS BulletCollision LinearMath INCLUDES "${_inc}/bullet")
vantorel_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES "${_inc}")
set(RECAST_INCLUDE_DIR "${_inc}")
foreach(l Recast Detour DetourCrowd DetourTileCache)
  string(TOUPPER "${l}" _var)
  string(REPLACE "DETOURCROWD" "DETOUR_CROWD" _var "${_var}")
  string(REPLACE "DETOURTILECACHE" "DETOUR_TILECACHE" _var "${_var}")
  set(${_var}_LIB "${_deps}/lib/lib${l}.a")
endforeach()
# Header-only: glm, nlohmann-json, stb, CLI11, and spdlog over Debian's fmt (Debian's spdlog has no
# bundled fmt), both in their header-only forms.
vantorel_web_library(glm::glm INCLUDES "${_inc}")
vantorel_web_library(nlohmann_json::nlohmann_json INCLUDES "${_inc}")
vantorel_web_library(PkgConfig::STB INCLUDES "${_inc}")
vantorel_web_library(CLI11::CLI11 INCLUDES "${_inc}")
vantorel_web_library(spdlog::spdlog INCLUDES "${_inc}" DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY
  SPDLOG_NO_THREAD_ID)

# C++ exceptions are caught inside the game's own code (content and save parsing), so they must
# work: Debian's Emscripten has only the JavaScript-based form, which every object needs.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# This libc++ lacks the floating-point std::to_chars and std::from_chars.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-include${PROJECT_SOURCE_DIR}/cmake/web/float_charconv.h>")

set(VANTOREL_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the web build's page goes")

# The page: the module (vantorel.js, vantorel.wasm), the packed content (vantorel.data) and the
# page shell from web/, all in VANTOREL_WEB_OUT.
function(vantorel_web_executable target)
  set(fonts /usr/share/fonts/truetype/dejavu)
  foreach(f DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS "${fonts}/${f}")
      message(FATAL_ERROR "${fonts}/${f} is missing (fonts-dejavu-core)")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VANTOREL_WEB_OUT}")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXIT_RUNTIME=0
    -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString]
    -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/module-pre.js"
    # The JavaScript helpers SDL's Emscripten code calls (the names start with "$", so they come
    # from a file rather than through the shell).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/library_functions.json"
    --closure=0
    # The content, and the UI font the game finds at the desktop's path.
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/web/settings.json@/assets/settings.web.json"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  # A change of content packs the data again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets} "${PROJECT_SOURCE_DIR}/web/settings.json"
    "${PROJECT_SOURCE_DIR}/web/module-pre.js")

  file(GLOB page CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/web/page/*")
  set(copied "")
  foreach(f ${page})
    get_filename_component(name "${f}" NAME)
    add_custom_command(OUTPUT "${VANTOREL_WEB_OUT}/${name}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${f}" "${VANTOREL_WEB_OUT}/${name}"
      DEPENDS "${f}" VERBATIM)
    list(APPEND copied "${VANTOREL_WEB_OUT}/${name}")
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS ${copied})
endfunction()
