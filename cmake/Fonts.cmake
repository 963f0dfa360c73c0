# The IBM Plex fonts are not packaged by Debian; fetch them from the npm registry once per build folder and embed
# the Regular and SemiBold WOFF2 files as Qt resources. `npm pack` only downloads the tarball, it runs no scripts.
# A folder that already holds the files (another build folder's) saves the download.
set(VANTORIX_FONT_DIR "${CMAKE_BINARY_DIR}/fonts" CACHE PATH "Where the IBM Plex fonts are downloaded and unpacked")
set(VANTORIX_FONT_FILES
    IBMPlexSans-Regular.woff2
    IBMPlexSans-SemiBold.woff2
    IBMPlexMono-Regular.woff2
    IBMPlexMono-SemiBold.woff2)

function(vantorix_fetch_font_package spec tarball_glob unpack_dir)
    file(GLOB existing "${VANTORIX_FONT_DIR}/${tarball_glob}")
    if(NOT existing)
        execute_process(COMMAND npm pack --silent ${spec}
                        WORKING_DIRECTORY "${VANTORIX_FONT_DIR}"
                        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "npm pack ${spec} failed: ${err}")
        endif()
        file(GLOB existing "${VANTORIX_FONT_DIR}/${tarball_glob}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xzf ${existing} WORKING_DIRECTORY "${unpack_dir}")
endfunction()

file(MAKE_DIRECTORY "${VANTORIX_FONT_DIR}")
set(_have_all TRUE)
foreach(f ${VANTORIX_FONT_FILES})
    if(NOT EXISTS "${VANTORIX_FONT_DIR}/${f}")
        set(_have_all FALSE)
    endif()
endforeach()

if(NOT _have_all)
    foreach(pkg "@ibm/plex-sans@1.1.0;ibm-plex-sans-*.tgz;sans" "@ibm/plex-mono@2.5.0;ibm-plex-mono-*.tgz;mono")
        list(GET pkg 0 spec)
        list(GET pkg 1 pattern)
        list(GET pkg 2 name)
        file(MAKE_DIRECTORY "${VANTORIX_FONT_DIR}/unpack-${name}")
        vantorix_fetch_font_package(${spec} ${pattern} "${VANTORIX_FONT_DIR}/unpack-${name}")
    endforeach()
    foreach(f ${VANTORIX_FONT_FILES})
        file(GLOB_RECURSE found "${VANTORIX_FONT_DIR}/unpack-*/package/fonts/complete/woff2/${f}")
        if(NOT found)
            message(FATAL_ERROR "font ${f} not found in the downloaded packages")
        endif()
        list(GET found 0 src)
        file(COPY_FILE "${src}" "${VANTORIX_FONT_DIR}/${f}")
    endforeach()
endif()

# FreeType unpacks a WOFF2 face (Brotli) every time it opens it, and the application opens each face at start-up
# and again at first use: embed plain TrueType instead when Debian's woff2 tool is there to unpack them once here.
# Without it the WOFF2 files are embedded as they are; the program finds whichever files the resource holds.
find_program(VANTORIX_WOFF2_DECOMPRESS woff2_decompress)
if(NOT VANTORIX_WOFF2_DECOMPRESS)
    message(STATUS "woff2_decompress not found: embedding the fonts as WOFF2, which start slower")
endif()
set(_embedded "")
foreach(f ${VANTORIX_FONT_FILES})
    set(_file "${VANTORIX_FONT_DIR}/${f}")
    if(VANTORIX_WOFF2_DECOMPRESS)
        string(REGEX REPLACE "\\.woff2$" ".ttf" _ttf "${_file}")
        if(NOT EXISTS "${_ttf}" OR "${_file}" IS_NEWER_THAN "${_ttf}")
            execute_process(COMMAND ${VANTORIX_WOFF2_DECOMPRESS} "${_file}"
                            RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
            if(NOT rc EQUAL 0 OR NOT EXISTS "${_ttf}")
                message(FATAL_ERROR "woff2_decompress ${f} failed: ${err}")
            endif()
        endif()
        set(_file "${_ttf}")
    endif()
    list(APPEND _embedded "${_file}")
endforeach()

# Stored as they are: the program hands the font library the bytes where they lie in the binary (see fonts.cpp).
set(_qrc "<RCC>\n  <qresource prefix=\"/fonts\">\n")
foreach(f ${_embedded})
    get_filename_component(_name "${f}" NAME)
    string(APPEND _qrc "    <file alias=\"${_name}\" compression-algorithm=\"none\">${f}</file>\n")
endforeach()
string(APPEND _qrc "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT "${VANTORIX_FONT_DIR}/fonts.qrc" CONTENT "${_qrc}")
set(VANTORIX_FONTS_QRC "${VANTORIX_FONT_DIR}/fonts.qrc")
