/*
 * Writes a small work space with Chinese and English labels, then scripts one scene answer and two
 * follow-up answers. Each line of the scene answer between greeting and summary has to equal a
 * label in the table, so change both together.
 */
#include "stand_ins.h"

#include "stand_in_model.h"
#include "tiny_workspace/tiny_workspace.h"

namespace example {

void SetUpStandIns(const std::string& folder, const std::string& language) {
  tamb::tiny::WriteWorkspace(
      folder, {{"主体", {"人物", "食物", "a person", "food"}},
               {"背景", {"公园", "街道", "a park", "a street"}},
               {"光影", {"正午强光", "柔和的侧光", "harsh noon light", "soft side light"}},
               {"色彩", {"暖色", "冷色", "warm colours", "cool colours"}},
               {"线条", {"曲线", "直线", "curves", "straight lines"}},
               {"氛围", {"轻松", "庄重", "relaxed", "solemn"}}});

  // The first answer: greeting, subject, background, light, colour, lines, mood and summary.
  const char* scene =
      language.rfind("zh", 0) == 0
          ? "午后的阳光正好\n人物\n公园\n柔和的侧光\n暖色\n曲线\n轻松\n女孩站在洒满阳光的公园里"
          : "Lovely light this afternoon\na person\na park\nsoft side light\nwarm colours\ncurves\n"
            "relaxed\nA woman stands in a sunlit park";
  // Comes first because it forgets any earlier script. Of the standing replies set next, the
  // newest match wins, so the order of these calls matters.
  stand_in_model::Reset();
  stand_in_model::SetStandingReply("", {scene});
  stand_in_model::SetStandingReply("用户选了", {"虚化身后的树影，让笑容成为主角。"});
  stand_in_model::SetStandingReply("选一种色调", {"暖阳\n金色的光线配上暖调，更有午后的味道"});
}

bool WaitForStandInModel() { return stand_in_model::WaitUntilCreated(); }

// The content value is JSON within a JSON string, so its quotes stay escaped even in the raw
// literal.
const char* PreferenceHistory() {
  return R"({"moduleResults": [{"moduleType": "CAMERA", "items": [{"content":)"
         R"( "{\"H_global\": {\"暖调\": 0.6, \"Warm\": 0.6, \"原色\": 0.2, \"Natural\": 0.2},)"
         R"( \"H_scene\": {}, \"positive_count\": {\"暖调\": 5, \"Warm\": 5}}"}]}]})";
}

}  // namespace example
