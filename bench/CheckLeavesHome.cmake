# Runs one bench's check (BENCH, with ARGS separated by ';') with HOME and the XDG folders
# pointed at an empty folder (HOME_DIR) and fails when the check left anything there: a check
# runs with the settings of a new installation of its own and leaves the user's folders alone.
file(REMOVE_RECURSE "${HOME_DIR}")
file(MAKE_DIRECTORY "${HOME_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "HOME=${HOME_DIR}" "XDG_CONFIG_HOME=${HOME_DIR}/.config"
          "XDG_DATA_HOME=${HOME_DIR}/.local/share" "XDG_CACHE_HOME=${HOME_DIR}/.cache" "${BENCH}" --check ${ARGS}
  RESULT_VARIABLE result
  OUTPUT_QUIET
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the check of ${BENCH} failed (${result}):\n${errors}")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${HOME_DIR}" "${HOME_DIR}/*")
file(REMOVE_RECURSE "${HOME_DIR}")
if(left)
  message(FATAL_ERROR "the check of ${BENCH} wrote into the user's folders: ${left}")
endif()
