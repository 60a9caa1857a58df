# The engine in WebAssembly (configured with emcmake, see `make web-engine`):
# the library and the JSON interface behind embind, as two modules of the
# same code: one for Node (the tests; -sENVIRONMENT=node loads the .wasm
# from the file beside it) and one ES module for the page's Web Worker
# (fetches the .wasm beside it, a bundler finds it by its URL).
# The engine reports its faults and stops with C++ exceptions: make
# web-engine compiles and links with -fwasm-exceptions, thrown by
# WebAssembly's own instructions (Node 17 and later, Chromium 95, Firefox
# 100, Safari 15.2), several times faster than -fexceptions (through
# JavaScript); without either, a throw would abort.
if(NOT CMAKE_CXX_FLAGS MATCHES "-f(wasm-)?exceptions")
  message(FATAL_ERROR "The engine in WebAssembly throws C++ exceptions: configure with "
                      "-DCMAKE_CXX_FLAGS=-fwasm-exceptions (as make web-engine does)")
endif()
set(TOLVEN_WASM_LINK
  --bind -sALLOW_MEMORY_GROWTH=1 -sMODULARIZE=1 -sEXPORT_NAME=createTolvenModule
  -sINITIAL_MEMORY=33554432)
foreach(flavour IN ITEMS node web)
  add_executable(tolven_engine_${flavour} ${PROJECT_SOURCE_DIR}/web/engine/wasm.cpp)
  target_link_libraries(tolven_engine_${flavour} PRIVATE tolven_web)
  target_link_options(tolven_engine_${flavour} PRIVATE ${TOLVEN_WASM_LINK})
  set_target_properties(tolven_engine_${flavour} PROPERTIES
    OUTPUT_NAME tolven-engine RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${flavour})
  tolven_target_warnings(tolven_engine_${flavour})
endforeach()
target_link_options(tolven_engine_node PRIVATE -sENVIRONMENT=node)
set_target_properties(tolven_engine_node PROPERTIES SUFFIX .cjs)
target_link_options(tolven_engine_web PRIVATE -sENVIRONMENT=web,worker -sEXPORT_ES6=1)
set_target_properties(tolven_engine_web PROPERTIES SUFFIX .mjs)
# clang's -Wconversion holds -Wsign-conversion, which the native (GNU) build
# leaves out: the same warnings as there.
foreach(target IN ITEMS tolven_core tolven_web tolven_engine_node tolven_engine_web)
  target_compile_options(${target} PRIVATE -Wno-sign-conversion)
endforeach()
