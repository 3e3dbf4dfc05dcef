/*
 * Bridges the game to the web view of the Java layer through JNI. Showing, loading and removing a
 * page go through the activity, while taps, scrolling, typing and the page's pixels go to the web
 * view object itself. No Java object is kept between calls; each call asks for it anew. The caller
 * of latestPicture keeps the version number, which is the only state that links one call to the
 * next.
 */
#include "Platform/QHWebView.h"

#include <stage/Java.h>
#include <stage/Log.h>

namespace
{

constexpr const char* Activity = "com/vx/vizeduv/TavoPoker";

constexpr const char* JavaWebView = "com/vx/vizeduv/WebView";

// Gives an empty optional when the call fails and may hold a null reference when there is no view,
// so callers test both.
std::optional<stage::java::GlobalRef> webView()
{
    return stage::java::callStatic<stage::java::GlobalRef>(Activity, "webView", "()Lcom/vx/vizeduv/WebView;");
}

/// The numbers of a Java int[] that a method gives, or none.
template <class... Args>
std::vector<std::int32_t> numbers(jobject view, const char* method, const char* signature, const Args&... args)
{
    const auto array = stage::java::callMethod<stage::java::GlobalRef>(view, JavaWebView, method, signature, args...);
    JNIEnv* env = stage::java::environment();
    // A failed call and a null array both end as an empty vector, which callers recognise by its
    // size or by comparing it.
    if (!array || !*array || !env)
        return {};
    auto* values = static_cast<jintArray>(array->get());
    std::vector<std::int32_t> copied(static_cast<std::size_t>(env->GetArrayLength(values)));
    env->GetIntArrayRegion(values, 0, static_cast<jsize>(copied.size()), copied.data());
    return copied;
}

/// Copies the page's pixels straight into the picture, which the Java layer then need not copy into an array of its
/// own; false unless they were those of the picture's place.
bool copyPixels(jobject view, QHWebView::Picture& picture)
{
    JNIEnv* env = stage::java::environment();
    // Four bytes for each pixel: a picture of 320 by 200 gives 256000.
    const auto bytes = static_cast<jlong>(picture.pixels().size_bytes());
    // The buffer is a window on the picture's own memory and not a copy, so the picture must
    // outlive the Java call that writes through it.
    jobject buffer = env ? env->NewDirectByteBuffer(picture.argb.get(), bytes) : nullptr;
    if (!buffer)
        return false;
    const std::vector<std::int32_t> copied = numbers(view, "copyFrame", "(Ljava/nio/ByteBuffer;)[I", buffer);
    // JNI frees local references by itself only on return to Java, so a native loop that asks for
    // pictures again and again would pile them up without this.
    env->DeleteLocalRef(buffer);
    // Java answers with the rectangle that it copied. Another place or size makes the picture
    // unusable, and the empty vector of a failed call is unequal too.
    return copied == std::vector{picture.x, picture.y, picture.width, picture.height};
}

// Does nothing when there is no view, and drops the outcome of the call.
template <class... Args>
void callWebView(const char* method, const char* signature, const Args&... args)
{
    if (const auto view = webView(); view && *view)
        stage::java::callMethod(view->get(), JavaWebView, method, signature, args...);
}

// False when the activity cannot be had or the method call fails, which the callers log.
template <class... Args>
bool callActivity(const char* method, const char* signature, const Args&... args)
{
    const auto activity =
        stage::java::callStatic<stage::java::GlobalRef>(Activity, "getJavaActivity", "()Ljava/lang/Object;");
    return activity && stage::java::callMethod(activity->get(), Activity, method, signature, args...);
}

}

void QHWebView::showWebView(const std::string& url, float x, float y, float width, float height)
{
    // The view is displayed before the address is loaded into it; the address is sent even if
    // displaying failed.
    if (!callActivity("displayWebView", "(IIII)V", static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                      static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)))
        stage::log("jni:displayWebView 函数不存在");
    if (!callActivity("updateURL", "(Ljava/lang/String;)V", url))
        stage::log("QHWebView::showWebView:updateURL 函数不存在");
}

void QHWebView::updateURL(const std::string& url)
{
    if (!callActivity("updateURL", "(Ljava/lang/String;)V", url))
        stage::log("QHWebView::updateURL 函数不存在");
}

void QHWebView::removeWebView()
{
    if (!callActivity("removeWebView", "()V"))
        stage::log("QHWebView::removeWebView 函数不存在");
}

std::optional<QHWebView::Picture> QHWebView::latestPicture(std::int32_t& version)
{
    const auto view = webView();
    if (!view || !*view)
        return std::nullopt;
    // Read before the pixels: if the page is drawn again meanwhile, the caller is left with the
    // older number and so takes the newer drawing next time.
    const auto drawn = stage::java::callMethod<std::int32_t>(view->get(), JavaWebView, "version", "()I");
    if (!drawn || *drawn == version)
        return std::nullopt;
    const std::vector<std::int32_t> place = numbers(view->get(), "rectangle", "()[I");
    // Catches the empty vector of a failed call, and sizes below 1, since a negative one would
    // turn into a huge unsigned count in the allocation below.
    if (place.size() != 4 || place[2] <= 0 || place[3] <= 0)
        return std::nullopt;
    // The page's copy fills every pixel, so none is cleared before it.
    Picture picture{place[0], place[1], place[2], place[3],
                    std::make_shared_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(place[2]) *
                                                                    static_cast<std::size_t>(place[3]))};
    // A page drawn anew in another place in between is taken in a later frame.
    if (!copyPixels(view->get(), picture))
        return std::nullopt;
    // Moved on only after a full copy; the early returns leave it alone, so the same drawing is
    // tried again at the next call.
    version = *drawn;
    return picture;
}

void QHWebView::tap(std::int32_t x, std::int32_t y)
{
    callWebView("tap", "(II)V", x, y);
}

void QHWebView::scrollBy(std::int32_t pixels)
{
    callWebView("scrollBy", "(I)V", pixels);
}

void QHWebView::type(const std::string& text)
{
    callWebView("type", "(Ljava/lang/String;)V", text);
}

bool QHWebView::typing()
{
    const auto view = webView();
    return view && *view && stage::java::callMethod<bool>(view->get(), JavaWebView, "typing", "()Z").value_or(false);
}
