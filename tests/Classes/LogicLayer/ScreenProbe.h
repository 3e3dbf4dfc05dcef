// The screens that the managers reach, on a root layer of their own and without a window: the loading mask and the
// message dialog that a manager leaves can be read back.
#pragma once

#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Common/UIDialog.h"

#include <stage/Files.h>
#include <stage/Label.h>
#include <stage/Layer.h>

#include <optional>
#include <string>

class ScreenProbe
{
public:
    ScreenProbe()
    {
        stage::files::setAssetFolders({TAVO_ASSETS_DIR});
        CUIModule::instance()->setRoot(m_root);
        CUIModule::instance()->init();
    }
    ~ScreenProbe() { Singleton<CUIModule>::release(); }
    ScreenProbe(const ScreenProbe&) = delete;
    ScreenProbe& operator=(const ScreenProbe&) = delete;

    stage::Layer& root() { return *m_root; }
    void showMask() { CUIModule::instance()->ShowLoading(std::nullopt, 0, false); }
    bool maskShown() const { return CUIModule::instance()->isLoadingShown(); }

    /// The open message dialog's text, if one is open; it is closed, so that the next one can open.
    std::optional<std::string> takeDialog()
    {
        UIDialog* dialog = UIDialog::current();
        if (!dialog)
            return std::nullopt;
        const auto* text = dynamic_cast<stage::Label*>(dialog->findByName("txa_msgContent"));
        std::string shown = text ? text->text() : std::string();
        dialog->removeFromParent(true);
        return shown;
    }

private:
    stage::Ref<stage::Layer> m_root = stage::makeRef<stage::Layer>();
};
