/* The shooting agent's C interface. This header compiles alone, as C99 or later and as C++.
 *
 * Calling order. Create, optionally SetParam, Init, Process once per analysed preview frame,
 * Uninit, Destory. GetVersion and SetLogLevel may be called at any time.
 *
 * Ownership. Everything that the host passes in stays the host's, is only read, and need live only
 * for the call: the agent copies what it keeps. A null text or sub-record means "none this frame",
 * unless its comment says what is kept from before. A null array is an empty one, and a count above
 * a fixed array's capacity is clamped to it. "Only dumped" marks a member that changes nothing the
 * host sees: only the argument dumps and the log show it.
 *
 * Lifetimes. The output text belongs to the agent and stays valid until the next Process or Destory
 * on the same handle. The version record lives as long as the library. Destroy every agent before
 * unloading the library: its background work runs the library's code.
 *
 * Threads. Each agent keeps its own state, but the log level is one for the whole process (see
 * orkoTambAgentSetLogLevel), and so is the C library's rand() seed (see orkoTambAgentProcess).
 * Calls on one handle may come from any threads and are serialised, except that Destory must not
 * overlap another call. Uninit waits for the embedding's background work and Destory for all of
 * it; Process waits for none, unless the configuration asks for a synchronous model.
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
  kQParamRunEcho = 1006 /* Switch: rank colour styles by the user's preferences, if Echo runs. */
} QTambAgentParam;

enum { kQIFormatNV21 = 18 };

/* Capacities of the fixed arrays. */
enum { kQMaxFaces = 10, kQMaxObjects = 10, kQMaxSalientObjects = 10, kQMaxLocalMotions = 400 };

/* A rectangle in pixels of the picture as the sensor delivers it (image.width x image.height),
 * edges from its top-left corner. The agent clips it to the picture and turns it upright by
 * orientation; one that is empty or inverted after clipping is ignored. */
typedef struct QTambRect {
  int32_t left, top, right, bottom;
} QTambRect;

/* A rectangle in fractions 0..1 of the image, from its top-left corner. */
typedef struct RectF {
  float left, top, right, bottom;
} RectF;

/* The analysed preview picture, as the sensor delivers it. */
typedef struct QTambImage {
  int32_t format; /* kQIFormatNV21. Only NV21 is copied for the model. */
  /* In pixels. Every QTambRect is in this picture; height also scales the motion thresholds. */
  int32_t width;
  int32_t height;
  /* Y, height rows of stride[0] bytes; then interleaved VU, height x stride[1] / 2 bytes.
   * data[2] and data[3] are not read. */
  uint8_t* data[4];
  /* Bytes per row of each plane, at least width. stride[2] and [3] only reach the model library. */
  int32_t stride[4];
} QTambImage;

/* A frame may carry several classifications, called times. A "Num" array has one count per time;
 * the states (1 = present, anything else absent) and confidences of all times lie back to back, a
 * class per entry. Only the first time is used: a class id of the configuration is a position in
 * it, the scene classes first and then, numbered on, the HDR and the white-balance classes, so
 * with 24 scene classes id 24 is the first HDR class. An id beyond the host's entries matches
 * nothing, whatever its relation. The samples use scene ids up to 22 (docs/configuration.md,
 * Conditions). Later times are only checked and dumped. Every array is required, and every count
 * at least 1. */
typedef struct QAiSceneResult {
  int32_t aiSceneTimes;   /* Equal to aiCSResult.aiCSTimes. */
  int32_t* aiSceneType;   /* The top class of each time, -1 for none. Only dumped. */
  float* aiSceneTypeConf; /* Only dumped. */
  int32_t* aiSceneTypeNum;
  float* aiSceneTypeConfs; /* Compared with the configured confidences (0..1 in the samples). */
  int32_t* aiSceneTypes;
  int32_t* hdrTypeNum; /* At least 1 even for a host without HDR classes. */
  float* hdrTypeConfs;
  int32_t* hdrTypeType;
  int32_t* awbTypeNum; /* At least 1 likewise. */
  float* awbTypeConfs;
  int32_t* awbTypeType;
} QAiSceneResult;

/* Colour-style classes, in the scheme of QAiSceneResult and with as many times; only the first
 * time is used. Every array is required, and every count at least 1. */
typedef struct QAiCSResult {
  int32_t aiCSTimes;
  int32_t* aiCSTypeNum;
  float* aiCSTypeConfs;
  int32_t* aiCSTypes;
} QAiCSResult;

