# Two builds of one commit in different folders make the same programs: the
# folders of the sources and of the build do not get into them (in file
# names the code carries, or in debugging information).
foreach(folder IN ITEMS ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  add_compile_options(-ffile-prefix-map=${folder}=.)
endforeach()
