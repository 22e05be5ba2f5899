// This program is not linked to the stand-in, so it runs like a phone without the model's library.
#include <gmock/gmock.h>

#include "interface/vlm_symbols.h"
#include "support/sandbox.h"
#include "support/thinking_frame.h"
#include "thinking/thinking_node.h"
#include "utils/text.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Checks how the agent copes when the model's library cannot be loaded or lacks its functions. At
// the lower level, TambAgentVLMSymbols logs the cause and its calls then return a null handle or
// kQRetFailed. Above it, a ThinkingNode still completes its turn, with an answer from the
// configuration in place of the model's. The second case here is a library that does load but has
// none of the model's functions.
TEST(ModelLibrary, RefusesEveryCallWhenMissingOrIncomplete) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"libno_such_model.so", "TambAgentVLMSymbols failed to dlopen libno_such_model.so! "},
      {"libm.so.6", "dlsym(orkoPreviewLLMCreate) failed! "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    LogCapture log;
    const TambAgentVLMSymbols library(c.file);
    EXPECT_THAT(log.Take(), HasSubstr(c.message));
    EXPECT_EQ(library.Create(nullptr), nullptr);
    EXPECT_EQ(library.Init(nullptr, nullptr), kQRetFailed);
    EXPECT_EQ(library.Query(nullptr, nullptr), kQRetFailed);
    EXPECT_EQ(library.Deinit(nullptr), kQRetFailed);
    EXPECT_EQ(library.Destroy(nullptr), kQRetFailed);
  }
}

TEST(ModelLibrary, WithoutItTurnsFallBackAndItIsLookedForOnce) {
  ThinkingFrame frame;
  frame.config.dynamicPromptParam.useDynamicType = 2;
  frame.config.sceneDescribe = {"a fine view"};
  // The failed lookup is logged once for both agents, so the capture has to be open before the
  // first node exists.
  LogCapture log;
  for (int agent = 0; agent < 2; ++agent) {
    SCOPED_TRACE(testing::Message() << "agent " << agent);
    ThinkingNode node({}, true);
    // Ready does not mean that a model is there: the node must still let the turn go on so that it
    // can fall back.
    EXPECT_TRUE(node.IsVLMReady());
    node.VLMProcess(frame);
    EXPECT_EQ(node.GetProcessState(), VLMProcessState::kDone);
    // With a single description configured, the fallback answer is known exactly.
    EXPECT_THAT(node.GetVLMAnswerList(), ElementsAre("a fine view"));
    EXPECT_TRUE(node.IsVLMFallback());
    EXPECT_EQ(node.GetGreeting(), "");
  }
  const std::string text = log.Take();
  EXPECT_EQ(CountSubstring(text, "failed to dlopen liborko_preview_llm.so!"), 1);
  EXPECT_EQ(CountSubstring(text, "At last vlmCreateInitSuccess = 0!"), 2);
}

}  // namespace
}  // namespace tamb::test
