// The forward pass of a BERT encoder.
#pragma once

#include "platform/network/encoder_config.h"
#include "platform/network/encoder_weights.h"

namespace qel {

// Writes batch x hidden `sentences` from batch x maxInputLen x hidden `embeddings`. A token whose
// value in the batch x maxInputLen `mask` is 0 is padding, and is not even read.
void EncodeSentences(const EncoderConfig& config, const EncoderWeights& weights,
                     const float* embeddings, const float* mask, float* sentences);

}  // namespace qel