/* Classification tasks for the composition: clsTypeNum groups whose entries lie back to back, named
 * by CompositionFactorConf (docs/composition-config.md). Group 0 is the scene: its hit of the best
 * value chooses the crop strategies, and its values are compared with AIGCEntryClsConf for a
 * generated image. The hits of all groups go to EventTracking. The first result of a cycle that has
 * any entries is kept until the agent starts over. Not dumped. */
typedef struct QClsQuintorResult {
  int32_t* clsQuintorType; /* Not read. */
  int32_t clsTypeNum;
  int32_t* clsCount;    /* Entries of each group. */
  int32_t* clsHitFlags; /* 1 marks a hit. */
  float* clsValues;     /* Scores, which rank the hits. */
} QClsQuintorResult;

/* A face from the face detector. Faces are tested by FaceCondition, stand in for heads in guidance
 * when no person has one, and stand in for persons where the configuration asks for it. */
typedef struct QFaceInfo {
  int32_t faceID; /* Only dumped. */
  uint8_t reserved0[4];
  QTambRect faceRect;
  int32_t roll; /* Only dumped, like pitch, maskRect and wearMaskFlag. */
  uint8_t reserved1[4];
  int32_t pitch;
  uint32_t confidence; /* In thousandths: 1000 is 1.0. */
  QTambRect maskRect;
  int32_t wearMaskFlag;
  uint8_t reserved2[4];
} QFaceInfo;

typedef struct QFdDetectResult {
  int32_t faceNum; /* Entries of faceInfo that count. */
  uint8_t reserved[4];
  QFaceInfo faceInfo[kQMaxFaces];
} QFdDetectResult;

/* An object of the main-object detector. For the conditions a person needs all three boxes valid,
 * for the composition one. */
typedef struct QObjectInfo {
  int32_t objectID; /* Only dumped. */
  /* 5 is a bird, and every other class a person. In Chinese a bird in view while the agent is
   * recognizing asks for "BirdRecog", once a cycle. */
  int32_t objectCls;
  /* Degrees. The yaw is matched with the ranges of a CropStrategy's YawCompensation; pitch and roll
   * are only dumped. */
  int32_t yawAngle;
  int32_t pitchAngle;
  int32_t rollAngle;
  QTambRect objectFaceRect;    /* The head. */
  QTambRect objectBodyRect;    /* The whole body. */
  QTambRect objectBodyRect_AF; /* The half body. */
} QObjectInfo;

/* Persons and birds from the main-object detector. */
typedef struct QModResult {
  int32_t size;      /* Only dumped, like targetObjIndex and the two crop rectangles. */
  int32_t objectNum; /* Entries of objectInfo that count. */
  int32_t targetObjIndex;
  uint8_t reserved[4];
  QTambRect fdPathCropRect;
  QTambRect fullPathCropRect;
  QObjectInfo objectInfo[kQMaxObjects];
} QModResult;

/* Only dumped, all of it. */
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

/* Only motionRecommend is read; the rest is only dumped. */
typedef struct QDraxoAsyncResult {
  bool isSupportSport;
  int32_t motionResult;
  int32_t motionResultToApp;
  int32_t motionRecommend; /* Tested by ValueCondition "MotionRecommend". */
  int32_t motionRequestNum;
  QMotionInfos motionInfos;
} QDraxoAsyncResult;

/* Candidate crops: time i answers region i of the output's "RunCompositionROI". boxCount has one
 * count per time, and the boxes and scores of all times lie back to back. With compositionTimes of
 * 1 or more, a null array makes the composition skip the frame. Only a card with a box condition
 * takes a box, and at present none has one, so a host may send none (docs/integrating.md, The
 * composition request). */
typedef struct QCompositionResult {
  int32_t compositionTimes; /* 0 for none. */
  int32_t* boxCount;
  float* boxScores; /* Tested against the configured score thresholds; the best valid box wins. */
  /* Read as fractions of the upright picture: unlike the regions asked for, which are in the
   * sensor's orientation, the boxes are not turned by orientation. */
  RectF* boxList;
} QCompositionResult;

