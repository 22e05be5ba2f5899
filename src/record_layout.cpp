// Hosts are built apart from the library, so no member of the public records may ever move.

#include <cstddef>

#include "orko_tamb_agent.h"

// The size is checked besides the offsets because growth of the last member moves no offset. It
// would still shift whatever follows the record inside a larger one, or the next element of an
// array.
static_assert(sizeof(QTambRect) == 16);
// Offsets catch what the size cannot: swapping two members of equal width leaves the total at 16.
static_assert(offsetof(QTambRect, left) == 0);
static_assert(offsetof(QTambRect, top) == 4);
static_assert(offsetof(QTambRect, right) == 8);
static_assert(offsetof(QTambRect, bottom) == 12);

// The numbers equal those of QTambRect, so these checks would not notice one rectangle type being
// used in place of the other; they say nothing about the type of the coordinates.
static_assert(sizeof(RectF) == 16);
static_assert(offsetof(RectF, left) == 0);
static_assert(offsetof(RectF, top) == 4);
static_assert(offsetof(RectF, right) == 8);
static_assert(offsetof(RectF, bottom) == 12);

static_assert(sizeof(QTambImage) == 64);
static_assert(offsetof(QTambImage, format) == 0);
static_assert(offsetof(QTambImage, width) == 4);
static_assert(offsetof(QTambImage, height) == 8);
// The data member spans 16 to 48, which is 32 bytes or the room of four 8-byte pointers. The
// stride member takes the remaining 16, the room of four 4-byte numbers.
static_assert(offsetof(QTambImage, data) == 16);
static_assert(offsetof(QTambImage, stride) == 48);

static_assert(sizeof(QAiSceneResult) == 96);
static_assert(offsetof(QAiSceneResult, aiSceneTimes) == 0);
static_assert(offsetof(QAiSceneResult, aiSceneType) == 8);
static_assert(offsetof(QAiSceneResult, aiSceneTypeConf) == 16);
// From here the record repeats one pattern three times: a count in an 8-byte slot, then two 8-byte
// members. Each group takes 24 bytes, so 24 + 3 * 24 gives the size of 96.
static_assert(offsetof(QAiSceneResult, aiSceneTypeNum) == 24);
static_assert(offsetof(QAiSceneResult, aiSceneTypeConfs) == 32);
static_assert(offsetof(QAiSceneResult, aiSceneTypes) == 40);
static_assert(offsetof(QAiSceneResult, hdrTypeNum) == 48);
static_assert(offsetof(QAiSceneResult, hdrTypeConfs) == 56);
static_assert(offsetof(QAiSceneResult, hdrTypeType) == 64);
static_assert(offsetof(QAiSceneResult, awbTypeNum) == 72);
static_assert(offsetof(QAiSceneResult, awbTypeConfs) == 80);
static_assert(offsetof(QAiSceneResult, awbTypeType) == 88);

// One 8-byte member and one group of a count with two more members: 8 + 24 = 32.
static_assert(sizeof(QAiCSResult) == 32);
static_assert(offsetof(QAiCSResult, aiCSTimes) == 0);
static_assert(offsetof(QAiCSResult, aiCSTypeNum) == 8);
static_assert(offsetof(QAiCSResult, aiCSTypeConfs) == 16);
static_assert(offsetof(QAiCSResult, aiCSTypes) == 24);

// Five slots of 8 bytes make 40. A count narrower than its slot is followed by padding, which
// keeps the next member on a multiple of 8.
static_assert(sizeof(QClsQuintorResult) == 40);
static_assert(offsetof(QClsQuintorResult, clsQuintorType) == 0);
static_assert(offsetof(QClsQuintorResult, clsTypeNum) == 8);
static_assert(offsetof(QClsQuintorResult, clsCount) == 16);
static_assert(offsetof(QClsQuintorResult, clsHitFlags) == 24);
static_assert(offsetof(QClsQuintorResult, clsValues) == 32);

