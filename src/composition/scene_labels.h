// The host's scene classification for the composition, and the labels that it stands for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orko_tamb_agent.h"
#include "utils/host_arrays.h"
#include "xml/subject_param.h"

namespace tamb {

// One task of the classifier, with an entry per label. It points into the classification.
struct ClassificationTask {
  ArrayView<int32_t> hitFlags;
  ArrayView<float> scores;
};

// The tasks of `cached` when it is usable, else those of the frame.
std::vector<ClassificationTask> _GetCompositionFactorClassification(
    const QTambAgentInArgs& in, const QClsQuintorResult* cached,
    const _QCompositionFactorConf_& conf);

// For each task the names of the labels that hit, the best scored first. A label without a
// configured name goes by its index.
using TaskLabels = std::vector<std::vector<std::string>>;
TaskLabels _MapClassificationToLabels(const std::vector<ClassificationTask>& tasks,
                                      const _QCompositionFactorConf_& conf);

// The best label of the first task; empty when there is none.
std::string _GetTopSceneLabel(const TaskLabels& labels);

}  // namespace tamb
