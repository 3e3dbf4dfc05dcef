/*
 * Starts or adopts one Java virtual machine for the process, looks up methods on its classes and
 * converts strings. Calls into Java go through environment(), which attaches the calling thread
 * when needed. A successful lookup leaves a local class reference in the MethodInfo until
 * releaseMethod drops it. Strings pass as UTF-16 and are converted here, because JNI's own UTF
 * functions use a modified UTF-8.
 */
#include "stage/Java.h"

#include "stage/Log.h"

#include <atomic>
#include <mutex>

namespace stage::java
{
namespace
{

constexpr jint Version = JNI_VERSION_1_6;
constexpr char32_t Replacement = 0xFFFD;

std::atomic<JavaVM*> machine = nullptr;

/// The next code point of UTF-8 text, or the replacement character for a malformed sequence.
char32_t decodeUtf8(std::string_view text, std::size_t& at)
{
    // The caller must pass a position inside the text. Every call consumes at least this byte, so
    // a loop over malformed text still ends.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    // Stays at -1 for bytes that cannot lead: stray trailing bytes, 0xC0 and 0xC1, which could
    // only start overlong forms, and 0xF5 upwards, which would pass U+10FFFF.
    int trailing = -1;
    if (lead >= 0xC2 && lead < 0xE0)
        trailing = 1;
    else if (lead >= 0xE0 && lead < 0xF0)
        trailing = 2;
    else if (lead >= 0xF0 && lead < 0xF5)
        trailing = 3;
    if (trailing < 0)
        return Replacement;
    // Keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three trailing bytes.
    // E2 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t code = lead & (0x3F >> trailing);
    for (int i = 0; i < trailing; ++i, ++at)
    {
        // The byte that breaks the sequence is not consumed, so the next call reads it as a lead.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            return Replacement;
        code = code << 6 | (static_cast<unsigned char>(text[at]) & 0x3F);
    }
    // The least code that needs this many trailing bytes. E0 80 80 decodes to 0, below 0x800, and
    // is refused as overlong.
    constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < Smallest[trailing] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        return Replacement;
    return code;
}

// Expects a valid code point; toUtf8 replaces lone surrogates before they get here.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool findMethod(MethodInfo& info, const char* className, const char* method, const char* signature, bool isStatic)
{
    info = {.env = environment()};
    if (!info.env || !className || !method || !signature)
        return false;
    info.classID = info.env->FindClass(className);
    if (!info.classID)
    {
        // A failed lookup leaves a Java exception pending, which must be cleared before further
        // JNI calls.
        info.env->ExceptionClear();
        return false;
    }
    info.methodID = isStatic ? info.env->GetStaticMethodID(info.classID, method, signature)
                             : info.env->GetMethodID(info.classID, method, signature);
    if (!info.methodID)
    {
        info.env->ExceptionClear();
        releaseMethod(info);
        return false;
    }
    return true;
}

}

bool start(const std::vector<std::string>& options)
{
    // Keeps two threads from both finding no machine and both creating one.
    static std::mutex starting;
    const std::scoped_lock hold(starting);
    if (machine)
        return true;
    std::vector<JavaVMOption> given;
    // The options point into the caller's strings, which outlive the call that reads them. With
    // ignoreUnrecognized off, an unknown option makes the start fail.
    for (const std::string& option : options)
        given.push_back({.optionString = const_cast<char*>(option.c_str()), .extraInfo = nullptr});
    JavaVMInitArgs arguments{.version = Version,
                             .nOptions = static_cast<jint>(given.size()),
                             .options = given.data(),
                             .ignoreUnrecognized = JNI_FALSE};
    JavaVM* started = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&started, reinterpret_cast<void**>(&env), &arguments) != JNI_OK)
    {
        log("the Java virtual machine did not start");
        return false;
    }
    machine = started;
    return true;
}

void setVirtualMachine(JavaVM* given)
{
    machine = given;
}

JavaVM* virtualMachine()
{
    return machine;
}

// The result belongs to the calling thread and must not be handed to another. It is null without a
// machine or when attaching fails.
JNIEnv* environment()
{
    JavaVM* vm = machine;
    if (!vm)
        return nullptr;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), Version) == JNI_OK)
        return env;
    // Threads that the virtual machine did not start stay attached as daemons until they end.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        return nullptr;
    return env;
}

std::string toUtf8(JNIEnv* env, jstring text)
{
    if (!env || !text)
        return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        char32_t code = units[i];
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate
        // without its partner becomes the replacement character.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (code >= 0xD800 && code < 0xE000)
            code = Replacement;
        appendUtf8(out, code);
    }
    return out;
}

jstring newString(JNIEnv* env, std::string_view text)
{
    if (!env)
        return nullptr;
    std::u16string units;
    // Enough for any text, as no sequence yields more UTF-16 units than it has bytes.
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
    {
        const char32_t code = decodeUtf8(text, at);
        if (code >= 0x10000)
        {
            // Splits what lies above 0x10000 into two halves of ten bits: 0x1F600 leaves 0xF600,
            // hence D83D and DE00.
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        else
            units += static_cast<char16_t>(code);
    }
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

GlobalRef::GlobalRef(JNIEnv* env, jobject object) : m_object(env && object ? env->NewGlobalRef(object) : nullptr) {}

GlobalRef& GlobalRef::operator=(GlobalRef&& other) noexcept
{
    // Without this check, moving a reference onto itself would delete the object it is about to
    // keep.
    if (this != &other)
    {
        reset();
        m_object = std::exchange(other.m_object, nullptr);
    }
    return *this;
}

void GlobalRef::reset()
{
    // Uses the environment of whichever thread lets go, as a global reference is not bound to the
    // thread that made it.
    if (JNIEnv* env = m_object ? environment() : nullptr)
        env->DeleteGlobalRef(m_object);
    m_object = nullptr;
}

bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* method, const char* signature)
{
    return findMethod(info, className, method, signature, true);
}

bool getMethodInfo(MethodInfo& info, const char* className, const char* method, const char* signature)
{
    return findMethod(info, className, method, signature, false);
}

void releaseMethod(MethodInfo& info)
{
    if (info.env && info.classID)
        info.env->DeleteLocalRef(info.classID);
    info.classID = nullptr;
}

namespace detail
{

// Tells the caller whether the Java method threw, and leaves the thread fit for further JNI calls.
bool clearException(JNIEnv* env, const char* method)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    log("java: %s threw", method);
    return true;
}

}

}
