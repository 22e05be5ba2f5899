// The ids by which embedding conditions refer to the labels of the model's answers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tamb {

struct _QEmbeddingLabel_ {
  int32_t id = -1;
  std::string name;
};

struct _QEmbeddingTagGroup_ {
  std::string name;
  std::vector<_QEmbeddingLabel_> labels;
};

// The labels of one category of answer.
struct _QEmbeddingTag_ {
  std::string name;
  float confTh = 0.4f;
  int32_t maxNum = 1;
  std::vector<_QEmbeddingTagGroup_> groups;
  std::map<std::string, int32_t> labelIdMap;  // Of a name given twice, the later id.
};

}  // namespace tamb
