# A cross build runs three of its generators on the build machine: the item table compiler,
# the recipe table compiler and the asset kit. They are built natively as a sub-build, or
# taken from TOLVAREN_NATIVE_TOOLS_DIR when a native build already has them.
set(TOLVAREN_NATIVE_TOOLS_DIR "" CACHE PATH "Folder holding native tolvaren_itemc, tolvaren_recipec and tolvaren-assets")

if(TOLVAREN_NATIVE_TOOLS_DIR)
  set(TOLVAREN_NATIVE_BIN ${TOLVAREN_NATIVE_TOOLS_DIR})
  add_custom_target(tolvaren_native_tools)
else()
  include(ExternalProject)
  set(TOLVAREN_NATIVE_BIN ${PROJECT_BINARY_DIR}/native/bin)
  ExternalProject_Add(tolvaren_native_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/native
    BINARY_DIR ${PROJECT_BINARY_DIR}/native/build
    INSTALL_DIR ${PROJECT_BINARY_DIR}/native
    CMAKE_ARGS -DTOLVAREN_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
               -DCMAKE_BUILD_TYPE=Release
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${TOLVAREN_NATIVE_BIN}/tolvaren_itemc ${TOLVAREN_NATIVE_BIN}/tolvaren_recipec
                     ${TOLVAREN_NATIVE_BIN}/tolvaren-assets
    USES_TERMINAL_BUILD ON)
endif()
set(TOLVAREN_NATIVE_ITEMC ${TOLVAREN_NATIVE_BIN}/tolvaren_itemc)
set(TOLVAREN_NATIVE_RECIPEC ${TOLVAREN_NATIVE_BIN}/tolvaren_recipec)
set(TOLVAREN_NATIVE_ASSETS ${TOLVAREN_NATIVE_BIN}/tolvaren-assets)
