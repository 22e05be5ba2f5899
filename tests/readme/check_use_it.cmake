# Takes the first C block under "## Use it" out of README.md and compiles it, as it stands, as C11
# against the public header; then links it into a shared object with the shipped library and
# stand-ins of the host's own functions, allowing no undefined name.
# Run with -DREADME=... -DCC=... -DINCLUDE=... -DLIBRARY=... -DSTAND_INS=... -DWORK=... -P.

cmake_minimum_required(VERSION 3.24)  # As the project, for the same policies.

include(${CMAKE_CURRENT_LIST_DIR}/readme_section.cmake)
readme_section(section ${README} "Use it")
readme_blocks(c "${section}" "Use it" c)
if(c_count EQUAL 0)
  message(FATAL_ERROR "The section \"## Use it\" of ${README} has no ```c block")
endif()
set(block "${c_0}")

file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/use_it.c "${block}\n")
set(flags -std=c11 -Wall -Wextra -Werror -pedantic -fPIC -I${INCLUDE})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed ERROR_VARIABLE errors OUTPUT_VARIABLE errors)
  if(failed)
    list(JOIN ARGN " " command)
    message(NOTICE "${command}\n${errors}\nThe code, as ${WORK}/use_it.c:\n${block}\n")
    message(FATAL_ERROR "The \"Use it\" code of README.md ${what}.")
  endif()
endfunction()

run("does not compile" ${CC} ${flags} -c ${WORK}/use_it.c -o ${WORK}/use_it.o)
run("compiles, but its stand-ins do not" ${CC} ${flags} -c ${STAND_INS} -o ${WORK}/stand_ins.o)
run("does not link with the library" ${CC} -shared -Wl,--no-undefined -o ${WORK}/use_it.so
  ${WORK}/use_it.o ${WORK}/stand_ins.o ${LIBRARY})
