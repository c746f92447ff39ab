# Builds the boundary probes and checks that the build refuses each library header by name, and accepts the
# platform's own headers. Run as: cmake -DBINARY_DIR=... -P check_boundary.cmake
function(build target result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target ${target}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

set(problems "")
function(expect_refused target)
  build(${target} result output)
  if(result EQUAL 0)
    string(APPEND problems "${target} built, but it includes library headers\n")
  endif()
  foreach(header ${ARGN})
    string(REPLACE "." "\\." pattern "${header}")
    if(NOT output MATCHES "${pattern}: game code reaches this library through src/platform only")
      string(APPEND problems "${target}: <${header}> was not refused\n")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
  if(problems)
    message("${output}")
  endif()
endfunction()

expect_refused(boundary_probe_game SDL2/SDL.h SDL.h GL/gl.h epoxy/gl.h AL/al.h sqlite3.h sndfile.h
  btBulletDynamicsCommon.h bullet/btBulletDynamicsCommon.h recastnavigation/DetourNavMesh.h stb/stb_truetype.h)
expect_refused(boundary_probe_core sqlite3.h sndfile.h SDL2/SDL.h)

build(boundary_probe_platform result output)
if(NOT result EQUAL 0)
  message("${output}")
  string(APPEND problems "boundary_probe_platform: the platform's own headers do not build with the game's settings\n")
endif()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
message(STATUS "every library header is refused outside its platform folder")
