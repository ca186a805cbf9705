# Renders every sound effect and music track from its text source at build time, into the
# build tree's own resources folder; the engine searches it after the checkout's resources.
set(DARTFALL_AUDIO_SOURCES ${PROJECT_SOURCE_DIR}/assets/audio-src)
set(DARTFALL_GENERATED_RESOURCES ${PROJECT_BINARY_DIR}/assets-generated/resources)
target_compile_definitions(dartfall_engine PRIVATE DARTFALL_GENERATED_RESOURCES="${DARTFALL_GENERATED_RESOURCES}")
set(DARTFALL_INSTRUMENTS ${DARTFALL_AUDIO_SOURCES}/instruments.txt)

set(DARTFALL_SOUND_FILES)
foreach(kind IN ITEMS sfx music)
  set(folder Sound)
  if(kind STREQUAL "music")
    set(folder Music)
  endif()
  set(output_dir ${DARTFALL_GENERATED_RESOURCES}/${folder})
  file(MAKE_DIRECTORY ${output_dir})
  file(GLOB sources CONFIGURE_DEPENDS ${DARTFALL_AUDIO_SOURCES}/${kind}/*.txt)
  foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME_WE)
    set(output ${output_dir}/${name}.ogg)
    add_custom_command(
      OUTPUT ${output}
      COMMAND dartfall-synth --instruments ${DARTFALL_INSTRUMENTS} ${source} ${output}
      DEPENDS ${source} ${DARTFALL_INSTRUMENTS} dartfall-synth
      COMMENT "Rendering ${folder}/${name}"
      VERBATIM)
    list(APPEND DARTFALL_SOUND_FILES ${output})
  endforeach()
endforeach()

add_custom_target(dartfall_sounds ALL DEPENDS ${DARTFALL_SOUND_FILES})
foreach(target IN ITEMS dartfall dartfall_tests dartfall_bench)
  if(TARGET ${target})
    add_dependencies(${target} dartfall_sounds)
  endif()
endforeach()
