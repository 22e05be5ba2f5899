/* The shooting agent's C interface. This header compiles alone, as C99 or later and as C++.
 *
 * Calling order. Create, optionally SetParam, Init, Process once per analysed preview frame,
 * Uninit, Destory. GetVersion and SetLogLevel may be called at any time.
 *
 * Ownership. Everything that the host passes in stays the host's, is only read, and need live only
 * for the call: the agent copies what it keeps. A null text or sub-record means "none this frame".
 * A null array is an empty one, and a count above a fixed array's capacity is clamped to it.
 *
 * Lifetimes. The output text belongs to the agent and stays valid until the next Process or Destory
 * on the same handle. The version record lives as long as the library. Destroy every agent before
 * unloading the library: its background work runs the library's code.
 *
 * Threads. Agents are independent of each other. Calls on one handle may come from any threads and
 * are serialised, except that Destory must not overlap another call. Uninit waits for the
 * embedding's background work and Destory for all of it; Process waits for none, unless the
 * configuration asks for a synchronous model.
 *
 * Results. Calls answer a QRetCode. No exception leaves the library: a call that runs out of memory
 * answers kQRetFailed (Create a null handle), and the agent can still be used and destroyed.
 *
 * Layout. Records have the natural C layout of a 64-bit target; reserved members are never read.
 */
#ifndef ORKO_TAMB_AGENT_H_
#define ORKO_TAMB_AGENT_H_

#include <stdbool.h>
#include <stdint.h>

#define ORKO_TAMB_AGENT_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

typedef enum QRetCode {
  kQRetOk = 0,
  kQRetInvalidParam = 3, /* A null argument, or a node that could not be made: see "ErrorMsg". */
  kQRetFailed = 6,       /* The call failed, such as for want of memory. */
  kQRetFileError = 18    /* No call answers it: a missing embedding file costs only its hits. */
} QRetCode;

/* Keys of orkoTambAgentSetParam. A switch is an int32_t that is on when above 0; all start on. */
typedef enum QTambAgentParam {
  kQParamDumpDir = 1001,              /* The value is the folder's path itself. */
  kQParamUnused = 1002,               /* Accepted without effect. */
  kQParamRecommendStyleCls = 1003,    /* Switch; only stored. */
  kQParamRecommendComposition = 1004, /* Switch; off only turns the guidance off. */
  kQParamCompositionGuiding = 1005,   /* Switch. */
  kQParamRunEcho = 1006               /* Switch: rank colour styles by the user's preferences. */
} QTambAgentParam;

enum { kQIFormatNV21 = 18 };

/* Capacities of the fixed arrays. */
enum { kQMaxFaces = 10, kQMaxObjects = 10, kQMaxSalientObjects = 10, kQMaxLocalMotions = 400 };

/* A rectangle in pixels of the preview image. */
typedef struct QTambRect {
  int32_t left, top, right, bottom;
} QTambRect;

/* A rectangle in fractions 0..1 of the image, from its top-left corner. */
typedef struct RectF {
  float left, top, right, bottom;
} RectF;

typedef struct QTambImage {
  int32_t format; /* kQIFormatNV21 */
  int32_t width;
  int32_t height;
  uint8_t* data[4];  /* Y, of stride x height bytes; then interleaved VU, of half that. */
  int32_t stride[4]; /* Bytes per row of each plane. */
} QTambImage;

/* A frame may carry several classifications, called times. A "Num" array has one count per time;
 * the states (1 = present) and confidences of all times lie back to back, a class per entry. */
typedef struct QAiSceneResult {
  int32_t aiSceneTimes;
  int32_t* aiSceneType; /* The top class of each time, -1 for none. */
  float* aiSceneTypeConf;
  int32_t* aiSceneTypeNum;
  float* aiSceneTypeConfs;
  int32_t* aiSceneTypes;
  int32_t* hdrTypeNum;
  float* hdrTypeConfs;
  int32_t* hdrTypeType;
  int32_t* awbTypeNum;
  float* awbTypeConfs;
  int32_t* awbTypeType;
} QAiSceneResult;

