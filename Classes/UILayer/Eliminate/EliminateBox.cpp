#include "UILayer/Eliminate/EliminateBox.h"

#include "Core/SoundManager.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Button.h>
#include <stage/Label.h>
#include <stage/Layer.h>
#include <stage/Menu.h>

namespace
{

constexpr stage::Color4 ShadeColor{8, 15, 24, 150};

}

bool CEliminateBox::init()
{
    if (!CViewBase::init())
        return false;
    // The table dims behind the box.
    auto* shade = stage::create<stage::ColorLayer>(ShadeColor);
    m_pPanel = ViewRecipe::addModal(*this, Layout, [this] { close(); }, shade).panel;
    if (!m_pPanel)
        return false;

    auto* closeButton = m_pPanel->find<stage::Button>("btnClose");
    auto* again = m_pPanel->find<stage::Button>("btnAgain");
    if (!closeButton || !again)
        return false;
    closeButton->setClickListener([this](stage::Widget&) { close(); });
    again->setVisible(false);
    again->setTouchable(false);
    CSoundManager::instance()->preloadEffectWithKey("audio_return");
    return true;
}

void CEliminateBox::onExit()
{
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    CViewBase::onExit();
}

void CEliminateBox::showEliminateBoxInfo(std::int32_t rank, std::int32_t score, std::int32_t honour)
{
    if (!m_pPanel)
        return;
    auto* trophy = m_pPanel->find("imgRankingIcon");
    auto* place = m_pPanel->find<stage::Label>("bmfRanking");
    auto* scoreLabel = m_pPanel->find<stage::Label>("tfScore");
    auto* honourLabel = m_pPanel->find<stage::Label>("tfHonor");
    if (!trophy || !place || !scoreLabel || !honourLabel)
        return;
    place->setText(stage::format("NO.%d", rank));
    if (rank >= 1 && rank <= PrizePlaces)
    {
        trophy->setPicture(stage::format("%s%s%d.png", ViewRecipe::ThemeRoot, "eliminate_result/trophy0", rank));
        scoreLabel->setText(stage::format("%d", score));
        honourLabel->setText(stage::format("%d", honour));
        return;
    }
    trophy->setPicture(stage::format("%s%s", ViewRecipe::ThemeRoot, "eliminate_result/trophy04.png"));
    place->setPosition(LonePlace);
    for (std::string_view name : {"imgScore", "imgIntegral", "tfScore", "tfHonor"})
        if (stage::Widget* widget = m_pPanel->find(name))
            widget->setVisible(false);
}

void CEliminateBox::close()
{
    const stage::Ref<CEliminateBox> alive(this);
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    removeAllChildren(true);
    m_pPanel = nullptr;
}
