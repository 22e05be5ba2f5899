# What the shipped library shows to the host's process: its symbols and its segments.
# Run with -DLIBRARY=... -DNM=... -DREADELF=... -P.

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

# Phones with 16 KB pages refuse to load anything less.
execute_process(COMMAND ${READELF} --program-headers --wide ${LIBRARY}
  OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "LOAD [^\n]*" segments "${headers}")
set(misaligned ${segments})
list(FILTER misaligned EXCLUDE REGEX " 0x4000$")
if(misaligned OR NOT segments)
  message(SEND_ERROR "Not every segment is aligned to 16 KB:\n${headers}")
endif()