static_assert(sizeof(QFaceInfo) == 64);
static_assert(offsetof(QFaceInfo, faceID) == 0);
// The rectangle fills 8 to 24, exactly the 16 bytes of a QTambRect, and maskRect does the same
// from 40 to 56.
static_assert(offsetof(QFaceInfo, faceRect) == 8);
static_assert(offsetof(QFaceInfo, roll) == 24);
static_assert(offsetof(QFaceInfo, pitch) == 32);
static_assert(offsetof(QFaceInfo, confidence) == 36);
static_assert(offsetof(QFaceInfo, maskRect) == 40);
static_assert(offsetof(QFaceInfo, wearMaskFlag) == 56);

// The faces lie inside the record: 648 - 8 leaves 640 bytes, which is ten QFaceInfo of 64.
// Widening QFaceInfo by 8 bytes would therefore add 80 here and move the members that follow this
// record in QTambAgentInArgs.
static_assert(sizeof(QFdDetectResult) == 648);
static_assert(offsetof(QFdDetectResult, faceNum) == 0);
static_assert(offsetof(QFdDetectResult, faceInfo) == 8);

// Five 4-byte members end at 20 and three 16-byte rectangles follow, at 20, 36 and 52, which gives
// 68. As 68 is no multiple of 8, a member that needs 8-byte alignment would change the size.
static_assert(sizeof(QObjectInfo) == 68);
static_assert(offsetof(QObjectInfo, objectID) == 0);
static_assert(offsetof(QObjectInfo, objectCls) == 4);
static_assert(offsetof(QObjectInfo, yawAngle) == 8);
static_assert(offsetof(QObjectInfo, pitchAngle) == 12);
static_assert(offsetof(QObjectInfo, rollAngle) == 16);
static_assert(offsetof(QObjectInfo, objectFaceRect) == 20);
static_assert(offsetof(QObjectInfo, objectBodyRect) == 36);
static_assert(offsetof(QObjectInfo, objectBodyRect_AF) == 52);

static_assert(sizeof(QModResult) == 728);
static_assert(offsetof(QModResult, size) == 0);
static_assert(offsetof(QModResult, objectNum) == 4);
static_assert(offsetof(QModResult, targetObjIndex) == 8);
static_assert(offsetof(QModResult, fdPathCropRect) == 16);
static_assert(offsetof(QModResult, fullPathCropRect) == 32);
// The remaining 728 - 48 = 680 bytes hold ten QObjectInfo of 68 in place.
static_assert(offsetof(QModResult, objectInfo) == 48);

static_assert(sizeof(QMotionInfos) == 1632);
static_assert(offsetof(QMotionInfos, phoneMotionStatus) == 0);
static_assert(offsetof(QMotionInfos, currentMotionMag) == 4);
// Despite its prefix this is storage, not a pointer: it runs from 12 to 1612, which is 1600 bytes
// or 400 values of 4 bytes. Replacing it with a pointer would move everything behind it.
static_assert(offsetof(QMotionInfos, pLocalMotionMag) == 12);
static_assert(offsetof(QMotionInfos, localMotionNum) == 1612);
static_assert(offsetof(QMotionInfos, motionAreaRatio) == 1616);
static_assert(offsetof(QMotionInfos, motionUnderExpRatio) == 1620);
static_assert(offsetof(QMotionInfos, motionOverExpRatio) == 1624);
static_assert(offsetof(QMotionInfos, isRawhdrSupported) == 1628);

static_assert(sizeof(QDraxoAsyncResult) == 1652);
static_assert(offsetof(QDraxoAsyncResult, isSupportSport) == 0);
static_assert(offsetof(QDraxoAsyncResult, motionResult) == 4);
static_assert(offsetof(QDraxoAsyncResult, motionResultToApp) == 8);
static_assert(offsetof(QDraxoAsyncResult, motionRecommend) == 12);
static_assert(offsetof(QDraxoAsyncResult, motionRequestNum) == 16);
// The motion record is embedded: 20 + 1632 = 1652, the full size, so a change to QMotionInfos
// shows up here as well.
static_assert(offsetof(QDraxoAsyncResult, motionInfos) == 20);

