# Most of a compile here is parsing the same headers again (the standard library, glm, the JSON library, the
# core's declarations, GoogleTest). With STAGSHIFT_UNITY each target's files are compiled a few at a time as
# one file, so those headers are parsed once a batch instead of once a file.

option(STAGSHIFT_UNITY "Compile each target's files in batches (fewer, larger compiles)" OFF)
set(STAGSHIFT_UNITY_BATCH 8 CACHE STRING "Files per batch with STAGSHIFT_UNITY")

# Files that compile on their own, not in a batch: their unnamed-namespace names clash with another file of
# their folder, or a class of theirs holds a type of their unnamed namespace (which g++ only accepts without
# a warning in the file being compiled, not in one it includes). A new file that stops a batch from building
# for either reason goes here.
set(STAGSHIFT_UNITY_ALONE
  src/platform/audio/OpenAlOutput.cpp
  src/platform/core/SequenceRunner.cpp
  src/platform/physics/bullet/BulletWorldQueries.cpp
  src/platform/physics/bullet/ContactTracker.cpp
  src/platform/render/GlRenderer.cpp
  src/platform/services/Tweens.cpp
  src/platform/ui/CanvasPainter.cpp
  tests/content/FormModelsTest.cpp
  tests/platform/anim/AnimationControllerTest.cpp
  tests/platform/anim/AnimationTrackTest.cpp
  tests/platform/camera/CameraRigTest.cpp
  tests/platform/physics/PlacementTest.cpp)

# stagshift_batch(TARGET): compiles TARGET's files in batches when STAGSHIFT_UNITY is on.
function(stagshift_batch target)
  if(NOT STAGSHIFT_UNITY)
    return()
  endif()
  foreach(file ${STAGSHIFT_UNITY_ALONE})
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} TARGET_DIRECTORY ${target}
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${STAGSHIFT_UNITY_BATCH})
endfunction()
