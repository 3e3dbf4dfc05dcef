/*
 * Runs the buy-in dialog from opening to closing. init takes the limits from the current room's
 * server, builds the box and restores the saved carry; slider moves then turn a percentage into a
 * new carry. Confirming saves the choice and sends it to the room, while backing out sends at most
 * the switched-off state. Both ways end in closeView, which clears the widget pointers that the
 * slider, confirm and back handlers test first, so late events after closing do nothing.
 */
#include "UILayer/Table/AddBetMsgBoxView.h"

#include "Core/SoundManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "UILayer/Common/ViewRecipe.h"
#include "UILayer/Table/SavedCarry.h"

#include <stage/Button.h>
#include <stage/Log.h>
#include <stage/UserDefaults.h>

#include <string>

namespace
{

// The slider's upper end, in percent.
constexpr float Top = 100;

// Gives null when there is no room, so one test by the caller covers both the room and its server.
const tagGameServer* currentServer()
{
    const IGameRoom* room = CGameManager::instance()->getRoom();
    return room ? room->getCurGameServer() : nullptr;
}

}

bool CAddBetMsgBoxView::init()
{
    if (!CViewBase::init())
        return false;
    const IGameRoom* room = CGameManager::instance()->getRoom();
    const tagGameServer* server = currentServer();
    // A server implies a room, because currentServer gives null without one. This order of the
    // tests is what allows the room to be dereferenced in the second.
    if (!server || !room->getMeUserData())
    {
        stage::log("CAddBetMsgBoxView::init Error NULL==currentRoom||NULL==userinfo");
        return false;
    }
    // The limits are narrowed to 32 bits, the width in which the carry is later sent to the room.
    m_lMaxCarry = static_cast<std::int32_t>(server->lMaxEnterScore);
    m_lMinCarry = static_cast<std::int32_t>(server->lMinEnterScore);

    // The frame is the box that a tap beside closes; the content over it lets the taps through to the frame's buttons.
    const ViewRecipe::Modal modal = ViewRecipe::addModal(*this, "00_background_3", [this] { touchToBack(); });
    stage::Widget* frame = modal.panel;
    stage::Widget* content = ViewRecipe::addCentredLayout(*modal.widgets, "04_gameTable_Exchange");
    if (!frame || !content)
        return false;

    auto* close = frame->find<stage::Button>("btn_close");
    auto* ok = frame->find<stage::Button>("btn_ok");
    auto* cancel = frame->find<stage::Button>("btn_cancel");
    m_pAutoChip = content->find<stage::CheckBox>("chb_autoChip");
    m_pSlider = content->find<stage::Slider>("slider");
    m_pScore = content->find<stage::Label>("lab_atl_score");
    auto* maxScore = content->find<stage::Label>("lab_bmf_maxScore");
    auto* minScore = content->find<stage::Label>("lab_bmf_minScore");
    // The handlers use these widgets without looking them up again, so a layout that lacks one of
    // them makes init fail before a listener is attached.
    if (!close || !ok || !cancel || !m_pAutoChip || !m_pSlider || !m_pScore || !maxScore || !minScore)
        return false;
    close->setClickListener([this](stage::Widget&) { touchToBack(); });
    cancel->setClickListener([this](stage::Widget&) { touchToBack(); });
    ok->setClickListener([this](stage::Widget&) { onClickComfirmHandle(); });
    ViewRecipe::setText(frame->find<stage::Label>("lab_bmf_pageName"), "PageName_Exchange");
    ViewRecipe::setText(frame->find<stage::Label>("lab_bmf_OK"), "Word_OK");
    ViewRecipe::setText(frame->find<stage::Label>("lab_bmf_Cancel"), "Word_Cancel");

    // Auto buy-in counts as on until the player has saved a choice. The state is set before the
    // listener is attached, so restoring it cannot play the click sound.
    m_pAutoChip->setSelected(stage::defaults::getBool(SavedCarry::AutoKey, true));
    m_pAutoChip->setSelectListener([this](stage::CheckBox&, bool) { selectAutoAddFlag(); });
    ViewRecipe::setText(content->find<stage::Label>("lab_bmf_autoAddMax"), "Word_AutoAddMax");
    m_pSlider->setTouchable(true);
    m_pSlider->setChangeListener([this](stage::Slider&, float percent) { sliderEvent(percent); });

    // The carry is kept as text, with "0" standing in when nothing was saved, and is turned into a
    // starting value for this room's limits.
    m_lCarry = SavedCarry::atTableStart(stage::defaults::getString(SavedCarry::CountKey, "0"),
                                        static_cast<std::int32_t>(m_lMinCarry), static_cast<std::int32_t>(m_lMaxCarry));
    // Written back at once, so the setting holds the starting value even if the player leaves
    // without confirming.
    stage::defaults::setString(SavedCarry::CountKey, std::to_string(m_lCarry));
    m_pSlider->setPercent(SavedCarry::knobPercent(m_lCarry, m_lMinCarry, m_lMaxCarry));
    m_pScore->setText(std::to_string(m_lCarry));
    maxScore->setText(stage::format("%s : %lld", ViewRecipe::text("Word_Max"), m_lMaxCarry));
    minScore->setText(stage::format("%s : %lld", ViewRecipe::text("Word_Min"), m_lMinCarry));
    ViewRecipe::setText(content->find<stage::Label>("lab_wordExchange"), "Word_Exchange");

    for (const char* sound : {"audio_dialog", "audio_return", "audio_raise", "audio_onturn", "audio_button"})
        CSoundManager::instance()->preloadEffectWithKey(sound);
    CSoundManager::instance()->playEffectWithKey("audio_dialog", false);
    ViewRecipe::popIn(*frame);
    ViewRecipe::popIn(*content);
    return true;
}

