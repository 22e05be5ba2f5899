/*
 * Sums a word, a position and a token-type row into one input vector per id. `init` must succeed
 * before `process`. One mutex guards the pointer to the tables, which stays null until all three
 * have loaded, so a failed `init` leaves nothing half set and can be called again.
 */
#include "embedding/core/embedding.h"

#include <algorithm>
#include <utility>

#include "orko_tamb_agent.h"
#include "platform/log.h"

namespace tamb {

int32_t Embedding::init(const EmbeddingInitParam& param) {
  const std::lock_guard lock(mutex);
  if (weight) {
    LOGW("not need to init the embedding again.");
    return kQRetOk;
  }
  const auto load = [&param](EmbeddingTable& table, const WeightConfig& config, int32_t minRows) {
    return table.load(param.workSpace, config, param.hiddensize, minRows);
  };
  auto tables = std::make_unique<EmbeddingWeight>();
  // The word table must cover the whole vocabulary, since `process` checks ids against vocabsize
  // and not against the table. The position table may have any length, which `process` compares
  // with the number of ids, and of the token types only row 0 is used.
  if (!load(tables->wordTable, param.wordEmbeddingConfig, param.vocabsize) ||
      !load(tables->positionTable, param.positionEmbeddingConfig, 1) ||
      !load(tables->tokenTypeTable, param.tokenTypeEmbeddingConfig, 1)) {
    LOGE("EmbeddingWeight load failed.");
    return kQRetFileError;
  }
  tables->vocabsize = param.vocabsize;
  tables->hiddensize = param.hiddensize;
  weight = std::move(tables);
  return kQRetOk;
}

int32_t Embedding::process(const EmbeddingProcessParam& param) const {
  if (!param.output) {
    LOGE("emedding output buffer is nullptr.");
    return kQRetInvalidParam;
  }
  const std::lock_guard lock(mutex);
  if (!weight) {
    LOGE("Embedding not init, can't process.");
    return kQRetFailed;
  }
  if (param.ids.size() > weight->positionTable.rows()) {
    LOGE("%zu input ids exceed the %zu rows of the position table.", param.ids.size(),
         weight->positionTable.rows());
    return kQRetInvalidParam;
  }
  // Ids are checked as they are reached, so a bad one at position 2 fails the call with rows 0 and
  // 1 already written.
  for (size_t position = 0; position < param.ids.size(); ++position) {
    const int32_t id = param.ids[position];
    if (id < 0 || id >= weight->vocabsize) {
      LOGE("input id %d out of vocab range [0, %d).", id, weight->vocabsize);
      return kQRetInvalidParam;
    }
    // The runtime's buffer still holds the previous batch.
    float* row = param.output + position * weight->hiddensize;
    std::fill_n(row, weight->hiddensize, 0.0f);
    weight->wordTable.addRow(id, row);
    weight->tokenTypeTable.addRow(0, row);
    weight->positionTable.addRow(position, row);
  }
  return kQRetOk;
}

size_t Embedding::hiddensize() const {
  const std::lock_guard lock(mutex);
  return weight ? weight->hiddensize : 0;
}

}  // namespace tamb
