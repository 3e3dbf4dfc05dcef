// A dialog view for tests, built by the modal recipe on the message dialog's layout, closing on a tap beside it. It
// counts the back key presses that reach it, and closes on them.
#pragma once

#include "UILayer/Common/UIDialog.h"
#include "UILayer/Common/ViewBase.h"
#include "UILayer/Common/ViewRecipe.h"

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
        panel = ViewRecipe::addModal(*this, UIDialog::Layout, [this] { close(); }).panel;
        return panel != nullptr;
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
