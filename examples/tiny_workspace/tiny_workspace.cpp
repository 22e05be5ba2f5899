/*
 * Makes a work space from label texts: a vocabulary, three embedding tables, a random network and
 * a vector for each label. The labels go through the vocabulary first, because its size sets the
 * rows of the word table; each text is then embedded with the tables and encoded by the network,
 * and its vector is set against those of its category. Fixed seeds feed the tables and the
 * network, and the files are written only after every label has its vector.
 */
#include "tiny_workspace.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numeric>
#include <random>
#include <stdexcept>

#include "tiny_bytes.h"
#include "tiny_network.h"
#include "tiny_vocabulary.h"

namespace tamb::tiny {
namespace {

using Vector = std::vector<float>;

// Has to stay a multiple of 32, the group that shares one scale in an int4 table, and of the
// network's number of heads.
constexpr size_t kHidden = 64;
constexpr size_t kMaxInputLen = 64;

// The file's bytes, and the numbers that they stand for.
struct Table {
  std::string file;
  size_t rows = 0;
  bool int4 = false;  // Else fp32.
  std::string bytes;
  Vector values;
};

// Random sixteenths, which both formats hold exactly.
Table MakeTable(const std::string& file, size_t rows, bool int4, std::mt19937& random) {
  constexpr float kScale = 1.0f / 16;
  Table table{file, rows, int4, {}, {}};
  // Each random byte gives two values, the low four bits first. For 0x9C these are (12 - 8) / 16 =
  // 0.25 and (9 - 8) / 16 = 0.0625. An int4 table stores the byte itself.
  while (table.values.size() < rows * kHidden) {
    const auto codes = static_cast<uint8_t>(random());
    table.values.push_back(static_cast<float>(codes % 16 - 8) * kScale);
    table.values.push_back(static_cast<float>((codes >> 4) - 8) * kScale);
    if (int4) table.bytes += static_cast<char>(codes);
  }
  if (int4) {
    // The scales follow all the codes, one half-precision number for each 32 values: 10 rows of 64
    // need 20.
    for (size_t group = 0; group < rows * kHidden / 32; ++group) Append(table.bytes, Half(kScale));
  } else {
    for (const float value : table.values) Append(table.bytes, value);
  }
  return table;
}

struct Tables {
  Table word, position, tokenType;

