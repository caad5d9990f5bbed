# The hardening a Linux distribution builds its programs with: buffer checks
# in the C library's string and I/O calls, a guard on the stack, and a
# relocation table made read-only before the game starts. The Windows and the
# browser builds have their own toolchains and leave this out.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # The checked calls exist only where the compiler optimises, and the
  # sanitizers do the same checks their own way.
  if(NOT TAJEMNICE_SANITIZE)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
