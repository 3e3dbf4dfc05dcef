// The one modal message box: a title, a message and one or two buttons over a catcher that takes every tap, above
// every module layer and the store and below the loading mask. While one is open, further requests are dropped.
#pragma once

#include <stage/WidgetLayer.h>

#include <cstdint>
#include <functional>
#include <string>

namespace stage
{
class Button;
class Label;
class Widget;
}

enum class DialogButtons : std::int32_t
{
    /// One button, OK, in the Cancel button's place.
    Ok = 0,
    OkCancel = 1,
    YesNo = 2,
    RetryCancel = 3,
};

class UIDialog : public stage::WidgetLayer
{
public:
    static constexpr int Tag = 88888;
    static constexpr int ZOrder = 2500;
    static constexpr std::string_view Layout = "00_background_3";

    using NodeCallback = std::function<void(stage::Node* node, void* data)>;

    static void show(const std::string& title, const std::string& text);
    static void show(const std::string& title, const std::string& text, DialogButtons kind);
    /// OK calls the target's member function; the dialog holds the target until it closes.
    template <class Target>
    static void show(const std::string& title, const std::string& text, DialogButtons kind, Target* target,
                     void (Target::*callback)())
    {
        std::function<void()> call;
        if (target && callback)
            call = [target, callback] { (target->*callback)(); };
        open(title, text, kind, target, std::move(call), {}, nullptr);
    }
    template <class Target>
    static void show(const std::string& title, const std::string& text, DialogButtons kind, Target* target,
                     void (Target::*callback)(stage::Node*, void*), void* data)
    {
        NodeCallback call;
        if (target && callback)
            call = [target, callback](stage::Node* node, void* with) { (target->*callback)(node, with); };
        open(title, text, kind, target, {}, std::move(call), data);
    }

    /// The dialog on the screen, or null.
    static UIDialog* current();

    static UIDialog* create();
    bool init();
    void onEnter() override;

private:
    static void open(const std::string& title, const std::string& text, DialogButtons kind, stage::Object* target,
                     std::function<void()> callback, NodeCallback nodeCallback, void* data);
    void setButtons(DialogButtons kind);
    void onOk();
    void close();

    stage::Ref<stage::Object> m_pTarget;
    std::function<void()> m_callback;
    NodeCallback m_nodeCallback;
    void* m_pData = nullptr;
    stage::Label* m_pTitle = nullptr;
    stage::Label* m_pOkLabel = nullptr;
    stage::Label* m_pCancelLabel = nullptr;
    stage::Button* m_pClose = nullptr;
    stage::Button* m_pOk = nullptr;
    stage::Button* m_pCancel = nullptr;
    stage::Label* m_pMessage = nullptr;
};
