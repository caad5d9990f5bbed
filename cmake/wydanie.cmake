# Packs one build with CPack and puts the packages it made into the release
# folder. Run by the target `wydanie`, once per build that makes an
# artefact:
#   cmake -DCONFIG=.../CPackConfig.cmake -DGENERATOR=DEB -DTO=folder -DSOURCE=sources -P wydanie.cmake
# and last, for the SHA-256 sums of everything in the folder, in SHA256SUMS:
#   cmake -DSUMS=folder -P wydanie.cmake
if(DEFINED SUMS)
  file(GLOB artefacts RELATIVE ${SUMS} LIST_DIRECTORIES false ${SUMS}/*)
  list(REMOVE_ITEM artefacts SHA256SUMS)
  list(SORT artefacts)
  set(sums "")
  foreach(a IN LISTS artefacts)
    file(SHA256 ${SUMS}/${a} sum)
    string(APPEND sums "${sum}  ${a}\n")
  endforeach()
  file(WRITE ${SUMS}/SHA256SUMS "${sums}")
  message(STATUS "SHA256SUMS:\n${sums}")
  return()
endif()

foreach(name CONFIG GENERATOR TO SOURCE)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "wydanie.cmake needs -D${name}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/czas_wydania.cmake)

get_filename_component(build ${CONFIG} DIRECTORY)
set(scratch ${build}/_wydanie_${GENERATOR})
file(REMOVE_RECURSE ${scratch})
# CPack gives the parts of a .deb the modes its own files have: under a
# fixed umask, they are the same in every build.
execute_process(COMMAND sh -c "umask 022 && exec \"$0\" \"$@\""
                        ${CMAKE_CPACK_COMMAND} --config ${CONFIG} -G ${GENERATOR} -B ${scratch}
                WORKING_DIRECTORY ${build} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack -G ${GENERATOR} failed in ${build}")
endif()
file(GLOB packages LIST_DIRECTORIES false ${scratch}/*)
if(NOT packages)
  message(FATAL_ERROR "cpack -G ${GENERATOR} made no package in ${scratch}")
endif()
# CPack packs its zips once more itself, so that they are the same bytes
# every time (cmake/zip.cmake).
file(COPY ${packages} DESTINATION ${TO})
file(REMOVE_RECURSE ${scratch})
