# Builds the Debian package of the build in BUILD_DIR into OUT (emptied first).
# cmake -DBUILD_DIR=... -DOUT=... -DCPACK=... -P BuildPackage.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(
  COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed (${status}):\n${output}")
endif()
