#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/abstract_node.h"
#include "xml/composition_param.h"
#include "xml/condition.h"
#include "xml/echo_param.h"
#include "xml/embedding_tag.h"
#include "xml/general_param.h"
#include "xml/item.h"
#include "xml/post_process_param.h"
#include "xml/stable_param.h"
#include "xml/thinking_param.h"

namespace tamb {

class ConfigElement;

// The agent's whole configuration. Process fills it once; after that nothing writes to it, so any
// thread reads it without a lock. A section that the file lacks keeps the values of its record.
class XmlNode : public TambAgentAbstractNode {
 public:
  explicit XmlNode(std::string path);
  ~XmlNode() override;

  // kQRetFailed when the file cannot be read as XML. Nothing within the XML is an error.
  int32_t Process();

  const std::string xmlPath;

  _QRecommendParam_ abilityRecommednParam;
  std::vector<_QGroupCount_> groupCountList;
  _QSmoothParam_ abilityRecommednSmoothParam;
  _QRecommendParam_ colorStyleRecommendParam;
  _QSmoothParam_ colorStyleRecommendSmoothParam;
  _QRecommendParam_ spotLightRecommendParam;
  _QSmoothParam_ spotLightRecommendSmoothParam;
  _QCompositionParam_ compositionParam;
  _QThinkingParam_ thinkingParam;
  _QStableParam_ stableParam;
  _QCacheParam_ cacheParam;
  int32_t cloudAlgWaitTime = 2000;  // Milliseconds.
  _QFocalLengthConfig_ focalLengthConfig;
  _QAbilityCSPostProcessParam_ abilityCSPostProcessParam;
  _QEmbeddingTag_ subjectTag, backgroundTag, lightShadowTag, colorTag, lineTag, atmosphereTag;
  _QEchoParam_ echoParam;

 private:
  void _ParseSections(ConfigElement root);
  void _ParseEmbeddingConfig(ConfigElement root);
};

}  // namespace tamb
