/*
 * Writes a small configuration to disk, starts an agent on it and feeds it frames a tenth of a
 * second apart. ConfigXml puts a test's additions in front of the fixed sections, and Start writes
 * the result and replaces the agent, so changes to `config` or `args` reach an agent only through
 * Start, which must also come before the first frame. Play, RunTo and Request all go through Next,
 * which leaves the answer in `last`; the references they return therefore show the newest frame,
 * not the one they were obtained for.
 */
#include "flow/flow_rig.h"

#include <chrono>
#include <map>
#include <thread>

namespace tamb::test {
namespace {

// A stability check that holds after so many frames in a row.
std::string After(int frames, const std::string& check) {
  // For example, After(3, "KeepStable") gives a window of 3 with the threshold '3@1'.
  const std::string n = std::to_string(frames);
  return "<" + check + "><SmoothCondition w_size='" + n + "' s_type='2' s_th='" + n + "@1'/></" +
         check + ">";
}

// The number before the @ in each scene condition has to agree with the scene constants in
// flow_rig.h. Cards come in order of priority, so tool_03 stands before night and night before
// food.
constexpr char kModes[] = R"(
  <AbilitySwitchSmooth><SmoothCondition w_size='9' s_type='2' s_th='1@1'/></AbilitySwitchSmooth>
  <Ability key_id='tool_13' priority='0' bird_detected='true'/>
  <Ability key_id='tool_03' priority='1'>
    <Condition><AiSceneCondition ai_cls='0@4'/></Condition>
  </Ability>
  <Ability key_id='night' out_id='night_out' priority='2' effective='true' target_ui_zoom='2'
           bokeh_degree='f2' flash_state='off' cs_style='dark' mode='long'>
    <Condition><AiSceneCondition ai_cls='3@4'/></Condition>
  </Ability>
  <Ability key_id='food' priority='3'>
    <Condition><AiSceneCondition ai_cls='4@4'/></Condition>
  </Ability>
  <Ability key_id='tool_18' priority='4'>
    <Condition><AiSceneCondition ai_cls='5@4'/></Condition>
  </Ability>
  <Ability key_id='tool_19' priority='5'/>
  <Ability key_id='default' priority='9'/>)";

// Class 1 is kVividStyle. Neither style lists food under supportAbility, so a food card has no
// colour style. The key_ids are used again in kThinking to find the words for titles and
// descriptions.
constexpr char kLooks[] = R"(
  <ColorStyleConfig>
    <ColorStyleSmooth><SmoothCondition w_size='9' s_type='2' s_th='1@1'/></ColorStyleSmooth>
    <ColorStyle key_id='vivid' supportAbility='night,default' effective='true'>
      <Condition><AiCSCondition ai_cls='1@4'/></Condition>
    </ColorStyle>
    <ColorStyle key_id='film' supportAbility='night,default'>
      <Condition><AiCSCondition ai_cls='2@4'/></Condition>
    </ColorStyle>
  </ColorStyleConfig>
  <SpotLightConfig>
    <SpotLightSmooth><SmoothCondition w_size='9' s_type='2' s_th='1@1'/></SpotLightSmooth>
    <SpotLight key_id='star' name='starry' supportAbility='night'/>
  </SpotLightConfig>)";

// The zoom levels give 50 / 25 = 2, which is also what the crop needs: five heads of 0.1 are half
// the picture.
constexpr char kComposition[] = R"(
  <PortraitZoomParam base_focal_mm='25' zoom_levels_mm='25,50'/>
  <GuidingSuccessTimeTh value='2@1'/>
  <AIGCParams><Greetings value='Painted for you'/></AIGCParams>
  <MODParam>
    <MaxBox order='body'/>
    <MinBox order='face'/>
    <CropStrategiesH><CropStrategy name='half' h_ratio='5' anchor_y='0.3'/></CropStrategiesH>
    <CompositionFactorConf><AIGCEntryClsConf value='0.5'/></CompositionFactorConf>
  </MODParam>
  <Thinking>
    <GuidingThinking><PosNotOK value='Move'/></GuidingThinking>
    <Finish value='Perfect' type='9'/>
  </Thinking>)";

