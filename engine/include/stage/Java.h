// Calls into the Java layer and back. One typed helper finds a method by class path, name and signature, converts the
// arguments, makes the call and gives the result, or the result type's default when the class, the method or the
// call fails. Texts cross as UTF-16, so that characters outside the basic plane survive both ways.
#pragma once

#include <jni.h>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace stage::java
{

/// Starts a Java virtual machine in this process with these options, if there is none yet. False if it failed.
bool start(const std::vector<std::string>& options);
/// The virtual machine, once started here or announced by the load hook.
void setVirtualMachine(JavaVM* machine);
JavaVM* virtualMachine();
/// The calling thread's environment, attaching the thread if need be; null without a virtual machine.
JNIEnv* environment();

std::string toUtf8(JNIEnv* env, jstring text);
/// A new local reference; invalid UTF-8 arrives as replacement characters.
jstring newString(JNIEnv* env, std::string_view text);

/// A global reference, deleted with the handle.
class GlobalRef
{
public:
    GlobalRef() = default;
    GlobalRef(JNIEnv* env, jobject object);
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;
    GlobalRef(GlobalRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    GlobalRef& operator=(GlobalRef&& other) noexcept;
    ~GlobalRef() { reset(); }

    jobject get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void reset();

private:
    jobject m_object = nullptr;
};

/// The engine's record of one found method: the environment, the class and the method.
struct MethodInfo
{
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

/// Finds a method; on failure clears the Java exception and gives false. The class is a local reference, deleted by
/// the caller (or by releaseMethod).
bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* method, const char* signature);
bool getMethodInfo(MethodInfo& info, const char* className, const char* method, const char* signature);
void releaseMethod(MethodInfo& info);

namespace detail
{

/// Converts one argument, and deletes what it made once the call is over.
class Argument
{
public:
    Argument(JNIEnv* env, std::string_view text) : m_env(env), m_made(newString(env, text)) { m_value.l = m_made; }
    Argument(JNIEnv* env, const std::string& text) : Argument(env, std::string_view(text)) {}
    Argument(JNIEnv* env, const char* text) : m_env(env)
    {
        m_made = text ? newString(env, text) : nullptr;
        m_value.l = m_made;
    }
    Argument(JNIEnv*, std::nullptr_t) { m_value.l = nullptr; }
    Argument(JNIEnv*, jobject object) { m_value.l = object; }
    Argument(JNIEnv*, bool value) { m_value.z = value ? JNI_TRUE : JNI_FALSE; }
    Argument(JNIEnv*, std::int32_t value) { m_value.i = value; }
    Argument(JNIEnv*, float value) { m_value.f = value; }
    Argument(JNIEnv*, double value) { m_value.d = value; }
    Argument(const Argument&) = delete;
    Argument& operator=(const Argument&) = delete;
    ~Argument()
    {
        if (m_made)
            m_env->DeleteLocalRef(m_made);
    }

    jvalue value() const { return m_value; }

private:
    JNIEnv* m_env = nullptr;
    jobject m_made = nullptr;
    jvalue m_value{};
};

/// Clears a pending Java exception, logging what it was; true if there was one.
bool clearException(JNIEnv* env, const char* method);

/// What a call gives before it is converted: the primitive itself, or a local reference for texts and objects.
template <class Result>
using Raw = std::conditional_t<std::same_as<Result, std::string> || std::same_as<Result, GlobalRef>, jobject, Result>;

template <class Result>
Raw<Result> invoke(JNIEnv* env, jobject object, const MethodInfo& info, const jvalue* values)
{
    const auto call = [&](auto onObject, auto onClass) {
        return object ? (env->*onObject)(object, info.methodID, values)
                      : (env->*onClass)(info.classID, info.methodID, values);
    };
    if constexpr (std::is_void_v<Result>)
        call(&JNIEnv::CallVoidMethodA, &JNIEnv::CallStaticVoidMethodA);
    else if constexpr (std::same_as<Result, bool>)
        return call(&JNIEnv::CallBooleanMethodA, &JNIEnv::CallStaticBooleanMethodA) == JNI_TRUE;
    else if constexpr (std::same_as<Result, std::int32_t>)
        return call(&JNIEnv::CallIntMethodA, &JNIEnv::CallStaticIntMethodA);
    else
    {
        static_assert(std::same_as<Raw<Result>, jobject>, "results are void, bool, int32, texts or objects");
        return call(&JNIEnv::CallObjectMethodA, &JNIEnv::CallStaticObjectMethodA);
    }
}

/// The result as the caller takes it; a local reference is deleted here.
template <class Result>
Result convert(JNIEnv* env, Raw<Result> raw)
{
    if constexpr (std::same_as<Raw<Result>, jobject>)
    {
        Result converted = [&] {
            if constexpr (std::same_as<Result, std::string>)
                return toUtf8(env, static_cast<jstring>(raw));
            else
                return GlobalRef(env, raw);
        }();
        if (raw)
            env->DeleteLocalRef(raw);
        return converted;
    }
    else
        return raw;
}

template <class Result>
struct Outcome
{
    using Type = std::optional<Result>;
};
template <>
struct Outcome<void>
{
    using Type = bool;
};

template <class Result, class... Args>
typename Outcome<Result>::Type call(jobject object, bool isStatic, const char* className, const char* method,
                                    const char* signature, const Args&... args)
{
    MethodInfo info;
    if (isStatic ? !getStaticMethodInfo(info, className, method, signature)
                 : !object || !getMethodInfo(info, className, method, signature))
        return {};
    std::optional<std::conditional_t<std::is_void_v<Result>, bool, Raw<Result>>> result;
    {
        // One more than needed, so that a call without arguments has an array too.
        const Argument converted[] = {Argument(info.env, args)..., Argument(info.env, nullptr)};
        jvalue values[sizeof...(Args) + 1];
        for (std::size_t i = 0; i <= sizeof...(Args); ++i)
            values[i] = converted[i].value();
        if constexpr (std::is_void_v<Result>)
        {
            invoke<void>(info.env, isStatic ? nullptr : object, info, values);
            result = true;
        }
        else
            result = invoke<Result>(info.env, isStatic ? nullptr : object, info, values);
    }
    const bool failed = clearException(info.env, method);
    typename Outcome<Result>::Type outcome{};
    if constexpr (std::is_void_v<Result>)
        outcome = !failed;
    else if (!failed)
        outcome = convert<Result>(info.env, *result);
    else if constexpr (std::same_as<Raw<Result>, jobject>)
    {
        if (*result)
            info.env->DeleteLocalRef(*result);
    }
    releaseMethod(info);
    return outcome;
}

}

/// A static method. Its result, or nothing (false for a procedure) when the class, the method or the call failed.
template <class Result = void, class... Args>
typename detail::Outcome<Result>::Type callStatic(const char* className, const char* method, const char* signature,
                                                  const Args&... args)
{
    return detail::call<Result>(nullptr, true, className, method, signature, args...);
}

/// The same for a method of an object; a null object calls nothing.
template <class Result = void, class... Args>
typename detail::Outcome<Result>::Type callMethod(jobject object, const char* className, const char* method,
                                                  const char* signature, const Args&... args)
{
    return detail::call<Result>(object, false, className, method, signature, args...);
}

}
