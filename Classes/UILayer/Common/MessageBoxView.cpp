/*
 * Builds the dialog once in init, then lets the caller fill in text and button state. Each way
 * out, close, OK or Cancel, ends in clear, which removes the panel but leaves the view on its
 * parent. The widget pointers are set together and nulled together, and the setters test them, so
 * calls after the box has closed do nothing to the screen.
 */
#include "UILayer/Common/MessageBoxView.h"

#include "Core/SoundManager.h"
#include "Core/TextHelpers.h"
#include "Data/Payload.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Button.h>
#include <stage/Label.h>
#include <stage/Log.h>

bool CMessageBoxView::init()
{
    if (!CViewBase::init())
        return false;
    stage::Widget* panel = ViewRecipe::addModal(*this, Layout, [this] { onClose(); }).panel;
    if (!panel)
        return false;

    auto* title = panel->find<stage::Label>("lab_bmf_pageName");
    auto* okLabel = panel->find<stage::Label>("lab_bmf_OK");
    auto* cancelLabel = panel->find<stage::Label>("lab_bmf_Cancel");
    m_pClose = panel->find<stage::Button>("btn_close");
    m_pOk = panel->find<stage::Button>("btn_ok");
    m_pCancel = panel->find<stage::Button>("btn_cancel");
    m_pMessage = panel->find<stage::Label>("txa_msgContent");
    // Every widget must be found, or init fails. That lets setButtonState test the OK button alone
    // before it uses Cancel as well.
    if (!title || !okLabel || !cancelLabel || !m_pClose || !m_pOk || !m_pCancel || !m_pMessage)
        return false;

    ViewRecipe::setText(title, "PageName_SystemInfo");
    ViewRecipe::setText(okLabel, "Word_OK");
    ViewRecipe::setText(cancelLabel, "Word_Cancel");
    m_pClose->setClickListener([this](stage::Widget&) { onClose(); });
    m_pOk->setClickListener([this](stage::Widget&) { onOk(); });
    m_pCancel->setClickListener([this](stage::Widget&) { onCancel(); });
    for (stage::Button* button : {m_pClose, m_pOk, m_pCancel})
        button->setTouchable(true);
    m_pMessage->setVisible(true);
    ViewRecipe::popIn(*panel);

    CSoundManager& sound = *CSoundManager::instance();
    sound.preloadEffectWithKey("audio_dialog");
    sound.preloadEffectWithKey("audio_return");
    sound.playEffectWithKey("audio_dialog", false);
    return true;
}

void CMessageBoxView::onExit()
{
    CViewBase::onExit();
    m_vBoxData = {};
}

void CMessageBoxView::setBoxData(std::span<const std::uint8_t> data)
{
    m_vBoxData.assign(data.begin(), data.end());
}

void CMessageBoxView::setMessageBoxString(std::string_view text)
{
    if (m_pMessage)
        m_pMessage->setText(text);
}

void CMessageBoxView::setMessageString(const std::string& text)
{
    setMessageBoxString(text);
}

void CMessageBoxView::setButtonState(std::int32_t state)
{
    if (!m_pOk)
        return;
    // State 2 shows OK alone, 3 shows neither, and another value such as 0 shows both.
    const bool ok = state != NoButtons;
    const bool cancel = state != OnlyOk && state != NoButtons;
    m_pOk->setVisible(ok);
    m_pCancel->setVisible(cancel);
    m_pCancel->setTouchable(cancel);
    // A lone OK button takes Cancel's x and keeps its own height.
    if (state == OnlyOk)
        m_pOk->setPosition({m_pCancel->position().x, m_pOk->position().y});
}

void CMessageBoxView::setMessageBoxInfo(const CMD_GR_MessageError& error)
{
    const std::string text = fieldText(error.szErrorDescribe);
    // An error without a text has no fields, rather than a failure.
    m_vMessageParts = text.empty() ? std::vector<std::string>{} : split(text, "|", "<null>");
    // The code is kept as decimal text, so -5 becomes "-5".
    m_szMessageCode = stage::format("%d", error.lErrorCode);
}

void CMessageBoxView::onClose()
{
    // Closing runs neither listener, so a caller that must hear of a refusal gets it from Cancel
    // alone.
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    clear();
}

void CMessageBoxView::clear()
{
    // The view itself stays where it was added, empty.
    removeAllChildren(true);
    // The widgets went with the children, so the pointers must not outlive them; null also tells
    // the setters that the box is closed.
    m_pClose = m_pOk = m_pCancel = nullptr;
    m_pMessage = nullptr;
}

void CMessageBoxView::onOk()
{
    // The listener may take the view off its parent, and clear still has to run on it afterwards,
    // so the reference holds it until the end.
    const stage::Ref<CMessageBoxView> alive(this);
    if (m_okListener)
        m_okListener(m_vBoxData);
    clear();
}

void CMessageBoxView::onCancel()
{
    // Held for the same reason as in onOk; the Cancel listener gets no data.
    const stage::Ref<CMessageBoxView> alive(this);
    if (m_cancelListener)
        m_cancelListener();
    clear();
}
