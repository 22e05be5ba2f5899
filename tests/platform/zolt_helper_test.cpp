/*
 * Writes tiny models to a temporary folder, loads them through ZOLTHelper and compares its
 * sentence embeddings with those of tiny::Network, or damages the files and expects a refusal that
 * names the fault. The usual path is Write, Init, Feed for both inputs, then run, and only then is
 * the output read. Some tests initialise the same helper repeatedly, also after a failed attempt,
 * so Init must not depend on what an earlier one left.
 */
#include "platform/zolt_helper.h"

#include <gmock/gmock.h>
#include <pthread.h>

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "support/sandbox.h"
#include "tiny_workspace/tiny_network.h"

namespace tamb::test {
namespace {

using namespace qel;
using testing::FloatNear;
using testing::HasSubstr;
using testing::Pointwise;
using Floats = std::vector<float>;

// Texts of the given numbers of tokens. Their padding is NaN, so reading any of it shows.
struct Batch {
  // Each resize grows an array to the end of the current row, filling the embeddings with NaN and
  // the mask with 0. With maxInputLen 12, a text of 3 tokens gets 3 ones and 9 zeros in the mask.
  Batch(const tiny::NetworkOptions& options, const std::vector<size_t>& lengths) {
    for (const size_t length : lengths) {
      Floats& text = texts.emplace_back(length * options.hidden);
      for (size_t i = 0; i < text.size(); ++i) text[i] = std::sin(0.37f * (i * i % 1009) + length);
      embeddings.insert(embeddings.end(), text.begin(), text.end());
      embeddings.resize(texts.size() * options.maxInputLen * options.hidden, NAN);
      mask.insert(mask.end(), length, 1.0f);
      mask.resize(texts.size() * options.maxInputLen);
    }
  }

  std::vector<Floats> texts;
  Floats embeddings;
  Floats mask;
};

class NetworkRuntime : public testing::Test {
 protected:
  // alloc goes to both inputs and the output. With false, Feed finds a null data pointer and lends
  // the caller's memory instead of copying into the helper's.
  int32_t Init(bool alloc = true) {
    ZOLTInitParam param;
    param.modelPath = folder_.path() + "/model.safetensors";
    param.inputNodes = {{"inputs_embeds", alloc}, {"attention_mask", alloc}};
    param.outputNodes = {{"sentence_embedding", alloc}};
    return runtime_.init(param, &allocator_, kZOLTLoadFromFile);
  }

  ZOLTBuff Buffer(ZOLTBuffType type, const char* name) {
    ZOLTBuff buff;
    EXPECT_EQ(runtime_.getBuff(buff, type, kZOLTByName, name), kZOLTOk);
    return buff;
  }

  void Feed(const char* name, Floats& values) {
    ZOLTBuff buff = Buffer(kZOLTBuffInput, name);
    ASSERT_EQ(static_cast<size_t>(buff.len), values.size() * sizeof(float));
    if (buff.data) {
      std::memcpy(buff.data, values.data(), buff.len);
    } else {
      // The helper may read this memory during run, so the vector has to live until then;
      // ExpectReferenceOutput keeps it in its own copy of the batch.
      buff.data = values.data();
      EXPECT_EQ(runtime_.setBuff(buff, kZOLTBuffInput, kZOLTByName, name), kZOLTOk);
    }
  }

  void ExpectReferenceOutput(const tiny::Network& network, Batch batch) {
    Feed("inputs_embeds", batch.embeddings);
    Feed("attention_mask", batch.mask);
    ASSERT_EQ(runtime_.run(), kZOLTOk);
    const ZOLTBuff output = Buffer(kZOLTBuffOutput, "sentence_embedding");
    const float* row = static_cast<const float*>(output.data);
    for (size_t i = 0; i < batch.texts.size(); ++i) {
      const Floats& text = batch.texts[i];
      // A text without tokens has nothing to pool, and its row must come out as zeros.
      const Floats expected = text.empty() ? Floats(output.w) : network.Encode(text);
      EXPECT_THAT(Floats(row, row + output.w), Pointwise(FloatNear(2e-5f), expected))
          << "text " << i;
      row += output.w;
    }
  }

  void ExpectInitToFailNaming(const std::string& fault) {
    LogCapture log;
    EXPECT_EQ(Init(), kZOLTFileError) << fault;
    EXPECT_THAT(log.Take(), HasSubstr(fault));
    EXPECT_EQ(runtime_.run(), kZOLTWrongState);
  }

