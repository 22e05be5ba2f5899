#include "flow/flow_node.h"
#include "utils/files.h"
#include "utils/switches.h"
#include "utils/text.h"
#include "xml/config_file.h"

namespace tamb {
namespace {

// The interface refuses a null value; a null one from inside the agent turns the switch off.
bool IsSwitchOn(const void* pValue) { return pValue && *static_cast<const int32_t*>(pValue) > 0; }

void StoreSwitch(const char* name, bool& stored, bool on) {
  stored = on;
  LOGD("Set %s to %d", name, on);
}

}  // namespace

FlowNode::FlowNode(const QTambAgentCreateArgs& args)
    : TambAgentAbstractNode("TambAgentFlowNode"),
      caseName(OrEmpty(args.caseName)),
      systemLanguage(OrEmpty(args.systemLanguage)) {
  _CreateDumpInfoNode();
  _CreateXmlNode(args);
  serializationNode = std::make_unique<TambAgentArgsSerializationNode>(*dumpInfoNode, args);
  _CreateThinkingNode(args);
  // Neither the model's property nor the configuration's UseVlm keeps the embedding from loading.
  if (args.useVLM && args.xmlPath) _CreateEmbeddingApp(args.xmlPath);

  LOGD(
      "FlowNode caseName = %s, xmlPath is %s, previewWorkSpace = %s, useVLM = %d, "
      "systemLanguage = %s ....",
      caseName.c_str(), OrEmpty(args.xmlPath), OrEmpty(args.previewWorkSpace), args.useVLM,
      systemLanguage.c_str());
}

// The model goes first, while all that it might read is still there. No node's destructor uses
// another node.
FlowNode::~FlowNode() {
  LOGD("FlowNode release start ....");
  thinkingNode.reset();
  dumpInfoNode.reset();
  serializationNode.reset();
  recommendNode.reset();
  envDetectNode.reset();
  stableNode.reset();
  LOGD("FlowNode release success ....");
}

void FlowNode::_SetError(const char* sentence) {
  errorMsg = sentence;
  LOGE("%s", sentence);
}

void FlowNode::_CreateDumpInfoNode() {
  dumpInfoNode = std::make_unique<DumpInfoNode>();
  SetDumpDir((dumpInfoNode->dumpDir + "/" + SafeRelativePath(caseName)).c_str());
}

void FlowNode::_CreateXmlNode(const QTambAgentCreateArgs& args) {
  if (!args.xmlPath)
    return _SetError("XmlNode create failed cause pCreateArgs->xmlPath is nullptr!");

  // The choice has said already why there is no file.
  const std::optional<std::string> file = ChooseConfigFile(args.xmlPath, systemLanguage);
  if (!file) return;
  xmlNode = std::make_shared<XmlNode>(*file);
  if (xmlNode->Process() != kQRetOk) {
    LOGE("xmlNode create failed!");
    xmlNode.reset();
  }
}

void FlowNode::_CreateThinkingNode(const QTambAgentCreateArgs& args) {
  if (!args.previewWorkSpace)
    return _SetError("ThinkingNode create failed cause pCreateArgs->previewWorkSpace is nullptr!");
  if (!args.caseName)
    return _SetError("ThinkingNode create failed cause pCreateArgs->caseName is nullptr!");
  if (!xmlNode) return _SetError("ThinkingNode create failed cause xmlNode is nullptr!");

  const _QThinkingParam_& config = xmlNode->thinkingParam;
  _QVLMCreateInitParam_ param;
  param.previewWorkSpace = args.previewWorkSpace;
  param.caseName = caseName;
  param.dumpDir = dumpInfoNode->dumpDir;  // A later change of the folder does not reach the model.
  param.openDumpFlag = dumpInfoNode->GetOpenDumpFlag();
  param.vlmCreateSync = config.vlmCreateSync;
  param.greetingLimit = config.greetingLimit;
  param.greetingFallbacks = config.greetingFallbacks;
  param.greetingBlackList = config.blackList;

  const bool useVLM = IsVLMEnabled() && args.useVLM && config.useVlm != 0;
  LOGD("useVLM = %d, pCreateArgs->useVLM = %d, xmlNode->useVlm = %d!", useVLM, args.useVLM,
       config.useVlm);
  thinkingNode = std::make_unique<ThinkingNode>(std::move(param), useVLM);
}

void FlowNode::_CreateEmbeddingApp(const char* workSpace) {
  embeddingApp = std::make_unique<EmbeddingApp>(0);
  if (const int32_t result = embeddingApp->create({workSpace}); result != kQRetOk) {
    LOGE("EmbeddingApp create failed: %d", result);
    embeddingApp.reset();
    return;
  }
  LOGD("EmbeddingApp create success");
}

// Each node is tested on its own: an earlier frame may have run out of memory half-way.
void FlowNode::_CreatePipelineNodes() {
  if (xmlNode && !cacheNode)
    cacheNode = std::make_shared<CacheNode>(_QCacheNodeInitParam_{xmlNode->cacheParam.maxSize});
  if (xmlNode && !stableNode) {
    stableNode = std::make_unique<StabelNode>(
        _QStableNodeInitParam_{&xmlNode->stableParam, cacheNode.get()});
  }
  if (!colorStyleNode) colorStyleNode = std::make_shared<ColorStyleNode>();
  if (!modeSceneNode) modeSceneNode = std::make_shared<ModeSceneNode>();
  if (!spotLightNode) spotLightNode = std::make_shared<SpotLightNode>();
  if (!xmlNode) return _ReportMissingNodes();

  if (!recommendNode) {
    recommendNodeCreateParam = {modeSceneNode, colorStyleNode, spotLightNode, xmlNode, nullptr};
    recommendNode = std::make_unique<RecommendNode>(&recommendNodeCreateParam);
  }
  if (!compositionNode) {
    compositionNodeInitParam.cacheNode = cacheNode.get();
    compositionNodeInitParam.compositionParam = &xmlNode->compositionParam;
    compositionNodeInitParam.recommendNode = recommendNode.get();
    compositionNodeInitParam.compositionEnabled = IsCompositionEnabled();
    compositionNode = std::make_shared<CompositionNode>(&compositionNodeInitParam);
    recommendNodeCreateParam.compositionNode = compositionNode;
  }
  if (!envDetectNode) {
    envDetectNode = std::make_unique<EnvDetectNode>(
        _QEnvDetectNodeInitParam_{recommendNode.get(), xmlNode->cacheParam.maxSize});
  }
}

// All that follows from a missing configuration. The host sees the last sentence.
void FlowNode::_ReportMissingNodes() {
  for (const char* sentence : {
           "CacheNode create failed cause xmlNode is nullptr!",
           "StabelNode create failed cause xmlNode is nullptr!",
           "RecommendNode create failed cause xmlNode is nullptr!",
           "CompositionNode create failed cause xmlNode is nullptr!",
           "EnvDetectNode create failed cause recommendNode is nullptr!",
           "FlowNode cacheNode is nullptr!",
           "FlowNode stableNode is nullptr!",
           "FlowNode recommendNode is nullptr!",
           "FlowNode compositionNode is nullptr!",
           "FlowNode envDetectNode is nullptr!",
       })
    _SetError(sentence);
}

void FlowNode::SetDumpDir(const char* dir) {
  LOGD("Dump dir change from %s to %s", dumpInfoNode->dumpDir.c_str(), dir);
  dumpInfoNode->dumpDir = dir;
}

int32_t FlowNode::SetParam(int32_t type, const void* pValue) {
  const std::lock_guard lock(flowMutex);
  LOGD("FlowNode SetParam of key = %d ....", type);
  switch (type) {
    case kQParamDumpDir:
      if (pValue)
        SetDumpDir(static_cast<const char*>(pValue));
      else
        LOGW("Set dump dir pValue is nullptr!");
      break;
    case kQParamUnused:
      break;
    case kQParamRecommendStyleCls:
      StoreSwitch("globalRecommendStyleCls", globalRecommendStyleCls, IsSwitchOn(pValue));
      break;
    case kQParamRecommendComposition:
      StoreSwitch("globalRecommendComposition", globalRecommendComposition, IsSwitchOn(pValue));
      if (!globalRecommendComposition)
        StoreSwitch("globalCompositionGuiding", globalCompositionGuiding, false);
      break;
    case kQParamCompositionGuiding:
      StoreSwitch("globalCompositionGuiding", globalCompositionGuiding, IsSwitchOn(pValue));
      break;
    case kQParamRunEcho:
      StoreSwitch("globalRunEcho", globalRunEcho, IsSwitchOn(pValue));
      break;
    default:
      LOGD("Key of %d not support!", type);
  }
  return kQRetOk;
}

int32_t FlowNode::GetParam() {
  const std::lock_guard lock(flowMutex);
  LOGD("FlowNode GetParam ....");
  return kQRetOk;
}

int32_t FlowNode::Abort() {
  const std::lock_guard lock(flowMutex);
  LOGD("FlowNode Abort ....");
  return kQRetOk;
}

int32_t FlowNode::Init(const QTambAgentInitArgs& initArgs) {
  const std::lock_guard lock(flowMutex);
  serializationNode->Serialize(initArgs);
  LOGD("FlowNode Init ....");
  if (!embeddingApp) return kQRetOk;

  // A network that does not load costs only the embedding hits.
  if (const int32_t result = embeddingApp->init(); result != kQRetOk) {
    LOGE("EmbeddingApp init failed: %d", result);
  } else {
    embeddingInited = true;
    LOGD("EmbeddingApp init success");
  }
  return kQRetOk;
}

int32_t FlowNode::UnInit() {
  const std::lock_guard lock(flowMutex);
  LOGD("FlowNode UnInit ....");
  if (embeddingInited) {
    embeddingApp->deinit();
    embeddingInited = false;
    LOGD("EmbeddingApp deinit success");
  }
  return kQRetOk;
}

}  // namespace tamb
