// The texts of attributes as numbers and lists. `Number` is int32_t or float.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamb {

// The decimal number that the text begins with, after any white space. Nothing when there is none
// or it does not fit the type.
template <typename Number>
std::optional<Number> LeadingNumber(std::string_view text);

// The number that "%f" of scanf reads from the text: its input item is the longest start, after any
// white space, that is or could still grow into a number, and when that item is not a number itself
// there is none. So "0x", "1e" and "infin" give nothing, where strtof would read 0, 1 and inf.
std::optional<float> ScannedFloat(std::string_view text);

// Appends the numbers of "1,2,3". Empty places are skipped; any other character ends the list with
// an error in the log.
template <typename Number>
void _StringToNumberVector(std::string_view text, std::vector<Number>& list);

// Appends the pieces between the separators, untrimmed. An empty piece ends the splitting and
// whatever remains is the last piece: "a,,b" gives "a" and ",b", and "a," gives "a" and "".
void SplitList(std::string_view text, std::vector<std::string>& list, char separator);

// As SplitAll, but a separator at the very end only closes the last piece.
std::vector<std::string> SplitTerminated(std::string_view text, char separator);

}  // namespace tamb
