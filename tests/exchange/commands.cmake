# Tests of the attribute, header and entity commands: whole outgoing buffers.
k726_add_test(exchange_commands_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/AttrCommandsTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/EntityCommandsTest.cpp
)
target_link_libraries(exchange_commands_tests PRIVATE k726_exchange)
