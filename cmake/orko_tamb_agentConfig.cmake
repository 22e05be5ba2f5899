# The installed library as the imported target orko_tamb_agent::orko_tamb_agent, which carries the
# include folder. It brings no dependency along: the library links its own privately.
include(${CMAKE_CURRENT_LIST_DIR}/orko_tamb_agentTargets.cmake)
