// Whether src/platform/ talks to Android: the system log and the system properties. It does on
// Android; a desk build may force it with TAMB_ANDROID_PLATFORM=1 (CMake's TAMB_ANDROID_PLATFORM)
// to compile and test that branch. Nothing outside src/platform/ includes this.
#pragma once

#ifndef TAMB_ANDROID_PLATFORM
#ifdef __ANDROID__
#define TAMB_ANDROID_PLATFORM 1
#else
#define TAMB_ANDROID_PLATFORM 0
#endif
#endif
