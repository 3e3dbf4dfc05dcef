// One row of the friends window: a friend with the buttons to give him a present, join his table or take him off
// the list, or a present with the button to receive it.
#pragma once

#include "Data/FriendRecords.h"
#include "Platform/HttpFileManager.h"

#include <stage/Object.h>
#include <stage/Widget.h>

#include <cstdint>
#include <variant>

namespace stage
{
class Button;
}

class CFriendItem : public stage::Widget, public HttpHeadInfoDelegate
{
public:
    static CFriendItem* create();
    bool init();
    void onExit() override;

    void setFriendInfo(const CMD_GP_FriendInfo& record);
    void setPresentInfo(const CMD_GP_FriendPresentInfo& record);
    void setGivePresentResult(bool ok);
    void setReceivePresentResult(bool ok);

    void onClickGivePresend();
    void onClickJoin();
    void onClickFriendDel();
    void onClickGetPresend();
    void callbackFriendDel();
    void didGetPlayerHeaderPath(HttpHeadInfo* info) override;

    std::uint32_t userId() const { return m_dwUserID; }
    /// The height of a row's layout.
    float rowHeight() const;

private:
    void showPlayer(const char (&name)[32], std::uint8_t gender, std::uint32_t faceId, const char (&faceCode)[33],
                    std::uint32_t faceUser);
    void show(std::string_view name, bool shown);

    stage::Widget* m_pItem = nullptr;
    stage::Button* m_pGive = nullptr;
    stage::Button* m_pGet = nullptr;
    stage::Button* m_pJoin = nullptr;
    stage::Button* m_pDelete = nullptr;
    std::variant<std::monostate, CMD_GP_FriendInfo, CMD_GP_FriendPresentInfo> m_record;
    std::uint32_t m_dwUserID = 0;
};
