/*
 * Builds one room card and enters its room when the card is tapped. After create has loaded the
 * layout, initTableItemView must follow: it stores the room id as the button's tag, from which
 * onClickEnterGame reads it back. It also settles whether the room is closed, which decides
 * between figures and the closed look, and between entering and a message. The card's pictures
 * come in numbered sets, chosen by place or by score.
 */
#include "UILayer/RoomPlaza/TableItem.h"

#include "Core/SoundManager.h"
#include "Core/UIUnity.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/RoomPlazaModule/RoomPlazaModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/LogAnalysisProxy.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Plaza/PlazaWidgets.h"
#include "UILayer/RoomPlaza/RoomPlazaView.h"

#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>

namespace
{

constexpr std::string_view Layout = "03_roomPlaza_tableItem";
/// Rooms below this show the busy counts.
constexpr std::int32_t BusyRoomsBelow = 1303;

}

// Null when the layout or a needed widget is missing. The local reference ends with this function,
// so the item is handed to autorelease before it is returned; a caller that keeps it needs a
// reference of its own, as the room list's map has.
CTableItem* CTableItem::create()
{
    const auto item = stage::makeRef<CTableItem>();
    if (!item->init())
        return nullptr;
    stage::autorelease(item.get());
    return item.get();
}

bool CTableItem::init()
{
    m_pItem = stage::loadLayout(ViewRecipe::layoutPath(Layout));
    if (!m_pItem)
        return false;
    // The room list places a card by its lower left corner.
    m_pItem->setAnchorPoint({0, 0});
    m_pRoom = PlazaWidgets::onRelease(*m_pItem, "btn_room", [this] { onClickEnterGame(); }, false);
    m_pChips = m_pItem->find<stage::Label>("lab_bmf_roomChips");
    m_pBlinds = m_pItem->find<stage::Label>("lab_bmf_smailBlind");
    m_pOnline = m_pItem->find<stage::Label>("lab_bmf_onlineCount");
    CSoundManager::instance()->preloadEffectWithKey(std::string(ViewRecipe::PressSound));
    // Later methods use these four without a null check, so a card lacking one is refused here.
    return m_pRoom && m_pChips && m_pBlinds && m_pOnline;
}

void CTableItem::initTableItemView(std::int32_t roomId, std::int32_t index)
{
    m_bClosed = false;
    m_nRoomId = roomId;
    updateOnlieCount(roomId);
    m_pRoom->setTag(roomId);
    const CRoom* room = CRoomPlazaManager::instance()->getRoom(roomId);
    if (room && room->getGameServer().wOpenFlag != 0)
    {
        // The cell score is the small blind and its double the big one: 50 gives 50 and 100. The
        // doubling is done in 64 bits.
        const std::int64_t cell = room->getGameServer().lCellScore;
        m_pBlinds->setText(stage::format("%s:%s/%s", ViewRecipe::text("Word_Blind"), CUIUnity::longToUnitString(cell),
                                         CUIUnity::longToUnitString(cell * 2)));
        // The chips shown are half the room's upper limit: a limit of 20000 shows 10000.
        m_pChips->setText(CUIUnity::longToUnitString(std::int64_t{room->getGameServer().lMaxEnterScore} / 2));
        setColorDefault(index);
        return;
    }
    // A room the manager does not know is treated like one that is not open. A player count has
    // already been written above, so that label is blanked as well.
    m_bClosed = true;
    for (stage::Label* label : {m_pChips, m_pBlinds, m_pOnline})
        label->setText("");
    // Without its figures a closed room shows no icons for them either, only that it is closed.
    for (const std::string_view icon : {"img_roomChip", "img_roomPlayers"})
        if (stage::Widget* picture = m_pItem->find<stage::Widget>(icon))
            picture->setVisible(false);
    if (stage::Widget* closed = m_pItem->find<stage::Widget>("lab_roomClosed"))
        closed->setVisible(true);
    setColorDefault(ClosedLook);
}

void CTableItem::setColorFromIndex(std::int32_t n)
{
    // The pictures are numbered from 1: an n of 0 to 6 gives 1 to 7, and an n outside that range
    // gives 1.
    const std::int32_t look = (n < 0 || n > ClosedLook ? 0 : n) + 1;
    const char* theme = CLoginManager::instance()->getThemeUri();
    m_pRoom->setPictures(stage::format("%s%s%d.png", theme, "gameLobby/table_", look),
                         stage::format("%s%s%d.png", theme, "gameLobby/table_selected_", look),
                         stage::format("%s%s", theme, "gameLobby/table_gray.png"));
}

void CTableItem::setColorByScore(std::int32_t value)
{
    // The index is one below the picture's number: 800 gives picture 3, 10000 picture 7 and an
    // unlisted score picture 2.
    switch (value)
    {
    case 800: return setColorFromIndex(2);
    case 2000: return setColorFromIndex(3);
    case 4000: return setColorFromIndex(4);
    case 6000: return setColorFromIndex(5);
    case 10000: return setColorFromIndex(6);
    default: return setColorFromIndex(1);
    }
}

// The count is a random draw, not a figure taken from the room. Rooms below 1303 show 112 to 123,
// the others 8 to 12: a draw of 30 gives 30 % 12 + 112 = 118 for room 1302, but 30 % 5 + 8 = 8 for
// room 1303.
void CTableItem::updateOnlieCount(std::int32_t roomId)
{
    const std::uint32_t drawn = CRoomPlazaManager::instance()->drawRandom();
    const std::uint32_t shown = roomId < BusyRoomsBelow ? drawn % 12 + 112 : drawn % 5 + 8;
    m_pOnline->setText(stage::format("%d", shown));
}

void CTableItem::onClickEnterGame()
{
    if (m_bClosed)
        return UIDialog::show("", ViewRecipe::text("msgbox_12"));
    const CRoom* room = CRoomPlazaManager::instance()->getRoom(m_pRoom->tag());
    // Posted ahead of the chip check, so taps turned away for too few chips are counted too.
    CLogAnalysisProxy::instance()->postEvent(stage::format("EnterGame_%d", m_pRoom->tag()));
    const std::int64_t chips = CUserManager::instance()->getGlobalUserData().lScore;
    // Having exactly the minimum is enough. For a room the manager does not know the check is
    // skipped and the request still goes out.
    if (room && chips < std::int64_t{room->getGameServer().lMinEnterScore})
    {
        CUIModule::instance()->HideLoading(0);
        UIDialog::show("", ViewRecipe::text("msgbox_7"), DialogButtons::Ok, this, &CTableItem::poorScoreCallBack);
        return;
    }
    CSoundManager::instance()->playEffectWithKey(std::string(ViewRecipe::PressSound), false);
    const stage::Size window = stage::Director::instance().windowSize();
    CUIModule::instance()->ShowLoading(stage::Vec2{window.width - 128, 64}, LoadingSeconds, true);
    if (CRoomPlazaView* view = CRoomPlazaModule::instance()->getRoomPlazaView())
        view->setKeysEnabled(false);
    // Entering the room replaces the list: the item may be gone when the call returns.
    CRoomPlazaManager::instance()->onRequestEnterRoom(m_pRoom->tag());
}

void CTableItem::poorScoreCallBack()
{
    CUIModule::instance()->ShowStore();
}
