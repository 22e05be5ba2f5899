// A small host: plays a scripted preview through the agent and prints what changes.
//
//   preview_host CONFIG_FOLDER LANGUAGE...

#include <json/json.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "orko_tamb_agent.h"
#include "scripted_preview.h"
#include "stand_ins.h"

namespace {

using example::ScriptedPreview;
using Agent = std::unique_ptr<void, decltype(&orkoTambAgentDestory)>;

Agent CreateAgent(const char* folder, const char* language) {
  QTambAgentCreateArgs createArgs{};
  createArgs.xmlPath = folder;
  createArgs.caseName = "example";
  createArgs.previewWorkSpace = folder;
  createArgs.useVLM = true;
  createArgs.systemLanguage = language;
  Agent agent(orkoTambAgentCreate(&createArgs), orkoTambAgentDestory);

  const QTambAgentInitArgs initArgs{};
  if (!agent || orkoTambAgentInit(agent.get(), &initArgs) != kQRetOk) agent.reset();
  return agent;
}

// One frame in, one JSON object out. The text is the agent's, and good until the next frame.
Json::Value Process(const Agent& agent, const QTambAgentInArgs& frame) {
  QTambAgentOutArgs out{};
  orkoTambAgentProcess(agent.get(), &frame, &out);  // A failure is also told under "ErrorMsg".
  Json::Value answer;
  Json::Reader().parse(out.outputJsonInfo, answer);
  return answer;
}

// The output writes its measures as texts.
float Number(const Json::Value& text) { return std::stof(text.asString()); }

example::Guide ReadGuide(const Json::Value& composition) {
  const Json::Value& target = composition["TargetPoint"];
  const Json::Value& now = composition["NowPoint"];
  return {Number(target[0]) - Number(now[0]), Number(target[1]) - Number(now[1]),
          Number(composition["NowRadius"]) / Number(composition["TargetRadius"]),
          Number(composition["TargetPitch"]) - Number(composition["NowPitch"])};
}

// The camera's user interface: it shows the agent's answers and reacts to them.
class Viewfinder {
 public:
  explicit Viewfinder(ScriptedPreview& preview) : preview_(preview) {}

  void Show(const Json::Value& answer) {
    Tell("error", answer["ErrorMsg"].asString());
    Tell("greeting", answer["VLMGreeting"].asString());
    Tell("state", answer["AgentState"].asString());
    if (answer["SODDetect"].asBool()) preview_.DetectSalientObjects();
    if (answer["GetEchoInfo"].asBool()) preview_.SendPreferences(example::PreferenceHistory());
    if (answer.isMember("EventTracking")) ShowCards(answer["RecommendResults"]);

    waiting_ = answer["AgentState"] == "Recognizing" && answer["vlmcreateReady"].asBool();
    if (picked_ >= 0 && answer["PickedIndex"] == picked_) ShowPickedCard(answer);
  }

  bool waiting() const { return waiting_; }
  bool framed() const { return framed_; }

 private:
  // The user taps the first card that offers to guide them.
  void ShowCards(const Json::Value& cards) {
    for (const Json::Value& card : cards) {
      const Json::Value& zoom = card["RecommendComposition"]["TargetUiZoomRatio"];
      char zoomText[32] = "";
      if (zoom.isString()) std::snprintf(zoomText, sizeof zoomText, ", at %.1fx", Number(zoom));
      Tell("card " + card["Index"].asString(), card["Title"].asString() + zoomText);
      if (picked_ < 0 && card["AlgNeedGuiding"].asBool()) picked_ = card["Index"].asInt();
    }
    if (picked_ < 0) return;
    Tell("user", "picks card " + std::to_string(picked_));
    preview_.Pick(picked_);
    preview_.StartGuidance();
  }

  void ShowPickedCard(const Json::Value& answer) {
    const std::string cardText = answer["Thinking"]["CardCOD"].asString();
    waiting_ = cardText.empty();
    if (waiting_) return;
    Tell("card text", cardText);
    Tell("guide", answer["GuidingThinking"].asString());

    // The guide is drawn for as long as the picture is not yet right.
    const Json::Value& composition = answer["RecommendResults"][picked_]["RecommendComposition"];
    framed_ = guided_ && composition.isMember("Box") && !composition.isMember("TargetPoint");
    guided_ = composition.isMember("TargetPoint");
    if (guided_) preview_.Follow(ReadGuide(composition));
    if (framed_) Tell("user", "takes the picture");
  }

  // Prints a text unless it is what was last told of the same subject.
  void Tell(const std::string& subject, const std::string& text) {
    if (text.empty() || text == told_[subject]) return;
    told_[subject] = text;
    std::printf("%5.2f s  %-10s %s\n", preview_.Seconds(), subject.c_str(), text.c_str());
  }

  ScriptedPreview& preview_;
  std::map<std::string, std::string> told_;
  int picked_ = -1;
  bool waiting_ = false;
  bool guided_ = false;
  bool framed_ = false;
};

bool Play(const Agent& agent) {
  using namespace std::chrono_literals;
  ScriptedPreview preview;
  Viewfinder viewfinder(preview);
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!viewfinder.framed()) {
    if (preview.Seconds() > 20 || std::chrono::steady_clock::now() > deadline) return false;
    viewfinder.Show(Process(agent, preview.Frame()));
    preview.MoveOn(viewfinder.waiting());
  }
  return true;
}

bool Run(const char* folder, const char* language) {
  std::printf("\nLanguage %s\n", language);
  example::SetUpStandIns(folder, language);
  const Agent agent = CreateAgent(folder, language);
  if (!agent || !example::WaitForStandInModel()) return false;
  const bool framed = Play(agent);
  orkoTambAgentUninit(agent.get());
  return framed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Usage: %s CONFIG_FOLDER LANGUAGE...\n", argv[0]);
    return EXIT_FAILURE;
  }
  // Silence, unless the user has set a level. On a phone this is a system property.
  setenv("VENDOR_ORKO_TAMB_AGENT_LOG_LEVEL", "0", /*overwrite=*/0);

  std::printf("%s\n", orkoTambAgentGetVersion()->versionText);
  std::puts("The model is a scripted stand-in, and the embedding network is untrained.");
  for (int i = 2; i < argc; ++i) {
    if (Run(argv[1], argv[i])) continue;
    std::fprintf(stderr, "The preview in %s did not reach a framed picture.\n", argv[i]);
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
