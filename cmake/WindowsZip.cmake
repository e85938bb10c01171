# The Windows game as a player downloads it: lumen.exe, a windowed program
# with the game's icon and version information, linked statically (the C++
# run-time, threads, freeglut and SDL2 included: see CMakeLists.txt) so that
# it needs no DLL beside it, and a zip of it with the pictures, the sounds
# and README.txt: `cmake --build <folder> --target windows_zip` writes
# <folder>/lumen-<version>-windows-x64.zip.

# The icon's sizes, whose byte counts the icon group names.
set(LUMEN_ICON_DIR ${PROJECT_SOURCE_DIR}/dist/icons)
foreach(size 16 32 48 256)
    file(SIZE ${LUMEN_ICON_DIR}/lumen-${size}.png LUMEN_ICON_SIZE_${size})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LUMEN_ICON_DIR}/lumen-${size}.png)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/dist/windows/lumen.rc.in ${CMAKE_CURRENT_BINARY_DIR}/lumen.rc @ONLY)
target_sources(lumen PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/lumen.rc)

# -mwindows: no console window opens with the game.
target_link_options(lumen PRIVATE -mwindows)

set(LUMEN_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/lumen-${PROJECT_VERSION}-windows-x64.zip)
set(stage ${CMAKE_BINARY_DIR}/zip/lumen-${PROJECT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/dist/windows/README.txt ${CMAKE_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/img/*)
file(GLOB sounds CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sounds/*.mp3 ${PROJECT_SOURCE_DIR}/sounds/*.wav)
add_custom_command(OUTPUT ${LUMEN_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/img ${stage}/sounds
    COMMAND ${CMAKE_STRIP} -o ${stage}/lumen.exe $<TARGET_FILE:lumen>
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/README.txt ${stage}/
    COMMAND ${CMAKE_COMMAND} -E copy ${pictures} ${stage}/img/
    COMMAND ${CMAKE_COMMAND} -E copy ${sounds} ${stage}/sounds/
    COMMAND ${CMAKE_COMMAND} -E rm -f ${LUMEN_WINDOWS_ZIP}
    # One folder in the zip, so that unpacking it anywhere gives a folder.
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip
        ${CMAKE_COMMAND} -E tar cf ${LUMEN_WINDOWS_ZIP} --format=zip lumen-${PROJECT_VERSION}
    DEPENDS lumen ${CMAKE_BINARY_DIR}/README.txt ${pictures} ${sounds}
    COMMENT "Packing ${LUMEN_WINDOWS_ZIP}"
    VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${LUMEN_WINDOWS_ZIP})
