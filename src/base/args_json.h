// The C interface's records as JSON, each member under its own name. Members that a record does not
// carry keep whatever value the object already holds for them.
#pragma once

#include <json/json.h>

#include "orko_tamb_agent.h"

namespace tamb {

void WriteArgs(Json::Value& json, const QTambAgentCreateArgs& args);

// Takes a frame that failed the input check too. The picture is left out.
void WriteArgs(Json::Value& json, const QTambAgentInArgs& in);

}  // namespace tamb
