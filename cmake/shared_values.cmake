# The values that more than one language of the project needs, set here once.
# configure_file writes them out for each: a C++ header for src/, an ES module
# for the web page, a Python module for the tests; the launcher takes the
# marker directly. Change a value here only, never in a copy.

# The text that opens the install block inside QUORVEL.EXE: the installer,
# the launcher and the web page find the two flag bytes right after it.
set(QUORVEL_INSTALL_MARKER "This is the install string ")

# The emulated PC's speed, in DOSBox's cycles per millisecond: the speed
# unless one is given (that of ./play.sh dos), and the range --cycles and the
# page take. Below the lowest a level-3 move takes minutes; above the
# highest the pace is too fine for any search to be seen.
set(QUORVEL_CYCLES_LOWEST 100)
set(QUORVEL_CYCLES_DEFAULT 1200)
set(QUORVEL_CYCLES_HIGHEST 1000000)

# The message line on the game screen: its first column and its row,
# counted from 1 as the game's layout counts them, and its width.
set(QUORVEL_MESSAGE_COLUMN 54)
set(QUORVEL_MESSAGE_ROW 11)
set(QUORVEL_MESSAGE_WIDTH 24)

set(QUORVEL_SHARED_VALUES_DIR ${CMAKE_CURRENT_LIST_DIR}/shared_values)
set(QUORVEL_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

# Writes the values for the language of template (a file of
# cmake/shared_values/) to output. The launcher and the manual page take
# them in their own configure_file; the web page's module is written into
# the site.
function(quorvel_write_shared_values template output)
  configure_file(${QUORVEL_SHARED_VALUES_DIR}/${template} ${output} @ONLY)
endfunction()

quorvel_write_shared_values(shared_values.h.in ${QUORVEL_GENERATED_DIR}/shared_values.h)
quorvel_write_shared_values(shared_values.py.in ${QUORVEL_GENERATED_DIR}/shared_values.py)
