# Run by the installation of the manual, before (MORVANE_SCRIPT_LINKS=unlink)
# and after (=link) its HTML is copied. Sphinx copies its scripts, jQuery and
# Underscore into every manual; Debian keeps one copy of each in
# libjs-sphinxdoc, whose index (MORVANE_SHARED_SCRIPTS) lists them. Each
# script of the installed manual (in MORVANE_MANUAL_STATIC, below the
# prefix) that is the same as Debian's copy becomes a relative link to it,
# as Debian's own packages of manuals have them. A link left by an earlier
# installation is taken away before the copy: copying over it would write
# into the shared script.

set(static "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${MORVANE_MANUAL_STATIC}")
if(MORVANE_SCRIPT_LINKS STREQUAL "unlink")
    file(GLOB scripts LIST_DIRECTORIES false "${static}/*.js")
    foreach(script IN LISTS scripts)
        if(IS_SYMLINK "${script}")
            file(REMOVE "${script}")
        endif()
    endforeach()
    return()
endif()

if(NOT EXISTS "${MORVANE_SHARED_SCRIPTS}")
    return()
endif()
get_filename_component(shared_dir "${MORVANE_SHARED_SCRIPTS}" DIRECTORY)
file(STRINGS "${MORVANE_SHARED_SCRIPTS}" entries REGEX "^[^#]")
foreach(entry IN LISTS entries)
    string(REGEX REPLACE " .*" "" script "${entry}")
    get_filename_component(name "${script}" NAME)
    set(ours "${static}/${name}")
    set(theirs "${shared_dir}/${script}")
    if(NOT EXISTS "${ours}" OR IS_SYMLINK "${ours}" OR NOT EXISTS "${theirs}")
        continue()
    endif()
    file(SHA256 "${ours}" our_sum)
    file(SHA256 "${theirs}" their_sum)
    if(our_sum STREQUAL their_sum)
        # Relative to where the manual lands, not where it is staged.
        file(RELATIVE_PATH link "${CMAKE_INSTALL_PREFIX}/${MORVANE_MANUAL_STATIC}" "${theirs}")
        file(REMOVE "${ours}")
        file(CREATE_LINK "${link}" "${ours}" SYMBOLIC)
        message(STATUS "Linking: ${ours} -> ${link}")
    endif()
endforeach()
