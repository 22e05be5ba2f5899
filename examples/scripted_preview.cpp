#include "scripted_preview.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace example {
namespace {

constexpr int32_t kWidth = 1440;
constexpr int32_t kHeight = 1080;
constexpr int32_t kMotionBlocks = 8;
constexpr double kSecondsOfMoving = 1;
constexpr int64_t kStartMicroseconds = 1'780'000'000'000'000;

// Class ids as the sample configurations name them.
constexpr int kPortraitScene = 0;
constexpr int kWarmStyle = 1;

}  // namespace

ScriptedPreview::Classes::Classes(int32_t classCount, int present)
    : count(classCount), states(classCount), confidences(classCount) {
  if (present < 0) return;
  states[present] = 1;
  confidences[present] = 0.9f;
}

ScriptedPreview::ScriptedPreview()
    : pixels_(kWidth * kHeight * 3 / 2, 128),
      motionVectors_(size_t{2} * kMotionBlocks * kMotionBlocks),
      scene_(24, kPortraitScene),
      hdr_(2, -1),
      awb_(2, -1),
      colorStyle_(6, kWarmStyle) {
  in_.image = {kQIFormatNV21,
               kWidth,
               kHeight,
               {pixels_.data(), pixels_.data() + size_t{kWidth} * kHeight},
               {kWidth, kWidth}};
  in_.draxoLiteBlockMV = {kMotionBlocks, kMotionBlocks, motionVectors_.data()};
  in_.uiZoomRatio = 1;
  in_.previewCOTParam.luxIndex = 220;
  in_.recommendAbility = in_.recommendStyleCls = in_.recommendComposition = true;
  in_.pGravityData = &gravity_;
  DescribeClasses();

  system_.unixTimestamp = kStartMicroseconds / 1'000'000;
  system_.latitude = 30.25;
  system_.longitude = 120.15;
  system_.timezone = "GMT+08:00";
  system_.cityName = "Hangzhou";
  system_.sunrise = "05:00";
  system_.sunset = "18:55";
  in_.pSystemRawInput = &system_;
}

// Every array of the two classifications is required, each with at least one class.
void ScriptedPreview::DescribeClasses() {
  in_.aiSceneResult = {1,
                       &topScene_,
                       &topSceneConfidence_,
                       &scene_.count,
                       scene_.confidences.data(),
                       scene_.states.data(),
                       &hdr_.count,
                       hdr_.confidences.data(),
                       hdr_.states.data(),
                       &awb_.count,
                       awb_.confidences.data(),
                       awb_.states.data()};
  in_.aiCSResult = {1, &colorStyle_.count, colorStyle_.confidences.data(),
                    colorStyle_.states.data()};
}

void ScriptedPreview::DescribePerson() {
  // A box from the top of the head down, measured in heads.
  const auto box = [this](float headsWide, float headsHigh) {
    const float head = headSize_ * kHeight;
    const float left = headX_ * kWidth - head * headsWide / 2;
    const float top = headY_ * kHeight - head / 2;
    const auto pixel = [](float at) { return static_cast<int32_t>(std::lround(at)); };
    return QTambRect{pixel(left), pixel(top), pixel(left + head * headsWide),
                     pixel(top + head * headsHigh)};
  };
  in_.modResults.objectNum = 1;
  QObjectInfo& person = in_.modResults.objectInfo[0];
  person.objectFaceRect = box(0.8f, 1);
  person.objectBodyRect_AF = box(2, 3.5f);
  person.objectBodyRect = box(2, 7);

  in_.fdDetectResult.faceNum = 1;
  in_.fdDetectResult.faceInfo[0].faceRect = person.objectFaceRect;
  in_.fdDetectResult.faceInfo[0].confidence = 980;

  salient_.objNum = 1;
  salient_.outerObjs[0] = salient_.innerObjs[0] = person.objectBodyRect;
  salient_.outerConfidence[0] = salient_.innerConfidence[0] = 0.9f;
}

const QTambAgentInArgs& ScriptedPreview::Frame() {
  in_.timeStamp = kStartMicroseconds + std::llround(Seconds() * 1e6);
  in_.gyroStableFlag = Seconds() >= kSecondsOfMoving;
  // Shifts in fractions of the picture's height: 0.05 is 54 pixels, far beyond the configured 8.
  std::fill(motionVectors_.begin(), motionVectors_.end(), in_.gyroStableFlag ? 0.001f : 0.05f);

  const float radians = pitch_ * static_cast<float>(M_PI / 180);
  gravity_ = {9.81f * std::cos(radians), 0, 9.81f * std::sin(radians)};
  DescribePerson();
  return in_;
}

// A camera's clock runs on, and a model slower than the configured time-out loses its answer. The
// script's stands still while the agent waits, so that every machine tells the same story. But
// each frame of the same instant pushes an older one out of the agent's history (CacheConfig's
// max_size, 128 here), and "Recognizing" goes on only while that history spans the 0.8 s of
// stillness that it asks for. Sent every millisecond, the hundred frames that may repeat an instant
// are gone in a moment on a busy machine, and the agent then waits for a stillness that a stopped
// clock never gives. So the same instant comes ever more slowly, which gives the agent's
// background work about 20 s.
void ScriptedPreview::MoveOn(bool agentWaits) {
  if (!agentWaits) {
    ++frameNumber_;
    pause_ = std::chrono::milliseconds(1);
    return;
  }
  std::this_thread::sleep_for(pause_);
  pause_ = std::min(pause_ * 2, std::chrono::milliseconds(200));
}

void ScriptedPreview::Pick(int cardIndex) {
  picked_ = "{\"Index\": " + std::to_string(cardIndex) + "}";
  in_.pickedRecommendResult = picked_.c_str();
  in_.current_interaction_turn = 1;
}

// Like a person: first the tilt and the aim, and more slowly the feet.
void ScriptedPreview::Follow(const Guide& guide) {
  pitch_ += 0.15f * guide.pitchOffset;
  headX_ += 0.08f * guide.offsetX;
  headY_ += 0.08f * guide.offsetY;
  headSize_ /= 1 + 0.03f * (guide.radius - 1);
}

}  // namespace example
