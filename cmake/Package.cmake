# The installed SDK (component sdk): the static libraries k726::common and
# k726::exchange, their public headers under include/k726, and the package
# files that let find_package(k726) find them. Consumers include the headers
# as in this tree: "exchange/JwwGaibu.h", "common/MyFunc.h".
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(K726_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/k726)

install(TARGETS k726_common k726_exchange
  EXPORT k726Targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT sdk
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/k726 COMPONENT sdk)
install(EXPORT k726Targets
  NAMESPACE k726::
  DESTINATION ${K726_INSTALL_CMAKEDIR}
  COMPONENT sdk)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/k726Config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/k726Config.cmake
  INSTALL_DESTINATION ${K726_INSTALL_CMAKEDIR})
# Same major version: 1.x answers find_package(k726 1.0).
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/k726ConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/k726Config.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/k726ConfigVersion.cmake
  DESTINATION ${K726_INSTALL_CMAKEDIR}
  COMPONENT sdk)

# The programs of a native build, each in its own component: k726 (the
# external command) and k726-sim (the window without a screen). A plain
# `cmake --install` installs them with the SDK. The Windows program is
# shipped as the zip of scripts/release.sh instead (component release).
if(NOT WIN32 AND TARGET k726)
  install(TARGETS k726 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
endif()
if(NOT WIN32 AND TARGET k726-sim)
  install(TARGETS k726-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT simulator)
endif()

# `cpack` of a native build: one .tar.gz of everything a plain install
# installs (tests/release/package.sh checks it). Not offered for Windows.
if(NOT WIN32 AND PROJECT_IS_TOP_LEVEL)
  set(CPACK_GENERATOR TGZ)
  set(CPACK_SOURCE_GENERATOR "")
  set(CPACK_PACKAGE_NAME k726)
  set(CPACK_PACKAGE_VENDOR k726)
  set(CPACK_PACKAGE_FILE_NAME k726-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
  include(CPack)
endif()
