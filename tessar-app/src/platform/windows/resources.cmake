# The Windows resources of tessar_app.exe: the application manifest (per-monitor DPI awareness,
# set before the first line of the program runs; Common Controls 6), the icon the shell shows for
# the file (scripts/make_icon.sh draws it) and the version information.
# Included from tessar-app/CMakeLists.txt for Windows targets only.

enable_language(RC)

set(TESSAR_MANIFEST_FILE "${CMAKE_CURRENT_SOURCE_DIR}/assets/tessar_app.manifest")
set(TESSAR_ICON_FILE "${CMAKE_CURRENT_SOURCE_DIR}/assets/icon.ico")
# VERSIONINFO takes four numbers: the project's version, missing parts as 0.
set(TESSAR_VERSION_NUMBERS "")
foreach(part MAJOR MINOR PATCH TWEAK)
    set(number "${PROJECT_VERSION_${part}}")
    if(number STREQUAL "")
        set(number 0)
    endif()
    list(APPEND TESSAR_VERSION_NUMBERS "${number}")
endforeach()
list(JOIN TESSAR_VERSION_NUMBERS "," TESSAR_VERSION_NUMBERS)

configure_file("${CMAKE_CURRENT_SOURCE_DIR}/assets/tessar_app.rc.in"
               "${CMAKE_CURRENT_BINARY_DIR}/tessar_app.rc" @ONLY)
target_sources(tessar_app PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/tessar_app.rc")
set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/tessar_app.rc" PROPERTIES
    OBJECT_DEPENDS "${TESSAR_MANIFEST_FILE};${TESSAR_ICON_FILE}")
