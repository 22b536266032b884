# Windows i686 with mingw-w64 (static).
set(TESSAR_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
