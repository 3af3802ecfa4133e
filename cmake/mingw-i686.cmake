# Cross build for 32-bit Windows with mingw-w64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TOLVAREN_MINGW_PREFIX i686-w64-mingw32 CACHE STRING "mingw-w64 target triplet")
# The POSIX thread model: the standard library's std::mutex, which GoogleTest needs, exists only
# there. Everything is linked statically, so no thread library DLL is needed at run time.
find_program(TOLVAREN_MINGW_CC NAMES ${TOLVAREN_MINGW_PREFIX}-gcc-posix ${TOLVAREN_MINGW_PREFIX}-gcc)
find_program(TOLVAREN_MINGW_CXX NAMES ${TOLVAREN_MINGW_PREFIX}-g++-posix ${TOLVAREN_MINGW_PREFIX}-g++)
set(CMAKE_C_COMPILER ${TOLVAREN_MINGW_CC})
set(CMAKE_CXX_COMPILER ${TOLVAREN_MINGW_CXX})
set(CMAKE_RC_COMPILER ${TOLVAREN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOLVAREN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here run under Wine; the wrapper gives them a private prefix and a display.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