/* Colour-style classes, in the scheme of QAiSceneResult and with as many times. */
typedef struct QAiCSResult {
  int32_t aiCSTimes;
  int32_t* aiCSTypeNum;
  float* aiCSTypeConfs;
  int32_t* aiCSTypes;
} QAiCSResult;

/* Scene classification for the composition: clsTypeNum groups whose entries lie back to back. */
typedef struct QClsQuintorResult {
  int32_t* clsQuintorType;
  int32_t clsTypeNum;
  int32_t* clsCount;    /* Entries of each group. */
  int32_t* clsHitFlags; /* 1 marks a hit. */
  float* clsValues;
} QClsQuintorResult;

typedef struct QFaceInfo {
  int32_t faceID;
  uint8_t reserved0[4];
  QTambRect faceRect;
  int32_t roll;
  uint8_t reserved1[4];
  int32_t pitch;
  uint32_t confidence; /* In thousandths. */
  QTambRect maskRect;
  int32_t wearMaskFlag;
  uint8_t reserved2[4];
} QFaceInfo;

typedef struct QFdDetectResult {
  int32_t faceNum;
  uint8_t reserved[4];
  QFaceInfo faceInfo[kQMaxFaces];
} QFdDetectResult;

typedef struct QObjectInfo {
  int32_t objectID;
  int32_t objectCls;
  int32_t yawAngle; /* Angles are in degrees. */
  int32_t pitchAngle;
  int32_t rollAngle;
  QTambRect objectFaceRect;
  QTambRect objectBodyRect;
  QTambRect objectBodyRect_AF; /* The half body. */
} QObjectInfo;

/* Persons from the main-object detector. */
typedef struct QModResult {
  int32_t size;
  int32_t objectNum;
  int32_t targetObjIndex;
  uint8_t reserved[4];
  QTambRect fdPathCropRect;
  QTambRect fullPathCropRect;
  QObjectInfo objectInfo[kQMaxObjects];
} QModResult;

typedef struct QMotionInfos {
  int32_t phoneMotionStatus;
  float currentMotionMag;
  uint8_t reserved[4];
  float pLocalMotionMag[kQMaxLocalMotions];
  int32_t localMotionNum;
  float motionAreaRatio;
  float motionUnderExpRatio;
  float motionOverExpRatio;
  bool isRawhdrSupported;
} QMotionInfos;

typedef struct QDraxoAsyncResult {
  bool isSupportSport;
  int32_t motionResult;
  int32_t motionResultToApp;
  int32_t motionRecommend;
  int32_t motionRequestNum;
  QMotionInfos motionInfos;
} QDraxoAsyncResult;

/* Candidate crops: boxCount has one count per time, and the boxes of all times lie back to back. */
typedef struct QCompositionResult {
  int32_t compositionTimes;
  int32_t* boxCount;
  float* boxScores;
  RectF* boxList;
} QCompositionResult;

/* Motion vectors of horNum x verNum blocks, two floats each. */
typedef struct QDraxoLiteBlockMV {
  int32_t horNum;
  int32_t verNum;
  float* mvData;
} QDraxoLiteBlockMV;

typedef struct QPreviewCOTParam {
  bool enableHDR;
  bool enableXDR;
  bool enableMagic;
  bool enableBeauty;
  bool enableBokeh;
  bool isBacklit;
  bool enableGTR;
  int32_t luxIndex;
  bool isSuperMoon;
} QPreviewCOTParam;

/* Salient objects: entry i of every array describes object i. */
typedef struct QSodResult {
  int32_t objNum;
  QTambRect outerObjs[kQMaxSalientObjects];
  QTambRect innerObjs[kQMaxSalientObjects];
  float outerConfidence[kQMaxSalientObjects];
  float innerConfidence[kQMaxSalientObjects];
  int32_t objClass[kQMaxSalientObjects];
} QSodResult;

