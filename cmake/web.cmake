# The browser build, configured with emcmake (see `make web`): the number
# conversions the C++ library lacks, the browser host and its page, and the
# program itself for node with its input and output redirected.

# The C++ library of em++ has no floating-point std::from_chars/to_chars and
# no std::bit_cast: the number conversions take fast_float and fmt (header
# only) from the build machine. Only their own folders are put on the include
# path, never the machine's /usr/include, whose C headers are not the
# browser's.
set(PLINAR_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
foreach(library fast_float fmt)
  find_path(PLINAR_${library}_DIR ${library} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT PLINAR_${library}_DIR)
    message(FATAL_ERROR "The browser build needs the ${library} headers (Debian: libfast-float-dev, libfmt-dev)")
  endif()
  file(MAKE_DIRECTORY ${PLINAR_WEB_HEADERS})
  file(CREATE_LINK ${PLINAR_${library}_DIR}/${library} ${PLINAR_WEB_HEADERS}/${library} SYMBOLIC)
endforeach()
target_include_directories(plinar_runtime SYSTEM PUBLIC ${PLINAR_WEB_HEADERS})
# No locale: the numbers are the program's own, never the user's.
target_compile_definitions(plinar_runtime PUBLIC PLINAR_DECIMAL_LIBRARIES FMT_HEADER_ONLY FMT_STATIC_THOUSANDS_SEPARATOR)

# The browser host: a layer above the terminal code, beside the POSIX host,
# which it never includes. The native program is not built here.
plinar_layer(web LINKS terminal host_files)
set_target_properties(plinar PROPERTIES EXCLUDE_FROM_ALL TRUE)

# The program of the page under node, with its input and output redirected
# and the machine's files: `plinar-node` runs it as the native program runs.
add_executable(plinar_node src/web_main/node_main.cpp)
target_link_libraries(plinar_node PRIVATE plinar_web plinar_app)
target_link_options(plinar_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/plinar-node
     CONTENT "#!/bin/sh\nexec node --no-experimental-fetch \"$<TARGET_FILE:plinar_node>\" \"$@\"\n"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The page: the program (its blocking key reads made waits on the page by
# Asyncify), index.html and its script, and xterm.js with its image addon
# from node_modules (npm ci of web/package-lock.json, see `make web`).
set(PLINAR_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(PLINAR_NODE_MODULES ${CMAKE_BINARY_DIR}/npm/node_modules CACHE PATH "Where npm ci put the page's packages")
add_executable(plinar_page src/web_main/page_main.cpp)
target_link_libraries(plinar_page PRIVATE plinar_web plinar_app)
set_target_properties(plinar_page PROPERTIES OUTPUT_NAME plinar RUNTIME_OUTPUT_DIRECTORY ${PLINAR_PAGE_DIR})
# Its wasm is optimised for size when linked: the page loads it whole.
target_link_options(plinar_page PRIVATE $<$<CONFIG:Release,MinSizeRel>:-Os>
                    -sENVIRONMENT=web -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
                    -sMODULARIZE=1 -sEXPORT_NAME=createPlinar -sFORCE_FILESYSTEM=1
                    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']")
set(page_assets
    ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/plinar-page.js ${PROJECT_SOURCE_DIR}/web/plinar-files.js
    ${PROJECT_SOURCE_DIR}/web/plinar-page.css
    ${PLINAR_NODE_MODULES}/@xterm/xterm/lib/xterm.js ${PLINAR_NODE_MODULES}/@xterm/xterm/css/xterm.css
    ${PLINAR_NODE_MODULES}/@xterm/addon-image/lib/addon-image.js)
set(page_copies)
foreach(asset ${page_assets})
  get_filename_component(name ${asset} NAME)
  add_custom_command(OUTPUT ${PLINAR_PAGE_DIR}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${asset} ${PLINAR_PAGE_DIR}/${name}
                     DEPENDS ${asset} COMMENT "The page's ${name}")
  list(APPEND page_copies ${PLINAR_PAGE_DIR}/${name})
endforeach()
add_custom_target(plinar_page_assets ALL DEPENDS ${page_copies})
add_dependencies(plinar_page plinar_page_assets)
