/* A host that scripts/check_install.sh builds against the installed library alone: it shows a still
 * plate of food to an agent of the sample configuration, and expects cards.
 *
 *   host CONFIG_FOLDER
 *
 * Prints nothing when the agent recommends; else what it expected and the agent's last answer. */

#include <stdio.h>
#include <string.h>

#include "orko_tamb_agent.h"

enum { kFoodScene = 4, kSceneClasses = 24, kFrames = 90 };

static int Fail(const char* expected, const char* answer) {
  /* The agent's answers end in a line feed. */
  fprintf(stderr, "host: expected %s\nhost: the last answer was %s", expected,
          answer ? answer : "none\n");
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 2) return Fail("one argument, the configuration folder", NULL);

  /* Every classification has one time. The scenes have 24 classes, of which food is present. */
  int32_t one = 1, classes = kSceneClasses, food = kFoodScene, absent = 0;
  int32_t scenes[kSceneClasses] = {[kFoodScene] = 1};
  float sure = 0.9f, confidences[kSceneClasses] = {[kFoodScene] = 0.9f}, motion[2] = {0};
  uint8_t pixels[6] = {0};
  QSodResult nothingSalient = {0};
  QTambAgentInArgs frame = {.image = {kQIFormatNV21, 2, 2, {pixels, pixels + 4}, {2, 2}},
                            .aiSceneResult = {1, &food, &sure, &classes, confidences, scenes, &one,
                                              &sure, &absent, &one, &sure, &absent},
                            .aiCSResult = {1, &one, &sure, &absent},
                            .gyroStableFlag = true,
                            .uiZoomRatio = 1,
                            .draxoLiteBlockMV = {1, 1, motion},
                            .recommendAbility = true,
                            .recommendStyleCls = true,
                            .sodResult = &nothingSalient};

  QTambAgentCreateArgs create = {argv[1], "install_check", argv[1], false, "en"};
  const QTambAgentInitArgs init = {0};
  void* agent = orkoTambAgentCreate(&create);
  if (!agent) return Fail("a handle from orkoTambAgentCreate", NULL);
  orkoTambAgentSetLogLevel(agent, 1); /* Errors only, unless the property says otherwise. */
  if (orkoTambAgentInit(agent, &init) != kQRetOk) return Fail("orkoTambAgentInit to succeed", NULL);

  /* Three seconds of a still phone, 30 frames a second. */
  QTambAgentOutArgs out = {0};
  for (int i = 0; i < kFrames; ++i) {
    frame.timeStamp = 1000000 + i * 33333;
    if (orkoTambAgentProcess(agent, &frame, &out) != kQRetOk) {
      return Fail("orkoTambAgentProcess to succeed", out.outputJsonInfo);
    }
  }
  int failed = 0;
  if (!strstr(out.outputJsonInfo, "\"AgentState\":\"Recommended\"")) {
    failed = Fail("\"AgentState\":\"Recommended\"", out.outputJsonInfo);
  } else if (!strstr(out.outputJsonInfo, "\"ErrorMsg\":\"\"")) {
    failed = Fail("an empty \"ErrorMsg\"", out.outputJsonInfo);
  } else if (!strstr(out.outputJsonInfo, "\"RecommendResults\":[{\"")) {
    failed = Fail("a card", out.outputJsonInfo);
  }
  if (orkoTambAgentUninit(agent) != kQRetOk) failed = Fail("orkoTambAgentUninit to succeed", NULL);
  orkoTambAgentDestory(agent);
  return failed;
}
