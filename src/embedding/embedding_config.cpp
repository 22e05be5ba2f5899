#include "embedding/embedding_config.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "orko_tamb_agent.h"
#include "platform/log.h"
#include "platform/timing.h"
#include "platform/xml_reader.h"
#include "utils/text.h"

namespace tamb {
namespace {

using Xml = qel::XmlReader;

constexpr char kSdkVersion[] = "V1.5.6.10";
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 5;

// As atoi reads it, but saturating.
int32_t LeadingInt(const char* text) {
  return std::clamp<long long>(std::strtoll(text, nullptr, 10), INT32_MIN, INT32_MAX);
}

bool Convert(const char* text, std::string& value) {
  value = text;
  return true;
}

bool Convert(const char* text, int32_t& value) {
  value = LeadingInt(text);
  return true;
}

bool Convert(const char* text, std::vector<int64_t>& shape) {
  for (const std::string& piece : SplitAll(text, ' ')) {
    char* end = nullptr;
    const long long extent = std::strtoll(piece.c_str(), &end, 10);
    if (end == piece.c_str() || extent < INT32_MIN || extent > INT32_MAX) return false;
    shape.push_back(extent);
  }
  return !shape.empty();
}

template <typename T>
bool ReadRequired(const Xml::Node& parent, const char* name, T& value,
                  const char* loggedName = nullptr) {
  const char* text = Xml::getStringSubData(parent, name);
  if (text && Convert(text, value)) return true;
  LOGE("get content of %s failed!", loggedName ? loggedName : name);
  return false;
}

bool CheckVersion(const Xml::Node& root) {
  const char* text = Xml::getStringAttribute(root, "version");
  if (!text) {
    LOGE("stringAttribute(version) failed!");
    return false;
  }
  std::array<int32_t, 4> version{};
  size_t count = 0;
  for (const std::string& piece : SplitAll(text, '.')) {
    if (!piece.empty() && count < version.size()) version[count++] = LeadingInt(piece.c_str());
  }
  const bool accepted = version[0] == kMajorVersion && version[1] == kMinorVersion;
  if (!accepted) {
    LOGE("configure file is not matched with this sdk version!");
    LOGE("sdk version %s", kSdkVersion);
  }
  LOG_AT(accepted ? qel::kLogInfo : qel::kLogError, "configure file version %d.%d.%d.%d",
         version[0], version[1], version[2], version[3]);
  return accepted;
}

bool parseNodesConfig(const Xml::Node& list, std::vector<NodeConfig>& nodes) {
  for (const Xml::Node* item = Xml::getNode(list, "Item"); item;
       item = Xml::getNextSiblingNode(*item, "Item")) {
    const char* name = Xml::getStringAttribute(*item, "name");
    if (!name) {
      LOGE("get content of NodeName failed!");
      return false;
    }
    nodes.push_back(
        {name, Xml::getIntAttribute(*item, "alloc") != 0, Xml::getIntAttribute(*item, "memType")});
  }
  return true;
}

bool ReadModel(const Xml::Node& model, NetInitParam& network) {
  network.engine = Xml::getIntAttribute(model, "engine");
  network.thread = Xml::getIntAttribute(model, "thread");
  network.power = Xml::getIntAttribute(model, "power");
  network.frequency = Xml::getIntAttribute(model, "frequency");
  network.graphId = Xml::getIntAttribute(model, "graphId");
  if (!ReadRequired(model, "ModelPath", network.modelPath)) return false;

  const Xml::Node* inputs = Xml::getNode(model, "InputNodes");
  if (!inputs) {
    LOGE("get inputNodes failed!");
    return false;
  }
  if (!parseNodesConfig(*inputs, network.inputNodes)) return false;

  const Xml::Node* outputs = Xml::getNode(model, "OutputNodes");
  if (!outputs) {
    LOGE("get outputNodes failed!");
    return false;
  }
  if (!parseNodesConfig(*outputs, network.outputNodes)) {
    LOGE("parseNodesConfig error!");
    return false;
  }
  return true;
}

bool ReadTable(const Xml::Node& node, WeightConfig& table) {
  return ReadRequired(node, "Name", table.name) &&
         ReadRequired(node, "WeightsDataType", table.weightsDataType) &&
         ReadRequired(node, "WeightsShape", table.weightsShape) &&
         ReadRequired(node, "ScalesDataType", table.scalesDataType, "scalesDataType") &&
         ReadRequired(node, "ScalesShape", table.scalesShape, "scalesShape") &&
         ReadRequired(node, "ZeroPointsDataType", table.zeroPointsDataType) &&
         ReadRequired(node, "ZeroPointsShape", table.zeroPointsShape);
}

bool ReadTables(const Xml::Node& embedding, EmbeddingInitParam& tables) {
  tables.vocabsize = Xml::getIntAttribute(embedding, "vocabsize");
  tables.hiddensize = Xml::getIntAttribute(embedding, "hiddensize");

  const struct {
    const char* element;
    const char* loggedName;
    WeightConfig& config;
  } sections[] = {
      {"WordEmbedding", "wordEmbeddingConfig", tables.wordEmbeddingConfig},
      // Existing files spell it so.
      {"PositonEmbedding", "positionEmbeddingConfig", tables.positionEmbeddingConfig},
      {"TokenTypeEmbedding", "tokenTypeEmbeddingConfig", tables.tokenTypeEmbeddingConfig},
  };
  for (const auto& section : sections) {
    const Xml::Node* node = Xml::getNode(embedding, section.element);
    if (!node) {
      LOGW("no %s section found!", section.element);
      break;
    }
    if (!ReadTable(*node, section.config)) {
      LOGE("parse %s failed! ret %d", section.loggedName, kQRetFailed);
      return false;
    }
  }
  return true;
}

}  // namespace

int32_t parseConfigFile(const std::string& workSpace, EmbeddingAppConfig& config) {
  const qel::TimeCounter timer;
  LOGD("workspace %s", workSpace.c_str());
  config = {};
  config.network.workSpace = config.tables.workSpace = workSpace;

  const std::string path = workSpace + "/embedding_config.xml";
  Xml xmlReader;
  const Xml::Node* root = xmlReader.load(path);
  if (!root) {
    LOGE("xmlReader.load(%s) failed!", path.c_str());
    return kQRetFileError;
  }
  if (!CheckVersion(*root)) {
    LOGE("seems config file <%s> is invalid! ret %d", path.c_str(), kQRetFileError);
    return kQRetFileError;
  }

  const Xml::Node* model = Xml::getNode(*root, "ModelConfig");
  if (!model) {
    LOGW("no ModelConfig section found!");
    return kQRetOk;
  }
  if (!ReadModel(*model, config.network)) {
    LOGE("parse modelConfig failed! ret %d", kQRetFailed);
    return kQRetFailed;
  }

  const Xml::Node* embedding = Xml::getNode(*root, "Embedding");
  if (!embedding) {
    LOGW("no embeddingConfig section found!");
    return kQRetOk;
  }
  if (!ReadTables(*embedding, config.tables)) {
    LOGE("parse embeddingConfig failed! ret %d", kQRetFailed);
    return kQRetFailed;
  }

  if (const char* labelFile = Xml::getStringSubData(*root, "LabelConfig")) {
    config.labelEmbeddingFile = labelFile;
    LOGI("LabelConfig file: %s", labelFile);
  } else {
    LOGW("no LabelConfig section found, label matching will be disabled.");
  }
  LOGD("parseConfigFile cost %6.3f ms", timer.elapsedMs());
  return kQRetOk;
}

}  // namespace tamb
