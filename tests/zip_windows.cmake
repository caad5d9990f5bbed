# The Windows zip as a player gets it: one folder named with the version,
# holding the game, the how-to and the licence; the how-to readable by the
# oldest Notepad the game supports (UTF-8 with a byte-order mark, CR LF line
# ends), the licence a .txt with CR LF line ends too; the game one file that
# needs no library beside it, and small: at most 250 kB, a quick download.
#
#   cmake -DBUILD=<the Windows build> -DVERSION=<x.y.z> -DOBJDUMP=<objdump> -P zip_windows.cmake

set(out ${BUILD}/zip-test)
file(REMOVE_RECURSE ${out})
execute_process(COMMAND cpack -G ZIP --config ${BUILD}/CPackConfig.cmake -B ${out}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${rc}")
endif()
file(GLOB zips ${out}/*.zip)
list(LENGTH zips n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "expected one zip, found: ${zips}")
endif()

file(MAKE_DIRECTORY ${out}/unpacked)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zips} WORKING_DIRECTORY ${out}/unpacked
                RESULT_VARIABLE rc)
file(GLOB_RECURSE files RELATIVE ${out}/unpacked ${out}/unpacked/*)
list(SORT files)
set(expected tajemnice-${VERSION}/JAK_GRAC.txt tajemnice-${VERSION}/LICENSE.txt tajemnice-${VERSION}/tajemnice.exe)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "the zip holds:\n  ${files}\ninstead of:\n  ${expected}")
endif()

set(folder ${out}/unpacked/tajemnice-${VERSION})
file(READ ${folder}/JAK_GRAC.txt bom LIMIT 3 HEX)
if(NOT bom STREQUAL "efbbbf")
  message(FATAL_ERROR "JAK_GRAC.txt starts with ${bom}, not the UTF-8 byte-order mark")
endif()
foreach(text IN ITEMS JAK_GRAC.txt LICENSE.txt)
  file(READ ${folder}/${text} bytes HEX)
  string(REGEX MATCHALL "0d0a" crlf "${bytes}")
  string(REGEX MATCHALL "0a" lf "${bytes}")
  list(LENGTH crlf n_crlf)
  list(LENGTH lf n_lf)
  if(n_crlf EQUAL 0 OR NOT n_crlf EQUAL n_lf)
    message(FATAL_ERROR "${text}: ${n_lf} line ends, ${n_crlf} of them CR LF")
  endif()
endforeach()
file(STRINGS ${folder}/JAK_GRAC.txt versioned REGEX "tajemnice-${VERSION}")
if(NOT versioned)
  message(FATAL_ERROR "JAK_GRAC.txt does not name the folder tajemnice-${VERSION}")
endif()

execute_process(COMMAND ${OBJDUMP} -p ${folder}/tajemnice.exe OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
string(REGEX MATCHALL "DLL Name: [^\n]+" dlls "${headers}")
foreach(dll IN LISTS dlls)
  string(TOLOWER "${dll}" dll)
  if(NOT dll MATCHES "^dll name: (kernel32|msvcrt|user32|advapi32)\\.dll$")
    message(FATAL_ERROR "tajemnice.exe needs a library beside it: ${dll}")
  endif()
endforeach()
if(NOT dlls)
  message(FATAL_ERROR "no imports read from tajemnice.exe")
endif()
file(SIZE ${folder}/tajemnice.exe exe_bytes)
if(exe_bytes GREATER 250000)
  message(FATAL_ERROR "tajemnice.exe is ${exe_bytes} bytes, more than 250 kB")
endif()
message(STATUS "the zip holds ${files}; tajemnice.exe is ${exe_bytes} bytes")
