/*
 * Shows a hall's rooms as cards on a panel and rebuilds them whenever a stake level is picked. A
 * tap on a level box runs through onLevel to onReflashRoom, which turns the level's tag into a
 * room kind, clears the old cards and has onReflashContent build a card for each room of that
 * kind. In the all-in hall the level boxes are hidden and one fixed level is shown. The cards are
 * kept in a map by place while the panel holds their widgets, so a refresh must empty both.
 */
#include "UILayer/RoomPlaza/RoomPlazaView.h"

#include "Core/SoundManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/LogAnalysisProxy.h"
#include "UILayer/Plaza/PlazaWidgets.h"

#include <stage/CheckBox.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>

namespace
{

constexpr std::string_view Layout = "03_roomPlaza_1";
// The order matters: box i is captioned by pair i of LevelNames, and box 0 is the one init selects
// for Junior.
constexpr std::array<std::string_view, 3> LevelBoxes{"chb_junior", "chb_intermediate", "chb_senior"};
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> LevelNames{{
    {"lab_bmf_wordJunior", "playground0"},
    {"lab_bmf_wordIntermediate", "playground1"},
    {"lab_bmf_wordSenior", "playground2"},
}};

}

bool CRoomPlazaView::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    ViewRecipe::addBackdrop(*this);
    stage::Widget* root = PlazaWidgets::addScreen(*this, Layout);
    if (!root)
        return false;
    m_pContent = root->find<stage::Widget>("panel_content");
    for (std::size_t i = 0; i < LevelBoxes.size(); ++i)
    {
        m_levels[i] = root->find<stage::CheckBox>(LevelBoxes[i]);
        // All three boxes must be in the layout, or init fails; the code below uses them without a
        // null check.
        if (!m_levels[i])
            return false;
        m_levels[i]->setTouchable(true);
        m_levels[i]->setSelectListener([this](stage::CheckBox& box, bool) { onLevel(box); });
        ViewRecipe::setText(root->find<stage::Label>(LevelNames[i].first), LevelNames[i].second);
    }
    if (!m_pContent)
        return false;
    // onReflashRoom reads the same flag to choose the hall, so the level passed here must belong
    // to that hall.
    if (CUserManager::instance()->getAllInEnterFlag())
    {
        for (stage::CheckBox* box : m_levels)
        {
            box->setVisible(false);
            box->setTouchable(false);
        }
        onReflashRoom(AllInLevel);
    }
    else
    {
        m_levels[0]->setSelected(true);
        onReflashRoom(Junior);
    }
    CSoundManager* sound = CSoundManager::instance();
    sound->preloadEffectWithKey("audio_button");
    sound->preloadEffectWithKey("audio_return");
    return true;
}

void CRoomPlazaView::onEnter()
{
    stage::log("Back::CRoomPlazaView::onEnter");
    CViewBase::onEnter();
    // The top bar takes the back key here.
    setKeysEnabled(false);
}

void CRoomPlazaView::onExit()
{
    stage::log("Back::CRoomPlazaView::onExit");
    m_items.clear();
    m_levels.fill(nullptr);
    CViewBase::onExit();
}

// Works as a radio group: the boxes are cleared first and the tapped one is set last, so a second
// tap on the chosen box leaves it selected. The level is the box's tag, which nothing here sets,
// so it has to come from the layout.
void CRoomPlazaView::onLevel(stage::CheckBox& chosen)
{
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
    for (stage::CheckBox* box : m_levels)
        if (box)
            box->setSelected(false);
    chosen.setSelected(true);
    onReflashRoom(chosen.tag());
}

void CRoomPlazaView::onReflashRoom(std::int32_t level)
{
    // A room's id divided by 100 is its kind. Intermediate in the hold'em hall gives 3 + 10 = 13,
    // so rooms 1300 to 1399 are listed.
    const std::int32_t kind =
        level + (CUserManager::instance()->getAllInEnterFlag() ? RoomKind::AllInHall : RoomKind::HoldemHall);
    // The widgets must leave the panel before the map is cleared, since they are reached through
    // its items; cards left behind would share the panel with the new ones.
    for (const auto& [index, item] : m_items)
        item->getItem()->removeFromParent(true);
    m_items.clear();
    std::int32_t index = 0;
    for (const auto& [id, room] : CRoomPlazaManager::instance()->getRooms())
        if (id / 100 == kind)
            onReflashContent(index++, id);
}

void CRoomPlazaView::onReflashContent(std::int32_t index, std::int32_t roomId)
{
    const stage::Ref<CTableItem> item(CTableItem::create());
    if (!item || !m_pContent)
        return;
    stage::Widget* widget = item->getItem();
    const stage::Size size = widget->contentSize();
    // Places run from left to right and down from the panel's top. Place 4 is column 4 % 3 = 1 and
    // row 4 / 3 = 1; the + 1 is there because a card is placed by its lower left corner, here two
    // card heights below the top.
    widget->setPosition(stage::readingPlace(
        *m_pContent, *widget,
        {size.width * static_cast<float>(index % ItemsPerRow),
         m_pContent->contentSize().height - size.height * static_cast<float>(index / ItemsPerRow + 1)}));
    item->initTableItemView(roomId, index);
    m_pContent->addChild(widget);
    m_items[index] = item;
}

// A player who already holds a table and a chair goes back into that game. Otherwise the offline
// mark is dropped, if there is user data, and the current room, if there is one, is asked for a
// seat. The argument is not used.
void CRoomPlazaView::onUpdateRoom(std::int32_t)
{
    CUserManager* users = CUserManager::instance();
    if (const CMD_GR_UserData* me = users->getMeUserData())
    {
        if (me->wTableID != INVALID_TABLE && me->wChairID != INVALID_CHAIR)
            return CGameManager::instance()->actUserEnterGame(users->getGlobalUserID(), me->wTableID, me->wChairID);
        users->m_bOffLine = false;
    }
    if (CRoom* room = CRoomPlazaManager::instance()->getCurRoom())
        room->onRequestSitDown(0, 0, "");
}

void CRoomPlazaView::onBtnReturnClickHanlder()
{
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    CGameStateManager* states = CGameStateManager::instance();
    states->changeState(states->GetPlazaState());
}

void CRoomPlazaView::onChbNormalFastClickHanlder()
{
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
}

void CRoomPlazaView::onBtnShopClickHanlder()
{
    CUIModule::instance()->ShowStore();
}
