# A program's manual page names every option that its --help lists, long and
# short, and every subcommand, with each subcommand's own options: the page
# and the program cannot drift apart.
#
# cmake -DPROGRAM=path -DNAME=morvane-check -DPAGE=data/man/morvane-check.1.in
#       [-DSUBCOMMANDS="Commands:"] -P man_page_names_options.cmake
# SUBCOMMANDS is the heading under which --help lists the subcommands, one a
# line ("  NAME  what it does"); empty for a program without them.

cmake_minimum_required(VERSION 3.22)

unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
set(ENV{ASAN_OPTIONS} detect_leaks=0)

set(missing "")

# The --help text of the program, or of one of its subcommands.
function(help_text out_var)
    execute_process(COMMAND ${PROGRAM} ${ARGN} --help TIMEOUT 30
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0 OR out STREQUAL "")
        message(FATAL_ERROR "${NAME} ${ARGN} --help gave status ${result}:\n${out}${err}")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# Every option a help text names: "--name" and "-x" standing alone (after a
# blank, "[", "|", "(", "," or a quote), as in "-h, --help" and "[--json]".
# Brackets become blanks first: CMake's lists do not split inside them.
function(options_in text out_var)
    string(REPLACE "[" " " text "${text}")
    string(REPLACE "]" " " text "${text}")
    string(REGEX MATCHALL "(^|[ \t\n|(,'\"])--?[A-Za-z][A-Za-z0-9-]*" found "${text}")
    set(options "")
    foreach(option IN LISTS found)
        string(REGEX REPLACE "^[^-]" "" option "${option}")
        list(APPEND options "${option}")
    endforeach()
    list(REMOVE_DUPLICATES options)
    set(${out_var} "${options}" PARENT_SCOPE)
endfunction()

# The page as a reader sees its words: "\-" is a dash, font changes vanish.
file(READ ${PAGE} page)
string(REPLACE "\\-" "-" page "${page}")
string(REGEX REPLACE "\\\\f[BIRP]" "" page "${page}")

# Records each of `options` that the page does not name; `where` says whose.
function(expect_named where options)
    foreach(option IN LISTS options)
        if(NOT page MATCHES "(^|[^A-Za-z0-9-])${option}([^A-Za-z0-9-]|$)")
            string(APPEND missing "\n  ${option} (${where})")
        endif()
    endforeach()
    set(missing "${missing}" PARENT_SCOPE)
endfunction()

help_text(help)
options_in("${help}" options)
if(NOT "--help" IN_LIST options)
    message(FATAL_ERROR "no options found in the help of ${NAME}:\n${help}")
endif()
expect_named("${NAME} --help" "${options}")

if(SUBCOMMANDS)
    string(FIND "${help}" "${SUBCOMMANDS}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the help of ${NAME} has no \"${SUBCOMMANDS}\":\n${help}")
    endif()
    string(SUBSTRING "${help}" ${at} -1 listed)
    string(REGEX MATCH "\n(  [a-z][^\n]*\n)+" listed "${listed}")
    string(REGEX MATCHALL "\n  [a-z][a-z0-9-]*" commands "${listed}")
    if(NOT commands)
        message(FATAL_ERROR "no subcommands found under \"${SUBCOMMANDS}\":\n${help}")
    endif()
    foreach(command IN LISTS commands)
        string(STRIP "${command}" command)
        # A subcommand is named as a bold word at the start of a line.
        if(NOT page MATCHES "\n\\.B[IR]?[ \t]+\"?${command}[ \t\"\n]")
            string(APPEND missing "\n  the subcommand ${command}")
        endif()
        help_text(command_help ${command})
        options_in("${command_help}" command_options)
        expect_named("${NAME} ${command} --help" "${command_options}")
    endforeach()
endif()

if(missing)
    message(FATAL_ERROR "the manual page ${PAGE} does not name:${missing}")
endif()
message(STATUS "${PAGE} names every option of ${NAME}: ${options}")
