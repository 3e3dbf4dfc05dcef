/*
 * Puts up one message box at a time under the UI module's root, where it is found again by its
 * tag. Every show() ends in open(), which creates the dialog, whose init() builds the panel, wires
 * the buttons and plays the opening sound, and then gives it its texts, buttons and callback. OK
 * runs the callback and closes; Cancel, the close button and a tap beside the panel only close.
 */
#include "UILayer/Common/UIDialog.h"

#include "Core/SoundManager.h"
#include "Core/UIUnity.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Button.h>
#include <stage/Label.h>

namespace
{

stage::Node* uiRoot()
{
    return CUIModule::instance()->getRoot();
}

}

void UIDialog::show(const std::string& title, const std::string& text)
{
    show(title, text, DialogButtons::Ok);
}

void UIDialog::show(const std::string& title, const std::string& text, DialogButtons kind)
{
    open(title, text, kind, nullptr, {}, {}, nullptr);
}

UIDialog* UIDialog::current()
{
    stage::Node* root = uiRoot();
    return root ? dynamic_cast<UIDialog*>(root->childByTag(Tag)) : nullptr;
}

void UIDialog::open(const std::string& title, const std::string& text, DialogButtons kind, stage::Object* target,
                    std::function<void()> callback, NodeCallback nodeCallback, void* data)
{
    stage::Node* root = uiRoot();
    // Tested before create(), because init() already plays a sound, which a dropped request must
    // not do.
    if (!root || root->childByTag(Tag))
        return;
    UIDialog* dialog = create();
    if (!dialog)
        return;
    root->addChild(dialog, ZOrder, Tag);

    // An empty title leaves the default one from init(), and an empty text leaves what the layout
    // holds.
    if (!CUIUnity::isEmptyString(title))
        dialog->m_pTitle->setText(title);
    if (!CUIUnity::isEmptyString(text))
        dialog->m_pMessage->setText(text);
    dialog->setButtons(kind);
    // The callbacks hold a bare pointer to the target; this reference keeps it alive for them.
    dialog->m_pTarget = target;
    dialog->m_callback = std::move(callback);
    dialog->m_nodeCallback = std::move(nodeCallback);
    dialog->m_pData = data;
}

UIDialog* UIDialog::create()
{
    return ViewRecipe::create<UIDialog>(&UIDialog::init);
}

bool UIDialog::init()
{
    stage::Widget* panel = ViewRecipe::addModal(*this, Layout, [this] { close(); }, ViewRecipe::shade()).panel;
    if (!panel)
        return false;

    m_pTitle = panel->find<stage::Label>("lab_bmf_pageName");
    m_pOkLabel = panel->find<stage::Label>("lab_bmf_OK");
    m_pCancelLabel = panel->find<stage::Label>("lab_bmf_Cancel");
    m_pClose = panel->find<stage::Button>("btn_close");
    m_pOk = panel->find<stage::Button>("btn_ok");
    m_pCancel = panel->find<stage::Button>("btn_cancel");
    m_pMessage = panel->find<stage::Label>("txa_msgContent");
    if (!m_pTitle || !m_pOkLabel || !m_pCancelLabel || !m_pClose || !m_pOk || !m_pCancel || !m_pMessage)
        return false;

    ViewRecipe::setText(m_pTitle, "Dialog_Title");
    ViewRecipe::setText(m_pOkLabel, "Word_OK");
    ViewRecipe::setText(m_pCancelLabel, "Word_Cancel");
    m_pClose->setClickListener([this](stage::Widget&) { close(); });
    m_pOk->setClickListener([this](stage::Widget&) { onOk(); });
    m_pCancel->setClickListener([this](stage::Widget&) { close(); });
    m_pMessage->setVisible(true);
    ViewRecipe::popIn(*panel);

    CSoundManager& sound = *CSoundManager::instance();
    sound.preloadEffectWithKey("audio_dialog");
    sound.preloadEffectWithKey("audio_return");
    setTouchEnabled(true);
    sound.playEffectWithKey("audio_dialog", false);
    return true;
}

void UIDialog::onEnter()
{
    setKeysEnabled(true);
    WidgetLayer::onEnter();
}

void UIDialog::setButtons(DialogButtons kind)
{
    switch (kind)
    {
    case DialogButtons::Ok:
        // OK takes over Cancel's x and keeps its own y: with OK at x 200 and Cancel at 440, it
        // moves to 440.
        m_pOk->setPosition({m_pCancel->position().x, m_pOk->position().y});
        ViewRecipe::setText(m_pOkLabel, "Word_OK");
        m_pCancel->setEnabled(false);
        m_pCancel->setVisible(false);
        return;
    case DialogButtons::YesNo:
        m_pOkLabel->setText("Yes");
        m_pCancelLabel->setText("No");
        return;
    case DialogButtons::RetryCancel:
        m_pOkLabel->setText("Retry");
        m_pCancelLabel->setText("Cancel");
        return;
    case DialogButtons::OkCancel:
    // A value outside the enum gets OK and Cancel as well.
    default:
        ViewRecipe::setText(m_pOkLabel, "Word_OK");
        ViewRecipe::setText(m_pCancelLabel, "Word_Cancel");
        return;
    }
}

// Without a target neither callback runs, so OK just closes. The dialog is still under the root
// during the callback, so a show() made from there finds the tag taken and is dropped.
void UIDialog::onOk()
{
    const stage::Ref<UIDialog> alive(this);
    if (m_pTarget && m_callback)
        m_callback();
    if (m_pTarget && m_nodeCallback)
        m_nodeCallback(nullptr, m_pData);
    close();
}

void UIDialog::close()
{
    // removeFromParent() may release the dialog's last owner, and m_pTarget is still to be cleared
    // after it.
    const stage::Ref<UIDialog> alive(this);
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    removeAllChildren(true);
    removeFromParent(true);
    m_pTarget = nullptr;
}
