# Installs the build in BUILD_DIR twice below ROOT, as a user would:
#   ROOT/destdir  DESTDIR=ROOT/destdir with the configured prefix
#   ROOT/prefix   --prefix ROOT/prefix
# cmake -DBUILD_DIR=... -DROOT=... -P InstallTrees.cmake
file(REMOVE_RECURSE ${ROOT})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ROOT}/destdir ${CMAKE_COMMAND} --install ${BUILD_DIR} --strip
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install with DESTDIR failed (${status})")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --strip --prefix ${ROOT}/prefix
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install with --prefix failed (${status})")
endif()