  TempDir folder_;
  MemAlloctor allocator_{"default", "default"};
  ZOLTHelper runtime_{0};
};

TEST_F(NetworkRuntime, AgreesWithPlainLoopsWhateverThePadding) {
  for (const bool alloc : {false, true}) {
    for (const bool other : {false, true}) {
      SCOPED_TRACE(testing::Message() << "alloc " << alloc << ", other " << other);
      tiny::NetworkOptions options;
      options.maxInputLen = 12;
      if (other) {
        options.hidden = 21;
        options.heads = 3;
        options.layerNormEps = 0.01;
        options.meanPooling = options.halfPrecision = true;
        options.prefix = "bert.";
      }
      const tiny::Network network(options);
      network.Write(folder_.path());
      ASSERT_EQ(Init(alloc), kZOLTOk);
      // The lengths cover a row without padding (12), a single token and rows without any token,
      // up to a batch of nothing else.
      ExpectReferenceOutput(network, Batch(options, {3, 12, 1, 7, 5, 2}));
      ExpectReferenceOutput(network, Batch(options, {0, 3, 0, 12, 4, 0}));
      ExpectReferenceOutput(network, Batch(options, {0, 0, 0, 0, 0, 0}));
    }
  }
}

TEST_F(NetworkRuntime, ReadsAPublishedModelWithItsDefaults) {
  const tiny::Network network;
  tiny::Network published = network;
  auto& tensors = published.tensors();
  // extract removes the old key, so the file holds these tensors as gamma and beta alone, and the
  // loader has to accept those names for weight and bias.
  tensors["embeddings.LayerNorm.gamma"] = tensors.extract("embeddings.LayerNorm.weight").mapped();
  tensors["embeddings.LayerNorm.beta"] = tensors.extract("embeddings.LayerNorm.bias").mapped();
  tensors["pooler.dense.bias"] = {{2}, {1, 2}};
  published.Write(folder_.path());
  nlohmann::json config = nlohmann::json::parse(network.ConfigJson());
  // Without these keys the input must still be 6 texts of 64 tokens, and the pooling that of the
  // reference network. The shortened config replaces the one that Write put there.
  for (const char* optional : {"batch", "max_input_len", "pooling"}) config.erase(optional);
  folder_.Write("config.json", config.dump());

  ASSERT_EQ(Init(), kZOLTOk);
  const ZOLTBuff input = Buffer(kZOLTBuffInput, "inputs_embeds");
  EXPECT_THAT((std::vector{input.n, input.h, input.w}), testing::ElementsAre(6, 64, 32));
  ExpectReferenceOutput(network, Batch({}, {3, 64, 4, 5, 6, 7}));
}

TEST_F(NetworkRuntime, RunsOnASmallStack) {
  tiny::NetworkOptions options;
  options.hidden = options.intermediate = 160;  // Eigen's default would put 200 KB on the stack.
  tiny::Network(options).Write(folder_.path());
  ASSERT_EQ(Init(), kZOLTOk);
  Batch batch(options, {26, 26, 26, 26, 26, 26});
  // The embeddings stay unset, as the output is not looked at: what counts is that run gets by on
  // a 128 KB stack.
  Feed("attention_mask", batch.mask);

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 128 << 10), 0);
  const auto run = [](void* runtime) -> void* {
    EXPECT_EQ(static_cast<ZOLTHelper*>(runtime)->run(), kZOLTOk);
    return nullptr;
  };
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &runtime_), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

TEST_F(NetworkRuntime, UsesLentMemoryOnceAndOnlyIfItFits) {
  const tiny::Network network;
  network.Write(folder_.path());
  ASSERT_EQ(Init(false), kZOLTOk);
  ExpectReferenceOutput(network, Batch({}, {1, 2, 3, 4, 5, 6}));
  // Lent inputs serve a single run; for another they must be lent again.
  EXPECT_EQ(runtime_.run(), kZOLTWrongState);

  // The mask takes 6 * 64 = 384 floats, or 1536 bytes; this offers 383, or 1532.
  Floats tooShort(6 * 64 - 1);
  ZOLTBuff buff;
  buff.data = tooShort.data();
  buff.len = static_cast<int32_t>(tooShort.size() * sizeof(float));
  EXPECT_EQ(runtime_.setBuff(buff, kZOLTBuffInput, 1, nullptr), kZOLTInvalidParam);
  EXPECT_EQ(runtime_.getBuff(buff, kZOLTBuffOutput, kZOLTByName, "inputs_embeds"),
            kZOLTInvalidParam);
  runtime_.deinit();
  EXPECT_EQ(runtime_.getBuff(buff, kZOLTBuffInput, 0, nullptr), kZOLTWrongState);
}

