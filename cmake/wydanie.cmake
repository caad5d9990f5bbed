# Packs one build with CPack and puts the packages it made into the release
# folder. Run by the target `wydanie`, once per build that makes an artefact:
#   cmake -DCONFIG=.../CPackConfig.cmake -DGENERATOR=DEB -DTO=folder -P wydanie.cmake
foreach(name CONFIG GENERATOR TO)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "wydanie.cmake needs -D${name}=...")
  endif()
endforeach()

get_filename_component(build ${CONFIG} DIRECTORY)
set(scratch ${build}/_wydanie_${GENERATOR})
file(REMOVE_RECURSE ${scratch})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${CONFIG} -G ${GENERATOR} -B ${scratch}
                WORKING_DIRECTORY ${build} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack -G ${GENERATOR} failed in ${build}")
endif()
file(GLOB packages LIST_DIRECTORIES false ${scratch}/*)
if(NOT packages)
  message(FATAL_ERROR "cpack -G ${GENERATOR} made no package in ${scratch}")
endif()
file(COPY ${packages} DESTINATION ${TO})
file(REMOVE_RECURSE ${scratch})
