# The logo guard across real restarts: two starts that end inside the logo (each run stops 3.5 s
# after it began, before the 3.6 s logo can have ended), then a third start that skips the
# movies and goes straight on to the main interface. Nothing reaches the main interface in between, so the
# count is never set back.
# cmake -DAPP=<kivapp> -DWORK=<folder> -P LogoRetry.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(run RANGE 1 3)
  # Real time, however slow the frames (a sanitizer build).
  execute_process(COMMAND ${APP} --headless --seconds 3.5 --data-dir ${WORK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${rc}):\n${err}")
  endif()
  file(READ ${WORK}/preferences.json prefs)
  string(REGEX MATCH "\"LOGO_RETRY_COUNT\": {[^}]*\"int\": ([0-9]+)" found "${prefs}")
  set(count "${CMAKE_MATCH_1}")
  string(FIND "${err}" "Extracted logo.mp4 to " copied)
  string(FIND "${err}" "movies are switched off until the video back end is changed" skipped)
  string(FIND "${err}" "Loading Interface MovieConfig" home)
  if(run LESS 3)
    if(NOT count EQUAL run OR copied EQUAL -1 OR NOT skipped EQUAL -1 OR NOT home EQUAL -1)
      message(FATAL_ERROR "run ${run}: the logo should be playing through its copy when the run ends "
                          "(LOGO_RETRY_COUNT ${count}):\n${err}")
    endif()
  else()
    if(NOT count EQUAL 2 OR NOT copied EQUAL -1 OR skipped EQUAL -1 OR home EQUAL -1)
      message(FATAL_ERROR "run 3: the movies should be skipped and the main interface asked for "
                          "(LOGO_RETRY_COUNT ${count}):\n${err}")
    endif()
  endif()
  # The player cleans its temporary copy when the application ends.
  file(GLOB left ${WORK}/kiv_tmp*)
  if(left)
    message(FATAL_ERROR "run ${run} left temporary files: ${left}")
  endif()
endforeach()
