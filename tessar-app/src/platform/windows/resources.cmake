# The Windows resources of tessar_app.exe: the application manifest (per-monitor DPI awareness,
# set before the first line of the program runs) and the icon the shell shows for the file.
# Included from tessar-app/CMakeLists.txt for Windows targets only.

enable_language(RC)

set(TESSAR_MANIFEST_FILE "${CMAKE_CURRENT_SOURCE_DIR}/assets/tessar_app.manifest")
set(TESSAR_ICON_FILE "${CMAKE_CURRENT_SOURCE_DIR}/assets/icon.png")
# The icon directory records the image's byte count: configure again when the icon changes.
file(SIZE "${TESSAR_ICON_FILE}" TESSAR_ICON_BYTES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TESSAR_ICON_FILE}")

configure_file("${CMAKE_CURRENT_SOURCE_DIR}/assets/tessar_app.rc.in"
               "${CMAKE_CURRENT_BINARY_DIR}/tessar_app.rc" @ONLY)
target_sources(tessar_app PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/tessar_app.rc")
set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/tessar_app.rc" PROPERTIES
    OBJECT_DEPENDS "${TESSAR_MANIFEST_FILE};${TESSAR_ICON_FILE}")
