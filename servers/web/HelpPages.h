// The help pages that the game shows in its web view: the hand rankings, the tutorial, the terms of service, the
// privacy policy and the feedback page, which names the player and the version it came from. The mail pages take
// their look.
#pragma once

#include "web/WebReply.h"

#include <optional>
#include <string>
#include <string_view>

namespace practice
{

class HelpPages
{
public:
    /// Where players write to.
    static constexpr std::string_view kFeedbackAddress = "feedback@tavopoker.example";

    /// The page that the "a" parameter names, HTML; nothing when it names none of these.
    static std::optional<std::string> page(const WebParameters& parameters);

    /// A page in the services' own look around the body, whose parts are of the class "item".
    static std::string document(std::string_view body);
    /// Text made safe to stand in a page.
    static std::string escaped(std::string_view text);
};

}
