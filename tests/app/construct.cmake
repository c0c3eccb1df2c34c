# Tests of the construction geometry: whole answer buffers of every mode,
# and the measures typed into the dialogs.
k726_add_test(app_construct_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/ConstructTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ConstructCurvesTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ConstructGridTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ConstructLayoutTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ConstructRoofTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ConstructMeasuredTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ConstructSupportTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/FarLinesTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ImmediateModesTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/MeasureTest.cpp
)
target_link_libraries(app_construct_tests PRIVATE k726_app)

# The roof plan of an outline, held to the properties of a roof.
k726_add_test(app_roof_tests ${CMAKE_CURRENT_SOURCE_DIR}/RoofSkeletonTest.cpp)
target_link_libraries(app_roof_tests PRIVATE k726_app)
