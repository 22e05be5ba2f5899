// How the composition picks its subject and frames it. A range is a list of its two ends, and is
// empty when the file gives an empty attribute. Areas and positions are shares of the image.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "utils/relation.h"

namespace tamb {

// When boxes of different frames show the same subject, and when a subject counts.
struct _QBoxMatchParam_ {
  _QRelationValue_<int32_t> frameCount{1, kGreaterEqual};
  _QRelationValue_<float> iouTh{0.9f, kGreaterEqual};
  _QRelationValue_<int32_t> matchTh{1, kGreaterEqual};
};

// Which persons make the subject, and how their pose is judged.
struct _QCompositionScoreParam_ {
  float personWeight = 0.9f;
  float centerWeight = 0.1f;
  float scoreFaceBonus = 1.5f;       // For a half-body box, despite its name.
  float scoreFaceExtraBonus = 1.2f;  // For a face.
  float scoreEdgePenalty = 0.6f;
  float scoreEdgeMargin = 0.05f;
  float scoreCenterDecay = 0.6f;
  float scoreCenterCoreWidth = 0.3f;
  float scoreDiffThresh = 2;
  bool contactProtectEnabled = true;
  float contactHeightDiffRatio = 0.5f;
  float contactEdgeDistRatio = 0.02f;
  int32_t clusterMinPeople = 3;
  float clusterDistMultiplierK = 2;
  float multiInvalidTopMargin = 0.65f;
  float multiInvalidBottomMargin = 0.05f;
  float fallbackPersonHWRatio = 0.8f;
  float fallbackPersonWImgWRatio = 0.6f;
  float fallbackHeadAreaMax = 0.1f;
  float bodyHeadRatioThresh = 6;
  float bodyBottomMarginThresh = 0.02f;
  float lyingBodyHeadRatioThresh = 5;
  float lyingBodyWHRatioThresh = 1.5f;
  float orphanHbVirtualPersonCoeff = 2.25f;
  bool faceAsHeadEnabled = true;
  float faceAsHeadAreaCoeff = 1.5f;
  std::vector<float> headAreaPortrait{0.002f, 0.2f};
  std::vector<float> headAreaLandscape{0.0015f, 0.2f};
  float bodyHeadRatioMin = 3;
};

// A crop `expandScale` times the size of its subject, whose centre lies at the anchor of the crop.
struct Framing {
  float expandScale;
  float anchorX;
  float anchorY;
  std::string name;
};

using _QFallbackParam_ = Framing;

struct _QMultiPersonParam_ {
  Framing fullBody{1.4f, 0.5f, 0.65f, ""};
  Framing halfBody{1.5f, 0.5f, 0.45f, ""};
  float halfbodyAreaSimThresh = 0.8f;
  int32_t maxCount = 2;
  float pitchRecommend = 0;
  std::vector<float> pitchRange{-15, 15};
};

struct _QYawCompensation_ {
  float yawMin = -180;
  float yawMax = 180;
  float anchorX = 0.5f;
};

struct BodyLeanCompensation {
  std::vector<float> bodyLeftRange, bodyRightRange, headLeftRange, headRightRange;
  float anchorXLeft = 0.45f;
  float anchorXRight = 0.55f;
};

struct BodyPosCompensation {
  std::vector<float> relXLeftRange, relXRightRange;
  float anchorXLeft = 0.38f;
  float anchorXRight = 0.62f;
};

// One way of framing a single person. The anchor is where the head's centre lies in the crop.
struct _QCropStrategy_ {
  std::string name;
  int32_t priority = 0;  // The lowest comes first.
  float headAreaMin = 0;
  float headAreaMax = 1;
  float hRatio = 5.5f;  // The crop is at least this many heads high
  float wRatio = 1.1f;  // and this many half bodies wide.
  float anchorY = 0.38f;
  float anchorX = 0.5f;
  float anchorYShiftSquat = 0.1f;
  float pitchRecommend = 0;
  std::vector<float> pitchRange{-20, 20};
  bool enableYaw = true;
  std::vector<_QYawCompensation_> yawCompensation;
  bool enableLean = false;
  BodyLeanCompensation lean;
  bool enablePos = false;
  BodyPosCompensation pos;
  std::vector<std::string> protectBoxes;
};

// A scene's own priorities by strategy name, for each way of holding the phone.
struct _QScenePriority_ {
  std::map<std::string, int32_t> H, V;
};

struct _QCompositionFactorConf_ {
  std::vector<std::string> taskNames;
  std::map<std::string, std::vector<std::string>> taskLabels;
  std::map<std::string, _QScenePriority_> sceneLevelPriority;
  std::vector<float> aigcEntryClsConf;
};

struct _QMODSelfAreaRange_ {
  std::vector<float> faceRange, bodyAFRange, bodyRange;
};

// The next six records are read and logged, but no decision depends on them.
struct _QMODAreaScale_ {
  _QRelationValue_<float> leftMin{0.02f, kLess};
  _QRelationValue_<float> rightMin{0.02f, kLess};
  _QRelationValue_<float> topMin{0.02f, kLess};
  _QRelationValue_<float> bottomMin{1, kLess};
  float areaTh = 0.07f;
  float areaScale = 2;
};

// Named by side and by near or far.
struct _QMODEdgeCond_ {
  _QRelationValue_<float> ln{0.1f, kLess}, rf{0.35f, kLess};
  _QRelationValue_<float> lf{0.1f, kGreater}, rn{0.35f, kGreater};
  _QRelationValue_<float> tn{0.1f, kLess}, bf{0.35f, kLess};
  _QRelationValue_<float> tf{0.1f, kGreater}, bn{0.35f, kGreater};
};

struct _QMODAreaCal_ {
  std::vector<std::string> orders;
  std::vector<float> scales;
};

struct _QMODAreaCond_ {
  std::string calType = "max";
  _QRelationValue_<float> ratio{0.3f, kGreaterEqual};
};

struct _QMODProtect_ {
  std::vector<std::string> orders;
  _QRelationValue_<float> bodyWTh{0.3f, kLessEqual}, bodyHTh{0.3f, kLessEqual};
  _QRelationValue_<float> bodyAFWTh{0.3f, kLessEqual}, bodyAFHTh{0.3f, kLessEqual};
  _QRelationValue_<float> faceWTh{1, kLessEqual}, faceHTh{1, kLessEqual};
};

struct _QMODCenter_ {
  _QRelationValue_<float> hRatio{0.5f, kLess};
  float hOffset = 0.1f;
  _QRelationValue_<float> wRatio{0, kLess};
  float wOffset = 0;
};

// Persons, as the main-object detector reports them.
struct _QCompositionMODParam_ {
  int32_t maxNum = 3;
  int32_t maxCropNum = 1;  // No limit when below 1.
  float maxCropPadAreaRatio = 0.3f;
  std::vector<std::string> maxBoxOrders;
  std::vector<std::string> minBoxOrders;
  _QMODAreaScale_ areaScale;
  _QMODEdgeCond_ edgeCond;
  _QMODAreaCal_ areaCal;
  _QMODAreaCond_ areaCond;
  _QMODProtect_ modProtect;
  _QMODCenter_ modCenter;
  _QBoxMatchParam_ boxMatchParm;
  _QMODSelfAreaRange_ selfAreaRange;
  _QCompositionScoreParam_ scoreParam;
  _QFallbackParam_ fallbackParam{1.2f, 0.5f, 0.65f, ""};
  std::vector<_QCropStrategy_> cropStrategiesV;
  std::vector<_QCropStrategy_> cropStrategiesH;  // For the orientations 0 and 180.
  _QMultiPersonParam_ multiPersonParam;
  _QCompositionFactorConf_ compositionFactorConf;
};

struct _QSODHitMissParam_ {
  _QRelationValue_<float> innerConf, outterConf;
  std::vector<float> hRatioRange, wRatioRange;
};

struct _QSODAiSceneParam_ {
  std::vector<int32_t> aiSceneCls;
  std::vector<float> aiSceneConf;
  _QSODHitMissParam_ hit, miss;
};

struct _QSODSelfAreaRange_ {
  std::vector<float> innerRange, outterRange;
};

struct _QSaliencyParam_ {
  float minArea = 0.01f;
  float maxArea = 0.64f;
  Framing framing{1.3f, 0.5f, 0.5f, ""};
  bool dynamicRatio = true;
  float invertDevKThresh = 2;
  float padThresh = 0.1f;
  std::vector<float> centerXRange{0.25f, 0.75f};
  std::vector<float> centerYRange{0.25f, 0.75f};
};

// Salient objects, the subject of a picture without persons.
struct _QCompositionSODParam_ {
  _QBoxMatchParam_ boxMatchParm;
  _QSODAiSceneParam_ aiSceneParam;
  int32_t protectType = 1;
  _QSODSelfAreaRange_ selfAreaRange;
  _QSaliencyParam_ saliencyParam;
};

// How often the host is asked to analyse a card's region, and when two regions are the same.
struct _QCompositionAIParam_ {
  _QRelationValue_<int32_t> aiSceneTime{1, kGreaterEqual};
  _QRelationValue_<int32_t> aiCSTime{1, kGreaterEqual};
  _QRelationValue_<int32_t> aiCompositionTime{1, kGreaterEqual};
  _QRelationValue_<float> lSame{0.0001f, kLessEqual}, rSame{0.0001f, kLessEqual};
  _QRelationValue_<float> tSame{0.0001f, kLessEqual}, bSame{0.0001f, kLessEqual};
};

struct _QExtraCompRecommendParam_ {
  int32_t ability = 0;
  std::vector<std::string> abilitys;
  int32_t colorStyle = 0;
};

struct _QUnGuidingParam_ {
  float targetX = 0.5f;
  float targetY = 0.5f;
  _QRelationValue_<float> xTh{0.1f, kLess}, yTh{0.1f, kLess};
  int32_t opType = 0;
};

}  // namespace tamb
