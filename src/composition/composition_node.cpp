/*
 * Takes in each frame's subjects, waits until the detectors have delivered enough frames for every
 * card, and then chooses the composition rule. Process runs the steps in order: check the
 * arguments, honour the switch that turns composition off, wait for the salient-object result,
 * merge the subjects and count the frames, then choose. The subject history in boxInfo_ and the
 * counters on the cards carry over between frames. Reset clears the node's own state for a new
 * cycle but leaves the cards' counters alone.
 */
#include "composition/composition_node.h"

#include <algorithm>

#include "composition/persons.h"
#include "composition/rule_choice.h"
#include "platform/log.h"
#include "recommend/recommend_node.h"
#include "utils/numeric.h"
#include "xml/composition_param.h"

namespace tamb {
namespace {

bool Present(const void* pointer, const char* complaint) {
  if (!pointer) LOGW("CompositionNode %s!", complaint);
  return pointer != nullptr;
}

// Counts a frame of one detector for a card that still waits for it.
void CountTowardsReady(const char* detector, const _QRelationValue_<int32_t>& frameCount,
                       int32_t sendCount, int32_t& receiveCount, bool& ready) {
  // Once ready, a card stays ready and its receive count stands still.
  if (ready) return;
  IncreaseSaturated(receiveCount, INT32_MAX);
  // Both counts must satisfy the same relation. If it asks for at least 3, a card with 3 frames
  // sent and 2 received still waits.
  ready = frameCount.Holds(sendCount) && frameCount.Holds(receiveCount);
  LOGD("%sReceiveCount = %d, %sSendCount = %d, frameCount = %d", detector, receiveCount, detector,
       sendCount, frameCount.value);
}

}  // namespace

CompositionNode::CompositionNode(const _QCompositionNodeInitParam_* initParam)
    : TambAgentAbstractNode("CompositionNode"), initParam_(initParam) {
  LOGD("CompositionNode create ....");
}

CompositionNode::~CompositionNode() { LOGD("CompositionNode release ...."); }

void CompositionNode::Reset() {
  boxInfo_ = {};
  compositionRule = kNoRule;
  compositionResultList_.clear();
  frameNotProcessed = false;
  bAIGCOnCloud = false;
  // _CompositionROIProcess only ever sets this flag, so it has to be cleared here.
  aigcEligible = false;
}

int32_t CompositionNode::GetCompositionRule() const {
  LOGD("composition rule is: %d", compositionRule);
  return compositionRule;
}

bool CompositionNode::_CheckInitParam() const {
  // The order matters: initParam_ is tested before its members are read.
  return Present(initParam_, "initParam_ is nullptr") &&
         Present(initParam_->cacheNode, "initParam_->cacheNode is nullptr") &&
         Present(initParam_->compositionParam, "initParam_->compositionParam is nullptr") &&
         Present(initParam_->recommendNode, "initParam_->recommendNode is nullptr");
}

bool CompositionNode::_CheckInArgs(const QTambAgentInArgs* pInArgs) {
  if (!Present(pInArgs, "pInArgs is nullptr")) return false;
  const QCompositionResult& boxes = pInArgs->compositionResult;
  // The arrays are needed only when the host announces at least one list of boxes; without one
  // they may be null.
  return boxes.compositionTimes < 1 ||
         (Present(boxes.boxList, "pInArgs->compositionResult.boxList is nullptr") &&
          Present(boxes.boxScores, "pInArgs->compositionResult.boxScores is nullptr") &&
          Present(boxes.boxCount, "pInArgs->compositionResult.boxCount = 0"));
}

int32_t CompositionNode::Process(const QTambAgentInArgs* pInArgs) {
  if (!_CheckInitParam() || !_CheckInArgs(pInArgs)) return kQRetOk;
  if (!initParam_->compositionEnabled) {
    LOGD("Composition closed, remove all composition!");
    // Cards are only marked here, and those without a box condition stay.
    for (const auto& card : initParam_->recommendNode->recommendResultList)
      if (card->compositionBoxConidtion) card->toRemove = true;
    return kQRetOk;
  }

  // The host runs its salient-object detector only once it is asked to, so even a picture of a
  // person waits for that result.
  frameNotProcessed = !pInArgs->sodResult;
  // Leaving here keeps the frame out of the subject history and out of the cards' receive counts.
  if (frameNotProcessed) return kQRetOk;

  _NowInfoProcess(*pInArgs);
  _CompositionROIProcess(*pInArgs);
  return kQRetOk;
}

void CompositionNode::_NowInfoProcess(const QTambAgentInArgs& in) {
  MergeFrameSubjects(in, Param(), boxInfo_);
  _UpdateReadyCounters();
}

void CompositionNode::_UpdateReadyCounters() {
  // The required frame counts are common to all cards, but each card keeps its own progress.
  for (const auto& card : initParam_->recommendNode->recommendResultList) {
    CountTowardsReady("mod", Param().compositionMODParam.boxMatchParm.frameCount,
                      card->modSendCount, card->modReceiveCount, card->modReady);
    CountTowardsReady("sod", Param().compositionSODParam.boxMatchParm.frameCount,
                      card->sodSendCount, card->sodReceiveCount, card->sodReady);
  }
}

void CompositionNode::_CompositionROIProcess(const QTambAgentInArgs& in) {
  const CardList& cards = initParam_->recommendNode->recommendResultList;
  const auto ready = [](const auto& card) { return card->sodReady && card->modReady; };
  // One waiting card holds back the choice for all. An empty card list counts as ready.
  if (!std::all_of(cards.begin(), cards.end(), ready)) {
    LOGD("SOD or MOD not ready, need wait!");
    return;
  }

  _FilterHistoryByMatchCount(Param(), boxInfo_);
  // One fitting frame is enough: later frames that do not fit leave the flag set.
  if (in.bSupportCloudUpload && IsFitForAIGC(in, Param(), boxInfo_)) aigcEligible = true;

  _NowPersonInfoProcess(in, Param(), PersonMode::kNormal, boxInfo_);
  // When no rule is found, the one from an earlier frame stays in force.
  if (const auto rule = ChooseRule(boxInfo_, in.uiZoomRatio, Param())) compositionRule = *rule;
}

}  // namespace tamb
