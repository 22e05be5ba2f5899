// Builds the host's per-frame record and owns everything that it points at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orko_tamb_agent.h"

namespace tamb::test {

// Starts as a valid frame of a still phone: at one second, zoom 1, a grey 1000 x 1000 picture, one
// absent class of every kind, nothing detected, and every kind of recommendation allowed.
//
//   cache.CacheInArgsInfo(FrameBuilder().At(2.5).Scene(3, 0.9f).Face({100, 100, 300, 300}));
//
// Plain members are set through the arrow: `frame->orientation = 90`. Rectangles are in pixels.
class FrameBuilder {
 public:
  FrameBuilder();
  FrameBuilder(const FrameBuilder&) = delete;
  FrameBuilder& operator=(const FrameBuilder&) = delete;

  const QTambAgentInArgs& args() const { return in_; }
  QTambAgentInArgs& args() { return in_; }
  operator const QTambAgentInArgs&() const { return in_; }
  QTambAgentInArgs* operator->() { return &in_; }

  FrameBuilder& At(double seconds);
  FrameBuilder& Advance(double seconds);
  FrameBuilder& Zoom(float uiZoomRatio);

  // An NV21 picture with `padding` spare bytes after each row. Its pixels are in `image.data`.
  FrameBuilder& Picture(int32_t width, int32_t height, int32_t padding = 0);

  // Sets one class, adding absent classes up to its id. The top scene class follows.
  FrameBuilder& Scene(int32_t id, float conf, int32_t state = 1);
  FrameBuilder& ColorStyle(int32_t id, float conf, int32_t state = 1);

  // Each call adds one more.
  FrameBuilder& Face(QTambRect rect, uint32_t confidence = 1000);
  FrameBuilder& Person(QTambRect body, QTambRect halfBody, QTambRect face, int32_t objectCls = 0);
  FrameBuilder& Salient(QTambRect rect, float conf = 1, int32_t objClass = 0);
  FrameBuilder& CandidateCrop(RectF box, float score);
  FrameBuilder& ClassGroup(int32_t type, const std::vector<int32_t>& hitFlags,
                           const std::vector<float>& values);

  // Takes away the faces, persons and salient objects.
  FrameBuilder& NoSubjects();

  FrameBuilder& Gravity(float x, float y, float z);

  // The first float of each of horNum x verNum blocks, in storage order.
  FrameBuilder& MotionVectors(int32_t horNum, int32_t verNum, const std::vector<float>& motions);

  // Sets the gyroscope's flag, and all of 4 x 4 motion vectors to 0 or to half the picture.
  FrameBuilder& Still(bool still = true);
  FrameBuilder& Moving() { return Still(false); }

  FrameBuilder& Pick(int32_t cardIndex);

 private:
  struct Classes {
    void Set(int32_t id, float conf, int32_t state);

    int32_t count = 1;
    std::vector<int32_t> states{0};
    std::vector<float> confs{0};
  };

  FrameBuilder& PointAtClasses();

  QTambAgentInArgs in_{};
  std::vector<uint8_t> luma_, chroma_;
  Classes scene_, hdr_, awb_, colorStyle_;
  int32_t topScene_ = -1;
  float topSceneConf_ = 0;
  QSodResult salient_{};
  int32_t cropCount_ = 0;
  std::vector<RectF> crops_;
  std::vector<float> cropScores_;
  std::vector<int32_t> groupTypes_, groupCounts_, groupHitFlags_;
  std::vector<float> groupValues_;
  QGravityData gravity_{};
  std::vector<float> motionVectors_;
  std::string picked_;
};

}  // namespace tamb::test