// A split count of 7 fits answers with seven line breaks, thus eight parts, as in kSceneAnswer.
// Ability2Prompt supplies the word for the card in SecondTurnPrompt: for tool_03 the question is
// "Why portrait?".
constexpr char kThinking[] = R"(
  <VLMSplitTag value='&#10;' count='7'/>
  <VLMEndFlag value='.'/>
  <SentenceEnd value='.'/>
  <LineSep value=' '/>
  <DynamicPrompt use='2'>
    <Template2 value='Scene?'/>
    <Ability2Prompt>
      <Condition src='food' dst='food'/>
      <Condition src='tool_03' dst='portrait'/>
    </Ability2Prompt>
  </DynamicPrompt>
  <SecondTurnPrompt value='Why &lt;card&gt;?'/>
  <Unstable describe='Hold still'/>
  <Recognizing describe='Looking'/>
  <SceneDescribeFallback value='Nice view'/>
  <CommonInfo mode='mode'><Card sep='+'/><Immediate connector=': '/></CommonInfo>
  <Immediate>
    <Prefix value='Try'/>
    <Ability key_id='tool_03' name='Portrait'/>
    <Ability key_id='night' name='Night'/>
    <Ability key_id='food' name='Food' value='tasty'/>
    <ColorStyle key_id='vivid' name='Vivid'/>
    <SpotLight key_id='star' name='Stars'/>
  </Immediate>
  <CardDescribe>
    <ColorStyle key_id='vivid' key_name='Vivid'/>
    <ColorStyle key_id='film' key_name='Film'/>
    <Composition key_name='half' name='Half body'/>
  </CardDescribe>)";

}  // namespace

std::string ConfigXml(const ConfigAdditions& additions) {
  const auto element = [](const std::string& name, const std::string& content) {
    return "<" + name + ">" + content + "</" + name + ">";
  };
  // All the letter strings in the tests rest on these counts: two still frames to recognise, three
  // to ask the model, or five after a re-recommend request; two moving frames to drop the state
  // and three to reset, or four and two during and after guidance.
  const std::string stillness = "<MVCondition mv='10@0' count='0@0'/>" + After(2, "Recognizing") +
                                After(3, "UnStable2Stable") + After(5, "ReRecommendStable") +
                                After(2, "KeepStable") + After(3, "Stable2UnStable") +
                                After(4, "GuidingReset") + After(2, "GuidingFinishReset");
  return element("Config", additions.root + element("StableConfig", additions.stable + stillness) +
                               element("AbilityConfig", additions.modes + kModes) + kLooks +
                               element("CompositionConfig", additions.composition + kComposition) +
                               element("Thinking", additions.thinking + kThinking));
}

// A missing member is written as "null". Members come sorted by name, so literals must list them
// in that order.
std::string TextOf(const Json::Value& value) {
  Json::FastWriter writer;
  writer.omitEndingLineFeed();
  return writer.write(value);
}

// A card without the member gives an empty string, and booleans become "true" or "false".
Texts OfCards(const Output& output, const char* key) {
  Texts texts;
  for (const Json::Value& card : output["RecommendResults"]) texts.push_back(card[key].asString());
  return texts;
}

FlowTest::FlowTest() {
  // The model's state is shared by all tests in the process, so it is cleared before the replies
  // are set.
  stand_in_model::Reset();
  stand_in_model::SetStandingReply("Scene", {kSceneAnswer});
  // Without the empty salient result the agent would keep asking for one and never reach its
  // cards.
  frame.Scene(kFoodScene, 0.9f).Salient({});
}

// Lets go of a held model, for which the agent's destruction would wait.
FlowTest::~FlowTest() { stand_in_model::Reset(); }

void FlowTest::Start() {
  dir.Write("TambAgentConfig.xml", ConfigXml(config));
  // The same text for English, so a test can change the language and keep the configuration.
  dir.Write("TambAgentConfig_en.xml", ConfigXml(config));
  agent.emplace(args);
}

const Output& FlowTest::Next() {
  last = agent->Process(frame.Advance(0.1));
  EXPECT_TRUE(last.json.isObject()) << last.text;
  return last;
}

std::string FlowTest::Play(int frames, bool still) {
  const std::map<std::string, char> letters = {
      {"Unstable", '.'}, {"Recognizing", 'r'}, {"Recommending", 'm'}, {"Recommended", 'R'}};
  frame.Still(still);
  // A state that is not in the table makes at() throw, which fails the test.
  std::string run;
  while (frames-- > 0) run += letters.at(Next().State());
  // Movement ends with the run; frames sent afterwards are still again.
  frame.Still();
  return run;
}

const Output& FlowTest::RunTo(std::string_view state) {
  using Clock = std::chrono::steady_clock;
  // The limit is in real time, while the frame's clock moves 0.1 s per turn, so a slow model costs
  // frames. At least one frame is sent even if the state is already reached.
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (Next().State() != state && Clock::now() < deadline) std::this_thread::yield();
  EXPECT_EQ(last.State(), state);
  return last;
}

const Output& FlowTest::Request(bool QTambAgentInArgs::*request) {
  frame.args().*request = true;
  Next();
  frame.args().*request = false;
  return last;
}

void FlowTest::ShowPerson(int32_t headY) {
  // With headY 300 the head reaches from 250 to 350. The previous person is removed first, and the
  // salient result is put back so that the cycle does not wait.
  const int32_t top = headY - 50;
  frame.NoSubjects().Salient({}).Scene(kPortraitScene, 0.9f);
  frame.Person({400, top, 600, 990}, {400, top, 600, top + 400}, {450, top, 550, top + 100});
}

}  // namespace tamb::test
