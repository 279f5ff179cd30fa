# Builds the Debian package of the build into a folder of its own, as
# "cpack -G DEB" does, and judges it as Debian's own tools do: lintian finds
# no error and no warning (the package's overrides say why for each tag they
# pass over, and every override is used), the changelog names the package's
# version, the description names every program, and each software centre
# entry (AppStream metainfo) validates, names an installed desktop entry and
# shows only pictures from the manual.
#
# cmake -DBUILD_DIR=... -DOUT=... -DSOURCE_DIR=... -DCPACK=... -P check_package.cmake

function(fail message)
    message(FATAL_ERROR "package check: ${message}")
endfunction()

# Runs a command; fails with its output unless it exits 0.
function(run_or_fail what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
        ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        fail("${what} exited with ${result}:\n${out}")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${OUT})
run_or_fail("cpack" ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT})
file(GLOB debs ${OUT}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    fail("cpack made ${count} packages in ${OUT}: ${debs}")
endif()
message(STATUS "package check: ${debs}")

# lintian, with its informational tags shown: an override that nothing
# needs any more is reported among them.
execute_process(COMMAND lintian --fail-on error,warning --display-info --no-tag-display-limit
    ${debs} RESULT_VARIABLE result OUTPUT_VARIABLE lintian ERROR_VARIABLE lintian_err)
message(STATUS "lintian:\n${lintian}")
if(NOT result EQUAL 0)
    fail("lintian found errors or warnings (${result}):\n${lintian}${lintian_err}")
endif()
if(lintian MATCHES "(unused|mismatched)-override")
    fail("an override of the package is no longer needed or does not match:\n${lintian}")
endif()

set(root ${OUT}/root)
run_or_fail("dpkg-deb -x" dpkg-deb -x ${debs} ${root})

# The changelog's newest entry is this version.
run_or_fail("dpkg-deb -f" dpkg-deb -f ${debs} Version)
string(STRIP "${output}" version)
run_or_fail("gzip" gzip -dc ${root}/usr/share/doc/morvane/changelog.gz)
if(NOT output MATCHES "^morvane \\(([^)]*)\\)")
    fail("the changelog does not open with an entry of the package: ${output}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL version)
    fail("the changelog's newest entry is ${CMAKE_MATCH_1}, the package is ${version}: "
        "add an entry to data/debian/changelog.in")
endif()

# The description names every program the package installs.
run_or_fail("dpkg-deb -f" dpkg-deb -f ${debs} Description)
set(description "${output}")
file(GLOB programs RELATIVE ${root}/usr/bin ${root}/usr/bin/*)
foreach(program IN LISTS programs)
    if(NOT description MATCHES "(^|[^-a-z])${program}([^-a-z]|$)")
        fail("the package's description does not name ${program}:\n${description}")
    endif()
endforeach()

# Every configured entry validates (also those of programs this build
# leaves out), and so does the installed tree: each entry with its desktop
# entry and icon.
file(GLOB configured ${BUILD_DIR}/data/metainfo/*.metainfo.xml)
file(GLOB installed ${root}/usr/share/metainfo/*.metainfo.xml)
foreach(entry IN LISTS configured installed)
    run_or_fail("appstreamcli validate ${entry}" appstreamcli validate --strict --no-net ${entry})
    message(STATUS "appstreamcli validate ${entry}:\n${output}")
endforeach()
run_or_fail("appstreamcli validate-tree" appstreamcli validate-tree --strict --no-net ${root})
message(STATUS "appstreamcli validate-tree:\n${output}")

# Each desktop entry has its software centre entry, and each entry's
# pictures are the manual's.
file(GLOB desktop_entries RELATIVE ${root}/usr/share/applications
    ${root}/usr/share/applications/*.desktop)
set(all_entries "")
foreach(entry IN LISTS installed)
    file(READ ${entry} text)
    string(APPEND all_entries "${text}")
    string(REGEX MATCHALL "<image>[^<]*</image>" images "${text}")
    foreach(image IN LISTS images)
        string(REGEX REPLACE ".*/([^/<]*)</image>" "\\1" name "${image}")
        if(NOT EXISTS ${SOURCE_DIR}/docs/images/${name})
            fail("${entry} shows ${name}, which is no picture of the manual (docs/images)")
        endif()
    endforeach()
endforeach()
foreach(desktop IN LISTS desktop_entries)
    if(NOT all_entries MATCHES "<launchable type=\"desktop-id\">${desktop}</launchable>")
        fail("no software centre entry launches ${desktop}")
    endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
message(STATUS "package check: lintian and appstreamcli found nothing to mend")
