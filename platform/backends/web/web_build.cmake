# The browser build, configured with emcmake by tools/build_web.sh: every program becomes a
# page of web/ (NAME.html, NAME.js, NAME.wasm) beside the index page, the page's own
# JavaScript and style, and the data files in web/data. No tests, no window, no libpng.
set(KALVEMONT_WEB_DIR ${CMAKE_BINARY_DIR}/web)
set(KALVEMONT_DATA_DIR ${KALVEMONT_WEB_DIR}/data)
set(KALVEMONT_PAGE_SOURCE ${CMAKE_CURRENT_LIST_DIR}/page)

# The programs' blocking waits give the browser its turn through Asyncify; the layer ends a
# run with an exception, which has to pass through those waits (Emscripten's JavaScript
# exceptions do; its wasm exceptions do not build with Asyncify here). Only the layer's
# pcsim_run_entry catches it: every call elsewhere is a plain call, where one that could
# be unwound would go out through JavaScript and back (slow, and kept by Asyncify); the
# frames the run's end passes skip their destructors, which only matters to a program
# that goes on.
set(KALVEMONT_EXCEPTIONS -fexceptions -sEXCEPTION_CATCHING_ALLOWED=[pcsim_run_entry])
add_compile_options(${KALVEMONT_EXCEPTIONS})
add_link_options(${KALVEMONT_EXCEPTIONS})

# Boost.Math's headers, reached through a folder holding only a link to them: the host's
# include folder itself would bring the host's C library in front of Emscripten's.
find_path(KALVEMONT_HOST_BOOST boost/math/distributions/students_t.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(KALVEMONT_HOST_BOOST)
  set(boost_only ${CMAKE_BINARY_DIR}/boost-headers)
  file(MAKE_DIRECTORY ${boost_only})
  file(CREATE_LINK ${KALVEMONT_HOST_BOOST}/boost ${boost_only}/boost SYMBOLIC)
  set(Boost_INCLUDE_DIR ${boost_only} CACHE PATH "Boost headers for the browser build" FORCE)
  set(Boost_NO_BOOST_CMAKE ON)
endif()

# The fixed data files, fetched by every page into the layer's data folder.
set(KALVEMONT_WEB_DATA_FILES "ff4.def factdata.dat")

# What each page says of its program (the index page lists them).
set(KALVEMONT_ABOUT_vantor "experiment design and analysis workbench")
set(KALVEMONT_ABOUT_dravimor "process simulation builder")
set(KALVEMONT_ABOUT_arbelune "airline simulator")
set(KALVEMONT_ABOUT_tolmeric "process capability demonstration")
set(KALVEMONT_ABOUT_ostrane "factory simulator")

# The page's JavaScript, style and index, copied as they are.
file(GLOB page_files ${KALVEMONT_PAGE_SOURCE}/*.js ${KALVEMONT_PAGE_SOURCE}/*.css)
foreach(page_file ${page_files})
  get_filename_component(page_file_name ${page_file} NAME)
  configure_file(${page_file} ${KALVEMONT_WEB_DIR}/${page_file_name} COPYONLY)
endforeach()
set(KALVEMONT_INDEX_ENTRIES "")
foreach(program ${KALVEMONT_PROGRAMS})
  string(APPEND KALVEMONT_INDEX_ENTRIES
    "      <li><a href=\"${program}.html\">${program}</a>: ${KALVEMONT_ABOUT_${program}}</li>\n")
endforeach()
configure_file(${KALVEMONT_PAGE_SOURCE}/index.html.in ${KALVEMONT_WEB_DIR}/index.html @ONLY)

# -O2 rather than the release build's -O3: the browser compiles each function when it is
# first called, and the smaller code of less inlining starts a run sooner than -O3's runs it.
string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-O3" "-O2" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
# The link's optimizer would inline every function that has one caller, whatever its size:
# a program's menus and loops would become one huge function (a program's run, its start),
# which the browser compiles whole at its first call, parts a run never reaches included.
# Large ones stay functions of their own, compiled when first called; the link optimizes
# for size (-Os), which keeps the pages no larger than with all of them inlined.
set(KALVEMONT_WEB_LINK_OPTIMIZATION -Os -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=400)

# Asyncify instruments every function that might be on the stack when a wait gives the
# browser its turn, and counts every indirect call as one that might wait: allocation (the
# new handler), the streams, the locale, Boost.Math and the PNG encoder (its rows come
# through a callback) would all be instrumented, which makes the code larger and slower.
# These never call back into code that waits.
set(KALVEMONT_ASYNCIFY_REMOVE ${CMAKE_CURRENT_LIST_DIR}/asyncify_remove.json)

# kalvemont_web_page(NAME): the program's executable as a page of web/.
function(kalvemont_web_page name)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KALVEMONT_WEB_DIR})
  target_link_options(${name} PRIVATE
    ${KALVEMONT_WEB_LINK_OPTIMIZATION}
    -sASYNCIFY
    -sASYNCIFY_STACK_SIZE=131072
    -sASYNCIFY_REMOVE=@${KALVEMONT_ASYNCIFY_REMOVE}
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS,ENV,addRunDependency,removeRunDependency
    -sEXPORTED_FUNCTIONS=_main,_kalvemont_screen)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${KALVEMONT_ASYNCIFY_REMOVE})
  set(KALVEMONT_PAGE_PROGRAM ${name})
  set(KALVEMONT_PAGE_ABOUT ${KALVEMONT_ABOUT_${name}})
  configure_file(${KALVEMONT_PAGE_SOURCE}/program.html.in ${KALVEMONT_WEB_DIR}/${name}.html @ONLY)
endfunction()
