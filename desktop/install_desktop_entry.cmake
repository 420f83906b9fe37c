# Run when installing: writes one desktop entry from its template, its Exec lines naming the
# launcher by the full path it is installed at. Given KALVEMONT_ENTRY_TEMPLATE,
# KALVEMONT_ENTRY_NAME, KALVEMONT_BINDIR and KALVEMONT_APPDIR (each relative to the
# installation prefix, or absolute). DESTDIR, where set, stages the tree (as cpack does).
function(kalvemont_installed_path dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

kalvemont_installed_path("${KALVEMONT_BINDIR}" bindir)
kalvemont_installed_path("${KALVEMONT_APPDIR}" appdir)
set(KALVEMONT_START "${bindir}/kalvemont-start")
# A path with a blank is quoted, as desktop entries require; one with the characters that
# would need escaping inside the quotes is refused rather than written wrong.
if(KALVEMONT_START MATCHES "[\"`$\\%]")
  message(FATAL_ERROR "A desktop entry cannot name ${KALVEMONT_START}: choose a prefix without \" ` $ \\ %")
elseif(KALVEMONT_START MATCHES "[ \t]")
  set(KALVEMONT_START "\"${KALVEMONT_START}\"")
endif()

set(entry "$ENV{DESTDIR}${appdir}/${KALVEMONT_ENTRY_NAME}")
message(STATUS "Installing: ${entry}")
configure_file("${KALVEMONT_ENTRY_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${appdir}/${KALVEMONT_ENTRY_NAME}")
