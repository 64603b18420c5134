# cmake -DPO=<language>.po -DPOT=<out.pot> -DMSGFMT=msgfmt -DXGETTEXT=<command>
#       -DSOURCES=<sources> -P CheckCatalogue.cmake
# Gathers the marked messages of SOURCES into POT, then fails when PO lacks a
# translation of one of them (msgcmp) or when msgfmt -c reports anything.
# XGETTEXT and SOURCES are lists with "|" between their items.
string(REPLACE "|" ";" XGETTEXT "${XGETTEXT}")
string(REPLACE "|" ";" SOURCES "${SOURCES}")
list(TRANSFORM XGETTEXT REPLACE "^--output=.*" "--output=${POT}")
execute_process(COMMAND ${XGETTEXT} ${SOURCES} RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed OR said)
  message(FATAL_ERROR "xgettext failed: ${said}")
endif()
get_filename_component(msgfmt_dir ${MSGFMT} DIRECTORY)
find_program(MSGCMP msgcmp HINTS ${msgfmt_dir} REQUIRED)
execute_process(COMMAND ${MSGCMP} ${PO} ${POT} RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed OR said)
  message(FATAL_ERROR "${PO} lacks translations:\n${said}")
endif()
execute_process(COMMAND ${MSGFMT} -c -o /dev/null ${PO} RESULT_VARIABLE failed ERROR_VARIABLE said OUTPUT_VARIABLE told)
if(failed OR said OR told)
  message(FATAL_ERROR "msgfmt -c on ${PO}:\n${said}${told}")
endif()
