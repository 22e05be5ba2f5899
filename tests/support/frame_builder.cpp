/*
 * Fills one per-frame record through chained calls, while the vectors, records and string that it
 * points at live beside it in the builder. A call that changes such storage also sets the pointers
 * again, since a growing vector may move. A reference to the record therefore sees later changes,
 * but is good only while the builder lives. Detected subjects add up until NoSubjects, while the
 * zoom and the picture are replaced.
 */
#include "support/frame_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tamb::test {
namespace {

// Adds a cleared element to a fixed array and counts it. The clearing matters after NoSubjects,
// which resets the counts but leaves the old elements in place.
template <typename T, size_t kCapacity>
T& Append(T (&array)[kCapacity], int32_t& count) {
  // A negative count becomes huge in the cast, so it throws too.
  if (static_cast<size_t>(count) >= kCapacity) throw std::length_error("the host's array is full");
  return array[count++] = T{};
}

// Rounds to the nearest microsecond, where a plain cast would cut off the fraction: 0.1 gives
// 100000.
int64_t Microseconds(double seconds) { return std::llround(seconds * 1e6); }

}  // namespace

FrameBuilder::FrameBuilder() {
  in_.recommendAbility = in_.recommendStyleCls = in_.recommendComposition = true;
  in_.digitalZoomRatio = 1;
  At(1).Zoom(1).Picture(1000, 1000).Still().PointAtClasses();
}

FrameBuilder& FrameBuilder::At(double seconds) {
  in_.timeStamp = Microseconds(seconds);
  return *this;
}

FrameBuilder& FrameBuilder::Advance(double seconds) {
  in_.timeStamp += Microseconds(seconds);
  return *this;
}

FrameBuilder& FrameBuilder::Zoom(float uiZoomRatio) {
  in_.uiZoomRatio = uiZoomRatio;
  return *this;
}

FrameBuilder& FrameBuilder::Picture(int32_t width, int32_t height, int32_t padding) {
  constexpr uint8_t kGrey = 128;
  const int32_t stride = width + padding;
  // Rows are a stride apart, padding included. NV21 has half as many chroma bytes as luma bytes:
  // 1000 x 1000 without padding gives 1000000 and 500000.
  luma_.assign(static_cast<size_t>(stride) * height, kGrey);
  chroma_.assign(luma_.size() / 2, kGrey);
  in_.image = {kQIFormatNV21, width, height, {luma_.data(), chroma_.data()}, {stride, stride}};
  return *this;
}

// Keeps both vectors as long as count. Setting id 3 on a new record gives four classes, with 1 and
// 2 added at state 0 and confidence 0. A lower id does not shrink them, and a negative one throws
// from at().
void FrameBuilder::Classes::Set(int32_t id, float conf, int32_t state) {
  count = std::max(count, id + 1);
  states.resize(count);
  confs.resize(count);
  states.at(id) = state;
  confs.at(id) = conf;
}

FrameBuilder& FrameBuilder::Scene(int32_t id, float conf, int32_t state) {
  scene_.Set(id, conf, state);
  // Searched anew each time, since this call may have lowered or removed the former top class.
  // Only state 1 counts, a tie keeps the lower id, and -1 means that no such class has a
  // confidence above 0.
  topScene_ = -1;
  topSceneConf_ = 0;
  for (int32_t i = 0; i < scene_.count; ++i) {
    if (scene_.states[i] != 1 || scene_.confs[i] <= topSceneConf_) continue;
    topScene_ = i;
    topSceneConf_ = scene_.confs[i];
  }
  return PointAtClasses();
}

FrameBuilder& FrameBuilder::ColorStyle(int32_t id, float conf, int32_t state) {
  colorStyle_.Set(id, conf, state);
  return PointAtClasses();
}

// Needed after each Set, whose resize may move the arrays. The counts are pointed at in place too,
// so a copied record still leads into this builder.
FrameBuilder& FrameBuilder::PointAtClasses() {
  // clang-format off
  in_.aiSceneResult = {1, &topScene_, &topSceneConf_,
                       &scene_.count, scene_.confs.data(), scene_.states.data(),
                       &hdr_.count, hdr_.confs.data(), hdr_.states.data(),
                       &awb_.count, awb_.confs.data(), awb_.states.data()};
  // clang-format on
  in_.aiCSResult = {1, &colorStyle_.count, colorStyle_.confs.data(), colorStyle_.states.data()};
  return *this;
}

