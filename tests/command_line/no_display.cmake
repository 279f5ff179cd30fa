# A windowed program answers --help, --version and a wrong option with no
# display at all: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset, as on
# a server or in a plain terminal session.
#
# cmake -DPROGRAM=path -DNAME=hedrell -DVERSION=... -P no_display.cmake

cmake_minimum_required(VERSION 3.22)

unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
# An instrumented build need not account for a program that ends at once.
set(ENV{ASAN_OPTIONS} detect_leaks=0)

set(failures "")

# expect(CASE ARGUMENT STATUS OUT_REGEX ERR_REGEX): runs the program with one
# argument and matches its status and both outputs.
function(expect case argument status out_regex err_regex)
    execute_process(COMMAND ${PROGRAM} ${argument} TIMEOUT 30
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result STREQUAL "${status}" OR NOT out MATCHES "${out_regex}"
            OR NOT err MATCHES "${err_regex}")
        string(APPEND failures "\n${NAME} ${argument} (${case}): status ${result}\n"
            "--- standard output:\n${out}--- standard error:\n${err}")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

string(REPLACE "." "\\." version_pattern "${VERSION}")
expect("help"         --help    0 "^Usage: ${NAME} \\[options\\].*\n  -h, --help .*--version" "^$")
expect("every option" --help-all 0 "^Usage: ${NAME} \\[options\\].*--platform <" "^$")
expect("version"      --version 0 "^${NAME} ${version_pattern}\n$" "^$")
expect("wrong option" --colour  2 "^$"
    "^${NAME}: Unknown option 'colour'\\.\nTry \"${NAME} --help\" for more information\\.\n$")

if(failures)
    message(FATAL_ERROR "without a display:${failures}")
endif()
