# Manual pages and the changelog are installed compressed, as Debian installs them (and man
# reads them so anywhere). gzip -9n leaves out the name and time, so a build gives the same
# bytes every time.
find_program(KALVEMONT_GZIP gzip)
if(NOT KALVEMONT_GZIP)
  message(FATAL_ERROR "gzip is needed to compress the manual pages")
endif()

# kalvemont_install_gzipped(FILE DESTINATION): FILE (a generated file, absolute) compressed
# into FILE.gz while building, that installed into DESTINATION.
function(kalvemont_install_gzipped file destination)
  get_filename_component(name ${file} NAME)
  string(MAKE_C_IDENTIFIER "${destination}_${name}" target)
  add_custom_command(
    OUTPUT ${file}.gz
    COMMAND ${KALVEMONT_GZIP} -9 -n -k -f ${file}
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(kalvemont_gzip_${target} ALL DEPENDS ${file}.gz)
  install(FILES ${file}.gz DESTINATION ${destination})
endfunction()