FrameBuilder& FrameBuilder::Face(QTambRect rect, uint32_t confidence) {
  QFaceInfo& face = Append(in_.fdDetectResult.faceInfo, in_.fdDetectResult.faceNum);
  // Append has already counted this face, so ids run from 1.
  face.faceID = in_.fdDetectResult.faceNum;
  face.faceRect = rect;
  face.confidence = confidence;
  return *this;
}

FrameBuilder& FrameBuilder::Person(QTambRect body, QTambRect halfBody, QTambRect face,
                                   int32_t objectCls) {
  QObjectInfo& person = Append(in_.modResults.objectInfo, in_.modResults.objectNum);
  person.objectID = in_.modResults.objectNum;
  person.objectCls = objectCls;
  person.objectBodyRect = body;
  person.objectBodyRect_AF = halfBody;
  person.objectFaceRect = face;
  return *this;
}

FrameBuilder& FrameBuilder::Salient(QTambRect rect, float conf, int32_t objClass) {
  // Read before Append raises it, so that the parallel arrays are written at the same index as the
  // outer box.
  const int32_t i = salient_.objNum;
  Append(salient_.outerObjs, salient_.objNum) = rect;
  salient_.innerObjs[i] = rect;
  salient_.outerConfidence[i] = salient_.innerConfidence[i] = conf;
  salient_.objClass[i] = objClass;
  in_.sodResult = &salient_;
  return *this;
}

FrameBuilder& FrameBuilder::CandidateCrop(RectF box, float score) {
  ++cropCount_;
  crops_.push_back(box);
  cropScores_.push_back(score);
  in_.compositionResult = {1, &cropCount_, cropScores_.data(), crops_.data()};
  return *this;
}

FrameBuilder& FrameBuilder::ClassGroup(int32_t type, const std::vector<int32_t>& hitFlags,
                                       const std::vector<float>& values) {
  groupTypes_.push_back(type);
  groupCounts_.push_back(static_cast<int32_t>(hitFlags.size()));
  groupHitFlags_.insert(groupHitFlags_.end(), hitFlags.begin(), hitFlags.end());
  groupValues_.insert(groupValues_.end(), values.begin(), values.end());
  // Gives every flag a value: flags {1, 0, 1} with values {0.8} store 0.8, 0, 0, and surplus
  // values are cut. Otherwise the next group's values would not start where its flags do.
  groupValues_.resize(groupHitFlags_.size());
  in_.clsQuintorResult = {groupTypes_.data(), static_cast<int32_t>(groupTypes_.size()),
                          groupCounts_.data(), groupHitFlags_.data(), groupValues_.data()};
  return *this;
}

FrameBuilder& FrameBuilder::NoSubjects() {
  in_.fdDetectResult.faceNum = in_.modResults.objectNum = salient_.objNum = 0;
  in_.sodResult = nullptr;
  return *this;
}

FrameBuilder& FrameBuilder::Gravity(float x, float y, float z) {
  gravity_ = {x, y, z};
  in_.pGravityData = &gravity_;
  return *this;
}

FrameBuilder& FrameBuilder::MotionVectors(int32_t horNum, int32_t verNum,
                                          const std::vector<float>& motions) {
  // Two floats for each block, of which only the first is set: motions[3] goes to index 6. Blocks
  // without a motion stay 0, and more motions than blocks make at() throw.
  motionVectors_.assign(size_t{2} * horNum * verNum, 0);
  for (size_t block = 0; block < motions.size(); ++block) {
    motionVectors_.at(2 * block) = motions[block];
  }
  in_.draxoLiteBlockMV = {horNum, verNum, motionVectors_.data()};
  return *this;
}

FrameBuilder& FrameBuilder::Still(bool still) {
  in_.gyroStableFlag = still;
  // Replaces any grid set earlier, so a test's own MotionVectors call must come after this one.
  return MotionVectors(4, 4, std::vector<float>(16, still ? 0 : 0.5f));
}

FrameBuilder& FrameBuilder::Pick(int32_t cardIndex) {
  picked_ = "{\"Index\": " + std::to_string(cardIndex) + "}";
  in_.pickedRecommendResult = picked_.c_str();
  return *this;
}

}  // namespace tamb::test
