/* A host written in C, which uses nothing but the public header. */

#include <stddef.h>
#include <string.h>

#include "orko_tamb_agent.h"

/* Leaves the calling function with the text of the failed condition, so it fits functions that
   return const char*. It expands to a bare if, and an else written after it would bind to that. */
#define REQUIRE(condition) \
  if (!(condition)) return #condition

static const char* PlayStillFrames(void* agent) {
  int32_t one = 1, five = 5, absent = 0, top = 4;
  int32_t food[] = {0, 0, 0, 0, 1};
  float sure = 1, confs[] = {0, 0, 0, 0, 1}, motion[2] = {0};
  uint8_t pixels[6] = {0};
  QSodResult nothingSalient = {0};
  /* An NV21 image of 2 x 2 pixels has four brightness bytes followed by two colour bytes, hence
     the second plane at pixels + 4 and six bytes in total. Members not named here are zero. */
  const QTambAgentInArgs still = {.image = {kQIFormatNV21, 2, 2, {pixels, pixels + 4}, {2, 2}},
                                  .aiSceneResult = {1, &top, &sure, &five, confs, food, &one, &sure,
                                                    &absent, &one, &sure, &absent},
                                  .aiCSResult = {1, &one, &sure, &absent},
                                  .gyroStableFlag = true,
                                  .uiZoomRatio = 1,
                                  .draxoLiteBlockMV = {1, 1, motion},
                                  .recommendAbility = true,
                                  .sodResult = &nothingSalient};

  QTambAgentOutArgs out = {NULL};
  for (int i = 1; i <= 8; ++i) {
    QTambAgentInArgs in = still;
    /* Stamps are in microseconds, so the frames lie 0.1 s apart, and the eighth, at 0.8 s, has to
       show the Recommended state. */
    in.timeStamp = i * 100000;
    REQUIRE(orkoTambAgentProcess(agent, &in, &out) == kQRetOk);
  }
  /* The text outlives every call but the next frame's. */
  REQUIRE(orkoTambAgentAbort(agent) == kQRetOk);
  REQUIRE(orkoTambAgentUninit(agent) == kQRetOk);
  REQUIRE(strstr(out.outputJsonInfo, "\"AgentState\":\"Recommended\""));
  REQUIRE(strstr(out.outputJsonInfo, "\"Title\":\"Food mode\""));
  return "";
}

/* Calls every function. Answers the first expectation that failed, or an empty text. */
const char* RunHostInC(const QTambAgentCreateArgs* createArgs) {
  const QTambAgentVersion* version = orkoTambAgentGetVersion();
  REQUIRE(version->major == 1 && version->minor == 5);
  REQUIRE(version->revision == 6 && version->build == 10);
  REQUIRE(orkoTambAgentSetLogLevel(NULL, 0) == kQRetOk);

  void* agent = orkoTambAgentCreate(createArgs);
  REQUIRE(agent);
  int32_t on = 1, value = 42;
  const QTambAgentInitArgs initArgs = {0};
  REQUIRE(orkoTambAgentSetParam(agent, kQParamRunEcho, &on) == kQRetOk);
  /* The call is expected to succeed without touching value: 42 differs from the 1 set before, so a
     write of that setting would show. */
  REQUIRE(orkoTambAgentGetParam(agent, kQParamRunEcho, &value) == kQRetOk && value == 42);
  REQUIRE(orkoTambAgentInit(agent, &initArgs) == kQRetOk);
  REQUIRE(orkoTambAgentGetLastError(agent) == NULL);

  const char* failure = PlayStillFrames(agent);
  /* The agent is destroyed whether or not the frames passed; the failure text is a string literal
     and outlives it. */
  orkoTambAgentDestory(agent);
  return failure;
}