// Four slots of 8 bytes, the second of them for the count.
static_assert(sizeof(QCompositionResult) == 32);
static_assert(offsetof(QCompositionResult, compositionTimes) == 0);
static_assert(offsetof(QCompositionResult, boxCount) == 8);
static_assert(offsetof(QCompositionResult, boxScores) == 16);
static_assert(offsetof(QCompositionResult, boxList) == 24);

static_assert(sizeof(QDraxoLiteBlockMV) == 16);
static_assert(offsetof(QDraxoLiteBlockMV, horNum) == 0);
static_assert(offsetof(QDraxoLiteBlockMV, verNum) == 4);
// A pointer of 8 bytes completes the 16. With 4-byte pointers the record would end at 12, so these
// checks hold the library to 64-bit builds.
static_assert(offsetof(QDraxoLiteBlockMV, mvData) == 8);

static_assert(sizeof(QPreviewCOTParam) == 16);
static_assert(offsetof(QPreviewCOTParam, enableHDR) == 0);
static_assert(offsetof(QPreviewCOTParam, enableXDR) == 1);
static_assert(offsetof(QPreviewCOTParam, enableMagic) == 2);
static_assert(offsetof(QPreviewCOTParam, enableBeauty) == 3);
static_assert(offsetof(QPreviewCOTParam, enableBokeh) == 4);
static_assert(offsetof(QPreviewCOTParam, isBacklit) == 5);
static_assert(offsetof(QPreviewCOTParam, enableGTR) == 6);
// Seven flags fill the bytes 0 to 6 and byte 7 is padding, because a 4-byte member has to start on
// a multiple of 4.
static_assert(offsetof(QPreviewCOTParam, luxIndex) == 8);
static_assert(offsetof(QPreviewCOTParam, isSuperMoon) == 12);

// Room for ten objects, stored member by member: two blocks of 160 bytes for rectangles of 16,
// then three blocks of 40 for values of 4. With the leading count that is 4 + 320 + 120 = 444.
static_assert(sizeof(QSodResult) == 444);
static_assert(offsetof(QSodResult, objNum) == 0);
static_assert(offsetof(QSodResult, outerObjs) == 4);
static_assert(offsetof(QSodResult, innerObjs) == 164);
static_assert(offsetof(QSodResult, outerConfidence) == 324);
static_assert(offsetof(QSodResult, innerConfidence) == 364);
static_assert(offsetof(QSodResult, objClass) == 404);

static_assert(sizeof(QGravityData) == 12);
static_assert(offsetof(QGravityData, x) == 0);
static_assert(offsetof(QGravityData, y) == 4);
static_assert(offsetof(QGravityData, z) == 8);

// Ten members of 8 bytes each, so no padding is involved.
static_assert(sizeof(QSystemRawInput) == 80);
static_assert(offsetof(QSystemRawInput, unixTimestamp) == 0);
static_assert(offsetof(QSystemRawInput, latitude) == 8);
static_assert(offsetof(QSystemRawInput, longitude) == 16);
static_assert(offsetof(QSystemRawInput, timezone) == 24);
static_assert(offsetof(QSystemRawInput, cityName) == 32);
static_assert(offsetof(QSystemRawInput, parentCityName) == 40);
static_assert(offsetof(QSystemRawInput, sunrise) == 48);
static_assert(offsetof(QSystemRawInput, sunset) == 56);
static_assert(offsetof(QSystemRawInput, lunarFestival) == 64);
static_assert(offsetof(QSystemRawInput, solarFestival) == 72);

static_assert(sizeof(QObjectRecognitionResult) == 56);
static_assert(offsetof(QObjectRecognitionResult, bNeedCloud) == 0);
static_assert(offsetof(QObjectRecognitionResult, bAvailable) == 1);
static_assert(offsetof(QObjectRecognitionResult, bInCandidates) == 2);
// The three flags before it end at 3; one byte of padding brings this member to 4.
static_assert(offsetof(QObjectRecognitionResult, flag) == 4);
static_assert(offsetof(QObjectRecognitionResult, clsConf) == 8);
static_assert(offsetof(QObjectRecognitionResult, iqaConf) == 12);
static_assert(offsetof(QObjectRecognitionResult, encyclopedia) == 16);
static_assert(offsetof(QObjectRecognitionResult, prompt) == 24);
static_assert(offsetof(QObjectRecognitionResult, engName) == 32);
static_assert(offsetof(QObjectRecognitionResult, cnName) == 40);
// Only 8 bytes are left up to 56, half of what a 16-byte rectangle needs, so the rectangle itself
// is not stored here.
static_assert(offsetof(QObjectRecognitionResult, roiRect) == 48);

