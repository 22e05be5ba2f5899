// Finds most under ThreadSanitizer.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "sample_folder.h"
#include "stand_in_model.h"
#include "support/agent.h"
#include "support/frame_builder.h"

namespace tamb::test {
namespace {

using Jobs = std::vector<std::function<void()>>;

void RunSideBySide(const Jobs& jobs) {
  std::vector<std::thread> threads(jobs.begin(), jobs.end());
  for (std::thread& thread : threads) thread.join();
}

// A camera with a still view of one person, whose threads share an agent and a clock.
class Camera {
 public:
  explicit Camera(const std::string& folder)
      : agent_({folder.c_str(), "threads", folder.c_str(), true, "zh"}) {
    view_.Picture(480, 360)
        .Person({276, 140, 319, 291}, {276, 140, 319, 216}, {288, 140, 306, 162})
        .Face({288, 140, 306, 162})
        .Salient({276, 140, 319, 291})
        .Pick(0);
  }

  // Reads the output, so no other thread may send frames meanwhile.
  void ResetAndPlayUntil(const char* sign) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    Send(/*reset=*/true);
    while (!std::strstr(Send(), sign)) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << sign;
      std::this_thread::yield();
    }
  }

  // Often enough for several cycles, each with guidance and a follow-up turn if it lasts that long.
  void Play(int resetEvery) {
    for (int frame = 1; frame <= 60; ++frame) Send(frame % resetEvery == 0, /*guided=*/true);
  }

  void MakeOtherCalls() {
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(testing::Message() << "round " << round);
      EXPECT_EQ(agent_.SetSwitch(kQParamRunEcho, round % 2), kQRetOk);
      EXPECT_EQ(agent_.SetDumpDir("nowhere"), kQRetOk);
      EXPECT_EQ(orkoTambAgentAbort(agent_.handle()), kQRetOk);
      EXPECT_EQ(orkoTambAgentSetLogLevel(agent_.handle(), 0), kQRetOk);
      EXPECT_EQ(orkoTambAgentUninit(agent_.handle()), kQRetOk);
      EXPECT_EQ(agent_.Init(), kQRetOk);
    }
  }

 private:
  const char* Send(bool reset = false, bool guided = false) {
    QTambAgentInArgs in = view_;
    in.timeStamp = clock_ += 100'000;
    in.resetAgent = reset;
    in.guidingComposition = guided;
    in.current_interaction_turn = guided;
    QTambAgentOutArgs out{};
    EXPECT_EQ(orkoTambAgentProcess(agent_.handle(), &in, &out), kQRetOk);
    return out.outputJsonInfo;
  }

  FrameBuilder view_;
  std::atomic<int64_t> clock_ = 0;
  Agent agent_;
};

// When the model is being made, has just been asked, has just answered so that the embedding
// begins, and when there are cards.
constexpr const char* kMoments[] = {"Unstable", R"("vlmcreateReady":true)", R"("vlmRunReady":true)",
                                    R"("RecommendResults":[{)"};

TEST(Threads, AgentsAreCalledResetAndDestroyedWhileTheirWorkIsUnderWay) {
  constexpr int kAgents = 3;
  constexpr int kRounds = 2;
  const SampleFolder folder;
  stand_in_model::Reply reply{"你好\n人物\n公园\n柔和的侧光\n暖色\n曲线\n轻松\n公园里的女孩"};
  reply.fromOwnThread = true;
  stand_in_model::SetStandingReply("", reply);

  const auto useAgents = [&] {
    for (int round = 0; round < kRounds; ++round) {
      for (const char* moment : kMoments) {
        Camera(folder.path()).ResetAndPlayUntil(moment);

        Camera camera(folder.path());
        camera.ResetAndPlayUntil(moment);
        camera.ResetAndPlayUntil(moment);
        RunSideBySide(
            {[&] { camera.Play(17); }, [&] { camera.Play(40); }, [&] { camera.MakeOtherCalls(); }});
        camera.ResetAndPlayUntil(moment);
      }
    }
  };
  RunSideBySide(Jobs(kAgents, useAgents));

  const stand_in_model::Calls calls = stand_in_model::GetCalls();
  EXPECT_EQ(calls.creates, 2 * kAgents * kRounds * static_cast<int>(std::size(kMoments)));
  EXPECT_EQ(calls.destroys, calls.creates);
  EXPECT_GT(calls.queries, 0);
}

}  // namespace
}  // namespace tamb::test
