/*
 * Checks the address that CMailView::mailAddress builds: its values are percent-encoded, while the
 * key is the digest of the raw values followed by the mail key.
 */
#include "UILayer/Mail/MailView.h"
#include "Core/MD5.h"

#include <config/Settings.h>
#include <gmock/gmock.h>

namespace
{

TEST(MailAddress, EncodesEachValueAndSignsTheValuesAsTheyAre)
{
    const std::string address = CMailView::mailAddress("http://web/", "role &a=1", "client#7", "giftbag", "");
    // Signed in the order client id, message type, role name, unlike the address; the language
    // stays out, as "cmailr" with en_US shows below.
    const std::string key =
        CMD5Encrypt::EncryptData("client#7giftbagrole &a=1" + std::string(settings::signing::mailKey));
    EXPECT_EQ(address, "http://web/?m=Public&a=message&rolename=role+%26a%3D1&client_id=client%237"
                       "&msg_type=giftbag&lang=&key=" +
                           key);
    EXPECT_THAT(CMailView::mailAddress("b", "r", "c", "mail", "en_US"),
                testing::EndsWith("&msg_type=mail&lang=en_US&key=" +
                                  CMD5Encrypt::EncryptData("cmailr" + std::string(settings::signing::mailKey))));
}

}
