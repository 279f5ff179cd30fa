# The web engine inside the native build: when emscripten is at hand, the
# tree is configured a second time with emcmake (MORVANE_WEB=ON) and built
# as an external project, and the page with its engine is staged in
# share/morvane/web of the build folder, where morvane-publish and the tests
# find it, and from where it is installed.
set(MORVANE_WEB_STAGE_DIR ${PROJECT_BINARY_DIR}/share/morvane/web)
find_program(MORVANE_EMCMAKE emcmake)
set(web_default OFF)
if(MORVANE_EMCMAKE AND NOT MORVANE_SANITIZE AND NOT MORVANE_FUZZ)
    set(web_default ON)
endif()
option(MORVANE_WITH_WEB "Build the web engine with emscripten for morvane-publish" ${web_default})

if(MORVANE_WITH_WEB)
    if(NOT MORVANE_EMCMAKE)
        message(FATAL_ERROR "MORVANE_WITH_WEB needs emscripten's emcmake")
    endif()
    include(ExternalProject)
    set(web_launcher)
    if(CMAKE_CXX_COMPILER_LAUNCHER)
        set(web_launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
    # Debian's emscripten runs its optimiser under node, which must find
    # Debian's JavaScript modules.
    set(web_env ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
    ExternalProject_Add(morvane_web_engine
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${PROJECT_BINARY_DIR}/web-engine
        CONFIGURE_COMMAND ${web_env} ${MORVANE_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR>
            -B <BINARY_DIR> -DMORVANE_WEB=ON -DCMAKE_BUILD_TYPE=Release ${web_launcher}
            -DMORVANE_WEB_STAGE_DIR=${MORVANE_WEB_STAGE_DIR}
        BUILD_COMMAND ${web_env} ${CMAKE_COMMAND} --build <BINARY_DIR> --target morvane_web_stage
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        USES_TERMINAL_BUILD ON)
    install(DIRECTORY ${MORVANE_WEB_STAGE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/morvane/web)
endif()
