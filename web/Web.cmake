# The browser build (emcmake): the libraries scripts/web.sh built into TESSERA_WEB_PREFIX stand
# in for the desktop's pkg-config targets, and the executable becomes a page.
set(TESSERA_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the browser's libraries")
set(TESSERA_WEB_FILES "" CACHE PATH "The folder of files the page loads at its start")
if(NOT TESSERA_WEB_PREFIX)
  message(FATAL_ERROR "the browser build wants -DTESSERA_WEB_PREFIX (see scripts/web.sh)")
endif()
set(TESSERA_WINDOW ON)
set(TESSERA_GENERATORS OFF)
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)

# One target a library, under the names the desktop's pkg-config gives them. emcc's own
# include folder holds headers of SDL 1 (include/SDL), so ours are named first.
function(tessera_web_library name)
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARGN PREPEND "${TESSERA_WEB_PREFIX}/lib/" OUTPUT_VARIABLE archives)
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TESSERA_WEB_PREFIX}/include/SDL2;${TESSERA_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()
tessera_web_library(SQLITE3 libsqlite3.a)
tessera_web_library(SDL2 libSDL2_ttf.a libfreetype.a libSDL2.a)
tessera_web_library(PNG libpng16.a libz.a)
tessera_web_library(EPOXY)  # WebGL2 needs no loader

# The page: WebGL2 only (the renderer's ES 3.0 set), one thread, memory that grows, the
# store's folder in IndexedDB, and the files of the first scene packed beside it.
function(tessera_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
    -sEXIT_RUNTIME=0 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','addRunDependency','removeRunDependency']"
    # This emscripten's SDL audio code calls these without asking for them; a file, since
    # their names begin with a dollar sign.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json")
  if(TESSERA_WEB_FILES)
    target_link_options(${target} PRIVATE --preload-file "${TESSERA_WEB_FILES}@/")
    # The packed files change without the code: scripts/web.sh writes the list anew each time.
    set_target_properties(${target} PROPERTIES
      LINK_DEPENDS "${TESSERA_WEB_FILES}/assets/manifest.txt")
  endif()
endfunction()
