// Texts that several nodes compare or hand to the host. Comparisons are exact.
#pragma once

#include <string_view>

namespace tamb {

enum class AgentState { kUnstable, kRecognizing, kRecommending, kRecommended };

constexpr const char* NameOf(AgentState state) {
  constexpr const char* kNames[] = {"Unstable", "Recognizing", "Recommending", "Recommended"};
  return kNames[static_cast<int>(state)];
}

inline constexpr char kNoCompositionGuide[] = "NoCompositionGuide";
inline constexpr char kCompositionGuideWait[] = "CompositionGuideWait";
inline constexpr char kCompositionGuiding[] = "CompositionGuiding";
inline constexpr char kCompositionGuideSuccess[] = "CompositionGuideSuccess";
inline constexpr char kDoNotShowThinking[] = "DoNotShowThinking";

// Keys of the modes that get special treatment.
inline constexpr char kPortraitMode[] = "tool_03";
inline constexpr char kPortraitMode2[] = "tool_03_2";
inline constexpr char kPortraitMode3[] = "tool_03_3";
inline constexpr char kPortraitMode20[] = "tool_03_20";
inline constexpr char kPromptPresetMode[] = "tool_18";
inline constexpr char kGeneratedImageMode[] = "tool_19";
inline constexpr char kDefaultMode[] = "default";

// The boxes of a person.
inline constexpr char kFaceBox[] = "face";
inline constexpr char kBodyBox[] = "body";
inline constexpr char kHalfBodyBox[] = "bodyAF";

inline constexpr char kConfigFileStem[] = "/TambAgentConfig";
inline constexpr char kConfigFileExtension[] = ".xml";
inline constexpr char kEnglish[] = "en";

constexpr bool IsChinese(std::string_view language) {
  return language.empty() || language == "zh" || language == "zh_CN";
}

}  // namespace tamb
