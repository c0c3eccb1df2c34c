# Win32 backend of the control layer: plain Win32 API and common controls.
target_sources(k726_ui PRIVATE Win32Backend.cpp)
target_link_libraries(k726_ui PUBLIC user32 gdi32 comctl32 imm32 uxtheme)
