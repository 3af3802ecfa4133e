# Install rules, the relocatable CMake package (find_package(Tolvaren CONFIG)) and the CPack
# archives: a .tar.gz of the Linux install, a .zip of the Windows one.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TOLVAREN_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tolvaren)

# The host-facing headers: everything under include/tolvaren/, and the two platform headers
# HostContext.h reads, in tolvaren/platform/: each header finds the others with include/ as the
# only include folder.
file(GLOB tolvaren_public_headers ${PROJECT_SOURCE_DIR}/include/tolvaren/*.h
     ${PROJECT_SOURCE_DIR}/include/tolvaren/*.def)
install(FILES ${tolvaren_public_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tolvaren)
install(FILES ${PROJECT_SOURCE_DIR}/platform/DisplayDevice.h ${PROJECT_SOURCE_DIR}/platform/PlatformTypes.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tolvaren/platform)
set(TOLVAREN_HAS_SOFT 0)
if(NOT WIN32)
  # The soft back end's host side: the display, window, input and clock a host makes and sets.
  install(FILES ${PROJECT_SOURCE_DIR}/platform/soft/SoftDisplay.h
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tolvaren/platform/soft)
  set(TOLVAREN_HAS_SOFT 1)
  set(TOLVAREN_SOFT_FILE ${CMAKE_INSTALL_LIBDIR}/libtolvaren_platform.so)
endif()

if(WIN32)
  # The kit for a Windows host: tolvaren.dll alone (a host loads it by name and links nothing of
  # it), installed without its debug information, which goes beside it as tolvaren.dll.debug,
  # named by the DLL's debug link; the asset kit's program without its own; the archive's
  # read-me, the hosting guide, and the minimal host with what builds it without the SDK.
  set(TOLVAREN_MODULE_FILE ${CMAKE_INSTALL_BINDIR}/tolvaren.dll)
  install(CODE "set(tolvaren_objcopy [[${CMAKE_OBJCOPY}]])
set(tolvaren_module [[$<TARGET_FILE:tolvaren>]])
set(tolvaren_kit [[$<TARGET_FILE:tolvaren-assets>]])
set(tolvaren_bindir [[${CMAKE_INSTALL_BINDIR}]])")
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallWindowsPrograms.cmake)
  set(kit ${PROJECT_SOURCE_DIR}/host/windows-kit)
  install(FILES ${kit}/README.md ${PROJECT_SOURCE_DIR}/docs/HOSTING.md DESTINATION .)
  install(FILES ${kit}/MinimalHost.cpp DESTINATION example)
  install(DIRECTORY ${kit}/no-sdk DESTINATION example)
else()
  # The module finds the platform library beside itself, the programs one folder over, wherever
  # the tree is unpacked.
  file(RELATIVE_PATH bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
  set_target_properties(tolvaren tolvaren_platform PROPERTIES INSTALL_RPATH "$ORIGIN")
  set_target_properties(tolvaren-host PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
  set(TOLVAREN_MODULE_FILE ${CMAKE_INSTALL_LIBDIR}/libtolvaren.so)
  install(TARGETS tolvaren tolvaren_platform LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(TARGETS tolvaren-host tolvaren-assets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/HOSTING.md
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The package: Tolvaren::module (the library a host loads), Tolvaren::headers (the binary
# interface) and on Linux Tolvaren::soft (the soft back end a host links), found relative to
# the config file so the tree can move.
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TolvarenConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/TolvarenConfig.cmake
  INSTALL_DESTINATION ${TOLVAREN_CONFIG_DIR}
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR TOLVAREN_MODULE_FILE)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/TolvarenConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/TolvarenConfig.cmake
              ${PROJECT_BINARY_DIR}/package/TolvarenConfigVersion.cmake
        DESTINATION ${TOLVAREN_CONFIG_DIR})

# Archives: cpack in the build folder, or the "package" target.
set(CPACK_PACKAGE_NAME tolvaren)
set(CPACK_PACKAGE_VENDOR tolvaren)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "In-game interface module")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/archives)
set(CPACK_SOURCE_GENERATOR "")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(CPACK_GENERATOR TGZ)
  set(CPACK_SYSTEM_NAME linux-${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
include(CPack)