/* Block motion vectors, which tell whether the phone is still. mvData holds horNum runs of verNum
 * blocks, two floats each: block (h, v) starts at mvData[2 * (h * verNum + v)], so with horNum
 * counting the blocks across it goes column by column. The blocks are counted, not placed, so the
 * order only decides which of them form the skipped outer ring. Only a block's first float is read,
 * with its sign, and nothing is turned by orientation: a shift along the axis that the host puts
 * second is never seen. So the second float may hold anything, and the first any signed shift to be
 * judged, such as the block's component of greater size, with its sign, to see both axes. The first
 * float is a shift in pixels of image divided by image.height: the configured mv threshold, in
 * pixels, is divided by image.height before the comparison. An estimator that works on another
 * picture, a crop or another scale of image, converts its shift to pixels of image first: along
 * each axis, times the pixels of image that its picture shows over its own pixels
 * (docs/configuration.md, Stillness). A frame's vectors are judged alone, as its shift since the
 * frame before: nothing is compared across frames but each frame's verdict, in StableConfig's
 * windows. The outer ring of blocks is skipped, so a grid of fewer than 3 blocks either way counts
 * none, which is still when the conditions describe movement (as the samples' do). With a null
 * mvData, or a count below 1, the frame is not still by its motion vectors. */
typedef struct QDraxoLiteBlockMV {
  int32_t horNum;
  int32_t verNum;
  float* mvData;
} QDraxoLiteBlockMV;

/* Preview features. The texts name one that is on where the configuration's PreviewCOT entries
 * have its member's name as key_id: enableHDR, isBacklit, enableBokeh, enableBeauty, isSuperMoon.
 * enableXDR, enableMagic and enableGTR are only dumped. */
typedef struct QPreviewCOTParam {
  bool enableHDR;
  bool enableXDR;
  bool enableMagic;
  bool enableBeauty;
  bool enableBokeh;
  bool isBacklit;
  bool enableGTR;
  /* The scene's brightness index, in the host's own scale: only LuxIndexCondition's ranges test
   * it. The samples take a higher index for a darker scene: night mode from 380 up, the bokeh
   * portrait and the spot light from 300 up (docs/configuration.md, Conditions). */
  int32_t luxIndex;
  bool isSuperMoon;
} QPreviewCOTParam;

/* Salient objects: entry i of every array describes object i. Only the outer box and its confidence
 * are read, against the configured outter_conf; innerObjs, innerConfidence and objClass are only
 * dumped. */
typedef struct QSodResult {
  int32_t objNum;
  QTambRect outerObjs[kQMaxSalientObjects];
  QTambRect innerObjs[kQMaxSalientObjects];
  float outerConfidence[kQMaxSalientObjects];
  float innerConfidence[kQMaxSalientObjects];
  int32_t objClass[kQMaxSalientObjects];
} QSodResult;

/* Gravity in the phone's axes, in any unit: only its direction counts. The phone's pitch, in
 * degrees, is atan2(z, y) at orientation 90 or 270 and atan2(z, x) at any other. So y is the axis
 * that is vertical when the phone is level at 90 and 270, x the one at 0 and 180, and z the one
 * through the screen. Gravity all along that axis, positive, is a pitch of 0; a positive z raises
 * it towards 90. The vector is an accelerometer's reading at rest, which points up, away from the
 * ground: +9.81 on y for an upright phone held level, in Android's axes. One that points down gives
 * a pitch near 180 or -180, outside the samples' pitch ranges. With z out of the screen, towards
 * the user, as in Android's axes, a positive pitch is the rear camera aimed below the horizon, and
 * the guidance asks for PitchUp ("Tilt the camera up a little" in the English sample). */
typedef struct QGravityData {
  float x, y, z;
} QGravityData;

/* What the model's prompt may say of the time and place (docs/configuration.md, Placeholders). The
 * agent's own words for them, 未知 for unknown among them, are Chinese in every language. */