typedef struct QGravityData {
  float x, y, z;
} QGravityData;

typedef struct QSystemRawInput {
  int64_t unixTimestamp; /* Not read: the date and time come from the frame's timeStamp. */
  double latitude;       /* 999 for unknown. */
  double longitude;
  const char* timezone; /* Such as "GMT+08:00". */
  const char* cityName;
  const char* parentCityName;
  const char* sunrise; /* A clock time, optionally after a date and a space. */
  const char* sunset;
  const char* lunarFestival;
  const char* solarFestival;
} QSystemRawInput;

typedef struct QObjectRecognitionResult {
  bool bNeedCloud;
  bool bAvailable;
  bool bInCandidates;
  int32_t flag;
  float clsConf;
  float iqaConf;
  const char* encyclopedia;
  const char* prompt;
  const char* engName;
  const char* cnName;
  /* The first result's holds one rectangle per recognised object. Despite the declared type the
   * agent reads each as four floats, laid out like a RectF. */
  QTambRect* roiRect;
} QObjectRecognitionResult;

typedef struct QObjectRecognitionInfo {
  bool bEnableCloud;
  QObjectRecognitionResult* objectRecognitionResult;
  int32_t objectRecognitionNum;
  int64_t timestamp; /* On the clock of timeStamp: the wait for the cloud runs from it. */
} QObjectRecognitionInfo;

typedef struct QCloudObjectRecognitionInfo {
  QObjectRecognitionResult* objectRecognitionResult;
  int32_t objectRecognitionNum;
  int64_t timestamp; /* That of the on-device result which this one answers. */
} QCloudObjectRecognitionInfo;

/* One analysed preview frame. */
typedef struct QTambAgentInArgs {
  QTambImage image;
  uint8_t reserved0[56];
  int32_t orientation; /* Device rotation: 0, 90, 180 or 270. */
  const char* abilityJsonInfo;
  QAiSceneResult aiSceneResult; /* Required: at least one time, no null array, no count below 1. */
  QAiCSResult aiCSResult;       /* Required likewise. */
  QClsQuintorResult clsQuintorResult;
  QFdDetectResult fdDetectResult;
  QModResult modResults;
  QDraxoAsyncResult draxoAsyncResult;
  int32_t motionLevel;
  int32_t microDetectResult;
  bool gyroStableFlag;
  int32_t aspectRatio;
  QCompositionResult compositionResult;
  int32_t tripodMode;
  float uiZoomRatio;
  /* Microseconds since 1970, by the real clock. It drives every window, dwell time and time-out,
   * and gives the date and time that prompts may name. A replay faster than its stamps can lose the
   * model's answers. */
  int64_t timeStamp;
  QDraxoLiteBlockMV draxoLiteBlockMV;
  int32_t uiMode;
  float digitalZoomRatio;
  bool recommendAbility;  /* Recommend modes. */
  bool recommendStyleCls; /* Recommend colour styles and spot lights. */
  bool recommendComposition;
  bool guidingComposition;           /* Guide the user to the picked card's composition. */
  const char* pickedRecommendResult; /* JSON that names the picked card: {"Index": 0}. */
  int32_t current_interaction_turn;  /* 0 for no follow-up turn. */
  bool isFlashPortrait;
  bool isFireworksPortrait;
  QPreviewCOTParam previewCOTParam;
  QSodResult* sodResult; /* Wanted once the output says "SODDetect". */
  bool reRecommend;
  bool resetAgent;
  const char* userData; /* JSON that the agent stores in userDataDumpDir. */
  const char* userDataDumpDir;
  const char* cloudData;
  bool autoRecommendResult; /* Moving the phone renews the cards. */
  int32_t laserDistance;
  int32_t zoomActionType; /* 1 while the user zooms. */
  bool skipAgentProcess;  /* Moving the phone resets nothing outside guidance. */
  int32_t flashLampSetting;
  bool onlyProcessGuiding; /* Only guide; resetAgent and reRecommend are ignored. */
  uint8_t reserved1[515];
  bool bTeleconverter;
  int32_t teleConverterZoom;
  bool bLivePhoto;
  bool bSupportCloudUpload; /* Without it, no generated-image card. */
  QGravityData* pGravityData;
  QSystemRawInput* pSystemRawInput;
  QObjectRecognitionInfo* pDeviceObjectRecognitionInfo;
  QCloudObjectRecognitionInfo* pCloudObjectRecognitionInfo;
  const char* echoHeatState; /* JSON with the user's preference history. */
} QTambAgentInArgs;

