# Run at install (cmake --install, cpack) after the variables tolvaren_objcopy, tolvaren_module,
# tolvaren_kit and tolvaren_bindir are set: the build's DLL and the asset kit's program copied
# into the install without their debug information; the DLL's goes into tolvaren.dll.debug
# beside it, which the DLL's debug link names (GDB and addr2line look for it there).
set(bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${tolvaren_bindir}")
file(MAKE_DIRECTORY "${bin}")
message(STATUS "Installing: ${bin}/tolvaren.dll, tolvaren.dll.debug, tolvaren-assets.exe (debug information apart)")
execute_process(COMMAND "${tolvaren_objcopy}" --only-keep-debug "${tolvaren_module}" tolvaren.dll.debug
                WORKING_DIRECTORY "${bin}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${tolvaren_objcopy}" --strip-all --add-gnu-debuglink=tolvaren.dll.debug
                        "${tolvaren_module}" tolvaren.dll
                WORKING_DIRECTORY "${bin}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${tolvaren_objcopy}" --strip-all "${tolvaren_kit}" tolvaren-assets.exe
                WORKING_DIRECTORY "${bin}" COMMAND_ERROR_IS_FATAL ANY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${bin}/tolvaren.dll" "${bin}/tolvaren.dll.debug"
     "${bin}/tolvaren-assets.exe")
