# Installs the build into a fresh staging folder and checks the tree: every
# file where it belongs and nothing else, the desktop entries valid and
# pointing at installed programs and icons, the manual pages readable, and
# the installed programs running: the terminal game plays the installed
# example quest's walkthrough to its end; with the manual, its HTML pages.
#
# cmake -DBUILD_DIR=... -DSTAGE=... -DWITH_QT=ON|OFF -DWITH_DOCS=ON|OFF -DVERSION=...
#     -DMETAINFO=program,id,... -P check_install.cmake

function(fail message)
    message(FATAL_ERROR "install check: ${message}")
endfunction()

file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    fail("cmake --install failed: ${error}")
endif()

set(expected
    bin/morvane-tty
    bin/morvane-check
    bin/morvane-publish
    share/man/man1/morvane-publish.1.gz
    share/man/man6/morvane.6.gz
    share/man/man6/morvane-tty.6.gz
    share/man/man1/morvane-check.1.gz
    share/man/man5/morvane-quest.5.gz
    share/doc/morvane/README.md
    share/doc/morvane/LICENSE
    share/doc/morvane/copyright
    share/doc/morvane/changelog.gz
    share/org.kde.syntax-highlighting/syntax/morvane.xml
    share/vim/vimfiles/syntax/morvane.vim
    share/vim/vimfiles/ftdetect/morvane.vim)
