# The browser build (configured with emcmake by scripts/web): the same targets the desktop
# build finds on the system, made from the library cache folder PINBOARD_WEB_DEPS.
if(NOT PINBOARD_WEB_DEPS OR NOT EXISTS ${PINBOARD_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "PINBOARD_WEB_DEPS must name the web library cache (scripts/web fills it)")
endif()
set(web_lib ${PINBOARD_WEB_DEPS}/lib)
set(web_inc ${PINBOARD_WEB_DEPS}/include)

# Exceptions are part of the game's error handling, so they are caught in the browser too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# pb_web_import(TARGET INCLUDES LIBS [DEFINES...])
function(pb_web_import target includes libs)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
endfunction()

pb_web_import(PkgConfig::SDL2 "${web_inc};${web_inc}/SDL2"
  "${web_lib}/libSDL2_ttf.a;${web_lib}/libfreetype.a;${web_lib}/libSDL2_image.a;${web_lib}/libSDL2.a")
pb_web_import(PkgConfig::FONTCONFIG "" "")
pb_web_import(box2d::box2d "${web_inc}" "${web_lib}/libbox2d.a")
pb_web_import(nlohmann_json::nlohmann_json "${web_inc}" "")
pb_web_import(ZLIB::ZLIB "${web_inc}" "${web_lib}/libz.a")
pb_web_import(OpenSSL::Crypto "${web_inc}" "${web_lib}/libmbedcrypto.a" PINBOARD_CIPHER_MBEDTLS=1)
pb_web_import(Threads::Threads "" "")
set(TWEENY_INCLUDE_DIR ${web_inc}/tweeny)

# pb_web_page(TARGET ASSETS_DIR FONT_FILE): links TARGET as the page's game.js, game.wasm and
# game.data (the assets and the font), next to the page from web/.
function(pb_web_page target assets font)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME game SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  # SDL's audio and event code call these runtime helpers (as Emscripten's own SDL port links).
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0 -sEXPORTED_RUNTIME_METHODS=FS -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/runtime-helpers.json
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/page.js"
    "SHELL:--preload-file ${assets}@/assets" "SHELL:--preload-file ${font}@/fonts/wqy-microhei.ttc")
  # The data file is written by the link: a changed asset links again.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${assets}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/page.js ${packed} ${font})
  configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_BINARY_DIR}/index.html COPYONLY)
endfunction()
