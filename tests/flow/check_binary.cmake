# What the shipped library shows to the host's process: its symbols, how it binds its own calls, and
# its segments. Run with -DLIBRARY=... -DNM=... -DREADELF=... -P.

set(expected
  orkoTambAgentCreate orkoTambAgentSetParam orkoTambAgentGetParam orkoTambAgentInit
  orkoTambAgentProcess orkoTambAgentAbort orkoTambAgentUninit orkoTambAgentDestory
  orkoTambAgentGetVersion orkoTambAgentGetLastError orkoTambAgentSetLogLevel

  tokenizers_new_from_str tokenizers_encode tokenizers_get_encode_ids tokenizers_decode
  tokenizers_get_decode_str tokenizers_free tokenizer_cleanup

  # qel::Default::logger, qel::Default::getDebugger and the two forms of ~Debugger.
  _ZN3qel7Default6loggerEiPKcS2_z _ZN3qel7Default11getDebuggerEv
  _ZN3qel8DebuggerD1Ev _ZN3qel8DebuggerD2Ev)

execute_process(COMMAND ${NM} --dynamic --defined-only ${LIBRARY}
  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^ \n]+\n" exported "${symbols}")
list(TRANSFORM exported STRIP)
list(SORT exported)
list(SORT expected)
if(NOT exported STREQUAL expected)
  message(SEND_ERROR "The library exports\n  ${exported}\nin place of\n  ${expected}")
endif()

# A call through the dynamic linker goes to the first definition of its name in the process, so the
# library binds its calls of its own strong symbols to itself. The weak logging front stays dynamic:
# every library of the process that carries it is to share one sink.
# Strong: of any type but W and V, the weak ones.
string(REGEX MATCHALL "[^\n]+" defined "${symbols}")
set(strong)
foreach(line IN LISTS defined)
  if(line MATCHES "^[0-9a-fA-F]+ [A-UX-Z] ([^ ]+)$")
    list(APPEND strong ${CMAKE_MATCH_1})
  endif()
endforeach()

# Every dynamic relocation that names a symbol, whatever the processor calls the relocation.
execute_process(COMMAND ${READELF} --relocs --wide ${LIBRARY}
  OUTPUT_VARIABLE relocations COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" relocations "${relocations}")
set(rebindable)
# The front's two ways in: the logger, and the sink that the library's own filter reads.
set(front_names _ZN3qel7Default6loggerEiPKcS2_z _ZN3qel7Default11getDebuggerEv)
set(front_reached)
foreach(line IN LISTS relocations)
  if(NOT line MATCHES "^ *[0-9a-fA-F]+ +[0-9a-fA-F]+ +(R_[A-Z0-9_]+) +[0-9a-fA-F]+ +([^ @]+)")
    continue()
  endif()
  set(symbol ${CMAKE_MATCH_2})
  list(FIND strong ${symbol} own)
  if(own GREATER_EQUAL 0)
    list(APPEND rebindable "${symbol} (${CMAKE_MATCH_1})")
  else()
    list(FIND front_names ${symbol} front)
    if(front GREATER_EQUAL 0)
      list(APPEND front_reached ${symbol})
    endif()
  endif()
endforeach()
if(rebindable)
  list(JOIN rebindable "\n  " rebindable)
  message(SEND_ERROR "The library reaches these symbols of its own through the dynamic linker, "
    "where a namesake elsewhere in the process would take its calls:\n  ${rebindable}")
endif()
foreach(name IN LISTS front_names)
  list(FIND front_reached ${name} reached)
  if(reached LESS 0)
    message(SEND_ERROR "The library calls its own ${name} directly, so it would not share the "
      "process's sink with other libraries that carry the logging front")
  endif()
endforeach()

# Phones with 16 KB pages refuse to load anything less.
execute_process(COMMAND ${READELF} --program-headers --wide ${LIBRARY}
  OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "LOAD [^\n]*" segments "${headers}")
set(misaligned ${segments})
list(FILTER misaligned EXCLUDE REGEX " 0x4000$")
if(misaligned OR NOT segments)
  message(SEND_ERROR "Not every segment is aligned to 16 KB:\n${headers}")
endif()
