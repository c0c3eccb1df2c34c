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
