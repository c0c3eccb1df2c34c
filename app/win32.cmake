# The Windows executable k726.exe: the wide entry point, the resources (icon,
# manifest, version) and a static link, so it needs no DLL beyond Windows'.
add_executable(k726 WIN32 WinMain.cpp res/k726.rc)
target_link_libraries(k726 PRIVATE k726_app k726_options shell32)
if(MINGW)
  # MinGW's wide entry point, and sin/cos that agree with other builds.
  target_link_options(k726 PRIVATE -municode)
  target_link_libraries(k726 PRIVATE k726_crtmath)
endif()
target_compile_definitions(k726 PRIVATE
  K726_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  K726_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  K726_VERSION_PATCH=${PROJECT_VERSION_PATCH})
# windres reads the icon and manifest relative to the .rc file; a change to
# either rebuilds the resources.
set_source_files_properties(res/k726.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/res/k726.ico;${CMAKE_CURRENT_SOURCE_DIR}/res/k726.manifest")
