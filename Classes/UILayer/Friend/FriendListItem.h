// One friend in the table's friends list: his avatar, name, gender and play status, a button to join his table
// while he plays and one to invite him to the player's room.
#pragma once

#include "Data/FriendRecords.h"
#include "Platform/HttpFileManager.h"

#include <stage/Widget.h>

#include <cstdint>

namespace stage
{
class Button;
}

class CFriendListItem : public stage::Widget, public HttpHeadInfoDelegate
{
public:
    static CFriendListItem* create();
    bool init();
    void onExit() override;

    void setFriendListItemInfo(const CMD_GR_FriendInfo& record);
    std::uint32_t userId() const { return m_dwUserID; }

    virtual void didGetPlayerHeaderPath(HttpHeadInfo* info) override;
    virtual void onClickJoin();
    virtual void onClickInvite();

private:
    stage::Widget* m_pItem = nullptr;
    stage::Button* m_pJoin = nullptr;
    stage::Button* m_pInvite = nullptr;
    CMD_GR_FriendInfo m_record{};
    std::uint32_t m_dwUserID = 0;
};
