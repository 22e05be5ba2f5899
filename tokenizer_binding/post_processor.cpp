/*
 * Reduces either kind of post-processor to one template, a list of fixed ids and empty places,
 * which Apply fills with a text's ids. A null component leaves the default template of a single
 * empty place, so the ids pass through unchanged.
 */
#include "tokenizer_binding/post_processor.h"

#include <string>

namespace tamb::subword {
namespace {

// A template multiplies lists, so a short definition could otherwise fill the memory.
constexpr size_t kMaxTemplateSize = 256;

// The binding encodes single texts, so the template for pairs is not read.
PostProcessor::Template ReadTemplate(const JsonTree& step) {
  PostProcessor::Template places;
  for (const JsonTree& piece : ListOf(step, "single")) {
    if (const JsonTree& sequence = piece["Sequence"]; !sequence.IsNull()) {
      const std::string name = TextOf(sequence, "id");
      if (name != "A") ThrowUnsupported("TemplateProcessing sequence", name);
      places.emplace_back();
    } else {
      const std::string name = TextOf(ObjectOf(piece, "SpecialToken"), "id");
      // A special token may stand for several ids, and each gets a place of its own. The piece
      // only names the token; its ids are looked up in the step's "special_tokens".
      for (const JsonTree& id : ListOf(ObjectOf(ObjectOf(step, "special_tokens"), name), "ids")) {
        places.emplace_back(AsNumber(id, "ids"));
      }
    }
    // Tested after each piece, so a long list of pieces stops early instead of being read to its
    // end.
    if (places.size() > kMaxTemplateSize) throw TokenizerError("TemplateProcessing is too long");
  }
  return places;
}

// A marker is written as [token, id].
uint32_t MarkerId(const JsonTree& step, const std::string& name) {
  const std::vector<JsonTree>& marker = ListOf(step, name);
  if (marker.size() != 2) throw TokenizerError("'" + name + "' is not a token and its id");
  return AsNumber(marker[1], name);
}

}  // namespace

PostProcessor::PostProcessor(const JsonTree& component) {
  const std::vector<const JsonTree*> steps = StepsOf(component, "processors");
  for (const JsonTree* step : steps) {
    const std::string type = TextOf(*step, "type");
    if (type == "TemplateProcessing") {
      template_ = ReadTemplate(*step);
    } else if (type == "BertProcessing") {
      // With 101 and 102 as the marker ids, the text ids 7, 8 become 101, 7, 8, 102.
      template_ = {MarkerId(*step, "cls"), std::nullopt, MarkerId(*step, "sep")};
    } else {
      ThrowUnsupported("post_processor", type);
    }
  }
  // A second step would have overwritten the template of the first. Coming after the loop, this
  // error gives way to the one that names an unknown type.
  if (steps.size() > 1) throw TokenizerError("unsupported post_processor 'Sequence' of several");
}

std::vector<uint32_t> PostProcessor::Apply(const std::vector<uint32_t>& ids,
                                           bool addSpecialTokens) const {
  std::vector<uint32_t> result;
  for (const std::optional<uint32_t>& place : template_) {
    // Without special tokens only the fixed ids are dropped; a template with two empty places
    // still repeats the text's ids.
    if (!place) {
      result.insert(result.end(), ids.begin(), ids.end());
    } else if (addSpecialTokens) {
      result.push_back(*place);
    }
  }
  return result;
}

}  // namespace tamb::subword
