# Tests of the exchange object's defaults and buffer, the line interpreter and
# the file level (fixtures under data/reader).
k726_add_test(exchange_reader_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/JwwGaibuTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ReadTempLineTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TempFileTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RandomInputTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ByteReaderTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/AnswerLinesTest.cpp
)
target_link_libraries(exchange_reader_tests PRIVATE k726_exchange)