// A safetensors file is an 8-byte header length, a JSON header and the data. Each case merges a
// patch into one tensor's entry: null deletes it, an object changes single fields, 5 replaces it.
// The tensor's 32 * 64 floats fill 8192 bytes, so as F16, which needs 4096, its offsets no longer
// fit. 18446744073709543424 is 2^64 - 8192: end minus begin wraps round to exactly 8192, so the
// difference alone would not give it away.
TEST_F(NetworkRuntime, NamesADamagedTensor) {
  const std::string name = "encoder.layer.1.output.dense.weight";
  const std::string bytes = tiny::Network().Safetensors();
  uint64_t headerSize = 0;
  std::memcpy(&headerSize, bytes.data(), 8);
  const std::pair<const char*, const char*> cases[] = {
      {"null", "is missing"},
      {R"({"shape": [64, 32]})", "does not have the shape [32, 64]"},
      {R"({"shape": "wide"})", "does not have the shape"},
      {R"({"dtype": "BF16"})", "is neither F32 nor F16"},
      {R"({"dtype": "F16"})", "has offsets that do not fit its shape"},
      {R"({"data_offsets": [1000000, 1008192]})", "has offsets outside the file"},
      {R"({"data_offsets": [18446744073709543424, 0]})", "has offsets outside the file"},
      {R"({"data_offsets": [-8192, 0]})", "has offsets outside the file"},
      {"5", "has offsets outside the file"}};
  tiny::Network().Write(folder_.path());
  for (const auto& [patch, fault] : cases) {
    nlohmann::json header = nlohmann::json::parse(bytes.substr(8, headerSize));
    header.merge_patch({{name, nlohmann::json::parse(patch)}});
    const std::string text = header.dump();
    const uint64_t size = text.size();
    // Offsets count from the end of the header, so the data can follow a header of another length
    // unchanged, once the length in front is updated.
    folder_.Write("model.safetensors", std::string(reinterpret_cast<const char*>(&size), 8) + text +
                                           bytes.substr(8 + headerSize));
    ExpectInitToFailNaming(name + " " + fault);
  }
}

TEST_F(NetworkRuntime, RefusesATruncatedFile) {
  const tiny::Network network;
  network.Write(folder_.path());
  const std::string bytes = network.Safetensors();
  // 0 and 7 bytes are too few for the header length, 100 end inside the header, and the last size
  // lacks one byte of data.
  for (const size_t size : {size_t{0}, size_t{7}, size_t{100}, bytes.size() - 1}) {
    folder_.Write("model.safetensors", bytes.substr(0, size));
    ExpectInitToFailNaming("truncated");
  }
  // This header length is 2^64 - 1, which wraps round when the 8 bytes before the header are
  // added.
  folder_.Write("model.safetensors", std::string(8, '\xFF') + bytes);
  ExpectInitToFailNaming("model.safetensors: is truncated, or not a safetensors file");
}

TEST_F(NetworkRuntime, NamesAWrongSetting) {
  ExpectInitToFailNaming("config.json: cannot be read");
  const tiny::Network network;
  network.Write(folder_.path());
  // null removes a key, and [] replaces the whole config. Some values clash with the network
  // written: width 64 against its 32, a third layer where it has two, 5 heads that do not divide
  // 32. 60000 * 4000 * 32 floats would take about 30.7 GB, more than a 32-bit length can count.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"hidden_size": null})", "hidden_size"},
      {R"({"hidden_size": 64})", "embeddings.LayerNorm.weight"},
      {R"({"num_hidden_layers": 3})", "encoder.layer.2."},
      {R"({"num_attention_heads": 0})", "num_attention_heads"},
      {R"({"num_attention_heads": 5})", "num_attention_heads"},
      {R"({"layer_norm_eps": "small"})", "layer_norm_eps"},
      {R"({"hidden_act": "gelu_new"})", "hidden_act"},
      {R"({"pooling": "max"})", "pooling"},
      {R"({"batch": 60000, "max_input_len": 4000})", "too large"},
      {"[]", "malformed JSON"}};
  for (const auto& [patch, fault] : cases) {
    nlohmann::json config = nlohmann::json::parse(network.ConfigJson());
    config.merge_patch(nlohmann::json::parse(patch));
    folder_.Write("config.json", config.dump());
    ExpectInitToFailNaming(fault);
  }
}

}  // namespace
}  // namespace tamb::test
