// Plays the camera and its user: a phone that moves, then settles on one person. A real host fills
// the same record from its own detectors.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "orko_tamb_agent.h"

namespace example {

// What the preview draws while the user is guided.
struct Guide {
  float offsetX = 0;  // From the dot to the circle, in fractions of the picture.
  float offsetY = 0;
  float radius = 1;       // The head's size over the size that it should have.
  float pitchOffset = 0;  // Degrees from the phone's tilt to the right one.
};

class ScriptedPreview {
 public:
  ScriptedPreview();
  ScriptedPreview(const ScriptedPreview&) = delete;
  ScriptedPreview& operator=(const ScriptedPreview&) = delete;

  // The current frame, valid until the next call of any kind.
  const QTambAgentInArgs& Frame();

  // Moves on to the next frame, a 30th of a second later, or, while the agent waits for its
  // background work, stops the clock and only pauses before the same instant is sent again.
  void MoveOn(bool agentWaits);
  double Seconds() const { return frameNumber_ / 30.0; }

  // The host answers the agent's requests.
  void DetectSalientObjects() { in_.sodResult = &salient_; }
  void SendPreferences(const char* json) { in_.echoHeatState = json; }

  // The user taps a card, which asks for its text, and then moves as the guide says.
  void Pick(int cardIndex);
  void StartGuidance() { in_.guidingComposition = true; }
  void Follow(const Guide& guide);

 private:
  // The classes of one classifier, of which at most one is present.
  struct Classes {
    Classes(int32_t classCount, int present);

    int32_t count;
    std::vector<int32_t> states;
    std::vector<float> confidences;
  };

  void DescribeClasses();
  void DescribePerson();

  QTambAgentInArgs in_{};
  int frameNumber_ = 0;
  std::chrono::milliseconds pause_{1};
  std::vector<uint8_t> pixels_;
  std::vector<float> motionVectors_;
  Classes scene_, hdr_, awb_, colorStyle_;
  int32_t topScene_ = 0;
  float topSceneConfidence_ = 0.9f;
  QSodResult salient_{};
  QGravityData gravity_{};
  QSystemRawInput system_{};
  std::string picked_;

  // The head's centre and height in fractions of the picture, and the phone's tilt in degrees.
  float headX_ = 0.62f;
  float headY_ = 0.42f;
  float headSize_ = 0.06f;
  float pitch_ = 9;
};

}  // namespace example
