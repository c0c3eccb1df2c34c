# Tests of re-sending the model and of the entity store.
k726_add_test(exchange_resend_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/ResendTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/StoreTest.cpp
)
target_link_libraries(exchange_resend_tests PRIVATE k726_exchange)
# Fallback for running the executable outside CTest, which sets K726_TEST_DATA.
target_compile_definitions(exchange_resend_tests PRIVATE
  K726_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