file(GLOB_RECURSE example_files RELATIVE ${SOURCE_DIR}/examples ${SOURCE_DIR}/examples/*)
foreach(file IN LISTS example_files)
    list(APPEND expected share/morvane/examples/${file})
endforeach()
if(WITH_WEB)
    foreach(file index.html morvane.css morvane.js morvane-web.js morvane-web.wasm)
        list(APPEND expected share/morvane/web/${file})
    endforeach()
endif()
set(windowed)
if(WITH_QT)
    set(windowed morvane hedrell vistrel morvane-studio)
    list(APPEND expected share/man/man1/hedrell.1.gz share/man/man1/vistrel.1.gz
        share/man/man1/morvane-studio.1.gz)
endif()
string(REPLACE "," ";" metainfo_pairs "${METAINFO}")
foreach(program IN LISTS windowed)
    list(APPEND expected bin/${program} share/applications/${program}.desktop
        share/icons/hicolor/scalable/apps/${program}.svg)
    # Its software centre entry, named by its AppStream id.
    list(FIND metainfo_pairs ${program} at)
    if(at LESS 0)
        fail("${program} has no AppStream id in data/CMakeLists.txt")
    endif()
    math(EXPR at "${at} + 1")
    list(GET metainfo_pairs ${at} id)
    list(APPEND expected share/metainfo/${id}.metainfo.xml)
endforeach()

# Every file where it belongs, and nothing else. The manual's HTML is
# Sphinx's to lay out: its main pages must be there, and nothing of it
# outside its folder.
file(GLOB_RECURSE installed RELATIVE ${STAGE} ${STAGE}/*)
if(WITH_DOCS)
    list(APPEND expected share/doc-base/morvane-manual)
    list(FILTER installed EXCLUDE REGEX "^share/doc/morvane/html/")
    foreach(page index.html tutorial.html reference/conditions.html checker.html
            _static/alabaster.css)
        if(NOT EXISTS ${STAGE}/share/doc/morvane/html/${page})
            fail("the manual's page ${page} is not installed")
        endif()
    endforeach()
endif()
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
    set(missing ${expected})
    list(REMOVE_ITEM missing ${installed})
    set(extra ${installed})
    list(REMOVE_ITEM extra ${expected})
    fail("the tree differs; missing: [${missing}] unexpected: [${extra}]")
endif()

# The programs run and tell their version (an instrumented build need not
# account for the leaks of a program that ends at once).
set(ENV{ASAN_OPTIONS} detect_leaks=0)
set(ENV{QT_QPA_PLATFORM} offscreen)
foreach(program morvane-tty morvane-check morvane-publish ${windowed})
    execute_process(COMMAND ${STAGE}/bin/${program} --version
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_QUIET)
    if(NOT result EQUAL 0 OR NOT out STREQUAL "${program} ${VERSION}\n")
        fail("${program} --version gave ${result}: \"${out}\"")
    endif()
endforeach()

# The installed terminal game plays the installed example to its end (in a
# copy, since the walkthrough saves a game into the quest's folder).
file(COPY ${STAGE}/share/morvane/examples/lantern DESTINATION ${STAGE}-play)
execute_process(COMMAND ${STAGE}/bin/morvane-tty --check ${STAGE}-play/lantern/walkthrough.txt
    ${STAGE}-play/lantern main.txt
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE summary)
# ... and its Russian translation, installed with it.
execute_process(COMMAND ${STAGE}/bin/morvane-tty --lang ru
    --check ${STAGE}-play/lantern/translations/walkthrough-ru.txt ${STAGE}-play/lantern main.txt
    RESULT_VARIABLE ru_result OUTPUT_QUIET ERROR_VARIABLE ru_summary)
file(REMOVE_RECURSE ${STAGE}-play)
if(NOT result EQUAL 0 OR NOT summary MATCHES "expectations held")
    fail("the installed example's walkthrough: ${result} ${summary}")
endif()
if(NOT ru_result EQUAL 0 OR NOT ru_summary MATCHES "expectations held")
    fail("the installed example's Russian walkthrough: ${ru_result} ${ru_summary}")
endif()

# The manual pages: compressed, in their section, with the version.
set(pages morvane.6 morvane-tty.6 morvane-check.1 morvane-publish.1 morvane-quest.5)
if(WITH_QT)
    list(APPEND pages hedrell.1 vistrel.1 morvane-studio.1)
endif()
foreach(page IN LISTS pages)
    string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
    execute_process(COMMAND gzip -dc ${STAGE}/share/man/man${section}/${page}.gz
        RESULT_VARIABLE result OUTPUT_VARIABLE text)
    string(TOUPPER ${page} upper)
    string(REGEX REPLACE "\\.[0-9]$" "" upper ${upper})
    string(REPLACE "-" "\\\\-" upper ${upper})
    if(NOT result EQUAL 0 OR NOT text MATCHES "^\\.TH ${upper} ${section} [^\n]*${VERSION}")
        fail("manual page ${page} is unreadable or lacks its heading")
    endif()
endforeach()

# The desktop entries: valid, and naming installed programs and icons.
find_program(VALIDATE desktop-file-validate)
foreach(program IN LISTS windowed)
    set(entry ${STAGE}/share/applications/${program}.desktop)
    if(VALIDATE)
        execute_process(COMMAND ${VALIDATE} ${entry} RESULT_VARIABLE result OUTPUT_VARIABLE out)
        if(NOT result EQUAL 0 OR NOT out STREQUAL "")
            fail("${program}.desktop: ${out}")
        endif()
    endif()
    file(STRINGS ${entry} exec REGEX "^Exec=")
    file(STRINGS ${entry} icon REGEX "^Icon=")
    if(NOT exec MATCHES "^Exec=${program}( |$)" OR NOT icon STREQUAL "Icon=${program}")
        fail("${program}.desktop starts \"${exec}\" with \"${icon}\"")
    endif()
endforeach()

# The installed publisher finds the installed web engine beside it.
if(WITH_WEB)
    execute_process(COMMAND ${STAGE}/bin/morvane-publish ${STAGE}/share/morvane/examples/lantern
        main.txt -o ${STAGE}-page RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
    if(NOT result EQUAL 0 OR NOT EXISTS ${STAGE}-page/index.html
            OR NOT EXISTS ${STAGE}-page/morvane-web.wasm OR NOT EXISTS ${STAGE}-page/quest/main.txt)
        fail("the installed morvane-publish: ${result} ${error}")
    endif()
    file(REMOVE_RECURSE ${STAGE}-page)
endif()

file(REMOVE_RECURSE ${STAGE})
message(STATUS "install check: ${STAGE} held the expected tree")