typedef struct QSystemRawInput {
  int64_t unixTimestamp; /* Only dumped: the date and time come from the frame's timeStamp. */
  /* Degrees, north positive; 999 for unknown. Seasons and times of day are named only between 23.5
   * and 66.5 degrees, north or south. */
  double latitude;
  double longitude; /* Only reported, with latitude and the texts, in EventTracking. */
  /* The offset from UTC: an optional sign, hours and optionally ':' and minutes, after any text
   * without a sign or digit. "GMT+08:00", "UTC+8", "+05:30" and "-3" work. "+0800" reads as 800
   * hours, and a name such as "Asia/Shanghai" as UTC, without an error. */
  const char* timezone;
  /* The city to name, put into the prompt as given: so in the prompt's language, "Shanghai" for an
   * English one. A name that ends in 旗, 县 or 区 gives way to parentCityName when that is known,
   * which only a Chinese name can do. Empty or 未知 is unknown. */
  const char* cityName;
  const char* parentCityName;
  /* Clock times "06:30" in the offset of timezone, optionally after a date and a space
   * ("2025-03-21 06:30:00"). With both, sunrise first, and a latitude that has seasons, the prompt
   * may name the time of day, by periods around them (docs/configuration.md, Placeholders). */
  const char* sunrise;
  const char* sunset;
  /* A festival's Chinese name, such as 春节; the lunar one is tried first. A name that the agent
   * does not know (the list is in docs/configuration.md, Placeholders) counts as none. */
  const char* lunarFestival;
  const char* solarFestival;
} QSystemRawInput;

/* One result of a bird recognition, in Chinese only. Of each record only the first result is read;
 * the cloud's names and description, once they come, replace the device's. */
typedef struct QObjectRecognitionResult {
  bool bNeedCloud;    /* On the device: ask the cloud, if bEnableCloud allows it. */
  bool bAvailable;    /* From the cloud: without it the answer is ignored. */
  bool bInCandidates; /* Only dumped, like flag, clsConf, iqaConf and engName. */
  int32_t flag;
  float clsConf;
  float iqaConf;
  const char* encyclopedia; /* The description, shown as "TagDescribe". */
  const char* prompt;       /* On the device: sent to the cloud as "CloudPrompt". */
  const char* engName;
  const char* cnName; /* The name, shown as "TagTitle". */
  /* On the device, the first result's holds one rectangle per recognised object. Despite the
   * declared type the agent reads each as four floats, laid out like a RectF. */
  QTambRect* roiRect;
} QObjectRecognitionResult;

/* The host's answer to "BirdRecog". The cycle's first, taken while the agent is recognizing or
 * recommending, marks a bird in view for items with bird_detected. */
typedef struct QObjectRecognitionInfo {
  bool bEnableCloud; /* With the first result's bNeedCloud, the output says "CloudInputInfo". */
  QObjectRecognitionResult* objectRecognitionResult;
  int32_t objectRecognitionNum; /* Results; also the rectangles of the first one's roiRect. */
  /* On the clock of timeStamp: the wait for the cloud runs from it; if it is later than the stamp
   * of the frame that brings it (the clock was set back since), from that frame. */
  int64_t timestamp;
} QObjectRecognitionInfo;

/* The host's answer to "CloudInputInfo". */
typedef struct QCloudObjectRecognitionInfo {
  QObjectRecognitionResult* objectRecognitionResult;
  int32_t objectRecognitionNum;
  int64_t timestamp; /* That of the on-device result which this one answers; another is ignored. */
} QCloudObjectRecognitionInfo;

