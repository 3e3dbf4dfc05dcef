// What the managers ask of the screens above them: the message dialog, the loading mask and the lobby dialogs. The UI
// layer fills these in when it starts; a call that nobody has filled in is logged.
#pragma once

#include "Core/Singleton.h"
#include "Data/LogonRecords.h"

#include <stage/Log.h>

#include <functional>
#include <string>
#include <string_view>

/// Posted when the room server cannot be reached or refuses a quick entry, for the lobby that waits under the mask.
inline constexpr std::string_view GameViewEnterFailed = "GameViewEnterFailed";
/// Posted by the table when the player's own seat is first shown.
inline constexpr std::string_view GameViewHasEnter = "GameViewHasEnter";

class ScreenCalls : public Singleton<ScreenCalls>
{
public:
    std::function<void(const std::string& text)> showDialog;
    std::function<void()> hideLoading;
    std::function<void()> createNewerGuide;
    std::function<void(const CMD_GP_LogonOption& option)> dailylogRewardFinish;
    /// The ranking answer came, with the number of its pages.
    std::function<void(std::int32_t pages)> rankingLoadFinish;
    /// The daily reward was granted: its dialog goes and the gold rain plays.
    std::function<void()> dailyRewardTaken;

    template <class Call, class... Args>
    void call(const Call& target, std::string_view what, Args&&... args) const
    {
        if (target)
            target(std::forward<Args>(args)...);
        else
            stage::log("ScreenCalls %s: nothing shows it", what);
    }

    void dialog(const std::string& text) const { call(showDialog, "showDialog", text); }
    void loadingHidden() const { call(hideLoading, "hideLoading"); }
};
