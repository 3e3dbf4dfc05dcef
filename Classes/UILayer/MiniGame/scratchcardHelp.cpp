/*
 * Runs the purchase of a card set from one panel. `init` shows the cost that the manager already
 * holds and then requests it, while `actScratchCostSet` can rewrite the price at any later time.
 * `onBuy` compares the balance with the cost, sends the request and locks the button, which stays
 * locked until `setScratchBtnTouched` is called.
 */
#include "UILayer/MiniGame/scratchcardHelp.h"

#include "Core/SoundManager.h"
#include "LogicLayer/MiniGameManager/MiniGameManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/MiniGameModule/MiniGameModule.h"
#include "Platform/LogAnalysisProxy.h"
#include "UILayer/Common/UIDialog.h"

#include <stage/Button.h>
#include <stage/Label.h>
#include <stage/Log.h>
#include <stage/Menu.h>

#include <fmt/printf.h>

#include <cmath>

bool CscratchcardHelp::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    stage::Widget* panel = ViewRecipe::addModal(*this, Layout, [this] { close(); }).panel;
    if (!panel)
        return false;

    m_pBtnToScratch = panel->find<stage::Button>("btnToScratch");
    m_pPrice = panel->find<stage::Label>("tfTavoCount");
    // The button and the price label are used later without a check, so the panel fails to open
    // without them.
    if (!m_pBtnToScratch || !m_pPrice)
        return false;
    ViewRecipe::onRelease(panel->find<stage::Widget>("btnClose"), [this] { close(); });
    ViewRecipe::onRelease(m_pBtnToScratch, [this] { onBuy(); });
    ViewRecipe::setText(panel->find<stage::Label>("lab_toScratch"), "ScratchCard_Btn");
    ViewRecipe::setText(panel->find<stage::Label>("tfScratchHelpTitle"), "ScratchHelp_Title");
    ViewRecipe::setText(panel->find<stage::Label>("tAScratchHelp"), "ScratchHelp_Info");
    actScratchCostSet(CMiniGameManager::instance()->getScratchCost());
    ViewRecipe::popIn(*panel);

    CSoundManager& sound = *CSoundManager::instance();
    for (const char* key : {"audio_dialog", "audio_return", "audio_button"})
        sound.preloadEffectWithKey(key);
    sound.playEffectWithKey("audio_dialog", false);
    // Requested last, when the price label is in place to take a new cost.
    CMiniGameManager::instance()->onRequestScracthCost();
    return true;
}

void CscratchcardHelp::onEnter()
{
    stage::log("CscratchcardHelp::onEnter");
    CViewBase::onEnter();
}

void CscratchcardHelp::onExit()
{
    stage::log("CscratchcardHelp::onExit");
    CViewBase::onExit();
}

void CscratchcardHelp::onBuy()
{
    CMiniGameManager* games = CMiniGameManager::instance();
    // The balance can have a fraction, which is cut off before the comparison: 99.9 counts as 99
    // and does not buy a set at 100, while exactly 100 does.
    const auto balance = static_cast<std::int64_t>(std::trunc(CUserManager::instance()->getGlobalUserData().fTavoCoin));
    if (balance < games->getScratchCost())
    {
        UIDialog::show("", ViewRecipe::text("TaVo_Not_Enough"));
        return;
    }
    // The button locks only if the request was accepted; otherwise it stays enabled for another
    // try.
    if (games->onRequestScracthInfo())
        m_pBtnToScratch->setEnabled(false);
}

void CscratchcardHelp::actScratchCostSet(std::int32_t cost)
{
    m_pPrice->setText(fmt::sprintf("%s:%d", ViewRecipe::text("Scratch_Price"), cost));
}

void CscratchcardHelp::setScratchBtnTouched()
{
    m_pBtnToScratch->setEnabled(true);
}

void CscratchcardHelp::close()
{
    // After this call nothing of the view is used, only the sound manager.
    CMiniGameModule::instance()->closeScratchHelp();
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
}
