# Plays the example as `make run` does and compares what it prints with the story that README.md
# tells under "## Try it": the first block without a language is the run in the first of LANGUAGES,
# the next the run in the second, and so on. A text changed in the example's configuration alone
# thus fails here, naming the line of each.
# Run with -DREADME=... -DHOST=... -DCONFIG=... -DLANGUAGES=en,zh -DWORK=... -P, and -DEMULATOR=...
# (its words joined by commas) where the host runs under one.

cmake_minimum_required(VERSION 3.24)  # As the project, for the same policies.

# Sets <out>_count and <out>_0, <out>_1... to the lines of text.
function(split_lines out text)
  set(count 0)
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    if(end LESS 0)
      set(line "${text}")
      set(text "")
    else()
      string(SUBSTRING "${text}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${text}" ${end} -1 text)
    endif()
    set(${out}_${count} "${line}" PARENT_SCOPE)
    math(EXPR count "${count} + 1")
  endwhile()
  set(${out}_count ${count} PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/readme_section.cmake)
readme_section(section ${README} "Try it")

# Its blocks without a language, which hold printed text rather than code.
readme_blocks(story "${section}" "Try it" "")
set(stories ${story_count})
string(REPLACE "," ";" languages "${LANGUAGES}")
list(LENGTH languages played)
if(stories EQUAL 0 OR stories GREATER played)
  message(FATAL_ERROR "\"## Try it\" in ${README} shows ${stories} stories; the example plays "
    "${played} languages (${LANGUAGES}), whose stories the README shows in that order")
endif()
math(EXPR last "${stories} - 1")
list(SUBLIST languages 0 ${stories} shown)

# The example's own run, on a copy of its configuration as `make run` makes one.
file(REMOVE_RECURSE ${WORK})
file(COPY ${CONFIG}/ DESTINATION ${WORK})
string(REPLACE "," ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${HOST} ${WORK} ${shown}
  RESULT_VARIABLE failed OUTPUT_VARIABLE printed ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "The example failed (${failed}):\n${printed}${errors}")
endif()

set(differences "")
foreach(index RANGE ${last})
  list(GET shown ${index} language)
  string(FIND "${printed}" "\nLanguage ${language}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "The example printed no run in ${language}:\n${printed}")
  endif()
  string(LENGTH "\nLanguage ${language}\n" skip)
  math(EXPR at "${at} + ${skip}")
  string(SUBSTRING "${printed}" ${at} -1 run)
  string(FIND "${run}" "\n\n" end)
  if(end GREATER_EQUAL 0)
    string(SUBSTRING "${run}" 0 ${end} run)
  endif()
  string(REGEX REPLACE "\n$" "" run "${run}")

  split_lines(told "${story_${index}}")
  split_lines(done "${run}")
  set(line 0)
  while(line LESS told_count OR line LESS done_count)
    set(readme "(nothing)")
    set(example "(nothing)")
    if(line LESS told_count)
      set(readme "\"${told_${line}}\"")
    endif()
    if(line LESS done_count)
      set(example "\"${done_${line}}\"")
    endif()
    if(NOT readme STREQUAL example)
      math(EXPR number "${line} + 1")
      string(APPEND differences "\nThe story in ${language}, line ${number}:\n"
        "  README.md says     ${readme}\n  the example prints ${example}\n")
      break()
    endif()
    math(EXPR line "${line} + 1")
  endwhile()
endforeach()

if(differences)
  message(FATAL_ERROR "README.md's story under \"Try it\" is not what the example prints. Change "
    "README.md, or the text in examples/config/, so that they agree.${differences}")
endif()
