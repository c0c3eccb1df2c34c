# The form through the headless backend, and the end-to-end runs of the built executable on the cases in tests/e2e.
k726_add_test(app_form_tests
  ${CMAKE_CURRENT_LIST_DIR}/Unit1Test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwitchesTest.cpp
)
target_link_libraries(app_form_tests PRIVATE k726_app k726_faultinject)
# The switches' examples and pictures are looked up in the source tree.
target_compile_definitions(app_form_tests PRIVATE
  K726_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# Runs whose memory runs out, each allocation in turn; an executable of its
# own, since it replaces the global operator new.
k726_add_test(app_memory_tests ${CMAKE_CURRENT_LIST_DIR}/OutOfMemoryTest.cpp)
target_link_libraries(app_memory_tests PRIVATE k726_app)

# Every folder under tests/e2e/cases is one case: the runner copies the
# program into a scratch folder with the case's inputs, runs it and compares
# the answer and the settings file byte for byte. The code-page cases under
# tests/win/cases take the same form and run here too. A Windows build runs
# all of them with its own program under Wine.
if(NOT WIN32)
  file(GLOB k726_e2e_cases LIST_DIRECTORIES true CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/tests/e2e/cases/* ${PROJECT_SOURCE_DIR}/tests/win/cases/*)
  foreach(case_dir IN LISTS k726_e2e_cases)
    if(IS_DIRECTORY ${case_dir})
      get_filename_component(case_name ${case_dir} NAME)
      add_test(NAME e2e.${case_name}
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/run_case.sh
                $<TARGET_FILE:k726> ${case_dir})
    endif()
  endforeach()
  # What the Linux executable says on --help, --version and stderr.
  add_test(NAME e2e.cli
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/cli.sh
            $<TARGET_FILE:k726> ${PROJECT_VERSION})
  add_test(NAME e2e.odd_folders
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/odd_folders.sh $<TARGET_FILE:k726>)
endif()