/* One analysed preview frame. */
typedef struct QTambAgentInArgs {
  QTambImage image;
  uint8_t reserved0[56];
  /* The clockwise turn, in degrees, that makes the sensor's picture upright: the picture's
   * rotation, not the display's. At 90 a point (x, y) of the picture, in fractions, goes to
   * (1 - y, x), at 270 to (y, 1 - x) and at 180 to (1 - x, 1 - y). So are the rectangles turned,
   * and the regions of "Composition" turned back. 0 and 180 count as the phone on its side
   * ("horizon" in EventTracking, CropStrategiesH), 90 and 270 as upright (CropStrategiesV). Any
   * other value turns nothing and leaves the composition without a picture size. The model gets it
   * too. */
  int32_t orientation;
  const char* abilityJsonInfo;  /* Only dumped. */
  QAiSceneResult aiSceneResult; /* Required: at least one time, no null array, no count below 1. */
  QAiCSResult aiCSResult;       /* Required likewise. */
  QClsQuintorResult clsQuintorResult;
  QFdDetectResult fdDetectResult;
  QModResult modResults;
  QDraxoAsyncResult draxoAsyncResult;
  int32_t motionLevel;       /* Only dumped. */
  int32_t microDetectResult; /* Tested by ValueCondition "MicroDetectResult". */
  /* The gyroscope finds the phone still. StableConfig's stable_type 1 reads it alone, 3 (the
   * samples') together with the motion vectors: a frame is still only when both find it still. */
  bool gyroStableFlag;
  int32_t aspectRatio; /* Only dumped. */
  QCompositionResult compositionResult;
  int32_t tripodMode; /* Only dumped. */
  /* The zoom that the user sees, 1 for none. Tested by UIZoomCondition and the composition's zoom
   * range, the base of the cards' zooms and of the guidance, and passed to the model. */
  float uiZoomRatio;
  /* Microseconds since 1970, by the real clock. It gives the date and time that prompts may name,
   * and the time between stamps drives every window, dwell time and time-out. A stamp earlier than
   * the last frame's (a clock set back by the network or the user) counts as no time passed since
   * that frame, and time goes on from there: nothing waits for the clock to catch up, no wait
   * lasts more than one frame interval longer, and the cycle keeps its state. A step forward counts
   * in full (up to a century), so every wait that it spans ends on that frame; so does a clock set
   * right again after a step back. The stillness windows then hold only the frames since the step,
   * which alone decide them: one moving frame can end guidance, or the cards with
   * autoRecommendResult, and a few still frames lead on to the cards. A frame that is skipped
   * moves the agent's time neither way. A stamp that keeps to the calendar and never steps back:
   * the real clock read once when the camera opens, plus the progress since then of a clock that
   * only goes forward (CLOCK_BOOTTIME, or the sensor's frame stamps). A replay faster than its
   * stamps can lose the model's answers. Equal stamps are valid, yet each frame needs a stamp of
   * its own: the stillness rules wait until the frames kept (CacheConfig's max_size) span their
   * windows of time, which a repeated stamp wears away. */
  int64_t timeStamp;
  QDraxoLiteBlockMV draxoLiteBlockMV;
  int32_t uiMode;            /* Only dumped. */
  float digitalZoomRatio;    /* Only dumped. */
  bool recommendAbility;     /* Recommend modes. */
  bool recommendStyleCls;    /* Recommend colour styles and spot lights. */
  bool recommendComposition; /* Only dumped. */
  /* Guide the user to the picked card's composition while the cards are shown; a picked card
   * whose composition needs guiding is guided even without it. A frame that guides is an error
   * frame unless pickedRecommendResult is a JSON object with members. */
  bool guidingComposition;
  /* JSON that names the picked card by its position: {"Index": 0}, or
   * {"RecommendComposition": {"Index": 0}}. Read on every frame: a frame without an integer Index
   * has none picked. */
  const char* pickedRecommendResult;
  /* 0 for none. Any other value asks for the picked card's text; a new value starts a new turn,
   * but a card answered once in the cycle keeps its text. */
  int32_t current_interaction_turn;
  bool isFlashPortrait;     /* Tested by ValueCondition "IsFlashPortrait". */
  bool isFireworksPortrait; /* Tested by ValueCondition "IsFireWork". */
  QPreviewCOTParam previewCOTParam;
  /* Wanted once the output says "SODDetect": while the composition is on, the agent stays in
   * "Recognizing" until a frame carries one, even an empty one. */
  QSodResult* sodResult;
  bool reRecommend; /* Start over, and recommend by ReRecommendStable; on every frame it is set. */
  bool resetAgent;  /* Drop the cards and start over, on every frame it is set. */
  /* A JSON text, which each frame worked on stores as userDataDumpDir/<timeStamp>.json, where the
   * agent deletes all but the .json files of the greatest names (docs/integrating.md). Text that is
   * not JSON is not stored. */
  const char* userData;
  const char* userDataDumpDir; /* The folder; it is made if missing. */
  const char* cloudData;       /* Only dumped. */
  /* Moving the phone renews the cards: a phone that StableConfig's Stable2UnStable finds moving
   * begins a new cycle. During guidance it changes only the output's ResponseCode: GuidingReset
   * and GuidingFinishReset decide with or without it. */
  bool autoRecommendResult;
  /* The laser range finder's distance, in the host's own unit: only LaserCondition's ranges test
   * it. The samples take millimetres: the bokeh portrait under 3000. 0, no reading, passes. */
  int32_t laserDistance;
  int32_t zoomActionType; /* 1 while the user zooms: start over, unless showing cards. */
  bool skipAgentProcess;  /* Moving the phone resets nothing outside guidance. */
  /* The host's flash setting, in its own codes: only FlashCondition tests it. The samples use one
   * code, 0 for the flash off, and offer night mode only then. */
  int32_t flashLampSetting;
  /* Only guide, where guidance is due, and store userData. Nothing else of the frame is taken:
   * resetAgent, reRecommend, zoomActionType, clsQuintorResult, pSystemRawInput and echoHeatState
   * are ignored, and the stillness history skips the frame. */
  bool onlyProcessGuiding;
  uint8_t reserved1[515];
  /* No composition, no mode, colour style or spot light without support_teleconverter but the
   * default mode, no card that zooms out, and no focal length in the texts. */
  bool bTeleconverter;
  int32_t teleConverterZoom;  /* Only dumped. */
  bool bLivePhoto;            /* Only modes with support_livephoto, and the default mode. */
  bool bSupportCloudUpload;   /* Without it, no generated-image card. */
  QGravityData* pGravityData; /* Null is a pitch of 0. */
  /* The first one that is not null is kept for the agent's life. */
  QSystemRawInput* pSystemRawInput;
  QObjectRecognitionInfo* pDeviceObjectRecognitionInfo;
  QCloudObjectRecognitionInfo* pCloudObjectRecognitionInfo;
  /* JSON with the user's preference history (docs/integrating.md), the answer to "GetEchoInfo".
   * The cycle's last one before its colour styles are ranked counts: null keeps the one before. */
  const char* echoHeatState;
} QTambAgentInArgs;

