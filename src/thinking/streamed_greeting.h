// Whether the first line of the model's answer is fit to greet the user with.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "thinking/black_list.h"

namespace tamb {

// The line without opening quotes and brackets and without blanks around it. Nothing for a line
// that is empty, has more than `limit` code points, holds an emoji, reads like an item of a list or
// is forbidden. The line may hold any bytes.
std::optional<std::string_view> ExtractGreeting(std::string_view line, int32_t limit,
                                                const BlackList& blackList);

}  // namespace tamb
