/*
 * Loads one XML file and spreads its content over the public records of XmlNode. Process reads and
 * parses the text into a document of its own, then passes the root element to _ParseSections,
 * which calls one parser per section with the root and the records to fill. The elements belong to
 * that document and end with it when Process returns, so a record cannot keep pointers into it.
 */
#include "xml/xml_node.h"

#include <tinyxml2.h>

#include <utility>

#include "orko_tamb_agent.h"
#include "platform/file_ops.h"
#include "xml/readers.h"

namespace tamb {
namespace {

// tinyxml2's own LoadFile would block on a pipe and ask for all memory when given a folder.
tinyxml2::XMLError Load(const std::string& path, tinyxml2::XMLDocument& document) {
  // Parse copies the characters into the document, so the text may go once this returns. The
  // explicit size spares it a terminator.
  if (const auto text = qel::FileOps::read(path)) return document.Parse(text->data(), text->size());
  // The two codes differ only in the log, since Process answers kQRetFailed for both.
  return qel::FileOps::exists(path) ? tinyxml2::XML_ERROR_FILE_READ_ERROR
                                    : tinyxml2::XML_ERROR_FILE_NOT_FOUND;
}

}  // namespace

XmlNode::XmlNode(std::string path) : TambAgentAbstractNode("XmlNode"), xmlPath(std::move(path)) {
  LOGD("XmlNode create %s ....", xmlPath.c_str());
}

XmlNode::~XmlNode() { LOGD("XmlNode release ...."); }

int32_t XmlNode::Process() {
  LOGD("XmlNode Process xml file = %s ....", xmlPath.c_str());
  tinyxml2::XMLDocument document;
  if (const auto error = Load(xmlPath, document); error != tinyxml2::XML_SUCCESS) {
    LOGE("Load xml file %s not success, retCode = %d!", xmlPath.c_str(), error);
    return kQRetFailed;
  }
  // A document that parses may still have no root, for example when it holds only a comment; the
  // records then stay untouched and the result is still kQRetOk.
  if (const ConfigElement root{document.RootElement()}) {
    _ParseSections(root);
  } else {
    LOGD("xmlRoot is null.");
  }
  LOGD("========================================");
  return kQRetOk;
}

void XmlNode::_ParseSections(ConfigElement root) {
  _ParseVersion(root);
  _ParseAbilityConfig(root, abilityRecommednParam, abilityRecommednSmoothParam, groupCountList);
  _ParseColorStyleConfig(root, colorStyleRecommendParam, colorStyleRecommendSmoothParam);
  _ParseSpotLightConfig(root, spotLightRecommendParam, spotLightRecommendSmoothParam);
  _ParseCompositionParam(root, compositionParam);
  _ParseThinkingParam(root, thinkingParam);
  _ParseCacheConfig(root, cacheParam);
  _ParseCloudAlgConfig(root, cloudAlgWaitTime);
  _ParseStableConfig(root, stableParam);
  _ParseFocalLengthConfig(root, focalLengthConfig);
  _ParseAbilityCSPostProcessParam(root, abilityCSPostProcessParam);
  _ParseEmbeddingConfig(root);
  _ParseEchoConfig(root, echoParam);
  // Writes to the same record as _ParseThinkingParam. Being called later, it has the last word on
  // a field that both set.
  _ParseKPXConfig(root, thinkingParam);
}

void XmlNode::_ParseEmbeddingConfig(ConfigElement root) {
  LOGD("[@@@@] _ParseEmbeddingConfig ....");
  if (const ConfigElement section = root.ExpectedChild("embedding")) {
    _ParseEmbeddingTag(section, "SubjectTag", subjectTag);
    _ParseEmbeddingTag(section, "BackgroundTag", backgroundTag);
    _ParseEmbeddingTag(section, "LightShadowTag", lightShadowTag);
    _ParseEmbeddingTag(section, "ColorTag", colorTag);
    _ParseEmbeddingTag(section, "LineTag", lineTag);
    _ParseEmbeddingTag(section, "AtmosphereTag", atmosphereTag);
  }
  LOGD("[@@@@] _ParseEmbeddingConfig finish ....");
}

}  // namespace tamb
