# Windows i686 with mingw-w64 (static).
set(TESSAR_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# SSE2 arithmetic instead of the x87 unit's 80-bit registers: float steps (window position, map and
# diagram geometry) then round as they do in the x86-64 program. Every x86 processor that runs
# Windows 8 or later has SSE2.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# Up to 4 GB of address space on 64-bit Windows instead of 2 GB.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--large-address-aware")
