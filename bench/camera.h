// An agent under measurement, fed with the example's preview.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orko_tamb_agent.h"
#include "scripted_preview.h"

namespace bench {

// Writes the sample configuration, with `extraModes` more modes that all hold for the example's
// person, and the stand-ins' files.
void WriteWorkSpace(int extraModes);

void* CreateAgent();

class Camera {
 public:
  explicit Camera(int extraModes = 0);
  ~Camera();
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  // Processes `frame`, a thirtieth of a second later, and answers the microseconds that it took.
  double Step();

  bool Says(std::string_view text) const { return output_.find(text) != output_.npos; }
  int CardCount() const;

  // Steps until the output holds the text, leaving time for background work. Throws if it never
  // does.
  void StepUntil(std::string_view text);

  // Starts with the phone still, and the person and the salient object in view.
  QTambAgentInArgs frame{};

 private:
  example::ScriptedPreview preview_;
  std::vector<float> motionVectors_;
  void* agent_ = nullptr;
  std::string_view output_;
};

}  // namespace bench
