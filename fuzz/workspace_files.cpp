/*
 * Keeps the contents of a sound embedding work space in memory and writes altered copies of it to
 * the scratch folder. The constructor fills `sound_`, which no later call changes, so each input
 * is applied to the same base. The model is held as a header and weights, which Write joins behind
 * a fresh length. WriteSeeds puts out the entries in the form that Write parses.
 */
#include "workspace_files.h"

#include <cstdint>
#include <cstring>

#include "harness.h"
#include "tiny_workspace/tiny_workspace.h"
#include "utils/text.h"

namespace tamb::fuzz {
namespace {

// The model file counts as two, so that its header can change in length.
constexpr char kModel[] = "model.safetensors";
// No file bears these two names: they are keys of `sound_` and names for an input to use.
constexpr char kModelHeader[] = "model_header.json";
constexpr char kModelWeights[] = "model_weights.bin";

bool IsBinary(const std::string& name) { return EndsWith(name, ".bin"); }
std::string PathOf(const std::string& name) { return ScratchFolder() + "/" + name; }

}  // namespace

WorkspaceFiles::WorkspaceFiles() {
  tiny::WriteWorkspace(ScratchFolder(), {{"主体", {"猫", "人物"}}, {"色彩", {"暖色"}}});
  for (const char* name : {"embedding_config.xml", "config.json", "labels.json", "word.bin",
                           "position.bin", "token_type.bin", "tokenizer/tokenizer.json"})
    sound_[name] = ReadFile(PathOf(name));

  const std::string model = ReadFile(PathOf(kModel));
  uint64_t headerSize = 0;
  std::memcpy(&headerSize, model.data(), sizeof headerSize);
  sound_[kModelHeader] = model.substr(sizeof headerSize, headerSize);
  sound_[kModelWeights] = model.substr(sizeof headerSize + headerSize);
}

void WorkspaceFiles::Write(std::string_view input) const {
  auto files = sound_;
  while (!input.empty()) {
    std::string_view part = TakeUntil(input, kPartSeparator);
    const auto file = files.find(std::string(TakeUntil(part, "\n")));
    if (file == files.end()) continue;
    // A 10-byte part leaves the rest of a longer binary file as it was; a part longer than the
    // file makes it grow.
    file->second.replace(0, IsBinary(file->first) ? part.size() : std::string::npos, part);
  }

  // Taken out of the map, so that the loop below writes only the joined model.
  const std::string header = files.extract(kModelHeader).mapped();
  const std::string weights = files.extract(kModelWeights).mapped();
  const uint64_t headerSize = header.size();
  files[kModel] =
      std::string(reinterpret_cast<const char*>(&headerSize), sizeof headerSize) + header + weights;
  for (const auto& [name, content] : files) WriteFile(PathOf(name), content);
}

void WorkspaceFiles::WriteSeeds(const std::string& folder) const {
  // Enough, since Write keeps the sound bytes behind a short part.
  constexpr size_t kBinarySeedSize = 256;
  int number = 0;
  for (const auto& [name, content] : sound_) {
    WriteFile(folder + "/" + std::to_string(number++),
              name + "\n" + content.substr(0, IsBinary(name) ? kBinarySeedSize : content.size()));
  }
}

}  // namespace tamb::fuzz
