// A whole agent in the shipped library, on a small configuration, with the stand-in model.
#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stand_in_model.h"
#include "support/agent.h"
#include "support/frame_builder.h"
#include "support/json_difference.h"
#include "support/sandbox.h"

namespace tamb::test {

using testing::HasSubstr;
using testing::Not;
using Texts = std::vector<std::string>;

// Additions to the configuration in flow_rig.cpp. Each goes to the front of its section, where it
// hides an element of the same name.
struct ConfigAdditions {
  std::string root, stable, modes, composition, thinking;
};

std::string ConfigXml(const ConfigAdditions& additions);

// The scene classes that call for the modes tool_03, night, food and tool_18, and the colour-style
// class that calls for vivid.
enum { kPortraitScene = 0, kNightScene = 3, kFoodScene = 4, kPresetScene = 5, kVividStyle = 1 };

// What the model says of any scene: a greeting, six labels and a closing part.
inline constexpr char kSceneAnswer[] = "Good evening.\ncake\ntable\nsoft\nwarm\ncurves\ncosy\nend";

inline constexpr char kAsyncModel[] = "<VLMRunSync value='false' time_out='0.5'/>";

// Where ShowPerson's head stands when the portrait's crop is reached. The crop is five heads high,
// so half the picture and zoom 2, with the head at 0.3 of its height. Zooming puts the head there
// when it stands at 0.5 + (0.3 - 0.5) / 2 = 0.4.
inline constexpr int32_t kHeadOnTarget = 400;

// A run of frames is written with one letter for the state after each: '.' Unstable,
// 'r' Recognizing, 'm' Recommending, 'R' Recommended. On a still phone the second frame starts
// recognising, the third asks the model and takes the first of five steps, and the eighth has
// cards.
inline constexpr char kPlainCycle[] = ".rrrrrmR";

template <typename... Parts>
auto HasNoneOf(Parts... parts) {
  return Not(testing::AnyOf(HasSubstr(parts)...));
}

// The compact text of a value, for comparing with a literal.
std::string TextOf(const Json::Value& value);

// One member of every card.
Texts OfCards(const Output& output, const char* key = "AgnetAbility");

class FlowTest : public testing::Test {
 protected:
  // The frame shows food, and carries a salient-object result that found nothing.
  FlowTest();
  ~FlowTest() override;

  // Makes a new agent from `config` and `args`.
  void Start();

  // The frame as it stands, a tenth of a second later; the first is at 1.1 s. Fails the test unless
  // the answer is a JSON object.
  const Output& Next();

  // Each answers the letters of its frames.
  std::string Still(int frames) { return Play(frames, true); }
  std::string Moving(int frames) { return Play(frames, false); }

  // Frames until the state is reached, for however long background work takes.
  const Output& RunTo(std::string_view state = "Recommended");

  // One frame with a request of the user's set.
  const Output& Request(bool QTambAgentInArgs::*request);

  // Stands a person in the middle, whose head is 100 pixels square and centred at `headY`.
  //
  // Guidance follows a head from one frame to the next only if its centre moved at most 0.25 of
  // the picture and its area changed at most threefold, as the configuration here leaves it. The
  // head keeps its size, but one moved by more than 250 pixels is not seen: the guide goes on from
  // the head of before.
  void ShowPerson(int32_t headY = 300);

  static int Queries() { return stand_in_model::GetCalls().queries; }

  const ScopedProperty quiet{"VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL", "0"};
  const TempDir dir;
  ConfigAdditions config;
  QTambAgentCreateArgs args{dir.path().c_str(), "case", "models", true, "zh"};
  FrameBuilder frame;
  std::optional<Agent> agent;
  Output last;

 private:
  std::string Play(int frames, bool still);
};

}  // namespace tamb::test
