// The lobby's mail dialog: a frame with the mail and gift-bag tabs, each an unread badge, over the web page of the
// chosen tab, whose address is signed.
#pragma once

#include "Platform/PlazaRequest.h"
#include "UILayer/Common/ViewBase.h"

#include <string>
#include <string_view>

namespace stage
{
class CheckBox;
}

class CMailView : public CViewBase, public PlazaRequestDelegate
{
public:
    static constexpr std::string_view MailType = "mail";
    static constexpr std::string_view GiftType = "giftbag";

    static CMailView* create();
    bool init() override;
    void onBackKey() override { CloseMail(); }

    stage::Widget* getMailWidget() const { return m_pMail; }
    void showMailWebView(std::string_view msgType);
    void sendRequestMailTips();
    void didGetMailTips(PlazaAmount* amount) override;
    void showMailTag(const PlazaAmount& amount);
    void onClickMailBack();
    void CloseMail();

    /// The page of a tab: the values are written encoded, the signature is made over them as they are.
    static std::string mailAddress(std::string_view base, std::string_view roleName, std::string_view clientId,
                                   std::string_view msgType, std::string_view language);

private:
    void onSelectNavMailType(stage::CheckBox& box);

    stage::Widget* m_pMail = nullptr;
    stage::CheckBox* m_pMailTab = nullptr;
    stage::CheckBox* m_pGiftTab = nullptr;
};
