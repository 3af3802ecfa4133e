# The built-in item table: data/items.tsv is turned into C++ source (GBK texts) at build time
# by a small host tool and compiled into tolvaren_core. Included from module/CMakeLists.txt so
# that the generated source belongs to the directory of the target that compiles it.
add_executable(tolvaren_itemc ${PROJECT_SOURCE_DIR}/tools/itemgen/ItemTableCompiler.cpp)
target_compile_options(tolvaren_itemc PRIVATE ${TOLVAREN_OTHER_FLAGS})

set(TOLVAREN_ITEM_TABLE_SOURCE ${PROJECT_BINARY_DIR}/generated/ItemTableImage.cpp)
add_custom_command(
  OUTPUT ${TOLVAREN_ITEM_TABLE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
  COMMAND tolvaren_itemc ${PROJECT_SOURCE_DIR}/data/items.tsv ${TOLVAREN_ITEM_TABLE_SOURCE}
  DEPENDS tolvaren_itemc ${PROJECT_SOURCE_DIR}/data/items.tsv
  COMMENT "Compiling the item table"
  VERBATIM)
target_sources(tolvaren_core PRIVATE ${TOLVAREN_ITEM_TABLE_SOURCE})
