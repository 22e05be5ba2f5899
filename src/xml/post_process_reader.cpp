#include <utility>

#include "xml/readers.h"
#include "xml/value_syntax.h"

namespace tamb {
namespace {

// "a@b|c" gives the word lists (a, b) and (c).
void _ParseWordListElements(ConfigElement parent, const char* name,
                            std::vector<std::vector<std::string>>& wordLists) {
  std::vector<std::string> items;
  for (const ConfigElement node : parent.Children(name))
    node.ReadList("value", items, kTextSeparator);
  for (const std::string& item : items) {
    if (!item.empty()) wordLists.push_back(SplitTerminated(item, '@'));
  }
}

void _ParseBlackWhiteParam(ConfigElement section, std::vector<_QBlackWhiteParam_>& list) {
  for (const ConfigElement node : section.Children("BlackWhiteParam")) {
    _QBlackWhiteParam_ param;
    node.Read("key_id", param.keyId);
    LOGD("param.keyId = %s!", param.keyId.c_str());
    if (param.keyId.empty()) {
      LOGW("BlackWhiteParam key id empty!");
      continue;
    }
    _ParseWordListElements(node, "Black", param.blackWordLists);
    _ParseWordListElements(node, "White", param.whiteWordLists);
    list.push_back(std::move(param));
  }
}

void _ParseCSAppendParam(ConfigElement section, _QCSAppendParam_& append) {
  const ConfigElement node = section.Child("CSAppendParam");
  if (!node) {
    LOGD("No such node of CSAppendParam!");
    return;
  }
  node.Read("use", append.addCSWhenNoResult);
  node.ReadList("nums", append.noResultCSNums);
  node.ReadList("num_weights", append.numWeightList);
  node.ReadList("color_style", append.noResultCSList);
  node.ReadList("ability", append.noResultAbilityList);
  node.ReadList("weights", append.weightList);
  LOGD("csAppendParam.addCSWhenNoResult = %d!", append.addCSWhenNoResult);
  LogList("noResultCSNums", append.noResultCSNums);
  LogList("numWeightList", append.numWeightList);
  LogList("noResultCSList", append.noResultCSList);
  LogList("noResultAbilityList", append.noResultAbilityList);
  LogList("weightList", append.weightList);
}

}  // namespace

void _ParseAbilityCSPostProcessParam(ConfigElement root, _QAbilityCSPostProcessParam_& param) {
  LOGD("[@@@@] _ParseAbilityCSPostProcessParam ....");
  if (const ConfigElement section = root.Child("AbilityCSPostProcessParam")) {
    section.ReadChild("UseBlackWhite", "value", param.useBlackWhite);
    LOGD("useBlackWhite = %d!", param.useBlackWhite);
    _ParseBlackWhiteParam(section, param.blackWhiteParamList);
    _ParseCSAppendParam(section, param.csAppendParam);
  }
  LOGD("[@@@@] _ParseAbilityCSPostProcessParam finish ....");
}

}  // namespace tamb
