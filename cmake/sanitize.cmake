# The sanitizer builds (scripts/sanitize.sh), each in a folder of its own, built with clang:
#   RZ_SANITIZE=address   AddressSanitizer and UndefinedBehaviorSanitizer
#   RZ_SANITIZE=thread    ThreadSanitizer
# Every target of the project is instrumented; Qt is not. The options a run needs for that (and
# for a report to fail it) are set by scripts/sanitize.sh.
set(RZ_SANITIZE "" CACHE STRING "Build under a sanitizer: address (with undefined) or thread")
set_property(CACHE RZ_SANITIZE PROPERTY STRINGS "" address thread)

if(RZ_SANITIZE STREQUAL "address")
    # Undefined behaviour stops the program at its first report, as a bad address does: a
    # report that only scrolls past in a passing test would be lost.
    set(rz_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined)
elseif(RZ_SANITIZE STREQUAL "thread")
    set(rz_sanitize_flags -fsanitize=thread)
elseif(NOT RZ_SANITIZE STREQUAL "")
    message(FATAL_ERROR "RZ_SANITIZE must be address or thread, not ${RZ_SANITIZE}")
endif()

if(rz_sanitize_flags)
    # The reports' stacks walk frame pointers.
    add_compile_options(${rz_sanitize_flags} -fno-omit-frame-pointer)
    add_link_options(${rz_sanitize_flags})
endif()

# The test programs by group, for building only what a sanitizer run needs:
#   rz_tests            every test program (and what the tests start: the program, the
#                       simulator)
#   rz_threaded_tests   the tests that run the exchange thread, for ThreadSanitizer
# rz_test() adds to the first; rz_threaded_test() marks a test for the second.
add_custom_target(rz_tests)
add_custom_target(rz_threaded_tests)

# Tests that start the exchange thread, or a thread of their own beside the line: labelled
# `threads` (ctest -L threads) and built by rz_threaded_tests.
function(rz_threaded_test)
    foreach(test ${ARGN})
        set_property(TEST ${test} APPEND PROPERTY LABELS threads)
        add_dependencies(rz_threaded_tests ${test})
    endforeach()
endfunction()
