# What the Windows release holds: the component "release", installed into
# one folder that scripts/release.sh zips. Only the Windows build has it.
#
# The user opens the texts in Notepad: the guides are committed as shipped
# (UTF-8 with a byte-order mark, CR LF); the licence and the changelog get
# CR LF here. The picture sheets open in any browser as committed.
foreach(doc LICENSE:LICENSE.txt CHANGELOG.md:CHANGELOG.txt)
  string(REPLACE ":" ";" doc ${doc})
  list(GET doc 0 from)
  list(GET doc 1 to)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${from})
  file(READ ${PROJECT_SOURCE_DIR}/${from} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${PROJECT_BINARY_DIR}/release/${to} "${text}")
endforeach()

install(TARGETS k726 RUNTIME DESTINATION . COMPONENT release)
install(FILES
  ${PROJECT_SOURCE_DIR}/docs/guide/README-ja.txt
  ${PROJECT_SOURCE_DIR}/docs/guide/README-en.txt
  ${PROJECT_SOURCE_DIR}/docs/modes-ja.html
  ${PROJECT_SOURCE_DIR}/docs/modes-en.html
  ${PROJECT_BINARY_DIR}/release/LICENSE.txt
  ${PROJECT_BINARY_DIR}/release/CHANGELOG.txt
  DESTINATION . COMPONENT release)
