# The compiler finds most library headers in /usr/include without any flag, so keeping a library's include
# folder private is not enough to keep its headers out of code that must not use it. For each library this
# writes a folder of stand-ins, one for every header it installs, each holding only an #error; a target that
# must not use the library gets that folder first on its include path (stagshift_refuse_libraries).

set(STAGSHIFT_BOUNDARY_DIR ${CMAKE_BINARY_DIR}/boundary)

# stagshift_stand_ins(LIBRARY ROOT DIR [DIR...] [FILES file...] [PREFIXES prefix...]): a stand-in for every
# header under ROOT/DIR, named DIR/..., and for each of FILES (names under ROOT). With PREFIXES, each
# stand-in is written under those prefixes instead (an empty prefix "-" is the name as it is).
function(stagshift_stand_ins library root)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES;PREFIXES" ${ARGN})
  set(headers ${ARG_FILES})
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found RELATIVE ${root} ${root}/${dir}/*.h ${root}/${dir}/*.hpp ${root}/${dir}/*.hh)
    list(APPEND headers ${found})
  endforeach()
  if(NOT ARG_PREFIXES)
    set(ARG_PREFIXES -)
  endif()
  foreach(header ${headers})
    if(NOT EXISTS ${root}/${header})
      continue()
    endif()
    foreach(prefix ${ARG_PREFIXES})
      if(prefix STREQUAL "-")
        set(name ${header})
      else()
        set(name ${prefix}/${header})
      endif()
      set(file ${STAGSHIFT_BOUNDARY_DIR}/${library}/${name})
      # Written once: an unchanged stand-in never makes anything rebuild.
      if(NOT EXISTS ${file})
        file(WRITE ${file}
          "#error \"${name}: game code reaches this library through src/platform only; there, only the folder built on it includes it\"\n")
      endif()
    endforeach()
  endforeach()
endfunction()

# SDL's and Bullet's headers are included both with their folder on the path (<SDL.h>) and through it
# (<SDL2/SDL.h>, <bullet/btBulletDynamicsCommon.h>).
file(GLOB sdl2_headers RELATIVE /usr/include/SDL2 /usr/include/SDL2/*.h)
stagshift_stand_ins(sdl2 /usr/include/SDL2 FILES ${sdl2_headers} PREFIXES - SDL2)
stagshift_stand_ins(gl /usr/include DIRS GL GLES GLES2 GLES3 EGL KHR epoxy)
stagshift_stand_ins(openal /usr/include DIRS AL)
stagshift_stand_ins(sqlite /usr/include FILES sqlite3.h sqlite3ext.h)
stagshift_stand_ins(sndfile /usr/include FILES sndfile.h sndfile.hh)
stagshift_stand_ins(recast /usr/include DIRS recastnavigation)
stagshift_stand_ins(stb ${STB_INCLUDE_DIR} DIRS stb)
file(GLOB_RECURSE bullet_headers RELATIVE /usr/include/bullet /usr/include/bullet/*.h)
stagshift_stand_ins(bullet /usr/include/bullet FILES ${bullet_headers} PREFIXES - bullet)

set(STAGSHIFT_BOUNDARY_LIBRARIES sdl2 gl openal sqlite sndfile recast stb bullet)

# stagshift_refuse_libraries(TARGET [ALLOW library...]): TARGET cannot include the headers of any library
# but those allowed.
function(stagshift_refuse_libraries target)
  cmake_parse_arguments(ARG "" "" "ALLOW" ${ARGN})
  set(refused ${STAGSHIFT_BOUNDARY_LIBRARIES})
  if(ARG_ALLOW)
    list(REMOVE_ITEM refused ${ARG_ALLOW})
  endif()
  foreach(library ${refused})
    target_include_directories(${target} BEFORE PRIVATE ${STAGSHIFT_BOUNDARY_DIR}/${library})
  endforeach()
endfunction()