typedef struct QTambAgentOutArgs {
  const char* outputJsonInfo; /* The frame's answer: JSON in UTF-8. */
} QTambAgentOutArgs;

typedef struct QTambAgentCreateArgs {
  const char* xmlPath;          /* The configuration folder; also the embedding's work space. */
  const char* caseName;         /* Names the dump folder and files. Without it, no texts. */
  const char* previewWorkSpace; /* The vision-language model's folder. Without it, no texts. */
  bool useVLM;                  /* Run that model and the text embedding. */
  const char* systemLanguage;   /* Such as "zh", "zh_CN" or "en". */
} QTambAgentCreateArgs;

typedef struct QTambAgentInitArgs {
  int32_t reserved;
} QTambAgentInitArgs;

typedef struct QTambAgentVersion {
  int32_t major;
  int32_t minor;
  int32_t revision;
  int32_t build;
  const char* versionText;
  const char* buildText;
} QTambAgentVersion;

/* A bad configuration still gives a handle; its frames report the fault under "ErrorMsg". */
ORKO_TAMB_AGENT_API void* orkoTambAgentCreate(const QTambAgentCreateArgs* pCreateArgs);

/* Takes a QTambAgentParam; an unknown key is logged and accepted. */
ORKO_TAMB_AGENT_API int orkoTambAgentSetParam(void* handle, int type, void* pValue);

/* Writes nothing: no parameter can be read back. */
ORKO_TAMB_AGENT_API int orkoTambAgentGetParam(void* handle, int type, void* pValue);

/* Loads the embedding network. Without it the agent runs on without embedding hits, and Init still
 * answers kQRetOk. */
ORKO_TAMB_AGENT_API int orkoTambAgentInit(void* handle, const QTambAgentInitArgs* pInitArgs);

/* Sets outputJsonInfo whatever the result, unless an argument is null. A frame whose aiSceneResult
 * or aiCSResult is not as required is skipped, yet answers kQRetOk. Each frame worked on seeds the
 * C library's rand() with its timeStamp, for the whole process. */
ORKO_TAMB_AGENT_API int orkoTambAgentProcess(void* handle, const QTambAgentInArgs* pInArgs,
                                             QTambAgentOutArgs* pOutArgs);

/* Only logs. To drop the current cards, set resetAgent in a frame. */
ORKO_TAMB_AGENT_API int orkoTambAgentAbort(void* handle);

/* Releases the embedding network. */
ORKO_TAMB_AGENT_API int orkoTambAgentUninit(void* handle);

ORKO_TAMB_AGENT_API void orkoTambAgentDestory(void* handle);

ORKO_TAMB_AGENT_API const QTambAgentVersion* orkoTambAgentGetVersion(void);

/* Always null: errors come as result codes and under "ErrorMsg". */
ORKO_TAMB_AGENT_API const char* orkoTambAgentGetLastError(void* handle);

/* Sets the level of all agents, from 0 (silence) to 5 (traces); the handle may be null. Create sets
 * it to 4, and the property "vendor.orko.tamb_agent.log_level" overrides both: only the property
 * quiets what Create itself logs. */
ORKO_TAMB_AGENT_API int orkoTambAgentSetLogLevel(void* handle, int level);

#ifdef __cplusplus
}
#endif

#endif /* ORKO_TAMB_AGENT_H_ */
