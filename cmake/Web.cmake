# The libraries of the browser build: static archives that scripts/web-deps builds with
# emscripten into a prefix of its own (TARMIVA_WEB_PREFIX). They get the same target names as
# the desktop build's pkg-config targets, so the rest of the build does not tell them apart.
# The archives are linked by path: "-lSDL2_mixer" and the like would make emscripten fetch its
# own ports of the libraries instead, and emscripten's sysroot has an sdl2-config.cmake that
# points at such a port, so nothing is looked up by package name.
set(TARMIVA_WEB_PREFIX "$ENV{TARMIVA_WEB_PREFIX}" CACHE PATH
    "Prefix holding the browser build's libraries (scripts/web-deps prints it)")
if(NOT EXISTS "${TARMIVA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in '${TARMIVA_WEB_PREFIX}': run scripts/web-deps "
                      "and pass its output as TARMIVA_WEB_PREFIX")
endif()

# tarmiva_web_library(TARGET archive... ) - an imported target over archives of the prefix.
function(tarmiva_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(archives "")
  foreach(name IN LISTS ARGN)
    set(archive "${TARMIVA_WEB_PREFIX}/lib/${name}")
    if(NOT EXISTS "${archive}")
      message(FATAL_ERROR "Missing ${archive}: run scripts/web-deps again")
    endif()
    list(APPEND archives "${archive}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TARMIVA_WEB_PREFIX}/include/SDL2;${TARMIVA_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

tarmiva_web_library(PkgConfig::SDL2 libSDL2.a)
tarmiva_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a)
tarmiva_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a)
tarmiva_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
tarmiva_web_library(tarmiva_pugixml libpugixml.a)

# The browser build runs on one thread (no -pthread, and a failed thread start would abort it:
# exceptions are not caught there): the key-value store writes its file on the flushing thread.
add_compile_definitions(TARMIVA_SINGLE_THREAD=1)