static_assert(sizeof(QObjectRecognitionInfo) == 32);
static_assert(offsetof(QObjectRecognitionInfo, bEnableCloud) == 0);
static_assert(offsetof(QObjectRecognitionInfo, objectRecognitionResult) == 8);
static_assert(offsetof(QObjectRecognitionInfo, objectRecognitionNum) == 16);
static_assert(offsetof(QObjectRecognitionInfo, timestamp) == 24);

// The same members as in QObjectRecognitionInfo but without the leading flag, so each sits 8 bytes
// earlier. A pointer to one record must not be read as the other.
static_assert(sizeof(QCloudObjectRecognitionInfo) == 24);
static_assert(offsetof(QCloudObjectRecognitionInfo, objectRecognitionResult) == 0);
static_assert(offsetof(QCloudObjectRecognitionInfo, objectRecognitionNum) == 8);
static_assert(offsetof(QCloudObjectRecognitionInfo, timestamp) == 16);

// The fixed total includes two reserved stretches. A member carved out of one leaves the rest in
// place as long as the stretch shrinks by the same number of bytes, alignment padding included.
static_assert(sizeof(QTambAgentInArgs) == 4096);
static_assert(offsetof(QTambAgentInArgs, image) == 0);
static_assert(offsetof(QTambAgentInArgs, reserved0) == 64);
static_assert(offsetof(QTambAgentInArgs, orientation) == 120);
static_assert(offsetof(QTambAgentInArgs, abilityJsonInfo) == 128);
// Several results are embedded back to back, so their sizes add up to the next offset: 136 + 96 =
// 232, + 32 = 264, + 40 = 304, + 648 = 952, + 728 = 1680, and + 1652 = 3332.
static_assert(offsetof(QTambAgentInArgs, aiSceneResult) == 136);
static_assert(offsetof(QTambAgentInArgs, aiCSResult) == 232);
static_assert(offsetof(QTambAgentInArgs, clsQuintorResult) == 264);
static_assert(offsetof(QTambAgentInArgs, fdDetectResult) == 304);
static_assert(offsetof(QTambAgentInArgs, modResults) == 952);
static_assert(offsetof(QTambAgentInArgs, draxoAsyncResult) == 1680);
static_assert(offsetof(QTambAgentInArgs, motionLevel) == 3332);
static_assert(offsetof(QTambAgentInArgs, microDetectResult) == 3336);
static_assert(offsetof(QTambAgentInArgs, gyroStableFlag) == 3340);
static_assert(offsetof(QTambAgentInArgs, aspectRatio) == 3344);
// Embedded too: 3352 + 32 = 3384, where tripodMode starts.
static_assert(offsetof(QTambAgentInArgs, compositionResult) == 3352);
static_assert(offsetof(QTambAgentInArgs, tripodMode) == 3384);
static_assert(offsetof(QTambAgentInArgs, uiZoomRatio) == 3388);
static_assert(offsetof(QTambAgentInArgs, timeStamp) == 3392);
static_assert(offsetof(QTambAgentInArgs, draxoLiteBlockMV) == 3400);
static_assert(offsetof(QTambAgentInArgs, uiMode) == 3416);
static_assert(offsetof(QTambAgentInArgs, digitalZoomRatio) == 3420);
static_assert(offsetof(QTambAgentInArgs, recommendAbility) == 3424);
static_assert(offsetof(QTambAgentInArgs, recommendStyleCls) == 3425);
static_assert(offsetof(QTambAgentInArgs, recommendComposition) == 3426);
static_assert(offsetof(QTambAgentInArgs, guidingComposition) == 3427);
// The four flags before it end at 3428; 4 bytes of padding bring this member to a multiple of 8.
static_assert(offsetof(QTambAgentInArgs, pickedRecommendResult) == 3432);
static_assert(offsetof(QTambAgentInArgs, current_interaction_turn) == 3440);
static_assert(offsetof(QTambAgentInArgs, isFlashPortrait) == 3444);
static_assert(offsetof(QTambAgentInArgs, isFireworksPortrait) == 3445);
static_assert(offsetof(QTambAgentInArgs, previewCOTParam) == 3448);
// Unlike the results above, this one is not embedded: 8 bytes up to reRecommend cannot hold the
// 444 of a QSodResult.
static_assert(offsetof(QTambAgentInArgs, sodResult) == 3464);
static_assert(offsetof(QTambAgentInArgs, reRecommend) == 3472);
static_assert(offsetof(QTambAgentInArgs, resetAgent) == 3473);
static_assert(offsetof(QTambAgentInArgs, userData) == 3480);
static_assert(offsetof(QTambAgentInArgs, userDataDumpDir) == 3488);
static_assert(offsetof(QTambAgentInArgs, cloudData) == 3496);
static_assert(offsetof(QTambAgentInArgs, autoRecommendResult) == 3504);
static_assert(offsetof(QTambAgentInArgs, laserDistance) == 3508);
static_assert(offsetof(QTambAgentInArgs, zoomActionType) == 3512);
static_assert(offsetof(QTambAgentInArgs, skipAgentProcess) == 3516);
static_assert(offsetof(QTambAgentInArgs, flashLampSetting) == 3520);
static_assert(offsetof(QTambAgentInArgs, onlyProcessGuiding) == 3524);
// The stretch starts at an odd offset and runs to 4040, 515 bytes in all. A 4-byte member placed
// in it could start no earlier than 3528.
static_assert(offsetof(QTambAgentInArgs, reserved1) == 3525);
static_assert(offsetof(QTambAgentInArgs, bTeleconverter) == 4040);
static_assert(offsetof(QTambAgentInArgs, teleConverterZoom) == 4044);
static_assert(offsetof(QTambAgentInArgs, bLivePhoto) == 4048);
static_assert(offsetof(QTambAgentInArgs, bSupportCloudUpload) == 4049);
static_assert(offsetof(QTambAgentInArgs, pGravityData) == 4056);
static_assert(offsetof(QTambAgentInArgs, pSystemRawInput) == 4064);
static_assert(offsetof(QTambAgentInArgs, pDeviceObjectRecognitionInfo) == 4072);
static_assert(offsetof(QTambAgentInArgs, pCloudObjectRecognitionInfo) == 4080);
// The last 8 bytes up to 4096 belong to this member and any padding behind it.
static_assert(offsetof(QTambAgentInArgs, echoHeatState) == 4088);

static_assert(sizeof(QTambAgentCreateArgs) == 40);
static_assert(offsetof(QTambAgentCreateArgs, xmlPath) == 0);
static_assert(offsetof(QTambAgentCreateArgs, caseName) == 8);
static_assert(offsetof(QTambAgentCreateArgs, previewWorkSpace) == 16);
// The flag gets a whole 8-byte slot, since the member after it has to start on a multiple of 8.
static_assert(offsetof(QTambAgentCreateArgs, useVLM) == 24);
static_assert(offsetof(QTambAgentCreateArgs, systemLanguage) == 32);

// Four 4-byte numbers fill the first 16 bytes and two 8-byte members the rest.
static_assert(sizeof(QTambAgentVersion) == 32);
static_assert(offsetof(QTambAgentVersion, major) == 0);
static_assert(offsetof(QTambAgentVersion, minor) == 4);
static_assert(offsetof(QTambAgentVersion, revision) == 8);
static_assert(offsetof(QTambAgentVersion, build) == 12);
static_assert(offsetof(QTambAgentVersion, versionText) == 16);
static_assert(offsetof(QTambAgentVersion, buildText) == 24);
