// A use of the camera as a text, for the allocation sweep and the fuzzers. Besides the settings of
// scripted_frame.h it has these lines:
//
//   play FRAMES MICROSECONDS   sends frames, that far apart
//   time MICROSECONDS          sets the clock
//   switch KEY VALUE           calls SetParam
//   init, uninit
//
// and these, which hold for the whole script:
//
//   reply TEXT                 the model's next answer; '~' stands for a line break
//   chunk BYTES                how the answers are cut up
//   english 1, log 1, dump 1
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "orko_tamb_agent.h"

namespace tamb::test {

// One call of the C interface, with arguments that it owns. Only a frame sets the output.
using HostCall = std::function<int(void* agent, QTambAgentOutArgs& out)>;

struct Script {
  // All that the agent writes goes into `folder`, which must hold its configuration.
  Script(std::string_view text, std::string folder);

  // Sets the properties and gives the stand-in model its replies.
  void SetUp() const;

  QTambAgentCreateArgs CreateArgs() const;

  std::string folder;
  bool english = false;
  bool logs = false;
  // Into the subfolder "dump", if there is one; the model's input into the phone's dump folder.
  bool dumps = false;
  size_t chunkBytes = 5;
  std::vector<std::string> replies;
  std::vector<HostCall> calls;
};

}  // namespace tamb::test
