# Turns the icon drawn in dist/windows/ikona.txt into resource statements for
# the Windows game: the image (a 32-bit bitmap with its mask) and the icon's
# directory, written out as 16-bit words, so that no binary file need be kept
# or made.
#
#   cmake -DIN=dist/windows/ikona.txt -DOUT=ikona.rc -P cmake/ikona.cmake

file(STRINGS ${IN} lines)
set(rows)
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  elseif(line MATCHES "^([^.]) ([0-9A-Fa-f][0-9A-Fa-f])([0-9A-Fa-f][0-9A-Fa-f])([0-9A-Fa-f][0-9A-Fa-f])$")
    set(colour_${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
  else()
    string(LENGTH "${line}" width)
    if(NOT width EQUAL 32)
      message(FATAL_ERROR "${IN}: a row of ${width} pixels, not 32: ${line}")
    endif()
    list(APPEND rows "${line}")
  endif()
endforeach()
list(LENGTH rows height)
if(NOT height EQUAL 32)
  message(FATAL_ERROR "${IN}: ${height} rows, not 32")
endif()

# A bitmap stands bottom row first.
list(REVERSE rows)
set(pixels)  # blue and green, then red and alpha, as two words a pixel
set(mask)    # one bit a pixel, set where it is clear; a row is 32 bits
foreach(row IN LISTS rows)
  set(bits 0)
  foreach(x RANGE 31)
    string(SUBSTRING "${row}" ${x} 1 c)
    if(c STREQUAL ".")
      list(APPEND pixels 0 0)
      math(EXPR bits "${bits} | (1 << (31 - ${x}))")
    elseif(DEFINED colour_${c})
      list(GET colour_${c} 0 r)
      list(GET colour_${c} 1 g)
      list(GET colour_${c} 2 b)
      math(EXPR bg "0x${g} * 256 + 0x${b}" OUTPUT_FORMAT HEXADECIMAL)
      math(EXPR ra "0xFF * 256 + 0x${r}" OUTPUT_FORMAT HEXADECIMAL)
      list(APPEND pixels ${bg} ${ra})
    else()
      message(FATAL_ERROR "${IN}: no colour for '${c}' in: ${row}")
    endif()
  endforeach()
  # The mask's bytes go out in order, the leftmost pixel first; two to a word.
  math(EXPR w1 "((${bits} >> 16) & 0xFF00) >> 8 | ((${bits} >> 16) & 0xFF) << 8" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR w2 "(${bits} & 0xFF00) >> 8 | (${bits} & 0xFF) << 8" OUTPUT_FORMAT HEXADECIMAL)
  list(APPEND mask ${w1} ${w2})
endforeach()

# The bitmap's header: its size (40), width 32, height 64 (image and mask),
# one plane, 32 bits a pixel, no compression, the rest zero; words, low first.
set(header 40 0 32 0 64 0 1 32 0 0 0 0 0 0 0 0 0 0 0 0)
set(image ${header} ${pixels} ${mask})
list(LENGTH image words)
math(EXPR bytes "${words} * 2")

list(JOIN image ", " image_words)
file(WRITE ${OUT}
  "// Made from ikona.txt by cmake/ikona.cmake: edit the drawing, not this.\n"
  "1 3 BEGIN ${image_words} END\n"
  "// The icon's directory: one image of 32 by 32 pixels, 32 bits, ${bytes} bytes.\n"
  "1 14 BEGIN 0, 1, 1, 0x2020, 0, 1, 32, ${bytes}, 0, 1 END\n")
