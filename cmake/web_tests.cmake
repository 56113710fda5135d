# The unit and scenario tests of the browser build, run under node, and the
# tests of the browser host: the program under node against the native one,
# and the page in headless Chromium.

# GoogleTest from Debian's sources, built with em++ (no threads in the tests).
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

set(PLINAR_TESTS ${PROJECT_SOURCE_DIR}/tests)
add_subdirectory(${PLINAR_TESTS}/reference ${CMAKE_BINARY_DIR}/tests/reference)
file(GLOB support_sources CONFIGURE_DEPENDS ${PLINAR_TESTS}/support/*.cpp)
add_library(plinar_test_support STATIC ${support_sources})
target_include_directories(plinar_test_support PUBLIC ${PLINAR_TESTS}/support)
target_link_libraries(plinar_test_support PUBLIC plinar_platform plinar_app gtest)
target_compile_options(plinar_test_support PUBLIC -include ${PLINAR_TESTS}/web/bit_cast.h)
target_compile_options(plinar_reference PUBLIC -include ${PLINAR_TESTS}/web/bit_cast.h)

file(GLOB unit_sources CONFIGURE_DEPENDS ${PLINAR_TESTS}/unit/*.cpp)
add_executable(plinar_unit_tests ${unit_sources})
target_link_libraries(plinar_unit_tests PRIVATE plinar_test_support plinar_reference gtest_main)
# The fixtures are read from the machine's files.
target_compile_definitions(plinar_unit_tests PRIVATE PLINAR_FIXTURE_DIR="${PLINAR_TESTS}/fixtures")
file(GLOB scenario_sources CONFIGURE_DEPENDS ${PLINAR_TESTS}/scenario/*.cpp)
add_executable(plinar_scenario_tests ${scenario_sources})
target_link_libraries(plinar_scenario_tests PRIVATE plinar_test_support gtest_main)
target_compile_definitions(plinar_scenario_tests PRIVATE PLINAR_CORPUS_DIR="${PROJECT_SOURCE_DIR}/fuzz/corpus")
foreach(tests plinar_unit_tests plinar_scenario_tests)
  target_link_options(${tests} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                      -sERROR_ON_UNDEFINED_SYMBOLS=0 -sWARN_ON_UNDEFINED_SYMBOLS=0)
endforeach()
# The tests that need what node has not, labelled host and left out of the
# run (ctest -LE host):
#   FdByteSource.TheEndOfThePipeEndsTheInput  a pipe's end
#   ScreenOnDescriptor.AClosed*               closed pipes and descriptors
#   PseudoTerminal.*, TerminalProbe.*         pseudo-terminals, isatty
#   HostPrinter.*, DecoderTest.*,             spawned commands (the print
#   Stalls/StalledPrinter.*                   spooler, the image decoders) and
#                                             pipes that stop being read
#   HostFiles.WhatIsNoRegularFile*            FIFOs and devices
#   HostFiles.ReplacingFollowsASymbolicLink*  hard links
#   Signals.*                                 child processes and their signals
#   OtherUsers.*, Folders/*, Modes/*          files and links of other users
set(PLINAR_HOST_TESTS
    "FdByteSource.TheEndOfThePipeEndsTheInput:ScreenOnDescriptor.AClosed*:PseudoTerminal.*:TerminalProbe.*:HostPrinter.*:DecoderTest.*:Stalls/StalledPrinter.*:HostFiles.WhatIsNoRegularFile*:HostFiles.ReplacingFollowsASymbolicLink*:Signals.*:OtherUsers.*:Folders/LinksInSharedFolders.*:Modes/ReplacedFiles.*")
gtest_discover_tests(plinar_unit_tests NO_PRETTY_VALUES TEST_FILTER "-${PLINAR_HOST_TESTS}" PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
gtest_discover_tests(plinar_unit_tests NO_PRETTY_VALUES TEST_FILTER "${PLINAR_HOST_TESTS}" PROPERTIES LABELS host DISCOVERY_TIMEOUT 60)
gtest_discover_tests(plinar_scenario_tests NO_PRETTY_VALUES PROPERTIES LABELS scenario DISCOVERY_TIMEOUT 60)

# The fuzz targets over their committed corpus, each input once, in node.
foreach(target line_check session data_file number_text fit terminal_replies)
  add_executable(fuzz_${target}_replay ${PROJECT_SOURCE_DIR}/fuzz/fuzz_${target}.cpp ${PLINAR_TESTS}/web/fuzz_replay.cpp)
  target_link_libraries(fuzz_${target}_replay PRIVATE plinar_test_support plinar_reference)
  target_link_options(fuzz_${target}_replay PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                      -sALLOW_MEMORY_GROWTH=1 -sERROR_ON_UNDEFINED_SYMBOLS=0 -sWARN_ON_UNDEFINED_SYMBOLS=0)
  file(GLOB corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${target}/*)
  add_test(NAME fuzz.${target} COMMAND fuzz_${target}_replay ${corpus})
  set_tests_properties(fuzz.${target} PROPERTIES LABELS fuzz TIMEOUT 300)
endforeach()

# The browser host against the native program, built apart (`make web-test`
# gives its path): the program under node on redirected input and output,
# and the page in headless Chromium.
set(PLINAR_NATIVE "" CACHE FILEPATH "The native program that the browser build is held against")
if(PLINAR_NATIVE)
  add_test(NAME web.node_transcripts
           COMMAND bash ${PLINAR_TESTS}/web/node_transcripts.sh ${PLINAR_NATIVE} ${CMAKE_BINARY_DIR}/plinar-node 200)
  add_test(NAME web.page COMMAND /usr/bin/python3 ${PLINAR_TESTS}/web/page_test.py ${PLINAR_PAGE_DIR} ${PLINAR_NATIVE})
  set_tests_properties(web.node_transcripts web.page PROPERTIES LABELS web TIMEOUT 600)
endif()
# The page's files and paste in headless Chromium.
add_test(NAME web.storage COMMAND /usr/bin/python3 ${PLINAR_TESTS}/web/storage_test.py ${PLINAR_PAGE_DIR})
set_tests_properties(web.storage PROPERTIES LABELS web TIMEOUT 600)

# The browser host sees the terminal code and the layers below it, and not
# the POSIX host beside it.
add_test(NAME layers.web.web_includes_platform
         COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
                 "-I$<JOIN:$<TARGET_PROPERTY:plinar_web,INTERFACE_INCLUDE_DIRECTORIES>,;-I>"
                 ${PLINAR_TESTS}/layers/web_includes_platform.cpp
         COMMAND_EXPAND_LISTS)
set_tests_properties(layers.web.web_includes_platform PROPERTIES LABELS layers
                     PASS_REGULAR_EXPRESSION "platform/tty_display\\.h'?:? (No such file or directory|file not found)")

# The browser host's display and devices, under node.
add_executable(plinar_web_tests ${PLINAR_TESTS}/web/page_display_test.cpp ${PLINAR_TESTS}/web/page_devices_test.cpp)
target_link_libraries(plinar_web_tests PRIVATE plinar_web plinar_test_support gtest_main)
target_link_options(plinar_web_tests PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
gtest_discover_tests(plinar_web_tests NO_PRETTY_VALUES PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60)
