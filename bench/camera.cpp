#include "camera.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "stand_ins.h"

namespace bench {
namespace {

// The modes differ in their zoom, so that none of their cards is a duplicate.
std::string ExtraMode(int number) {
  const std::string id = std::to_string(number);
  return R"(<Ability key_id="mode_)" + id + R"(" priority="6" target_ui_zoom="2.)" + id + R"(">
    <Condition>
      <AiSceneCondition ai_cls="4,0@4" ai_conf="0.6,0.6@1"/>
      <AiCSCondition ai_cls="1@4" ai_conf="0.5@1"/>
      <FaceCondition num="1@1" t_area_ratio="0@0" b_area_ratio="0@0" s_area_ratio="0@0"/>
      <LuxIndexCondition lux_index="100:400"/>
    </Condition></Ability>)";
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);  // Throws when the sample no longer has it.
}

}  // namespace

void WriteWorkSpace(int extraModes) {
  std::ifstream sample(SAMPLE_CONFIG);
  std::string config(std::istreambuf_iterator<char>(sample), {});
  if (extraModes > 0) {
    std::string modes, titles;
    for (int i = 0; i < extraModes; ++i) {
      modes += ExtraMode(i);
      titles += R"(<Ability name="专业拍摄" key_id="mode_)" + std::to_string(i) + R"("/>)";
    }
    Replace(config, "</AbilityConfig>", modes + "</AbilityConfig>");
    Replace(config, "</Immediate>", titles + "</Immediate>");
    // The sample's limits would cut the extra load away, so they rise with it, for example from 6
    // cards to 8.
    Replace(config, R"(<Group id="0" count="4"/>)", R"(<Group id="0" count="1000"/>)");
    Replace(config, R"(<MaxRecommendNum value="6"/>)", R"(<MaxRecommendNum value="8"/>)");
    Replace(config, R"(max_size="128")", R"(max_size="256")");
  }
  example::SetUpStandIns(WORK_SPACE, "zh");
  // The temporary stream closes with this statement, so the file is complete before an agent is
  // created.
  std::ofstream(WORK_SPACE "/TambAgentConfig.xml") << config;
}

void* CreateAgent() {
  setenv("VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL", "0", /*overwrite=*/0);
  const QTambAgentCreateArgs args{WORK_SPACE, "bench", WORK_SPACE, true, "zh"};
  return orkoTambAgentCreate(&args);
}

Camera::Camera(int extraModes) : motionVectors_(size_t{2} * 32 * 24) {
  WriteWorkSpace(extraModes);
  agent_ = CreateAgent();
  const QTambAgentInitArgs initArgs{};
  orkoTambAgentInit(agent_, &initArgs);
  example::WaitForStandInModel();

  preview_.DetectSalientObjects();
  preview_.SendPreferences(example::PreferenceHistory());
  frame = preview_.Frame();
  // The scripted preview begins with a moving phone. This flag and the zeroed 32x24 field, two
  // floats a block, replace that motion.
  frame.gyroStableFlag = true;
  frame.draxoLiteBlockMV = {32, 24, motionVectors_.data()};
}

Camera::~Camera() { orkoTambAgentDestory(agent_); }

double Camera::Step() {
  frame.timeStamp += 33'333;
  QTambAgentOutArgs out{};
  const auto start = std::chrono::steady_clock::now();
  orkoTambAgentProcess(agent_, &frame, &out);
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  output_ = out.outputJsonInfo;
  return took.count();
}

int Camera::CardCount() const {
  constexpr std::string_view kKey = R"("RecommendResultNum":)";
  // The key must be in the output. Reading stops at the first character that is no digit, so "8,"
  // gives 8.
  return std::atoi(output_.data() + output_.find(kKey) + kKey.size());
}

void Camera::StepUntil(std::string_view text) {
  // Gives up after 333 s on the frames' clock, which is at least 5 s of sleep.
  for (int frames = 0; frames < 10'000; ++frames) {
    Step();
    if (Says(text)) return;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  throw std::runtime_error("the agent never said " + std::string(text));
}

}  // namespace bench
