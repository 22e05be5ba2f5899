// The work space's embedding_config.xml. File names in it are relative to the work space.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tamb {

// One input or output of the network.
struct NodeConfig {
  std::string name;
  bool alloc = false;  // The runtime provides the memory.
  int32_t memType = 0;
};

struct NetInitParam {
  std::string workSpace;
  int32_t thread = 0;
  int32_t engine = 0;
  int32_t power = 0;
  int32_t frequency = 0;
  int32_t graphId = 0;
  std::vector<NodeConfig> inputNodes;
  std::vector<NodeConfig> outputNodes;
  std::string modelPath;
};

// Configurations hold these codes as numbers, so a record may carry any other value too.
enum WeightDataType : int32_t { kInt4 = 0, kInt8 = 1, kFp16 = 2, kFp32 = 3 };

// One table file: its weights, scales and zero points, back to back.
struct WeightConfig {
  std::string name;
  int32_t weightsDataType = 0;
  std::vector<int64_t> weightsShape;
  int32_t scalesDataType = 0;
  std::vector<int64_t> scalesShape;
  int32_t zeroPointsDataType = 0;
  std::vector<int64_t> zeroPointsShape;
};

struct EmbeddingInitParam {
  std::string workSpace;
  int32_t vocabsize = 0;
  int32_t hiddensize = 0;
  WeightConfig wordEmbeddingConfig;
  WeightConfig positionEmbeddingConfig;
  WeightConfig tokenTypeEmbeddingConfig;
};

struct EmbeddingAppConfig {
  NetInitParam network;
  EmbeddingInitParam tables;
  std::string labelEmbeddingFile;
};

// kQRetFileError for a file that is unreadable or of another version, kQRetFailed for a section
// that lacks a required value. A missing section is no error: whoever needs it refuses later.
int32_t parseConfigFile(const std::string& workSpace, EmbeddingAppConfig& config);

}  // namespace tamb