typedef struct QTambAgentOutArgs {
  /* The frame's answer: one line of JSON in UTF-8, ending in a line feed. */
  const char* outputJsonInfo;
} QTambAgentOutArgs;

typedef struct QTambAgentCreateArgs {
  /* The configuration's folder, and the embedding's work space (docs/configuration.md). A path is
   * cut at its first "/TambAgentConfig", so a configuration file names its folder and the file read
   * is still the one for systemLanguage; the embedding, which looks in xmlPath itself, then finds
   * nothing. */
  const char* xmlPath;
  /* Names the dump folder and files. Null: the first frame answers kQRetInvalidParam, and no frame
   * has the agent's texts. */
  const char* caseName;
  const char* previewWorkSpace; /* The vision-language model's folder. Null: as for caseName. */
  /* Run that model, liborko_preview_llm.so opened by name (docs/integrating.md says what it must
   * offer), and the text embedding. */
  bool useVLM;
  /* Null, "", "zh" and "zh_CN" are Chinese. It picks TambAgentConfig_<language>.xml, or else the
   * plain file for Chinese and the English one for any other. Birds, the cloud, the greeting and
   * the model's answers about a card picked in the cycle exist only in Chinese; in any language, a
   * pick and a turn left set into a new cycle make its first question a follow-up. */
  const char* systemLanguage;
} QTambAgentCreateArgs;

typedef struct QTambAgentInitArgs {
  int32_t reserved; /* Not read. */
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

/* Takes a QTambAgentParam; another key is logged and ignored, and answers kQRetOk too. A null
 * pValue answers kQRetInvalidParam whatever the key, even kQParamUnused. */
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

/* Releases the embedding network, once its running batch has ended. It waits for no model call,
 * but like every call but Destory for a Process on the same handle, which with a synchronous model
 * waits for the model's answer. */
ORKO_TAMB_AGENT_API int orkoTambAgentUninit(void* handle);

/* Waits without limit for the model's running call, also one that its cycle gave up, and then
 * releases the model. Unlike the other calls it waits for no call on the handle: it must never be
 * called while another runs, a Process included, or it frees the agent under that call. A model
 * call that never returns holds it for good: a host that cannot rule that out calls Uninit and
 * then Destory on one thread off the camera's thread. No call or output key tells whether such a
 * call still runs; at log level 4 the log does (docs/integrating.md). */
ORKO_TAMB_AGENT_API void orkoTambAgentDestory(void* handle);

ORKO_TAMB_AGENT_API const QTambAgentVersion* orkoTambAgentGetVersion(void);

/* Always null: errors come as result codes and under "ErrorMsg". */
ORKO_TAMB_AGENT_API const char* orkoTambAgentGetLastError(void* handle);

/* Sets the log level, from 0 (silence) to 5 (traces); the handle may be null. The level is one for
 * the whole process, whatever the handle: each Create sets it back to 4 for every agent, so set it
 * again after each Create. The property "vendor.orko.tamb_agent.log_level" overrides both: only
 * the property quiets what Create itself logs. */
ORKO_TAMB_AGENT_API int orkoTambAgentSetLogLevel(void* handle, int level);

#ifdef __cplusplus
}
#endif

#endif /* ORKO_TAMB_AGENT_H_ */
