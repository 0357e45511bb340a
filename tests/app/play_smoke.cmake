# Plays 90 frames in the real window under Xvfb with SDL's dummy audio, then reads the save back
# headless: the leaving time must be there, as quitting the window saved it.
file(REMOVE ${SAVE} ${SAVE}-wal ${SAVE}-shm)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
          ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${TYCOON} play --frames 90 --save ${SAVE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tycoon play failed (${rc}):\n${out}\n${err}")
endif()
execute_process(
  COMMAND ${TYCOON} run - --save ${SAVE}
  INPUT_FILE ${CMAKE_CURRENT_LIST_DIR}/store_dump.txt
  RESULT_VARIABLE rc OUTPUT_VARIABLE dump ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "reading the save back failed (${rc}):\n${dump}\n${err}")
endif()
if(NOT dump MATCHES "OfflineRewardDataTime")
  message(FATAL_ERROR "the leaving time was not saved when the window closed:\n${dump}")
endif()
message(STATUS "played 90 frames; the save holds the leaving time")
