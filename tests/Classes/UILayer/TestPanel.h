// A dialog view for tests, built by the recipe: a catcher that closes it, masked by its panel, and the message
// dialog's layout centred. It counts the back key presses that reach it, and closes on them.
#pragma once

#include "UILayer/Common/UIDialog.h"
#include "UILayer/Common/ViewBase.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Menu.h>
#include <stage/Widget.h>

#include <string>

class TestPanel : public CViewBase
{
public:
    using CViewBase::init;
    bool init(const std::string& name, int* backs)
    {
        if (!CViewBase::init())
            return false;
        setName(name);
        m_backs = backs;
        stage::Menu* catcher = ViewRecipe::addTapCatcher(*this, touchPriority(), 1000, [this] { close(); });
        auto* widgets = ViewRecipe::addWidgetLayer(*this, 2000, touchPriority());
        panel = ViewRecipe::addCentredLayout(*widgets, UIDialog::Layout);
        if (!panel)
            return false;
        catcher->setMaskEnabled(true);
        catcher->setMaskOrigin(panel->position());
        catcher->setMaskSize(panel->contentSize());
        return true;
    }
    void onBackKey() override
    {
        ++*m_backs;
        if (closesOnBack)
            close();
    }
    void close() { removeFromParent(true); }

    stage::Widget* panel = nullptr;
    bool closesOnBack = true;

private:
    int* m_backs = nullptr;
};
