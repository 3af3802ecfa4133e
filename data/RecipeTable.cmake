# The built-in recipes: data/recipes.tsv is turned into C++ source at build time by a small
# host tool and compiled into tolvaren_core. Included from module/CMakeLists.txt so that the
# generated source belongs to the directory of the target that compiles it. A cross build
# takes the tool from the native sub-build (cmake/NativeTools.cmake).
set(TOLVAREN_RECIPE_TABLE_SOURCE ${PROJECT_BINARY_DIR}/generated/RecipeTableImage.cpp)
if(CMAKE_CROSSCOMPILING)
  set(recipe_compiler ${TOLVAREN_NATIVE_RECIPEC})
  set(recipe_compiler_deps tolvaren_native_tools ${TOLVAREN_NATIVE_RECIPEC})
else()
  add_executable(tolvaren_recipec ${PROJECT_SOURCE_DIR}/tools/recipegen/RecipeTableCompiler.cpp)
  target_compile_options(tolvaren_recipec PRIVATE ${TOLVAREN_OTHER_FLAGS})
  set(recipe_compiler tolvaren_recipec)
  set(recipe_compiler_deps tolvaren_recipec)
endif()
add_custom_command(
  OUTPUT ${TOLVAREN_RECIPE_TABLE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
  COMMAND ${recipe_compiler} ${PROJECT_SOURCE_DIR}/data/recipes.tsv ${TOLVAREN_RECIPE_TABLE_SOURCE}
  DEPENDS ${recipe_compiler_deps} ${PROJECT_SOURCE_DIR}/data/recipes.tsv
  COMMENT "Compiling the recipe tables"
  VERBATIM)
target_sources(tolvaren_core PRIVATE ${TOLVAREN_RECIPE_TABLE_SOURCE})