void CAddBetMsgBoxView::selectAutoAddFlag()
{
    // The box's state is read when the box closes.
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
}

void CAddBetMsgBoxView::sliderEvent(float percent)
{
    // The label is null once closeView has run.
    if (!m_pScore)
        return;
    // A maximum of 0 means that no limits are known yet, so they are fetched again; without a
    // server they stay 0.
    if (m_lMaxCarry == 0)
        if (const tagGameServer* server = currentServer())
        {
            m_lMaxCarry = static_cast<std::int32_t>(server->lMaxEnterScore);
            m_lMinCarry = static_cast<std::int32_t>(server->lMinEnterScore);
        }
    // Repeated events at an end are handled once. With 98, 100, 100 the first clears the latch,
    // the second sets it and updates the carry, and the third returns here.
    const bool atEnd = percent >= Top || percent <= 0;
    if (atEnd && m_bCurrentLimit)
        return;
    // Must follow the test above, which needs the state left by the previous event.
    m_bCurrentLimit = atEnd;
    // The upper end plays this sound in addition to the one for a raise.
    if (percent >= Top)
        CSoundManager::instance()->playEffectWithKey("audio_onturn", false);
    CSoundManager::instance()->playEffectWithKey("audio_raise", false);
    m_lCarry = SavedCarry::atPercent(percent, m_lMinCarry, m_lMaxCarry);
    m_pScore->setText(std::to_string(m_lCarry));
}

// Only a ticked box saves the carry. Unticked, just the flag is saved, and the stored carry
// remains that of init or of an earlier confirmation.
void CAddBetMsgBoxView::onClickComfirmHandle()
{
    if (!m_pAutoChip)
        return;
    if (m_pAutoChip->isSelected())
    {
        // A carry of 0 is read as not chosen yet and is taken from the knob's position. The slider
        // exists whenever the check box does, since init requires both and closeView clears both.
        if (m_lCarry == 0)
            m_lCarry = SavedCarry::atPercent(m_pSlider->percent(), m_lMinCarry, m_lMaxCarry);
        stage::defaults::setString(SavedCarry::CountKey, std::to_string(m_lCarry));
        stage::defaults::setBool(SavedCarry::AutoKey, true);
        CGameManager::instance()->onRequestAutoAddScore(static_cast<std::int32_t>(m_lCarry), true);
    }
    else
    {
        stage::defaults::setBool(SavedCarry::AutoKey, false);
        // The server buys the player in again until it hears that he switched it off.
        CGameManager::instance()->onRequestAutoAddScore(static_cast<std::int32_t>(m_lCarry), false);
    }
    closeView();
}

// Backing out writes no settings. With the box ticked, nothing is sent either; unticked, the room
// is still told to stop buying in.
void CAddBetMsgBoxView::touchToBack()
{
    if (!m_pAutoChip)
        return;
    if (!m_pAutoChip->isSelected())
        CGameManager::instance()->onRequestAutoAddScore(static_cast<std::int32_t>(m_lCarry), false);
    closeView();
}

// Empties the view but does not remove the view itself, and m_lCarry survives for getCarry. The
// callers make this their last step, because it removes the widgets whose listeners are running.
void CAddBetMsgBoxView::closeView()
{
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    // The pointers are cleared before their widgets are removed, so none of them is left dangling
    // and a second tap finds null.
    m_pAutoChip = nullptr;
    m_pSlider = nullptr;
    m_pScore = nullptr;
    removeAllChildren(true);
}
