# kalvemont_program(NAME MAIN main.cpp SOURCES a.cpp b.cpp ... [DATA file ...])
#
# A program is a library holding all its code (NAME_lib, which the tests link) and an
# executable whose main only starts it. Program code sees the PC layer, the shared file
# formats and nothing of the host: the walls header is forced into every source. DATA
# files are copied to bin/data; the executable and the DATA files are installed (bin,
# share/kalvemont). In the browser build the program is a page of web/, its data files in
# web/data.
function(kalvemont_program name)
  cmake_parse_arguments(P "" "MAIN" "SOURCES;DATA" ${ARGN})
  add_library(${name}_lib STATIC ${P_SOURCES})
  target_include_directories(${name}_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_lib PUBLIC pcsim kalvemont_formats)
  target_compile_options(${name}_lib PRIVATE -include pcsim/program_walls.h)
  add_executable(${name} ${P_MAIN})
  target_link_libraries(${name} PRIVATE ${name}_lib)
  target_compile_options(${name} PRIVATE -include pcsim/program_walls.h)
  # The C runtime and the unwinder stay shared: the modules the layer opens use them too, and
  # an exception may pass between a module and the program.
  if(KALVEMONT_STATIC_CXX_RUNTIME)
    target_link_options(${name} PRIVATE -static-libstdc++)
  endif()
  if(EMSCRIPTEN)
    kalvemont_web_page(${name})
  endif()
  foreach(data ${P_DATA})
    get_filename_component(data_name ${data} NAME)
    configure_file(${data} ${KALVEMONT_DATA_DIR}/${data_name} COPYONLY)
  endforeach()
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${P_DATA} DESTINATION ${KALVEMONT_INSTALL_DATADIR})
endfunction()
