# The Windows executable k726.exe: the wide entry point, the resources (icon,
# manifest, version) and a static link, so it needs no DLL beyond Windows'.
# The resource script and the manifest take the project's version.
set(K726_ICON ${CMAKE_CURRENT_SOURCE_DIR}/res/k726.ico)
set(K726_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/res/k726.manifest)
configure_file(res/k726.manifest.in ${K726_MANIFEST} @ONLY)
configure_file(res/k726.rc.in ${CMAKE_CURRENT_BINARY_DIR}/res/k726.rc @ONLY)

add_executable(k726 WIN32 WinMain.cpp ${CMAKE_CURRENT_BINARY_DIR}/res/k726.rc)
target_link_libraries(k726 PRIVATE k726_app k726_options shell32)
if(MINGW)
  # MinGW's wide entry point. No link time in the header, so that a build
  # of one commit is one file.
  target_link_options(k726 PRIVATE -municode -Wl,--no-insert-timestamp)
endif()
# A change to the icon or the manifest rebuilds the resources.
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/res/k726.rc PROPERTIES
  OBJECT_DEPENDS "${K726_ICON};${K726_MANIFEST}")

include(${PROJECT_SOURCE_DIR}/cmake/Release.cmake)
