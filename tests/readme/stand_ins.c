/* The host's own functions that the "Use it" code of README.md declares. */

#include "orko_tamb_agent.h"

bool NextFrame(QTambAgentInArgs* frame) {
  (void)frame;
  return false;
}

void Show(const char* json) { (void)json; }
