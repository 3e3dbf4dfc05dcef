// The main activity's calls into the library: granted chips, the web view's page events, its close request and the
// mail badges. Each runs on the main thread at the next frame.

#include "Platform/PlatformUI.h"
#include "VxLib/VxRunLoop.h"

#include <stage/Java.h>

extern "C" JNIEXPORT void JNICALL Java_com_vx_vizeduv_TavoPoker_addPokerCoin(JNIEnv* env, jobject, jstring sku,
                                                                             jint amount)
{
    VxRunLoop::getInstance()->post(
        [sku = stage::java::toUtf8(env, sku), amount] { IPlatformUI::get()->pokerScoreValueAdd(sku, amount); });
}

extern "C" JNIEXPORT void JNICALL Java_com_vx_vizeduv_TavoPoker_tips(JNIEnv* env, jobject, jstring json)
{
    VxRunLoop::getInstance()->post([json = stage::java::toUtf8(env, json)] { IPlatformUI::get()->onTips(json); });
}

extern "C" JNIEXPORT void JNICALL Java_com_vx_vizeduv_TavoPoker_close(JNIEnv*, jobject, jstring)
{
    VxRunLoop::getInstance()->post([] { IPlatformUI::get()->CloseShare(); });
}

extern "C" JNIEXPORT void JNICALL Java_com_vx_vizeduv_TavoPoker_pageStarted(JNIEnv* env, jobject, jint code,
                                                                            jstring url)
{
    VxRunLoop::getInstance()->post(
        [code, url = stage::java::toUtf8(env, url)] { IPlatformUI::get()->pageStarted(code, url); });
}

extern "C" JNIEXPORT void JNICALL Java_com_vx_vizeduv_TavoPoker_pagefinished(JNIEnv* env, jobject, jint code,
                                                                             jstring url)
{
    VxRunLoop::getInstance()->post(
        [code, url = stage::java::toUtf8(env, url)] { IPlatformUI::get()->pageFinished(code, url); });
}

extern "C" JNIEXPORT void JNICALL Java_com_vx_vizeduv_TavoPoker_getcode(JNIEnv*, jobject, jstring, jstring) {}

extern "C" JNIEXPORT void JNICALL Java_com_vx_vizeduv_TavoPoker_recvgift(JNIEnv*, jobject, jobject) {}

/// The load hook: the Java layer loads the library into its virtual machine.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* machine, void*)
{
    stage::java::setVirtualMachine(machine);
    return JNI_VERSION_1_6;
}
