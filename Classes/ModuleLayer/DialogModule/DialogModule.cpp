#include "ModuleLayer/DialogModule/DialogModule.h"

#include "ModuleLayer/UIModule/UIModule.h"

#include <stage/Layer.h>

bool CDialogModule::open(Dialog dialog, CViewBase* view)
{
    stage::Layer* layer = getRoot();
    if (!view || !layer || isOpen(dialog))
        return false;
    m_views[static_cast<std::size_t>(dialog)] = view;
    layer->addChild(view);
    return true;
}

void CDialogModule::close(Dialog dialog)
{
    if (CViewBase* view = get(dialog))
        view->removeFromParent(true);
    m_views[static_cast<std::size_t>(dialog)] = nullptr;
}

CViewBase* CDialogModule::get(Dialog dialog) const
{
    CViewBase* view = m_views[static_cast<std::size_t>(dialog)];
    return view && view->parent() == getRoot() ? view : nullptr;
}

void CDialogModule::closeMailLayer()
{
    if (!isOpen(Dialog::Mail))
        return;
    close(Dialog::Mail);
    CUIModule::instance()->removeWebView();
}

void CDialogModule::closeAllDialogView()
{
    for (const Dialog dialog : {Dialog::Activity, Dialog::MiniGame, Dialog::Ranking, Dialog::Task})
        close(dialog);
    closeMailLayer();
}
