# Read by cpack before it packages: refuses a tree that must not be shipped.
if(CPACK_KALVEMONT_SANITIZE OR NOT CPACK_KALVEMONT_BUILD_TYPE STREQUAL "Release"
   OR NOT CPACK_KALVEMONT_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "A package is made of a Release build without sanitizers for the prefix "
    "/usr (this one: ${CPACK_KALVEMONT_BUILD_TYPE}, sanitizers ${CPACK_KALVEMONT_SANITIZE}, "
    "prefix ${CPACK_KALVEMONT_PREFIX}). tools/make_deb.sh configures and builds one.")
endif()
