/*
 * Picks the game's language, starts the loop and the shared services, and hands the root layer to
 * the interface before the states begin. The scene pointer and the loop live at file level, so
 * launchGame() finds the same scene again and the destructor clears both.
 */
#include "Core/GameMain.h"

#include "Core/GameLoop.h"
#include "Core/ImageTemplate.h"
#include "Core/LanguageManager.h"
#include "Core/LanguageTemplate.h"
#include "Core/SoundTemplate.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/DeviceProxy.h"
#include "Platform/MyServerList.h"
#include "Platform/UpgradeProxy.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Text.h>

#include <cstdlib>
#include <string_view>

namespace
{

CGameMain* gameMain = nullptr;
stage::Ref<CGameLoop> gameLoop;

constexpr int KnownLanguages = 13;

/// The number of the system's language among those that the game knows; 0, English, when it is none of them.
int deviceLanguage()
{
    // An empty variable counts as unset, so LANG is asked next. From "de_DE.UTF-8" only "de" is
    // compared, with numbers 1 to 12; a shorter value such as "C" gives 0.
    const char* given = std::getenv("LC_ALL");
    if (!given || !*given)
        given = std::getenv("LANG");
    const std::string_view language = given ? std::string_view(given).substr(0, 2) : std::string_view();
    for (int number = 1; number < KnownLanguages && language.size() == 2; ++number)
        if (MyServerList::languageCode(number).starts_with(language))
            return number;
    return 0;
}

}

CGameMain* CGameMain::launchGame(bool onlyExisting)
{
    if (!gameMain && !onlyExisting)
        gameMain = create();
    return gameMain;
}

CGameMain* CGameMain::create()
{
    return ViewRecipe::create<CGameMain>(&CGameMain::init);
}

CGameMain::~CGameMain()
{
    // Runs before the base scene's destructor, so the states go while the scene still stands.
    Singleton<CGameStateManager>::release();
    gameLoop = nullptr;
    // create() is public, so a scene other than the registered one may end here and must leave the
    // pointer alone.
    if (gameMain == this)
        gameMain = nullptr;
}

bool CGameMain::init()
{
    // A second loop would register under the same scheduler keys, so an existing one is kept.
    if (!gameLoop)
        gameLoop = stage::makeRef<CGameLoop>();

    CSoundTemplate::instance()->init("script/SoundConfig.xml");
    CImageTemplate::instance()->init("script/ImageConfig.xml");

    // The system's language is passed in as a number, while the result is the code that the calls
    // below use.
    const std::string language = MyServerList::instance()->getCurrentLanguageType(deviceLanguage());
    CLanguageManager::instance()->setLanguage(language);
    // Lines break and Han characters are drawn as the game's language has them, whatever the system's is.
    stage::text::setLanguage(language);
    CImageTemplate::instance()->setLanguage(language);
    CSoundTemplate::instance()->setLanguage(CDeviceProxy::instance()->getDefaultLan());
    // Layout labels that name a key show the same texts as the code's.
    stage::setTextProvider([](std::string_view key) -> std::optional<std::string> {
        // A missing key comes back as the empty text, so it is turned into "no value" for the
        // provider's caller.
        std::string text = CLanguageTemplate::instance()->getValue(std::string(key));
        if (text.empty())
            return std::nullopt;
        return text;
    });

    setContentSize(stage::Director::instance().windowSize());
    const auto root = stage::makeRef<stage::Layer>();
    // The member does not own the layer; being a child of the scene keeps it alive once `root` is
    // gone.
    m_pRootLayer = root;
    addChild(root);

    CUIModule::instance()->setRoot(root);
    CUIModule::instance()->init();
    CGameStateManager::instance()->init();
    CUpgradeProxy::instance()->onCheckUpdate();
    return true;
}
