// The card that the user picked, as the host names it in a JSON text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "utils/json_text.h"

namespace tamb {

class PickedResult {
 public:
  // Takes the frame's text, which may be null. The host repeats it frame after frame, so it is
  // parsed only when it changes.
  void Read(const char* text);

  // Nothing is picked. A text that names no index is not empty, as long as it is an object.
  bool empty() const { return !pick_.index; }

  // -1 when there is none. It need not be the index of a card.
  int32_t index() const { return pick_.index.value_or(-1); }

 private:
  struct Pick {
    std::optional<int32_t> index;
    bool lacksIndexMember = false;
  };

  Pick Parse(std::string_view text);

  JsonTextReader reader_;
  std::string text_;
  Pick pick_;
};

}  // namespace tamb
