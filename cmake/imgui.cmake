# Dear ImGui, built from the source tree that scripts/setup.sh unpacks (never from the repository).
#
# Defines:
#   imgui          static library: the core and misc/cpp/imgui_stdlib. IMGUI_ENABLE_TEST_ENGINE is
#                  public: the headless test driver implements the item hooks; the program links
#                  no-op ones. ImGui only calls them while a test has switched them on.
#   imgui_backend  static library: the window shell and renderer backends of this target
#                  (glfw + opengl3 on Linux, win32 + opengl3 on Windows).
#
# The tree is TESSAR_IMGUI_DIR (cache variable or environment variable), else the setup cache
# ${XDG_CACHE_HOME:-~/.cache}/tessarine/imgui.

include_guard(GLOBAL)

set(_tessar_imgui_default "")
if(DEFINED ENV{TESSAR_IMGUI_DIR} AND NOT "$ENV{TESSAR_IMGUI_DIR}" STREQUAL "")
    set(_tessar_imgui_default "$ENV{TESSAR_IMGUI_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(_tessar_imgui_default "$ENV{XDG_CACHE_HOME}/tessarine/imgui")
elseif(DEFINED ENV{HOME})
    set(_tessar_imgui_default "$ENV{HOME}/.cache/tessarine/imgui")
endif()
set(TESSAR_IMGUI_DIR "${_tessar_imgui_default}" CACHE PATH "Unpacked Dear ImGui 1.92.x source tree")

if(NOT EXISTS "${TESSAR_IMGUI_DIR}/imgui.h" OR NOT EXISTS "${TESSAR_IMGUI_DIR}/misc/cpp/imgui_stdlib.cpp")
    message(FATAL_ERROR
        "Dear ImGui sources not found in '${TESSAR_IMGUI_DIR}'.\n"
        "Run scripts/setup.sh (it fetches Debian's imgui source package), or set TESSAR_IMGUI_DIR "
        "to an unpacked Dear ImGui 1.92.x tree.")
endif()

file(STRINGS "${TESSAR_IMGUI_DIR}/imgui.h" _tessar_imgui_version_line
     REGEX "^#define IMGUI_VERSION +\"[^\"]+\"" LIMIT_COUNT 1)
string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" TESSAR_IMGUI_VERSION "${_tessar_imgui_version_line}")
if(NOT TESSAR_IMGUI_VERSION MATCHES "^1\\.92\\.")
    message(FATAL_ERROR "Dear ImGui 1.92.x is needed; '${TESSAR_IMGUI_DIR}' has '${TESSAR_IMGUI_VERSION}'.")
endif()
message(STATUS "Dear ImGui ${TESSAR_IMGUI_VERSION}: ${TESSAR_IMGUI_DIR}")

set(_imgui "${TESSAR_IMGUI_DIR}")

add_library(imgui STATIC
    "${_imgui}/imgui.cpp"
    "${_imgui}/imgui_draw.cpp"
    "${_imgui}/imgui_tables.cpp"
    "${_imgui}/imgui_widgets.cpp"
    "${_imgui}/misc/cpp/imgui_stdlib.cpp"
)
# SYSTEM: our warning flags must not fire on ImGui's headers.
target_include_directories(imgui SYSTEM PUBLIC "${_imgui}" "${_imgui}/misc/cpp")
target_compile_definitions(imgui PUBLIC
    IMGUI_ENABLE_TEST_ENGINE
    IMGUI_DISABLE_OBSOLETE_FUNCTIONS
    # The toolbar's and status texts' symbols (U+1F319, U+1F4C2) lie above U+FFFF.
    IMGUI_USE_WCHAR32
    # 32-bit draw indices: one item may need more than 65,536 vertices (a long line of combining
    # marks stacks its glyphs in one spot, so nothing of it is clipped). Both renderer backends
    # read the index size from the type. C++ only: the resource compiler gets no such definition.
    "$<$<COMPILE_LANGUAGE:CXX>:ImDrawIdx=unsigned int>"
)
target_compile_options(imgui PRIVATE -w)
target_compile_features(imgui PUBLIC cxx_std_23)
if(WIN32)
    # imgui.cpp's default IME and shell functions.
    target_link_libraries(imgui PUBLIC imm32 shell32)
endif()

add_library(imgui_backend STATIC "${_imgui}/backends/imgui_impl_opengl3.cpp")
target_include_directories(imgui_backend SYSTEM PUBLIC "${_imgui}/backends")
target_link_libraries(imgui_backend PUBLIC imgui)
target_compile_options(imgui_backend PRIVATE -w)
if(WIN32)
    target_sources(imgui_backend PRIVATE "${_imgui}/backends/imgui_impl_win32.cpp")
    target_link_libraries(imgui_backend PUBLIC opengl32 gdi32 dwmapi)
else()
    find_package(glfw3 3.3 REQUIRED)
    find_package(OpenGL REQUIRED)
    target_sources(imgui_backend PRIVATE "${_imgui}/backends/imgui_impl_glfw.cpp")
    # The opengl3 backend loads its GL entry points itself (dlopen).
    target_link_libraries(imgui_backend PUBLIC glfw OpenGL::GL ${CMAKE_DL_LIBS})
endif()
