// The calling interface of the vision-language model's library. Layouts are fixed, and reserved
// members are 0.
#pragma once

#include <cstddef>
#include <cstdint>

// Called while a query runs, from any thread, with the next piece of the answer. A piece may be
// null, and may end in the middle of a UTF-8 character.
using QPreviewLLMStreamCallback = void (*)(const char* text, void* unused1, void* unused2,
                                           void* userContext);

struct QPreviewLLMCreateParam {
  uint8_t reserved0[8];
  const char* workSpace;
  const char* dumpDir;
  uint8_t reserved1[8];
  const char* options;  // Eight characters, each '0' or '1'.
  int32_t logLevel;
  uint8_t reserved2[68];
};

struct QPreviewLLMInitParam {
  int32_t mode;
  uint8_t reserved0[4];
  QPreviewLLMStreamCallback streamCallback;
  uint8_t reserved1[64];
};

struct QPreviewLLMQueryParam {
  const char* callerTag;
  const char* queryData;
  int32_t devRotation;
  int32_t width;
  int32_t height;
  float uiZoomRatio;
  uint8_t reserved0[4];
  int32_t imageFormat;
  int32_t imageWidth;
  int32_t imageHeight;
  uint8_t* data[4];
  int32_t stride[4];
  uint8_t reserved1[64];
  void* userContext;
  uint8_t reserved2[64];
};

static_assert(sizeof(QPreviewLLMCreateParam) == 112);
static_assert(offsetof(QPreviewLLMCreateParam, workSpace) == 8);
static_assert(offsetof(QPreviewLLMCreateParam, dumpDir) == 16);
static_assert(offsetof(QPreviewLLMCreateParam, options) == 32);
static_assert(offsetof(QPreviewLLMCreateParam, logLevel) == 40);

static_assert(sizeof(QPreviewLLMInitParam) == 80);
static_assert(offsetof(QPreviewLLMInitParam, streamCallback) == 8);

static_assert(sizeof(QPreviewLLMQueryParam) == 232);
static_assert(offsetof(QPreviewLLMQueryParam, queryData) == 8);
static_assert(offsetof(QPreviewLLMQueryParam, devRotation) == 16);
static_assert(offsetof(QPreviewLLMQueryParam, width) == 20);
static_assert(offsetof(QPreviewLLMQueryParam, height) == 24);
static_assert(offsetof(QPreviewLLMQueryParam, uiZoomRatio) == 28);
static_assert(offsetof(QPreviewLLMQueryParam, imageFormat) == 36);
static_assert(offsetof(QPreviewLLMQueryParam, imageWidth) == 40);
static_assert(offsetof(QPreviewLLMQueryParam, imageHeight) == 44);
static_assert(offsetof(QPreviewLLMQueryParam, data) == 48);
static_assert(offsetof(QPreviewLLMQueryParam, stride) == 80);
static_assert(offsetof(QPreviewLLMQueryParam, userContext) == 160);

// The agent only looks these up, and never links to them. A null handle from create, and any other
// result than 0, is a failure.
extern "C" {
#pragma GCC visibility push(default)
void* orkoPreviewLLMCreate(QPreviewLLMCreateParam* param);
int orkoPreviewLLMInit(void* handle, QPreviewLLMInitParam* param);
int orkoPreviewLLMQuery(void* handle, QPreviewLLMQueryParam* param);
int orkoPreviewLLMDeinit(void* handle);
int orkoPreviewLLMDestroy(void* handle);
#pragma GCC visibility pop
}
