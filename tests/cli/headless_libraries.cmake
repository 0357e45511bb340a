# `tycoon run` starts without the window stack: every shared library the dynamic linker brings
# into a run of a one-line script (LD_DEBUG=libs names each one as it is initialised, also any
# opened on the way) must be neither a window, GL, audio nor X11 library.
set(script ${WORK}/one-line.scn)
file(WRITE ${script} "echo hi\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=libs ${TYCOON} run ${script}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "hi\n")
  message(FATAL_ERROR "tycoon run failed (${rc}):\n${out}")
endif()
string(REGEX MATCHALL "calling init: [^\n]+" inits "${err}")
if(NOT inits MATCHES "libc\\.so")
  message(FATAL_ERROR "LD_DEBUG=libs named no libraries; cannot tell what was loaded:\n${err}")
endif()
set(window_stack "lib(SDL|GL|EGL|epoxy|X[a-zA-Z]*|xcb|xkbcommon|wayland|decor|drm|gbm|asound|pulse|jack|sndfile|stb|imgui)[-.]")
set(bad "")
foreach(line IN LISTS inits)
  if(line MATCHES "${window_stack}")
    string(REPLACE "calling init: " "" lib "${line}")
    string(APPEND bad "  ${lib}\n")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "tycoon run loaded window, GL, audio or X11 libraries:\n${bad}")
endif()
string(REPLACE "calling init: " "  " list "${inits}")
string(REPLACE ";" "\n" list "${list}")
message(STATUS "tycoon run loaded only:\n${list}")