  // Adds the word's row, the single token type row and the row of the token's position. Ids must
  // come from the vocabulary that sized the word table, and there may be at most kMaxInputLen of
  // them.
  Vector Embed(const std::vector<int32_t>& ids) const {
    Vector rows;
    for (size_t token = 0; token < ids.size(); ++token) {
      for (size_t i = 0; i < kHidden; ++i) {
        rows.push_back(word.values[ids[token] * kHidden + i] + tokenType.values[i] +
                       position.values[token * kHidden + i]);
      }
    }
    return rows;
  }
};

std::string Element(const std::string& name, const std::string& content) {
  return "<" + name + ">" + content + "</" + name + ">\n";
}

// The shapes must agree with the bytes from MakeTable: an int4 table of 103 rows lists its scales
// as "103 2", and an fp32 table, which has none, as "0".
std::string TableXml(const Table& table) {
  const auto shape = [&table](size_t width) {
    return std::to_string(table.rows) + " " + std::to_string(width);
  };
  return "\n" + Element("Name", table.file) + Element("WeightsDataType", table.int4 ? "0" : "3") +
         Element("WeightsShape", shape(kHidden)) + Element("ScalesDataType", "2") +
         Element("ScalesShape", table.int4 ? shape(kHidden / 32) : "0") +
         Element("ZeroPointsDataType", "0") + Element("ZeroPointsShape", "0");
}

std::string ConfigXml(const Tables& tables, bool hasLabels) {
  return R"(<EmbeddingConfig version="1.5.0.0">
<ModelConfig thread="1">
<ModelPath>model.safetensors</ModelPath>
<InputNodes>
<Item name="inputs_embeds" alloc="1"/>
<Item name="attention_mask" alloc="1"/>
</InputNodes>
<OutputNodes>
<Item name="sentence_embedding" alloc="1"/>
</OutputNodes>
</ModelConfig>
<Embedding vocabsize=")" +
         std::to_string(tables.word.rows) + "\" hiddensize=\"" + std::to_string(kHidden) + "\">\n" +
         Element("WordEmbedding", TableXml(tables.word)) +
         Element("PositonEmbedding", TableXml(tables.position)) +
         Element("TokenTypeEmbedding", TableXml(tables.tokenType)) + "</Embedding>\n" +
         (hasLabels ? Element("LabelConfig", "labels.json") : "") + "</EmbeddingConfig>\n";
}

float Dot(const Vector& a, const Vector& b) {
  return std::inner_product(a.begin(), a.end(), b.begin(), 0.0f);
}

Vector Scaled(Vector vector, float factor) {
  for (float& value : vector) value *= factor;
  return vector;
}

// An untrained network gives all texts much the same vector, so a label cannot simply use its own.
// It gets a direction that points towards its own text and away from every other of its category:
// the point nearest to the origin in the hull of the one and the opposites of the others.
Vector LabelVector(const std::string& label, const std::map<std::string, Vector>& sentences) {
  constexpr float kMargin = 0.02f;  // The matcher rejects cosines below -0.012.
  constexpr int kMaxSteps = 20000;

  std::vector<Vector> corners;
  for (const auto& [text, vector] : sentences) {
    // Flipping the other texts turns both wishes into one: a positive dot product with every
    // corner. All corners are scaled to length 1.
    const float sign = text == label ? 1 : -1;
    corners.push_back(Scaled(vector, sign / std::sqrt(Dot(vector, vector))));
  }
  Vector point = corners.front();
  for (int step = 0; step < kMaxSteps; ++step) {
    Vector dots;
    for (const Vector& corner : corners) dots.push_back(Dot(point, corner));
    const auto worst = std::min_element(dots.begin(), dots.end());
    const float square = Dot(point, point);
    // As corners have length 1, this tests the smallest cosine without dividing by the point's
    // length, which may be close to zero. A label alone in its category passes at the first step.
    if (*worst > kMargin * std::sqrt(square)) return point;

    const Vector& corner = corners[worst - dots.begin()];
    // The share of the way to the worst corner at which the point comes nearest to the origin; the
    // 1 is the corner's squared length. From (1, 0) towards (0, 1) it is (1 - 0) / (1 - 0 + 1) =
    // 0.5, giving (0.5, 0.5).
    const float share = (square - *worst) / (square - 2 * *worst + 1);
    for (size_t i = 0; i < point.size(); ++i) point[i] += share * (corner[i] - point[i]);
  }
  // Reached, for example, when two texts have the same vector: their corners are then opposite,
  // and no direction suits both.
  throw std::runtime_error("the tiny network cannot tell this label from the others: " + label);
}

}  // namespace

void WriteWorkspace(const std::string& folder, const LabelsByCategory& labels) {
  Vocabulary vocabulary;
  std::map<std::string, std::vector<int32_t>> idsOf;
  for (const auto& [category, texts] : labels) {
    for (const std::string& text : texts) {
      idsOf[text] = vocabulary.Add(text);
      // The ids include [CLS] and [SEP], so a limit of 64 leaves room for 62 characters.
      if (text.empty() || idsOf[text].size() > kMaxInputLen) {
        throw std::runtime_error("label empty or too long: " + text);
      }
    }
  }

  std::mt19937 random(1);
  // Braces evaluate their items from left to right, so the three tables draw from the shared
  // generator in a fixed order.
  const Tables tables{MakeTable("word.bin", vocabulary.size(), true, random),
                      MakeTable("position.bin", kMaxInputLen, false, random),
                      MakeTable("token_type.bin", 1, false, random)};
  NetworkOptions options;
  options.hidden = kHidden;
  options.maxInputLen = kMaxInputLen;
  options.meanPooling = true;
  const Network network(options);

  nlohmann::json dimensions;
  for (const auto& [category, texts] : labels) {
    // Collected for one category at a time, since a label is told apart only from those of its own
    // category. A text listed twice there yields one entry.
    std::map<std::string, Vector> sentences;
    for (const std::string& text : texts)
      sentences[text] = network.Encode(tables.Embed(idsOf[text]));
    for (const auto& [text, vector] : sentences) {
      dimensions[category].push_back(
          {{"label", text}, {"embedding", LabelVector(text, sentences)}});
    }
  }

  const std::filesystem::path root(folder);
  WriteFile(root / "embedding_config.xml", ConfigXml(tables, !idsOf.empty()));
  for (const Table* table : {&tables.word, &tables.position, &tables.tokenType}) {
    WriteFile(root / table->file, table->bytes);
  }
  network.Write(folder);
  WriteFile(root / "tokenizer/tokenizer.json", vocabulary.Definition());
  // The same condition as the one given to ConfigXml, so the configuration names labels.json
  // exactly when it is written.
  if (!idsOf.empty()) {
    WriteFile(root / "labels.json", nlohmann::json{{"dimensions", dimensions}}.dump());
  }
}

}  // namespace tamb::tiny
