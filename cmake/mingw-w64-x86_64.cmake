# Cross toolchain for the Windows product, built with MinGW-w64 from Linux.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(K726_MINGW_PREFIX x86_64-w64-mingw32)

# The posix thread model gives the full C++ library; it is linked statically.
find_program(K726_MINGW_CXX NAMES ${K726_MINGW_PREFIX}-g++-posix ${K726_MINGW_PREFIX}-g++ REQUIRED)
set(CMAKE_CXX_COMPILER ${K726_MINGW_CXX})
find_program(K726_MINGW_CC NAMES ${K726_MINGW_PREFIX}-gcc-posix ${K726_MINGW_PREFIX}-gcc)
if(K726_MINGW_CC)
  set(CMAKE_C_COMPILER ${K726_MINGW_CC})
endif()
set(CMAKE_RC_COMPILER ${K726_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${K726_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test executables run under Wine when CTest or test discovery starts them.
find_program(K726_WINE NAMES wine wine64)
if(K726_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${K726_WINE})
endif()
